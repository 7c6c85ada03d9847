/*
 * Turns a time into a pose by picking two neighbouring frames of the clip and blending each
 * joint's keys. Looping or holding settles which frames are used; holding at the end copies one
 * frame without blending. The pose array needs room for the skeleton's joint count, which is also
 * the row length of the key table.
 */
#include "engine/mesh/animation.h"

namespace {

// The frame number at or below b, as an unsigned 32-bit number. Times before the
// clip and non-numbers give frame 0; the conversion never leaves the u32 range.
u32 frameAt(f64 b) {
    if (!(b >= 0.0)) {
        return 0;
    }
    if (b >= 4294967295.0) {
        return 0xFFFFFFFFu;
    }
    return u32(b);
}

}  // namespace

void sampleAnimation(const AnimationClip& clip, const Skeleton& skeleton, Transform* pose, f32 time, i32 loop) {
    if (clip.frameCount == 0 || !clip.keys) {
        return;
    }
    const u64 joints = skeleton.jointCount;
    const f32 b = clip.rate * time;
    const u32 k = frameAt(b);
    u32 current;
    u32 next;
    if (loop != 0) {
        current = k % clip.frameCount;
        next = u32(k + 1u) % clip.frameCount;
    } else {
        current = k;
        next = k + 1;
        // At the largest frame number k + 1 wraps to 0 and would pass for a valid frame, hence the
        // separate test.
        if (k == 0xFFFFFFFFu || next >= clip.frameCount) {
            const u32 held = current < clip.frameCount - 1 ? current : clip.frameCount - 1;
            for (u64 j = 0; j < joints; ++j) {
                pose[j] = clip.keys[u64(held) * joints + j];
            }
            return;
        }
    }

    const f32 step = 1.0f / clip.rate;
    const f32 d = f32(next) * step - f32(current) * step;
    // With rate 10 and time 0.25, k is 2 and next is 3, so the weight is (0.25 - 0.2) / 0.1 = 0.5.
    // A looping one-frame clip has current and next both 0, and the test avoids dividing by zero.
    const f32 weight = d == 0.0f ? 0.0f : (time - f32(current) * step) / d;
    for (u64 j = 0; j < joints; ++j) {
        const Transform& a = clip.keys[u64(current) * joints + j];
        const Transform& c = clip.keys[u64(next) * joints + j];
        Transform& out = pose[j];
        out.position = a.position + (c.position - a.position) * weight;
        out.scale = a.scale + (c.scale - a.scale) * weight;
        out.rotation.x = c.rotation.x * weight + a.rotation.x * (1.0f - weight);
        out.rotation.y = c.rotation.y * weight + a.rotation.y * (1.0f - weight);
        out.rotation.z = c.rotation.z * weight + a.rotation.z * (1.0f - weight);
        out.rotation.w = c.rotation.w * weight + a.rotation.w * (1.0f - weight);
    }
}
