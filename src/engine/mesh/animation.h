#pragma once
// Skeletal animation: a clip of key frames sampled into a pose (one local
// Transform per joint), and a pose turned into one skinning matrix per joint.
#include "engine/core/types.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/transform.h"

// The records do not own their arrays. A parent's index is lower than its
// child's; roots have -1.
struct Skeleton {
    i32* parents;
    Matrix4x4* inverseBindMatrices;  // model space to each joint's bind space
    u64 jointCount;
};

// Frame f stands at time f / rate; the key of joint j in frame f is
// keys[f * jointCount + j] (the joint count is the skeleton's it was imported with).
struct AnimationClip {
    f32 rate;
    u32 frameCount;
    Transform* keys;
};

// Writes the pose at `time` by blending the two frames around it: positions and
// scales linearly, rotations component by component (neither normalised nor
// sign-corrected). A non-zero `loop` wraps the frame numbers around the clip;
// zero holds the last frame. The blend weight follows the time itself, so callers
// keep the time within the clip. A clip without frames writes nothing.
void sampleAnimation(const AnimationClip& clip, const Skeleton& skeleton, Transform* pose, f32 time, i32 loop);

// out[j] = (world matrix of joint j in `pose`) × inverseBindMatrices[j]. A joint
// whose parent index is not below its own is taken as a root.
void computeJointMatrices(const Skeleton& skeleton, const Transform* pose, Matrix4x4* out);
