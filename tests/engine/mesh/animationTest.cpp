// Sampling clips into poses and poses into joint matrices.
#include <gtest/gtest.h>

#include <math.h>

#include <vector>

#include "engine/mesh/animation.h"

namespace {

Transform key(f32 x, f32 y, f32 z, Quaternion rotation = {0, 0, 0, 1}) {
    Transform t;
    t.position = Vector3D(x, y, z);
    t.scale = Vector3D(1, 1, 1);
    t.rotation = rotation;
    return t;
}

// One joint whose frame f stands at x = f.
struct LinearClip {
    std::vector<Transform> keys;
    AnimationClip clip;
    i32 parent = -1;
    Matrix4x4 inverseBind;
    Skeleton skeleton;
    explicit LinearClip(u32 frames, f32 rate) {
        for (u32 f = 0; f < frames; ++f) keys.push_back(key(f32(f), 0, 0));
        clip = {rate, frames, keys.data()};
        inverseBind.setIdentity();
        skeleton = {&parent, &inverseBind, 1};
    }
    f32 xAt(f32 time, i32 loop) {
        Transform pose = key(-99, -99, -99);
        sampleAnimation(clip, skeleton, &pose, time, loop);
        return pose.position.x;
    }
};

TEST(SampleAnimation, BlendsTheTwoFramesAroundTheTime) {
    LinearClip c(11, 10);
    struct {
        f32 time;
        i32 loop;
        f32 x;
    } cases[] = {
        {0.25f, 1, 2.5f},  // frames 2 and 3, weight 0.5
        {1.0f, 1, 10.0f},  // the end: next wraps to 0 with weight 0
        {1.0f, 0, 10.0f},  // held
        {1.05f, 0, 10.0f},
        {0.0f, 0, 0.0f},
    };
    for (const auto& s : cases) EXPECT_NEAR(c.xAt(s.time, s.loop), s.x, 1e-5f) << s.time << " loop " << s.loop;
}

TEST(SampleAnimation, AOneFrameClipGivesItsKeysAtAnyTime) {
    LinearClip c(1, 1);
    c.keys[0] = key(4, 5, 6);
    for (f32 time : {0.0f, 0.5f, 3.0f}) EXPECT_EQ(c.xAt(time, 0), 4.0f);
    EXPECT_EQ(c.xAt(2.5f, 1), 4.0f);
}

TEST(SampleAnimation, RotationsBlendComponentByComponent) {
    struct {
        Quaternion a, b, expected;
    } cases[] = {
        {{0, 0, 0, 1}, {0, 0, 0, -1}, {0, 0, 0, 0}},        // q and -q: no sign correction
        {{0, 0, 0, 1}, {0, 0, 1, 0}, {0, 0, 0.5f, 0.5f}},   // not normalised
    };
    for (const auto& s : cases) {
        Transform keys[2] = {key(0, 0, 0, s.a), key(0, 0, 0, s.b)};
        AnimationClip clip = {2, 2, keys};
        i32 parent = -1;
        Matrix4x4 inverseBind;
        inverseBind.setIdentity();
        Skeleton skeleton = {&parent, &inverseBind, 1};
        Transform pose;
        sampleAnimation(clip, skeleton, &pose, 0.25f, 0);
        EXPECT_NEAR(pose.rotation.x, s.expected.x, 1e-6f);
        EXPECT_NEAR(pose.rotation.y, s.expected.y, 1e-6f);
        EXPECT_NEAR(pose.rotation.z, s.expected.z, 1e-6f);
        EXPECT_NEAR(pose.rotation.w, s.expected.w, 1e-6f);
    }
}

TEST(SampleAnimation, AClipWithoutFramesWritesNothing) {
    LinearClip c(3, 10);
    c.clip.frameCount = 0;
    EXPECT_EQ(c.xAt(0.1f, 1), -99.0f);
    EXPECT_EQ(c.xAt(0.1f, 0), -99.0f);
}

TEST(SampleAnimation, TimesOutsideTheClipStayInsideItsKeys) {
    LinearClip c(4, 10);
    // Before the clip: frames 0 and 1, with a weight that follows the time.
    EXPECT_NEAR(c.xAt(-5.0f, 0), -50.0f, 1e-3f);
    EXPECT_EQ(c.xAt(1e30f, 0), 3.0f);
    // Wrapped frames stay inside the clip; the weight is out of range, as the
    // time lies beyond the clip.
    EXPECT_TRUE(isfinite(c.xAt(1e30f, 1)));
}

TEST(JointMatrices, AChainAddsItsTranslations) {
    i32 parents[2] = {-1, 0};
    Matrix4x4 inverseBind[2];
    inverseBind[0].setIdentity();
    inverseBind[1].setIdentity();
    Skeleton skeleton = {parents, inverseBind, 2};
    Transform pose[2] = {key(0, 1, 0), key(0, 2, 0)};
    Matrix4x4 out[2];
    computeJointMatrices(skeleton, pose, out);
    EXPECT_EQ(out[1][12], 0.0f);
    EXPECT_EQ(out[1][13], 3.0f);
    EXPECT_EQ(out[1][14], 0.0f);
}

TEST(JointMatrices, TheBindPoseGivesIdentityMatrices) {
    i32 parents[2] = {-1, 0};
    Transform pose[2] = {key(1, 2, 3, {0, 0, 0.31622777f, 0.94868330f}), key(0, 2, 0)};  // turned about z
    // World matrices of the bind pose, inverted by hand through the pose itself.
    Matrix4x4 world[2];
    Matrix4x4 inverseBind[2];
    Skeleton identitySkeleton = {parents, inverseBind, 2};
    inverseBind[0].setIdentity();
    inverseBind[1].setIdentity();
    computeJointMatrices(identitySkeleton, pose, world);
    for (u32 j = 0; j < 2; ++j) {
        // Inverse of a rigid matrix: transpose the rotation, rotate the translation back.
        Matrix4x4& inverse = inverseBind[j];
        inverse.setIdentity();
        for (u32 r = 0; r < 3; ++r)
            for (u32 k = 0; k < 3; ++k) inverse[k * 4 + r] = world[j][r * 4 + k];
        for (u32 r = 0; r < 3; ++r)
            inverse[12 + r] = -(inverse[r] * world[j][12] + inverse[4 + r] * world[j][13] + inverse[8 + r] * world[j][14]);
    }
    Matrix4x4 out[2];
    computeJointMatrices(identitySkeleton, pose, out);
    for (u32 j = 0; j < 2; ++j)
        for (u32 i = 0; i < 16; ++i) EXPECT_NEAR(out[j][i], i % 5 == 0 ? 1.0f : 0.0f, 1e-5f) << j << " " << i;
}

TEST(JointMatrices, AParentAfterItsChildIsReadAsARoot) {
    i32 parents[2] = {1, -1};
    Matrix4x4 inverseBind[2];
    inverseBind[0].setIdentity();
    inverseBind[1].setIdentity();
    Skeleton skeleton = {parents, inverseBind, 2};
    Transform pose[2] = {key(0, 1, 0), key(5, 0, 0)};
    Matrix4x4 out[2];
    computeJointMatrices(skeleton, pose, out);
    EXPECT_EQ(out[0][12], 0.0f);
    EXPECT_EQ(out[0][13], 1.0f);
}

}  // namespace
