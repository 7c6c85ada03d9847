// The townsperson read by the engine's binary glTF import as the game reads it:
// a skinned mesh, a five-joint skeleton and the clips the people play.
#include <gtest/gtest.h>

#include <math.h>

#include <string>

#include "builtData.h"
#include "engine/mesh/gltfImport.h"
#include "engine/mesh/vertexFormats.h"
#include "game/person.h"
#include "game/resourceFiles.h"

namespace {

// The character as loadCharacter prepares it: arrays for eight joints, room for
// five in the skeleton's count and the bind pose.
struct Character {
    MeshData mesh;
    i32 parents[kCharacterJointCapacity] = {};
    Matrix4x4 inverseBind[kCharacterJointCapacity] = {};
    Skeleton skeleton = {parents, inverseBind, kCharacterJoints};
    Transform bindKeys[kCharacterJoints];
    AnimationClip bindPose = {0.0f, 0, bindKeys};
    DynamicArray<AnimationClip> clips;
    DynamicArray<char*> names;

    Character() {
        mesh.setVertexFormat(4);
        for (Transform& key : bindKeys) key.setIdentity();
    }
    ~Character() {
        for (u32 i = 0; i < clips.count; ++i) delete[] clips[i].keys;
        for (u32 i = 0; i < names.count; ++i) {
            if (names[i]) {
                delete[] names[i];
                break;
            }
        }
    }
};

bool finite(const Matrix4x4& m) {
    for (f32 e : m.elements) {
        if (!isfinite(e)) return false;
    }
    return true;
}

bool finite(const Transform& t) {
    const f32 values[] = {t.position.x, t.position.y, t.position.z, t.scale.x,    t.scale.y,
                          t.scale.z,    t.rotation.x, t.rotation.y, t.rotation.z, t.rotation.w};
    for (f32 v : values) {
        if (!isfinite(v)) return false;
    }
    return true;
}

// The clip's length in seconds, as the drawing of a person measures it.
f32 duration(const AnimationClip& clip) {
    return f32(clip.frameCount - 1) / clip.rate;
}

class GameCharacter : public testing::Test {
protected:
    Character character;

    void SetUp() override {
        useDistFolder();
        ASSERT_TRUE(loadGLB(&character.mesh, kCharacterPath, &character.skeleton, &character.bindPose,
                            &character.clips, &character.names));
    }
};

TEST_F(GameCharacter, SkeletonHasFiveJointsWithParentsFirst) {
    const Skeleton& skeleton = character.skeleton;
    ASSERT_EQ(skeleton.jointCount, kCharacterJoints);
    EXPECT_EQ(skeleton.parents[0], -1) << "the root is a top-level node";
    for (u64 j = 1; j < skeleton.jointCount; ++j) {
        EXPECT_GE(skeleton.parents[j], 0) << "joint " << j << " hangs from the root's tree";
        EXPECT_LT(skeleton.parents[j], i32(j)) << "joint " << j;
    }
    for (u64 j = 0; j < skeleton.jointCount; ++j) {
        EXPECT_TRUE(finite(skeleton.inverseBindMatrices[j])) << "joint " << j;
    }
    EXPECT_EQ(character.bindPose.frameCount, 1u);
}

TEST_F(GameCharacter, ClipsThatThePeoplePlayHaveFramesToBlend) {
    const DynamicArray<AnimationClip>& clips = character.clips;
    ASSERT_GE(clips.count, kPersonClipCount);
    EXPECT_EQ(character.names.count, clips.count);
    for (u32 used : {u32(CLIP_AT_ACTIVITY), u32(CLIP_WALKING), u32(CLIP_MARKED)}) {
        EXPECT_GE(clips[used].frameCount, 2u) << "clip " << used;
    }
    for (u32 c = 0; c < clips.count; ++c) {
        SCOPED_TRACE("clip " + std::to_string(c));
        const AnimationClip& clip = clips[c];
        ASSERT_GE(clip.frameCount, 2u);
        ASSERT_NE(clip.keys, nullptr);
        EXPECT_TRUE(clip.rate > 0.0f && isfinite(clip.rate));
        EXPECT_TRUE(duration(clip) > 0.0f && isfinite(duration(clip)));
        u32 unsound = 0;
        for (u64 k = 0; k < u64(clip.frameCount) * kCharacterJoints; ++k) unsound += !finite(clip.keys[k]);
        EXPECT_EQ(unsound, 0u);
    }
}

// Sampled at any time of any clip, the pose gives finite skinning matrices that
// keep the figure standing near its origin at about its own height.
TEST_F(GameCharacter, SampledPosesKeepTheFigureWhole) {
    const MeshData& mesh = character.mesh;
    const u32 slots = u32(floatsPerVertex[4]);
    ASSERT_GT(mesh.vertexCount(), 0u);
    for (u32 c = 0; c < character.clips.count; ++c) {
        const AnimationClip& clip = character.clips[c];
        for (u32 step = 0; step <= 16; ++step) {
            SCOPED_TRACE("clip " + std::to_string(c) + ", step " + std::to_string(step));
            Transform pose[kCharacterJointCapacity];
            for (Transform& t : pose) t.setIdentity();
            Matrix4x4 joints[kCharacterJointCapacity];
            sampleAnimation(clip, character.skeleton, pose, duration(clip) * f32(step) / 16.0f, -1);
            computeJointMatrices(character.skeleton, pose, joints);
            for (u64 j = 0; j < kCharacterJoints; ++j) ASSERT_TRUE(finite(joints[j])) << "joint " << j;
            f32 lowest = 1e9f, highest = -1e9f, widest = 0.0f;
            for (u32 v = 0; v < mesh.vertexCount(); ++v) {
                const f32* vertex = mesh.vertices.data + v * slots;
                const u32* joint = reinterpret_cast<const u32*>(vertex + jointsOffset[4]);
                const f32* weight = vertex + weightsOffset[4];
                f32 p[3] = {0.0f, 0.0f, 0.0f};
                for (u32 k = 0; k < 4; ++k) {
                    if (weight[k] == 0.0f) continue;
                    ASSERT_LT(joint[k], kCharacterJoints) << "vertex " << v;
                    const Matrix4x4& m = joints[joint[k]];
                    for (u32 r = 0; r < 3; ++r) {
                        p[r] += weight[k] *
                                (m[r] * vertex[0] + m[4 + r] * vertex[1] + m[8 + r] * vertex[2] + m[12 + r]);
                    }
                }
                lowest = fminf(lowest, p[1]);
                highest = fmaxf(highest, p[1]);
                widest = fmaxf(widest, fmaxf(fabsf(p[0]), fabsf(p[2])));
            }
            // +Y up, feet on the origin (a step or a bend may lift or lower them a
            // little), half a unit to a unit tall: the game draws it four times larger.
            EXPECT_NEAR(lowest, 0.0f, 0.1f);
            EXPECT_GE(highest, 0.5f);
            EXPECT_LE(highest, 1.0f);
            EXPECT_LE(widest, 0.5f);
        }
    }
}

TEST_F(GameCharacter, MeshIsOneSkinnedTriangleList) {
    const MeshData& mesh = character.mesh;
    const u32 slots = u32(floatsPerVertex[4]);
    ASSERT_EQ(mesh.vertexFormat, 4u);
    ASSERT_GT(mesh.indices.count, 0u);
    EXPECT_EQ(mesh.indices.count % 3, 0u);
    u32 outOfRange = 0;
    for (u32 i = 0; i < mesh.indices.count; ++i) outOfRange += mesh.indices[i] >= mesh.vertexCount();
    EXPECT_EQ(outOfRange, 0u);
    u32 unsound = 0;
    for (u32 v = 0; v < mesh.vertexCount(); ++v) {
        const f32* vertex = mesh.vertices.data + v * slots;
        const f32* weight = vertex + weightsOffset[4];
        const f32 sum = weight[0] + weight[1] + weight[2] + weight[3];
        const f32 u = vertex[texCoordOffset[4]];
        const f32 t = vertex[texCoordOffset[4] + 1];
        // Weights make a whole; the coordinates stay on the people textures.
        unsound += fabsf(sum - 1.0f) > 1e-4f || !(u >= 0.0f && u <= 1.0f && t >= 0.0f && t <= 1.0f);
    }
    EXPECT_EQ(unsound, 0u);
}

// The game's own import of the character: the same file, the same limits.
TEST(GameCharacterLoad, LoadCharacterAcceptsTheFile) {
    useDistFolder();
    i32 parents[kCharacterJointCapacity] = {};
    Matrix4x4 inverseBind[kCharacterJointCapacity] = {};
    Skeleton skeleton = {parents, inverseBind, kCharacterJoints};
    DynamicArray<AnimationClip> clips;
    EXPECT_TRUE(loadCharacter(&clips, &skeleton, nullptr));
    EXPECT_EQ(skeleton.jointCount, kCharacterJoints);
    for (u32 i = 0; i < clips.count; ++i) delete[] clips[i].keys;
}

}  // namespace
