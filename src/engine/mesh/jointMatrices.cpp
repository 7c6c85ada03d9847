#include "engine/mesh/animation.h"

void computeJointMatrices(const Skeleton& skeleton, const Transform* pose, Matrix4x4* out) {
    for (u64 j = 0; j < skeleton.jointCount; ++j) {
        Matrix4x4 local;
        local.setIdentity();
        pose[j].applyTo(local);
        const i32 parent = skeleton.parents[j];
        // Only a parent already done (index below the joint's) can be read.
        if (parent >= 0 && u64(parent) < j) {
            out[parent].multiply(local, out[j]);
        } else {
            out[j] = local;
        }
    }
    for (u64 j = 0; j < skeleton.jointCount; ++j) {
        out[j].multiply(skeleton.inverseBindMatrices[j], out[j]);
    }
}
