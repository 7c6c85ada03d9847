// The glTF import: attributes into the mesh's layout, the ".gltf" buffer file,
// skins and resampled clips.
#include <gtest/gtest.h>

#include <math.h>
#include <stdio.h>
#include <string.h>

#include <functional>

#include "engine/mesh/gltfImport.h"
#include "engine/mesh/meshData.h"
#include "engine/mesh/vertexFormats.h"
#include "meshFixtures.h"
#include "meshTestSupport.h"

namespace {

// Each case here writes a small glTF or GLB file, imports it, and compares the floats and indices
// of the resulting mesh, or the skeleton and clips, with values worked out by hand. A GltfBuilder
// collects the binary data and hands back accessor numbers, which this helper turns into text for
// splicing into the JSON. Extra accessors must therefore be added to the same builder before
// triangleGlb or SkinFile::glb closes the document. Static meshes go through importTriangle, while
// skinned files go through Character, which owns the arrays that loadGLB fills. The slot readers
// index raw vertex memory by the mesh's format, so they rely on an import that has produced the
// vertices.
std::string s(int i) { return std::to_string(i); }

// One triangle at (0,0,0), (1,0,0), (0,1,0) in a mesh node, with the extra
// attributes given ("NAME":accessor pairs) and the node's own members.
std::string triangleGlb(GltfBuilder& b, const std::string& attributes, const std::string& node = "") {
    const int position = b.floats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3", true);
    const int indices = b.unsignedShorts({0, 1, 2}, "SCALAR");
    // The comma is added only in front of a non-empty extra, because JSON allows no trailing or
    // doubled commas.
    const std::string rest = "\"nodes\":[{\"mesh\":0" + (node.empty() ? "" : "," + node) + "}],"
                             "\"meshes\":[{\"primitives\":[{\"attributes\":{\"POSITION\":" + s(position) +
                             (attributes.empty() ? "" : "," + attributes) + "},\"indices\":" + s(indices) + "}]}]";
    // The JSON and the binary must come from the same builder, after the last accessor was added,
    // so that every accessor number in the text finds its data.
    return glbBytes(b.document(rest), b.binary);
}

// The name becomes the file name and the failure message. EXPECT is used because ASSERT needs a
// function returning void, so a failed load is recorded and the mesh is still returned.
MeshData importTriangle(const std::string& name, const std::string& glb, VertexFormat format) {
    MeshData mesh;
    mesh.vertexFormat = format;
    EXPECT_TRUE(mesh.load(writeMeshTestFile(name + ".glb", glb).c_str())) << name;
    return mesh;
}

// Vertices are interleaved floats: the format gives both the stride and the place of the attribute
// inside a vertex. With five floats a vertex, as in layout 6, vertex 2 starts at float 10. The
// format must have the slot asked for, and the vertex must exist.
std::vector<f32> attribute(const MeshData& mesh, u32 vertex, const i32* offsets, u32 components) {
    const f32* at = mesh.vertices.data + vertex * u32(floatsPerVertex[mesh.vertexFormat]) + offsets[mesh.vertexFormat];
    return std::vector<f32>(at, at + components);
}

// Joint indices are stored as 32-bit integers in the space of four floats, hence the copy of 16
// bytes. Read as floats, the "no joint" pattern 0xFFFFFFFF would be a NaN, which never compares
// equal to anything.
std::vector<u32> jointsOf(const MeshData& mesh, u32 vertex) {
    std::vector<u32> joints(4);
    memcpy(joints.data(), mesh.vertices.data + vertex * u32(floatsPerVertex[mesh.vertexFormat]) + jointsOffset[mesh.vertexFormat], 16);
    return joints;
}

TEST(GltfImport, TheTextFileReadsItsBufferFromItsOwnFolder) {
    makeMeshTestSubfolder("models");
    const GltfFixture hero = quadGltf("hero.bin");
    writeMeshTestFile("models/hero.bin", hero.binary);
    // A decoy with the same name one folder up: an import that dropped the folder of the .gltf
    // file would pick this one instead of the real buffer.
    writeMeshTestFile("hero.bin", "not the buffer");
    MeshData mesh;
    ASSERT_TRUE(mesh.loadGLTF(writeMeshTestFile("models/hero.gltf", hero.json).c_str()));
    EXPECT_EQ(mesh.vertexCount(), 4u);

    // Without a '/' in the path, the buffer is looked up by its uri alone.
    const std::string name = "meshTestHero-" + processTag();
    // The process tag in the name keeps test processes that run side by side from overwriting each
    // other's files, as these two have no folder of their own.
    const GltfFixture flat = quadGltf(name + ".bin");
    ASSERT_TRUE(writeFileBytes(name + ".gltf", flat.json));
    ASSERT_TRUE(writeFileBytes(name + ".bin", flat.binary));
    MeshData beside;
    EXPECT_TRUE(beside.loadGLTF((name + ".gltf").c_str()));
    // Both files describe the same quad, so the two ways of finding the buffer must end in
    // identical vertex floats.
    EXPECT_EQ(slotsOf(beside), slotsOf(mesh));
    // These files were written by bare name into the working directory, so they are deleted here
    // by hand.
    remove((name + ".gltf").c_str());
    remove((name + ".bin").c_str());
}

TEST(GltfImport, PositionsArePlacedByTheMeshNode) {
    const GltfFixture quad = quadGltf("");
    const MeshData mesh = importTriangle("placed", glbBytes(quad.json, quad.binary), 0);
    ASSERT_EQ(mesh.vertexCount(), 4u);
    EXPECT_EQ(attribute(mesh, 2, positionOffset, 3), (std::vector<f32>{3, 0, 0}));  // (1,0,0) scaled by 2, moved by 1
    EXPECT_EQ(attribute(mesh, 1, positionOffset, 3), (std::vector<f32>{1, 2, 0}));
    EXPECT_EQ(attribute(mesh, 0, texCoordOffset, 2), (std::vector<f32>{0.25f, 0.25f}));  // v flipped
    EXPECT_EQ(attribute(mesh, 0, colorOffset, 3), (std::vector<f32>{1, 1, 1}));
    EXPECT_EQ(indicesOf(mesh), (std::vector<u32>{0, 2, 1, 1, 2, 3}));
}

TEST(GltfImport, AttributesOfEveryEncodingReachTheirSlots) {
    struct Case {
        const char* name;
        // Run with the case's own builder before the triangle is added. The accessor number in the
        // returned text is valid for that builder alone.
        std::function<std::string(GltfBuilder&)> attributes;
        const i32* offsets;
        u32 components;
        // The expected slot of vertex 0 only; the values given for the other two vertices just
        // fill the accessor up to the triangle's three.
        std::vector<f32> vertex0;
    };
    auto u8s = [](GltfBuilder& b, std::vector<u8> v, const char* type) { return b.unsignedBytes(v, type); };
    // Weights are divided by their sum, so 1, 1, 0, 0 and 65535, 65535, 0, 0 both become 0.5, 0.5,
    // 0, 0, while a sum of zero leaves zeros. Colours are converted to float without scaling: byte
    // 255 arrives as 255, not 1. A missing colour gives white, and a fourth colour component is
    // dropped. Texture coordinates keep u and store 1 - v, so bytes 2, 3 become 2, -2 and shorts
    // 300, 0 become 300, 1.
    const Case cases[] = {
        {"weights-float", [](GltfBuilder& b) { return "\"WEIGHTS_0\":" + s(b.floats({1, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, "VEC4")); },
         weightsOffset, 4, {0.5f, 0.5f, 0, 0}},
        {"weights-bytes", [&](GltfBuilder& b) { return "\"WEIGHTS_0\":" + s(u8s(b, {255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0}, "VEC4")); },
         weightsOffset, 4, {1, 0, 0, 0}},
        {"weights-shorts", [](GltfBuilder& b) { return "\"WEIGHTS_0\":" + s(b.unsignedShorts({65535, 65535, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, "VEC4")); },
         weightsOffset, 4, {0.5f, 0.5f, 0, 0}},
        {"weights-zero", [](GltfBuilder& b) { return "\"WEIGHTS_0\":" + s(b.floats(std::vector<f32>(12, 0.0f), "VEC4")); },
         weightsOffset, 4, {0, 0, 0, 0}},
        {"weights-absent", [](GltfBuilder&) { return std::string(); }, weightsOffset, 4, {0, 0, 0, 0}},
        {"colour-absent", [](GltfBuilder&) { return std::string(); }, colorOffset, 3, {1, 1, 1}},
        {"colour-bytes", [&](GltfBuilder& b) { return "\"COLOR_0\":" + s(u8s(b, {255, 128, 0, 1, 2, 3, 4, 5, 6}, "VEC3")); },
         colorOffset, 3, {255, 128, 0}},
        {"colour-floats-rgba", [](GltfBuilder& b) { return "\"COLOR_0\":" + s(b.floats({0.5f, 0.25f, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "VEC4")); },
         colorOffset, 3, {0.5f, 0.25f, 1}},
        {"uv-bytes", [&](GltfBuilder& b) { return "\"TEXCOORD_0\":" + s(u8s(b, {2, 3, 0, 0, 0, 0}, "VEC2")); },
         texCoordOffset, 2, {2, -2}},
        {"uv-shorts", [](GltfBuilder& b) { return "\"TEXCOORD_0\":" + s(b.unsignedShorts({300, 0, 0, 0, 0, 0}, "VEC2")); },
         texCoordOffset, 2, {300, 1}},
        {"uv-signed-bytes", [](GltfBuilder& b) {
             // Three pairs of signed bytes, with two bytes of padding to reach a multiple of four.
             // This component type is not read for texture coordinates: vertex 0 gets 0, 1, which
             // is what a flipped 0, 0 gives, and not 1, -1. A wholly absent attribute differs, as
             // its slot stays 0, 0.
             const u8 bytes[8] = {1, 2, 3, 4, 5, 6, 0, 0};
             return "\"TEXCOORD_0\":" + s(b.accessor(b.view(bytes, 8), 5120, 3, "VEC2"));
         },
         texCoordOffset, 2, {0, 1}},
        {"uv-absent", [](GltfBuilder&) { return std::string(); }, texCoordOffset, 2, {0, 0}},
    };
    for (const Case& c : cases) {
        // A fresh builder for each case, so accessor numbers start over and no data of an earlier
        // case gets into the file.
        GltfBuilder b;
        const std::string attributes = c.attributes(b);
        // Format 4 has slots for weights, colour and texture coordinates alike, so one format
        // serves the whole table.
        const MeshData mesh = importTriangle(c.name, triangleGlb(b, attributes), 4);
        // Fatal on purpose: the next line reads vertex memory through a raw pointer and needs the
        // vertices to be there.
        ASSERT_EQ(mesh.vertexCount(), 3u) << c.name;
        EXPECT_EQ(attribute(mesh, 0, c.offsets, c.components), c.vertex0) << c.name;
    }
}

TEST(GltfImport, JointsAreIntegersAndMinusOneWithoutThem) {
    GltfBuilder shorts;
    // Twelve values are three vertices of four joints, so vertex 1 holds 5, 6, 7, 8.
    const std::string attributes = "\"JOINTS_0\":" + s(shorts.unsignedShorts({1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0}, "VEC4"));
    EXPECT_EQ(jointsOf(importTriangle("joints-shorts", triangleGlb(shorts, attributes), 4), 1),
              (std::vector<u32>{5, 6, 7, 8}));
    GltfBuilder none;
    EXPECT_EQ(jointsOf(importTriangle("joints-absent", triangleGlb(none, ""), 4), 0),
              (std::vector<u32>(4, 0xFFFFFFFFu)));
    GltfBuilder ints;
    // Joints stored as 32-bit integers are not taken over: the file still loads, but its slots
    // look the same as those of a file without JOINTS_0.
    const std::string wide = "\"JOINTS_0\":" + s(ints.unsignedInts(std::vector<u32>(12, 1), "VEC4"));
    EXPECT_EQ(jointsOf(importTriangle("joints-ints", triangleGlb(ints, wide), 4), 2),
              (std::vector<u32>(4, 0xFFFFFFFFu)));
}

TEST(GltfImport, NormalsAreComputedWithoutNormalAndKeptUnrotatedWithIt) {
    GltfBuilder none;
    const MeshData computed = importTriangle("normals-computed", triangleGlb(none, ""), 0);
    // The edges (1,0,0) and (0,1,0) have the cross product (0,0,1), so the winding of the triangle
    // decides the sign of the computed normal.
    EXPECT_EQ(attribute(computed, 0, normalOffset, 3), (std::vector<f32>{0, 0, 1}));
    GltfBuilder given;
    const std::string normal = "\"NORMAL\":" + s(given.floats({0, 1, 0, 0, 1, 0, 0, 1, 0}, "VEC3"));
    // Node turned half a turn about x: positions turn, normals do not.
    const MeshData kept = importTriangle("normals-unrotated", triangleGlb(given, normal, "\"rotation\":[1,0,0,0]"), 0);
    EXPECT_EQ(attribute(kept, 0, normalOffset, 3), (std::vector<f32>{0, 1, 0}));
    // Vertex 2 is (0,1,0) in the file, the same vector as the given normal. The half turn takes
    // the position to (0,-1,0) while the normal stays (0,1,0), which tells the two treatments
    // apart. The rotation goes through float arithmetic, hence the tolerance.
    const std::vector<f32> turned = attribute(kept, 2, positionOffset, 3);
    EXPECT_NEAR(turned[1], -1.0f, 1e-6f);
}

TEST(GltfImport, LayoutsWithoutASlotSkipItsAttribute) {
    GltfBuilder b;
    const std::string attributes = "\"COLOR_0\":" + s(b.unsignedBytes({1, 2, 3, 4, 5, 6, 7, 8, 9}, "VEC3")) +
                                   ",\"TEXCOORD_0\":" + s(b.floats({0, 0, 0, 0, 0, 0}, "VEC2"));
    // One file is imported twice, so the differences below come from the vertex format alone.
    const std::string glb = triangleGlb(b, attributes);
    // Three floats a vertex leave room for the position only, so colour and texture coordinates
    // must vanish without shifting anything.
    const MeshData positions = importTriangle("layout-3", glb, 3);
    EXPECT_EQ(slotsOf(positions), (std::vector<f32>{0, 0, 0, 1, 0, 0, 0, 1, 0}));
    const MeshData packed = importTriangle("layout-6", glb, 6);  // the packed colour slot stays 0
    // Fifteen floats for three vertices make five each. Vertex 1 is 1, 0, 0, 1, 0: the 1 in fourth
    // place is the flipped v of the coordinate 0, 0, and the last 0 is the colour slot.
    EXPECT_EQ(slotsOf(packed), (std::vector<f32>{0, 0, 0, 1, 0, 1, 0, 0, 1, 0, 0, 1, 0, 1, 0}));
}

// A skin of two joints: node 1 (root, at (0,1,0)) and its child node 2; node 0
// holds the mesh. `animations` is the JSON array of animations.
struct SkinFile {
    // Tests add their animation data here first and splice the accessor numbers into the text they
    // pass to glb.
    GltfBuilder b;
    // Tests may replace this list, but nodes 1 and 2 must remain the joints, since glb writes the
    // skin with the fixed joint list [1,2].
    std::string nodes = "{\"mesh\":0,\"skin\":0},{\"translation\":[0,1,0],\"children\":[2]},{\"translation\":[0,0,1]}";
    std::string skinExtra;
    std::string glb(const std::string& animations) {
        const int position = b.floats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3", true);
        const int indices = b.unsignedShorts({0, 1, 2}, "SCALAR");
        std::string rest = "\"nodes\":[" + nodes + "],\"skins\":[{\"joints\":[1,2]" + skinExtra + "}],"
                           "\"meshes\":[{\"primitives\":[{\"attributes\":{\"POSITION\":" + s(position) +
                           "},\"indices\":" + s(indices) + "}]}]";
        // Without animations the member is left out altogether, which is a different input from an
        // empty array.
        if (!animations.empty()) rest += ",\"animations\":" + animations;
        return glbBytes(b.document(rest), b.binary);
    }
};

// Owns the fixed arrays that the skeleton and the bind pose point into, with room for eight
// joints. It must not be copied: the copy's pointers would still lead into the first object, and
// both destructors would delete the same keys.
struct Character {
    i32 parents[8];
    Matrix4x4 inverseBind[8];
    Transform bindKeys[8];
    // The joint count starts at 5, a wrong value for these two-joint files, so a test that reads 2
    // afterwards knows the import wrote it.
    Skeleton skeleton = {parents, inverseBind, 5};
    AnimationClip bindPose = {0, 0, bindKeys};
    DynamicArray<AnimationClip> clips;
    DynamicArray<char*> names;
    MeshData mesh;
    std::vector<Transform*> ownedKeys;

    bool load(const std::string& name, const std::string& glb) {
        mesh.vertexFormat = 4;
        // Clips already in the list may hold keys on a test's stack, so only those added by this
        // load are recorded for deletion.
        const u32 before = clips.count;
        const bool loaded = loadGLB(&mesh, writeMeshTestFile(name + ".glb", glb).c_str(), &skeleton, &bindPose, &clips, &names);
        for (u32 c = before; c < clips.count; ++c) ownedKeys.push_back(clips[c].keys);
        return loaded;
    }
    ~Character() {
        for (Transform* keys : ownedKeys) delete[] keys;
        // Only the first non-null name is handed to delete[], then the loop stops. Leading nulls
        // belong to unnamed animations or were pushed by a test.
        for (u32 i = 0; i < names.count; ++i)
            if (names[i]) {
                delete[] names[i];
                break;
            }
    }
    // Keys are stored frame by frame, so with two joints frame 3 of joint 1 is at index 7. The
    // joint is a position in the skin's joint list, not a node number: joint 0 is node 1. Valid
    // only after a load has set the joint count.
    const Transform& key(u32 clip, u32 frame, u32 joint) const {
        return clips[clip].keys[frame * skeleton.jointCount + joint];
    }
};

TEST(GltfImport, ResamplingPlacesFramesEvenlyFromTheFirstTime) {
    SkinFile file;
    const int times = file.b.floats({0, 1}, "SCALAR", true);
    const int steps = file.b.floats({0, 0, 0, 2, 0, 0}, "VEC3");
    // Four times against the other sampler's two: the longest input sets the frame count for the
    // whole clip, so the two-key translation has to be resampled to four frames.
    const int longTimes = file.b.floats({0, 0.25f, 0.5f, 1}, "SCALAR", true);
    const int turns = file.b.floats({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}, "VEC4");
    Character c;
    ASSERT_TRUE(c.load("resample", file.glb(
        "[{\"channels\":[{\"sampler\":0,\"target\":{\"node\":1,\"path\":\"translation\"}},"
        "{\"sampler\":1,\"target\":{\"node\":2,\"path\":\"rotation\"}}],"
        "\"samplers\":[{\"input\":" + s(times) + ",\"output\":" + s(steps) + "},"
        "{\"input\":" + s(longTimes) + ",\"output\":" + s(turns) + "}]}]")));
    ASSERT_EQ(c.clips.count, 1u);
    ASSERT_EQ(c.clips[0].frameCount, 4u);
    // The gap between 0 and 1 gives a rate of 1; the second sampler's first gap of 0.25 would have
    // given 4.
    EXPECT_EQ(c.clips[0].rate, 1.0f);  // from the first sampler's first two times
    // The one second is divided by the frame count, not by the count less one: the frames lie at
    // 0, 0.25, 0.5 and 0.75. As x runs from 0 to 2, it reads 0, 0.5, 1 and 1.5 there and never
    // reaches 2.
    const f32 expected[4] = {0, 0.5f, 1, 1.5f};
    for (u32 f = 0; f < 4; ++f) {
        EXPECT_NEAR(c.key(0, f, 0).position.x, expected[f], 1e-6f) << f;
        EXPECT_EQ(c.key(0, f, 1).position.z, 1.0f);  // untouched joints keep their node's transform
    }
}

TEST(GltfImport, OutputsAsLongAsTheClipAreCopiedAndSingleOnesFillIt) {
    SkinFile file;
    const int times = file.b.floats({0, 1.0f / 30, 2.0f / 30}, "SCALAR", true);
    const int scales = file.b.floats({1, 1, 1, 2, 2, 2, 3, 3, 3}, "VEC3");
    // A single output for three times: the value is repeated in all frames.
    const int still = file.b.floats({0, 5, 0}, "VEC3");
    Character c;
    // Two clips are in the list beforehand, so the loaded one must be appended as number 2. Their
    // keys are on the stack and are never deleted by Character.
    Transform existing[2];
    c.clips.push(AnimationClip{1, 1, existing});
    c.clips.push(AnimationClip{1, 1, existing});
    // Only the first two channels concern a joint transform. The others target node 0, which is
    // not a joint, no node at all, and the morph weights; they must neither fail the import nor
    // disturb the keys.
    ASSERT_TRUE(c.load("copied", file.glb(
        "[{\"name\":\"Grow\",\"channels\":[{\"sampler\":0,\"target\":{\"node\":1,\"path\":\"scale\"}},"
        "{\"sampler\":1,\"target\":{\"node\":2,\"path\":\"translation\"}},"
        "{\"sampler\":1,\"target\":{\"node\":0,\"path\":\"translation\"}},"
        "{\"sampler\":1,\"target\":{\"path\":\"translation\"}},"
        "{\"sampler\":0,\"target\":{\"node\":1,\"path\":\"weights\"}}],"
        "\"samplers\":[{\"input\":" + s(times) + ",\"output\":" + s(scales) + "},"
        "{\"input\":" + s(times) + ",\"output\":" + s(still) + "}]}]")));
    ASSERT_EQ(c.clips.count, 3u);
    const AnimationClip& clip = c.clips[2];
    EXPECT_EQ(clip.frameCount, 3u);
    EXPECT_NEAR(clip.rate, 30.0f, 1e-3f);
    for (u32 f = 0; f < 3; ++f) {
        // Three outputs meet three frames, so the values are copied and can be compared exactly:
        // 1, 2, 3.
        EXPECT_EQ(c.key(2, f, 0).scale.x, f32(f + 1));
        EXPECT_EQ(c.key(2, f, 1).position.y, 5.0f);
    }
    // The names list was empty, so the new name is entry 0 although its clip is entry 2: the two
    // lists are appended to separately.
    ASSERT_EQ(c.names.count, 1u);
    EXPECT_STREQ(c.names[0], "Grow");
}

TEST(GltfImport, CubicSplineOutputsAreNotPairedWithTimesThatDoNotExist) {
    SkinFile file;
    const int times = file.b.floats({0, 1}, "SCALAR", true);
    // No channel uses the sampler with these times, yet it raises the frame count to 3. The six
    // spline outputs thus match neither their own two times nor the frame count.
    const int longTimes = file.b.floats({0, 0.5f, 1}, "SCALAR", true);
    // Six outputs (in-tangent, value, out-tangent per key) for two times.
    const int steps = file.b.floats({9, 9, 9, 0, 0, 0, 9, 9, 9, 9, 9, 9, 2, 0, 0, 7, 7, 7}, "VEC3");
    Character c;
    ASSERT_TRUE(c.load("cubic", file.glb(
        "[{\"channels\":[{\"sampler\":0,\"target\":{\"node\":1,\"path\":\"translation\"}}],"
        "\"samplers\":[{\"input\":" + s(times) + ",\"output\":" + s(steps) + ",\"interpolation\":\"CUBICSPLINE\"},"
        "{\"input\":" + s(longTimes) + ",\"output\":" + s(steps) + "}]}]")));
    ASSERT_EQ(c.clips[0].frameCount, 3u);
    // Outputs are taken in stored order whatever the interpolation says, so frame 0 gets 9 from
    // the first in-tangent and not the key's value 0.
    EXPECT_EQ(c.key(0, 0, 0).position.x, 9.0f);
}

TEST(GltfImport, ARootJointUnderATranslatedNodeIsMovedWithIt) {
    SkinFile file;
    // Node 3 becomes the parent of the root joint without being a joint itself, so its offset of 5
    // in z has to be worked into the root's keys.
    file.nodes = "{\"mesh\":0,\"skin\":0},{\"translation\":[0,1,0],\"children\":[2]},{\"translation\":[0,0,1]},"
                 "{\"name\":\"Armature\",\"translation\":[0,0,5],\"children\":[1]}";
    const int times = file.b.floats({0, 1}, "SCALAR", true);
    const int steps = file.b.floats({1, 0, 0, 2, 0, 0}, "VEC3");
    Character c;
    ASSERT_TRUE(c.load("rooted", file.glb(
        "[{\"channels\":[{\"sampler\":0,\"target\":{\"node\":1,\"path\":\"translation\"}}],"
        "\"samplers\":[{\"input\":" + s(times) + ",\"output\":" + s(steps) + "}]}]")));
    // The root's own (0,1,0) plus the parent's (0,0,5) gives (0,1,5) in the bind pose.
    EXPECT_NEAR(c.bindKeys[0].position.y, 1.0f, 1e-6f);
    EXPECT_NEAR(c.bindKeys[0].position.z, 5.0f, 1e-6f);
    EXPECT_NEAR(c.bindKeys[1].position.z, 1.0f, 1e-6f);  // not a root: unchanged
    // The channel replaces the node's own translation, so y's 1 is gone, but the parent's offset
    // is still added: (1,0,0) becomes (1,0,5).
    EXPECT_NEAR(c.key(0, 0, 0).position.x, 1.0f, 1e-6f);
    EXPECT_NEAR(c.key(0, 0, 0).position.z, 5.0f, 1e-6f);
    // Two outputs for two frames are copied, so frame 1 holds the last key, 2; resampling would
    // have given 1.5.
    EXPECT_NEAR(c.key(0, 1, 0).position.x, 2.0f, 1e-6f);
    EXPECT_NEAR(c.key(0, 1, 0).position.z, 5.0f, 1e-6f);
    EXPECT_NEAR(c.key(0, 1, 1).position.z, 1.0f, 1e-6f);
    // The mesh node and the armature share no ancestor: the mesh keeps its place.
    EXPECT_EQ(attribute(c.mesh, 1, positionOffset, 3), (std::vector<f32>{1, 0, 0}));
}

TEST(GltfImport, AFileWithoutAnimationsLeavesClipsAndNamesAlone) {
    SkinFile file;
    Character c;
    // Two placeholder entries show that the import neither clears the list nor appends to it.
    c.names.push(nullptr);
    c.names.push(nullptr);
    ASSERT_TRUE(c.load("still", file.glb("")));
    EXPECT_EQ(c.clips.count, 0u);
    EXPECT_EQ(c.names.count, 2u);
    EXPECT_EQ(c.skeleton.jointCount, 2u);
    // Parents are joint indices, with -1 for a root: node 2 hangs under node 1, which is joint 0.
    EXPECT_EQ(c.parents[0], -1);
    EXPECT_EQ(c.parents[1], 0);
    // The bind pose is written as a clip of one frame even when the file has no animation.
    EXPECT_EQ(c.bindPose.frameCount, 1u);
    EXPECT_EQ(c.bindPose.rate, 1.0f);
    // Elements 0, 5, 10 and 15 are the diagonal of a 4x4 matrix, so each joint gets the identity.
    for (u32 j = 0; j < 2; ++j)
        for (u32 i = 0; i < 16; ++i) EXPECT_EQ(c.inverseBind[j][i], i % 5 == 0 ? 1.0f : 0.0f);  // none given
}

TEST(GltfImport, UnnamedAnimationsGiveNullNames) {
    SkinFile file;
    const int times = file.b.floats({0, 1}, "SCALAR", true);
    const int steps = file.b.floats({1, 0, 0, 2, 0, 0}, "VEC3");
    // The closing brace is left off so that the second copy can take a "name" member before it is
    // closed.
    const std::string animation = "{\"channels\":[{\"sampler\":0,\"target\":{\"node\":1,\"path\":\"translation\"}}],"
                                  "\"samplers\":[{\"input\":" + s(times) + ",\"output\":" + s(steps) + "}]";
    Character c;
    ASSERT_TRUE(c.load("names", file.glb("[" + animation + "}," + animation + ",\"name\":\"B\"}]")));
    // One entry per animation, null included, so the index of a name still matches its animation
    // within the file.
    ASSERT_EQ(c.names.count, 2u);
    EXPECT_EQ(c.names[0], nullptr);
    EXPECT_STREQ(c.names[1], "B");
}

TEST(GltfImport, ASkinWithoutAMeshNodeStillFillsTheSkeleton) {
    SkinFile file;
    file.nodes = "{\"skin\":0},{\"translation\":[0,1,0],\"children\":[2]},{\"translation\":[0,0,1]}";
    Character c;
    // The mesh is filled beforehand, so a load that cleared or replaced its vertices would show in
    // the count below.
    fillWithMarkers(c.mesh, 4);
    ASSERT_TRUE(c.load("meshless", file.glb("")));
    EXPECT_EQ(c.mesh.vertices.count, 40u);
    EXPECT_EQ(c.skeleton.jointCount, 2u);
    EXPECT_EQ(c.bindKeys[1].position.z, 1.0f);
}

TEST(GltfImport, ASkinnedFileReadWithoutASkeletonGivesTheMeshAlone) {
    SkinFile file;
    // The mesh node is moved by 3 in z, which must appear in the positions although the skin is
    // not asked for.
    file.nodes = "{\"mesh\":0,\"skin\":0,\"translation\":[0,0,3]},{\"translation\":[0,1,0],\"children\":[2]},{}";
    MeshData mesh;
    mesh.vertexFormat = 4;
    ASSERT_TRUE(mesh.load(writeMeshTestFile("noskeleton.glb", file.glb("")).c_str()));
    EXPECT_EQ(attribute(mesh, 0, positionOffset, 3), (std::vector<f32>{0, 0, 3}));
    // SkinFile writes no JOINTS_0 attribute, so the slots hold the value for "no joint".
    EXPECT_EQ(jointsOf(mesh, 0), (std::vector<u32>(4, 0xFFFFFFFFu)));
}

}  // namespace
