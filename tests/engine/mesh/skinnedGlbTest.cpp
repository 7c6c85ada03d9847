// The skinned character with five joints and four clips, as the game reads it.
#include <gtest/gtest.h>

#include <math.h>
#include <string.h>

#include "engine/mesh/gltfImport.h"
#include "engine/mesh/meshData.h"
#include "meshFixtures.h"
#include "meshTestSupport.h"

namespace {

const f32 kPi = 3.14159265358979f;

class SkinnedCharacter : public ::testing::Test {
protected:
    i32 parents[8];
    Matrix4x4 inverseBind[8];
    Transform bindKeys[5];
    Skeleton skeleton = {parents, inverseBind, 5};
    AnimationClip bindPose = {0, 0, bindKeys};
    DynamicArray<AnimationClip> clips;
    DynamicArray<char*> names;
    MeshData mesh;
    Transform earlierKeys[2];

    void SetUp() override {
        for (Transform& key : earlierKeys) key.setIdentity();
        // Two clips already in the list: the file's clips follow them.
        clips.push(AnimationClip{10, 1, &earlierKeys[0]});
        clips.push(AnimationClip{20, 1, &earlierKeys[1]});
        mesh.vertexFormat = 4;
        ASSERT_TRUE(loadGLB(&mesh, writeMeshTestFile("character.glb", skinnedGlb()).c_str(), &skeleton, &bindPose,
                            &clips, &names));
    }
    void TearDown() override {
        for (u32 c = 2; c < clips.count; ++c) delete[] clips[c].keys;
        if (names.count > 0) delete[] names[0];
    }

    const Transform& key(u32 clip, u32 frame, u32 joint) { return clips[clip].keys[frame * 5 + joint]; }

    // The joint matrices of a clip at a time, applied to a point.
    Vector3D posed(u32 clip, f32 time, u32 joint, Vector3D point) {
        Transform pose[5];
        Matrix4x4 joints[5];
        sampleAnimation(clips[clip], skeleton, pose, time, 1);
        computeJointMatrices(skeleton, pose, joints);
        const Matrix4x4& m = joints[joint];
        return Vector3D(m[0] * point.x + m[4] * point.y + m[8] * point.z + m[12],
                        m[1] * point.x + m[5] * point.y + m[9] * point.z + m[13],
                        m[2] * point.x + m[6] * point.y + m[10] * point.z + m[14]);
    }
};

void expectNear(const Vector3D& actual, const Vector3D& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

TEST_F(SkinnedCharacter, HasItsSkeleton) {
    ASSERT_EQ(skeleton.jointCount, 5u);
    const i32 expectedParents[5] = {-1, 0, 1, 0, 0};  // Hips, Spine, Head, ArmL, ArmR
    const f32 bindPositions[5][3] = {{0, 1, 0}, {0, 2, 0}, {0, 3, 0}, {1, 1, 0}, {-1, 1, 0}};
    for (u32 j = 0; j < 5; ++j) {
        EXPECT_EQ(parents[j], expectedParents[j]) << j;
        for (u32 c = 0; c < 3; ++c) EXPECT_EQ(inverseBind[j][12 + c], -bindPositions[j][c]) << j;
        EXPECT_EQ(inverseBind[j][0], 1.0f);
    }
    EXPECT_EQ(bindPose.frameCount, 1u);
    EXPECT_EQ(bindPose.rate, 1.0f);
    expectNear(bindKeys[2].position, Vector3D(0, 1, 0), "head key");
    expectNear(bindKeys[4].position, Vector3D(-1, 0, 0), "right arm key");
}

TEST_F(SkinnedCharacter, TheBindPoseGivesIdentityJointMatrices) {
    Matrix4x4 joints[5];
    computeJointMatrices(skeleton, bindKeys, joints);
    for (u32 j = 0; j < 5; ++j)
        for (u32 i = 0; i < 16; ++i) EXPECT_NEAR(joints[j][i], i % 5 == 0 ? 1.0f : 0.0f, 1e-6f) << j << " " << i;
}

TEST_F(SkinnedCharacter, HasItsClipsAfterTheEarlierOnes) {
    ASSERT_EQ(clips.count, 6u);
    EXPECT_EQ(clips[0].rate, 10.0f);
    EXPECT_EQ(clips[1].keys, &earlierKeys[1]);
    const struct {
        u32 frames;
        f32 rate;
        const char* name;
    } expected[4] = {{3, 2, "Idle"}, {5, 4, "Walk"}, {1, 1, "Wave"}, {4, 30, nullptr}};
    ASSERT_EQ(names.count, 4u);
    for (u32 c = 0; c < 4; ++c) {
        EXPECT_EQ(clips[2 + c].frameCount, expected[c].frames) << c;
        EXPECT_NEAR(clips[2 + c].rate, expected[c].rate, 1e-3f) << c;
        if (expected[c].name) {
            EXPECT_STREQ(names[c], expected[c].name);
        } else {
            EXPECT_EQ(names[c], nullptr);
        }
    }
    // The names lie back to back in one block that starts at the first one.
    EXPECT_EQ(names[1], names[0] + 5);
    EXPECT_EQ(names[2], names[1] + 5);
}

TEST_F(SkinnedCharacter, ClipsHoldTheirKeys) {
    const f32 s15 = sinf(kPi / 12);
    EXPECT_NEAR(key(2, 1, 1).rotation.z, s15, 1e-6f);  // Idle: the spine turns in frame 1
    EXPECT_EQ(key(2, 2, 1).rotation.w, 1.0f);
    EXPECT_EQ(key(2, 1, 0).position.y, 1.0f);          // other joints keep their node's transform
    for (u32 f = 0; f < 5; ++f) {                       // Walk: hips copied frame by frame
        EXPECT_NEAR(key(3, f, 0).position.y, f % 2 ? 1.1f : 1.0f, 1e-6f) << f;
        // The left arm's two keys resampled at t = f / 5: 18 degrees more per frame.
        const f32 half = f32(f) * 9.0f * kPi / 180.0f;
        EXPECT_NEAR(key(3, f, 3).rotation.x, sinf(half), 1e-5f) << f;
        EXPECT_NEAR(key(3, f, 3).rotation.w, cosf(half), 1e-5f) << f;
    }
    expectNear(key(4, 0, 2).scale, Vector3D(2, 2, 2), "Wave head");
    for (u32 f = 0; f < 4; ++f) expectNear(key(5, f, 4).position, Vector3D(-1, 0.1f * f32(f), 0), "unnamed");
}

TEST_F(SkinnedCharacter, PosesIntoJointMatrices) {
    // Walk at t = 0.25, frame 1: the hips rise by 0.1 and the left arm turns
    // 18 degrees about x around its joint at (1, 1, 0).
    const f32 angle = 18.0f * kPi / 180.0f;
    expectNear(posed(3, 0.25f, 0, Vector3D(0, 0, 0)), Vector3D(0, 0.1f, 0), "hips");
    expectNear(posed(3, 0.25f, 2, Vector3D(0, 3, 0)), Vector3D(0, 3.1f, 0), "head");
    expectNear(posed(3, 0.25f, 3, Vector3D(1, 2, 0)), Vector3D(1, 1.1f + cosf(angle), sinf(angle)), "left arm");
    expectNear(posed(3, 0.25f, 4, Vector3D(-1, 1, 0)), Vector3D(-1, 1.1f, 0), "right arm");
    // Idle at t = 0.25: halfway between frames 0 and 1, the spine's rotation is
    // blended component by component into (0, 0, z, w), not normalised, whose
    // matrix takes the head's offset (0, 1, 0) to (-2zw, 1 - 2z², 0).
    const f32 s15 = sinf(kPi / 12), c15 = cosf(kPi / 12);
    const f32 z = s15 / 2, w = (1 + c15) / 2;
    expectNear(posed(2, 0.25f, 2, Vector3D(0, 3, 0)), Vector3D(-2 * z * w, 2 + 1 - 2 * z * z, 0), "head");
}

TEST_F(SkinnedCharacter, ItsMeshIsSkinned) {
    ASSERT_EQ(mesh.vertexCount(), 6u);
    EXPECT_EQ(indicesOf(mesh), (std::vector<u32>{0, 3, 1, 0, 1, 4, 1, 3, 2, 5, 3, 4}));
    const f32* v1 = mesh.vertices.data + 19;
    EXPECT_EQ(v1[1], 2.0f);
    EXPECT_EQ(slotBits(mesh, 19 + 11), 1u);
    EXPECT_EQ(slotBits(mesh, 19 + 12), 0u);
    EXPECT_EQ(v1[15], 0.5f);
    EXPECT_EQ(v1[16], 0.5f);
    EXPECT_EQ(v1[10], 1.0f);  // normal z
    EXPECT_EQ(slotBits(mesh, 4 * 19 + 11), 4u);
}

}  // namespace
