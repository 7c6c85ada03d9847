// A corpus of broken files for each reader: every one is refused (false) and
// leaves the mesh, and for binary glTF the skeleton, clips and names, as they were.
#include <gtest/gtest.h>

#include <math.h>
#include <string.h>

#include <functional>

#include "engine/mesh/gltfImport.h"
#include "engine/mesh/meshData.h"
#include "jsonEdit.h"
#include "meshFixtures.h"
#include "meshTestSupport.h"

namespace {

// Damages mesh files by cutting them, patching single values or editing their JSON, and checks
// that the load returns false and changes nothing. Tables of named cases feed two helpers:
// expectRefusedAndUntouched goes through MeshData::load, and expectGlbRefused goes through loadGLB
// with a CharacterTarget that adds skeleton, bind pose, clips and names. Both helpers write the
// bytes to disk, fill a fresh target with marker values and compare it after the load, so no case
// depends on what an earlier one left in memory. A ".gltf" case also needs its buffer file on disk
// before the load.
struct BrokenFile {
    std::string name;
    std::string bytes;
    VertexFormat layout = 0;
};

// Takes the string by value, so the caller's good file stays intact for the next case. The four
// bytes at "at" must already exist, because this overwrites and does not extend.
std::string withU32(std::string bytes, size_t at, u32 value) {
    memcpy(&bytes[at], &value, 4);
    return bytes;
}

// Loads the file into a mesh that already holds data and compares it with snapshots taken before
// the load. Besides the bytes, the extension in file.name is all that tells load which format it
// has been given.
void expectRefusedAndUntouched(const BrokenFile& file) {
    MeshData mesh;
    fillWithMarkers(mesh, file.layout);
    // Copies, not references: comparing the mesh with itself after the load would pass whatever
    // the reader had changed.
    const std::vector<f32> slots = slotsOf(mesh);
    const std::vector<u32> indices = indicesOf(mesh);
    const std::string path = writeMeshTestFile(file.name, file.bytes);
    EXPECT_FALSE(mesh.load(path.c_str())) << file.name;
    // The layout must survive as well, since the stored floats can only be split into vertices
    // with the format they were written for.
    EXPECT_EQ(mesh.vertexFormat, file.layout) << file.name;
    EXPECT_EQ(slotsOf(mesh), slots) << file.name;
    EXPECT_EQ(indicesOf(mesh), indices) << file.name;
}

// For format 0 a vertex takes 11 floats, so slots(33) is exactly three vertices and indices 0 to 2
// are the valid ones.
std::vector<f32> slots(u32 n) { return std::vector<f32>(n, 0.5f); }

TEST(BrokenFiles, MeshFilesAreRefused) {
    // The base that the truncated cases cut. The others are built whole with one bad header value,
    // count or index, so the size in the header and the size of the data disagree only where a
    // case wants it.
    const std::string good = meshFileBytes(0, 3, 3, slots(33), {0, 1, 2});
    // Counts must be checked against the bytes that are there before anything is allocated or
    // copied. Index 3 is the smallest bad one for three vertices, and 0xFFFFFFFF catches a check
    // done in signed numbers, where it would read as -1.
    const BrokenFile corpus[] = {
        {"empty.mesh", ""},
        {"short-header.mesh", good.substr(0, 7)},
        {"header-only.mesh", good.substr(0, 10)},
        {"truncated-vertices.mesh", good.substr(0, 60)},
        {"truncated-indices.mesh", good.substr(0, good.size() - 1)},
        {"format-15.mesh", meshFileBytes(15, 3, 3, slots(33), {0, 1, 2})},
        {"format-65535.mesh", meshFileBytes(0xFFFF, 3, 3, slots(33), {0, 1, 2})},
        {"vertex-count-huge.mesh", meshFileBytes(0, 0xFFFFFFFFu, 3, slots(33), {0, 1, 2})},
        {"index-count-huge.mesh", meshFileBytes(0, 3, 0xFFFFFFFFu, slots(33), {0, 1, 2})},
        // 0x0D79435F × 19 × 4 wraps to 4 in 32 bits.
        {"count-wraps-32-bits.mesh", meshFileBytes(4, 0x0D79435Fu, 0, slots(1), {})},
        {"index-past-vertices.mesh", meshFileBytes(0, 3, 3, slots(33), {0, 1, 3})},
        {"index-all-ones.mesh", meshFileBytes(0, 3, 3, slots(33), {0xFFFFFFFFu, 1, 2})},
        {"indices-without-vertices.mesh", meshFileBytes(0, 0, 3, {}, {0, 0, 0})},
    };
    // The name goes into each failed expectation, because the loop itself would not show which
    // case broke.
    for (const BrokenFile& file : corpus) expectRefusedAndUntouched(file);
}

TEST(BrokenFiles, DmeshFilesAreRefused) {
    // The header is five u32 values: format at byte 0, vertex count at 4, index count at 8, vertex
    // offset at 12 and index offset at 16. The patches below rely on these positions.
    const std::string good = dmeshFileBytes(0, 3, 3, slots(33), {0, 1, 2});
    // An offset counts from its own field. For the index section, good.size() - 16 - 8 in the
    // field at 16 lands 8 bytes before the end, where three 4-byte indices need 12. Likewise -4 at
    // byte 12 lands on byte 8, inside the header. An index count of 0x40000001 times 4 bytes is 4
    // in 32 bits, so the size has to be worked out in 64.
    const BrokenFile corpus[] = {
        {"empty.dmesh", ""},
        {"short-header.dmesh", good.substr(0, 19)},
        {"truncated-indices.dmesh", good.substr(0, good.size() - 2)},
        {"truncated-vertices.dmesh", good.substr(0, 40)},
        {"format-15.dmesh", withU32(good, 0, 15)},
        {"format-huge.dmesh", withU32(good, 0, 0x80000000u)},
        {"vertex-offset-zero.dmesh", withU32(good, 12, 0)},
        {"index-offset-zero.dmesh", withU32(good, 16, 0)},
        {"vertex-offset-into-header.dmesh", withU32(good, 12, u32(-4))},
        {"vertex-offset-before-file.dmesh", withU32(good, 12, u32(-100))},
        {"vertex-offset-past-end.dmesh", withU32(good, 12, 1000)},
        {"vertex-offset-largest.dmesh", withU32(good, 12, 0x7FFFFFFFu)},
        {"index-offset-smallest.dmesh", withU32(good, 16, 0x80000000u)},
        {"index-section-crosses-end.dmesh", withU32(good, 16, u32(good.size() - 16 - 8))},
        {"vertex-count-huge.dmesh", withU32(good, 4, 0xFFFFFFFFu)},
        {"index-count-huge.dmesh", withU32(good, 8, 0x40000001u)},
        {"index-past-vertices.dmesh", dmeshFileBytes(0, 3, 3, slots(33), {0, 3, 2})},
        // Three format 3 vertices are nine slots: not one whole vertex of the mesh's format 0.
        {"index-past-mesh-layout.dmesh", dmeshFileBytes(3, 3, 3, slots(9), {0, 1, 2})},
    };
    for (const BrokenFile& file : corpus) expectRefusedAndUntouched(file);
}

TEST(BrokenFiles, JsonMeshesAreRefused) {
    const std::string vertices = "\"vertices\":[{\"x\":0,\"y\":0,\"z\":0},{\"x\":1,\"y\":0,\"z\":0},{\"x\":0,\"y\":1}]";
    // Puts extra members after three vertices, so that valid indices are 0 to 2 and a case can add
    // just the part it spoils.
    auto model = [&](const std::string& rest) { return "{\"model\":{" + vertices + rest + "}}"; };
    // The truncated case keeps 60 characters, which ends just before the closing brace of the
    // second vertex, so its indices are never reached. The index 4294967296 is 2^32: cut down to
    // 32 bits it would become a valid 0, so the range must be checked before the number is
    // narrowed.
    const BrokenFile corpus[] = {
        {"empty.json", ""},
        {"truncated.json", model(",\"indices\":[{\"a\":0,\"b\":1,\"c\":2}]").substr(0, 60)},
        {"trailing.json", model("") + " x"},
        {"deep.json", "{\"model\":" + std::string(100000, '[')},
        {"model-array.json", "{\"model\":[1]}"},
        {"vertices-object.json", "{\"model\":{\"vertices\":{\"x\":1}}}"},
        {"vertex-number.json", "{\"model\":{\"vertices\":[1,2,3]}}"},
        {"x-string.json", "{\"model\":{\"vertices\":[{\"x\":\"1\"}]}}"},
        {"uv-bool.json", model(",\"uvs\":[{\"u\":true}]")},
        {"colors-string.json", model(",\"colors\":\"red\"")},
        {"normal-null.json", model(",\"normals\":[{\"z\":null}]")},
        {"index-negative.json", model(",\"indices\":[{\"a\":-1,\"b\":1,\"c\":2}]")},
        {"index-fraction.json", model(",\"indices\":[{\"a\":0.5,\"b\":1,\"c\":2}]")},
        {"index-string.json", model(",\"indices\":[{\"a\":\"0\",\"b\":1,\"c\":2}]")},
        {"index-huge.json", model(",\"indices\":[{\"a\":4294967296,\"b\":1,\"c\":2}]")},
        {"index-past-vertices.json", model(",\"indices\":[{\"a\":0,\"b\":1,\"c\":3}]")},
        {"indices-without-vertices.json", "{\"model\":{\"indices\":[{}]}}"},
    };
    for (const BrokenFile& file : corpus) expectRefusedAndUntouched(file);
}

// Broken variants of the quad ".gltf" file: each writes its own buffer file.
TEST(BrokenFiles, GltfFilesAreRefused) {
    // The name given here must match the file written next, because the JSON finds its buffer by
    // that name.
    const GltfFixture quad = quadGltf("broken.bin");
    // Written before any case runs, so that a refusal comes from the edited JSON and not from an
    // absent buffer. The case that wants it absent names another file.
    writeMeshTestFile("broken.bin", quad.binary);
    using rapidjson::Document;
    using Edit = std::function<void(Document&)>;
    // Holds an edit and not finished text, so that a case states only how it differs from the
    // valid quad.
    struct Case {
        const char* name;
        Edit edit;
    };
    // The written return type keeps this a reference into the document. The edit then changes the
    // document itself.
    auto accessor = [](Document& d, int i) -> rapidjson::Value& { return d["accessors"][i]; };
    auto primitive = [](Document& d) -> rapidjson::Value& { return d["meshes"][0]["primitives"][0]; };
    // Accessors 0 to 3 are positions, normals, texture coordinates and indices, so 4 is the first
    // number out of range. The four vertices take 48 + 48 + 32 bytes and the six u16 indices 12
    // more, 140 in all. A count of 1000 positions would need 12000 bytes, and a stride of 200 puts
    // the fourth position at byte 600.
    const Case cases[] = {
        {"no-asset", [](Document& d) { d.RemoveMember("asset"); }},
        {"asset-string", [](Document& d) { setMember(d, d, "asset", "2.0"); }},
        {"version-3", [](Document& d) { setMember(d, d["asset"], "version", "3.0"); }},
        {"version-number", [](Document& d) { setMember(d, d["asset"], "version", 2); }},
        {"two-buffers", [](Document& d) { setMemberJson(d, d, "buffers", "[{\"byteLength\":1},{\"byteLength\":1}]"); }},
        {"uri-too-long", [](Document& d) { setMember(d, d["buffers"][0], "uri", std::string(1100, 'a').c_str()); }},
        {"byte-length-past-file", [](Document& d) { setMember(d, d["buffers"][0], "byteLength", 1000); }},
        {"byte-length-negative", [](Document& d) { setMember(d, d["buffers"][0], "byteLength", -4); }},
        {"missing-buffer-file", [](Document& d) { setMember(d, d["buffers"][0], "uri", "nothere.bin"); }},
        {"nodes-object", [](Document& d) { setMemberJson(d, d, "nodes", "{\"mesh\":0}"); }},
        {"node-mesh-out-of-range", [](Document& d) { setMember(d, d["nodes"][0], "mesh", 5); }},
        {"node-mesh-negative", [](Document& d) { setMember(d, d["nodes"][0], "mesh", -2); }},
        {"node-child-out-of-range", [](Document& d) { setMemberJson(d, d["nodes"][0], "children", "[9]"); }},
        {"node-child-of-itself", [](Document& d) { setMemberJson(d, d["nodes"][0], "children", "[0]"); }},
        {"node-cycle", [](Document& d) {
             // Nodes 0, 1 and 2 form a ring, and node 2 holds the mesh. A walk from it up through
             // its parents would never reach a root.
             setMemberJson(d, d, "nodes", "[{\"children\":[1]},{\"children\":[2]},{\"children\":[0],\"mesh\":0}]");
         }},
        {"node-two-parents", [](Document& d) {
             // Nodes 0 and 1 both claim node 2. With two parents the mesh would have no single
             // world transform, and glTF requires each node to have one parent at most.
             setMemberJson(d, d, "nodes", "[{\"children\":[2]},{\"children\":[2]},{\"mesh\":0}]");
         }},
        {"translation-short", [](Document& d) { setMemberJson(d, d["nodes"][0], "translation", "[1,0]"); }},
        {"matrix-string", [](Document& d) {
             // The array has the right 16 entries and only the fifteenth is a string, so checking
             // the length or the first entry is not enough.
             setMemberJson(d, d["nodes"][0], "matrix", "[1,0,0,0,0,1,0,0,0,0,1,0,0,0,\"0\",1]");
         }},
        {"name-number", [](Document& d) { setMember(d, d["nodes"][0], "name", 7); }},
        {"accessor-view-out-of-range", [&](Document& d) { setMember(d, accessor(d, 0), "bufferView", 9); }},
        {"accessor-count-past-data", [&](Document& d) { setMember(d, accessor(d, 0), "count", 1000); }},
        {"accessor-count-huge", [&](Document& d) { setMember(d, accessor(d, 0), "count", 0xFFFFFFFFu); }},
        {"accessor-offset-past-data", [&](Document& d) { setMember(d, accessor(d, 1), "byteOffset", 1000000); }},
        {"accessor-count-string", [&](Document& d) { setMember(d, accessor(d, 0), "count", "4"); }},
        {"accessor-no-type", [&](Document& d) { accessor(d, 0).RemoveMember("type"); }},
        {"accessor-type-lower-case", [&](Document& d) { setMember(d, accessor(d, 0), "type", "vec3"); }},
        {"accessor-component-negative", [&](Document& d) { setMember(d, accessor(d, 0), "componentType", -1); }},
        {"accessor-min-strings", [&](Document& d) { setMemberJson(d, accessor(d, 0), "min", "[\"a\",0,0]"); }},
        {"view-stride-past-data", [](Document& d) { setMember(d, d["bufferViews"][0], "byteStride", 200); }},
        {"view-offset-past-data", [](Document& d) { setMember(d, d["bufferViews"][0], "byteOffset", 4000); }},
        {"position-vec2", [&](Document& d) { setMember(d, accessor(d, 0), "type", "VEC2"); }},
        {"position-bytes", [&](Document& d) { setMember(d, accessor(d, 0), "componentType", 5121); }},
        {"normal-ints", [&](Document& d) { setMember(d, accessor(d, 1), "componentType", 5125); }},
        {"normal-count-differs", [&](Document& d) { setMember(d, accessor(d, 1), "count", 3); }},
        {"uv-count-differs", [&](Document& d) { setMember(d, accessor(d, 2), "count", 2); }},
        {"indices-float", [&](Document& d) { setMember(d, accessor(d, 3), "componentType", 5126); }},
        {"indices-vec2", [&](Document& d) { setMember(d, accessor(d, 3), "type", "VEC2"); }},
        {"no-position", [&](Document& d) { primitive(d)["attributes"].RemoveMember("POSITION"); }},
        {"no-indices", [&](Document& d) { primitive(d).RemoveMember("indices"); }},
        {"position-out-of-range", [&](Document& d) { setMember(d, primitive(d)["attributes"], "POSITION", 4); }},
        {"position-fraction", [&](Document& d) { setMember(d, primitive(d)["attributes"], "POSITION", 0.5); }},
        {"attributes-array", [&](Document& d) { setMemberJson(d, primitive(d), "attributes", "[0]"); }},
        {"primitives-object", [](Document& d) { setMemberJson(d, d["meshes"][0], "primitives", "{}"); }},
        {"skin-joint-out-of-range", [](Document& d) { setMemberJson(d, d, "skins", "[{\"joints\":[0,7]}]"); }},
        {"skin-matrices-out-of-range", [](Document& d) {
             // The joint list is valid here, which leaves the accessor number 9 as the only reason
             // to refuse.
             setMemberJson(d, d, "skins", "[{\"joints\":[0],\"inverseBindMatrices\":9}]");
         }},
        {"channel-sampler-out-of-range", [](Document& d) {
             // There is one sampler, number 0, so the channel's sampler 1 is the first number past
             // the end.
             setMemberJson(d, d, "animations",
                           "[{\"channels\":[{\"sampler\":1,\"target\":{\"node\":0,\"path\":\"scale\"}}],"
                           "\"samplers\":[{\"input\":0,\"output\":0}]}]");
         }},
        {"channel-without-path", [](Document& d) {
             // Sampler and node are valid, but without a path nothing says which part of the node
             // the channel moves.
             setMemberJson(d, d, "animations",
                           "[{\"channels\":[{\"sampler\":0,\"target\":{\"node\":0}}],\"samplers\":[{\"input\":0,\"output\":0}]}]");
         }},
        {"sampler-input-out-of-range", [](Document& d) {
             // No channel uses this sampler, so its input must be checked when the sampler is read
             // and not when a channel looks it up.
             setMemberJson(d, d, "animations", "[{\"channels\":[],\"samplers\":[{\"input\":8,\"output\":0}]}]");
         }},
        {"camera-without-type", [](Document& d) { setMemberJson(d, d, "cameras", "[{\"perspective\":{}}]"); }},
        {"material-factor-short", [](Document& d) {
             // A base colour factor has four numbers in glTF and this one has three. It is refused
             // even though the mesh's positions and indices are intact.
             setMemberJson(d, d, "materials", "[{\"pbrMetallicRoughness\":{\"baseColorFactor\":[1,1,1]}}]");
         }},
    };
    for (const Case& c : cases) {
        // The edit starts from the unchanged quad.json each time, so the changes of different
        // cases do not add up.
        const std::string json = editJson(quad.json, c.edit);
        expectRefusedAndUntouched({std::string("gltf-") + c.name + ".gltf", json});
    }
    // Text that is not one JSON document at all, and an index past the positions in the data.
    expectRefusedAndUntouched({"gltf-truncated.gltf", quad.json.substr(0, quad.json.size() / 2)});
    // A parser that takes a stack frame for each open bracket would run out of stack here, so the
    // nesting depth needs a limit.
    expectRefusedAndUntouched({"gltf-deep.gltf", std::string(200000, '[')});
    std::string badIndices = quad.binary;
    const u16 four = 4;
    // The indices start at byte 128, after the vertex data, and are two bytes each, so byte 10 of
    // them is the sixth and last index. The value 4 is one past the last of the four vertices.
    memcpy(&badIndices[128 + 10], &four, 2);
    writeMeshTestFile("bad-indices.bin", badIndices);
    expectRefusedAndUntouched({"gltf-index-past-positions.gltf", quadGltf("bad-indices.bin").json});
    // A cut at 100 bytes falls inside the texture coordinates, which lie at 96 to 127, and drops
    // the indices, while the JSON still describes the full buffer.
    writeMeshTestFile("short.bin", quad.binary.substr(0, 100));
    expectRefusedAndUntouched({"gltf-short-buffer.gltf", quadGltf("short.bin").json});
}

// Broken variants of the skinned character, read with a skeleton, a bind pose,
// clips and names as the game reads it.
struct CharacterTarget {
    // Eight entries although the skeleton offers five, so that a write past the offered room also
    // hits a marker.
    i32 parents[8];
    Matrix4x4 inverseBind[8];
    Transform bindKeys[8];
    Skeleton skeleton;
    AnimationClip bindPose;
    DynamicArray<AnimationClip> clips;
    DynamicArray<char*> names;
    MeshData mesh;
    // Key of the clip that is in the list before the load. It belongs to this object and must not
    // be freed with delete[].
    Transform existingKey;

    CharacterTarget() {
        for (u32 j = 0; j < 8; ++j) {
            parents[j] = 77;
            inverseBind[j].setIdentity();
            bindKeys[j].setIdentity();
        }
        // The skeleton points into this object's own arrays, so a copied target would still refer
        // to the first one's. On input the joint count tells the import how much room it has.
        skeleton = {parents, inverseBind, 5};
        bindPose = {1.0f, 1, bindKeys};
        existingKey.setIdentity();
        // One clip and one name are present beforehand, so the test can tell "left alone" from
        // "emptied".
        clips.push(AnimationClip{3.0f, 1, &existingKey});
        names.push(nullptr);
        fillWithMarkers(mesh, 4);
    }
    ~CharacterTarget() {
        // Starts at 1 because clip 0 uses existingKey. Later clips could only come from an import
        // that was wrongly accepted, and their key arrays were allocated for them.
        for (u32 c = 1; c < clips.count; ++c) delete[] clips[c].keys;
    }
    void expectUntouched(const std::string& name) {
        EXPECT_EQ(skeleton.jointCount, 5u) << name;
        // Checks all eight entries, the three beyond the offered five included.
        for (u32 j = 0; j < 8; ++j) EXPECT_EQ(parents[j], 77) << name;
        EXPECT_EQ(clips.count, 1u) << name;
        EXPECT_EQ(names.count, 1u) << name;
        // These numbers match the markers that fillWithMarkers stores for format 4: 40 floats, the
        // first of them 100, and six indices.
        EXPECT_EQ(mesh.vertices.count, 40u) << name;
        EXPECT_EQ(mesh.vertices[0], 100.0f) << name;
        EXPECT_EQ(mesh.indices.count, 6u) << name;
    }
};

void expectGlbRefused(const std::string& name, const std::string& bytes, u64 capacity = 5) {
    CharacterTarget target;
    // The character has five joints, so the default just fits and a capacity of 4 forces the
    // refusal for lack of room.
    target.skeleton.jointCount = capacity;
    const std::string path = writeMeshTestFile(name + ".glb", bytes);
    EXPECT_FALSE(loadGLB(&target.mesh, path.c_str(), &target.skeleton, &target.bindPose, &target.clips, &target.names))
        << name;
    target.skeleton.jointCount = 5;
    target.expectUntouched(name);
}

TEST(BrokenFiles, BinaryGltfContainersAreRefused) {
    const std::string good = skinnedGlb();
    u32 jsonLength;
    // A binary glTF file starts with a 12-byte header, followed by the JSON chunk's length at byte
    // 12, its type at 16 and its text from 20.
    memcpy(&jsonLength, good.data() + 12, 4);
    // The binary chunk follows the JSON text directly, with an 8-byte header of its own whose
    // first four bytes are the length. A cut 5 bytes into it leaves the length whole and the type
    // broken.
    const size_t binaryHeader = 20 + jsonLength;
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"header-only", good.substr(0, 12)},
        {"no-json-length", good.substr(0, 19)},
        {"cut-in-json", good.substr(0, 20 + jsonLength / 2)},
        {"cut-in-binary-header", good.substr(0, binaryHeader + 5)},
        {"cut-in-binary", good.substr(0, good.size() - 4)},
        {"json-length-huge", withU32(good, 12, 0xFFFFFFF0u)},
        {"json-length-past-end", withU32(good, 12, u32(good.size()))},
        {"binary-length-huge", withU32(good, binaryHeader, 0xFFFFFFFFu)},
        {"json-length-short", withU32(good, 12, jsonLength - 40)},
    };
    // The JSON length 0xFFFFFFF0 plus the 20 bytes before the text is 4 in 32 bits, so an end
    // position worked out in u32 would seem to lie inside the file. A length 40 too short makes
    // the reader look for the binary chunk's header inside the JSON text.
    for (const auto& c : cases) expectGlbRefused(c.name, c.bytes);
}

TEST(BrokenFiles, BinaryGltfSkinsAndClipsAreRefused) {
    std::string json, binary;
    splitGlb(skinnedGlb(), &json, &binary);
    using rapidjson::Document;
    using Edit = std::function<void(Document&)>;
    // Accessors of the character: 6 inverse bind matrices, 7/8 Idle times and
    // turns, 9/10 Walk times and steps, 15/16 the unnamed clip's times and steps.
    auto accessor = [](Document& d, int i) -> rapidjson::Value& { return d["accessors"][i]; };
    // The capacity is the number of joints offered to the import. With more-joints-than-room the
    // edit does nothing and the capacity of 4 alone must cause the refusal.
    const struct {
        const char* name;
        Edit edit;
        u64 capacity;
    } cases[] = {
        {"matrix-count-differs", [&](Document& d) { setMember(d, accessor(d, 6), "count", 4); }, 5},
        {"matrices-vec4", [&](Document& d) { setMember(d, accessor(d, 6), "type", "VEC4"); }, 5},
        {"matrices-past-data", [&](Document& d) { setMember(d, accessor(d, 6), "byteOffset", 40000); }, 5},
        {"more-joints-than-room", [](Document&) {}, 4},
        {"joint-not-a-node", [](Document& d) { setMemberJson(d, d["skins"][0], "joints", "[1,2,3,4,6]"); }, 5},
        {"buffer-longer-than-chunk", [](Document& d) { setMember(d, d["buffers"][0], "byteLength", 100000); }, 5},
        {"times-bytes", [&](Document& d) { setMember(d, accessor(d, 7), "componentType", 5121); }, 5},
        {"times-vec2", [&](Document& d) { setMember(d, accessor(d, 9), "type", "VEC2"); }, 5},
        {"times-empty", [&](Document& d) { setMember(d, accessor(d, 15), "count", 0); }, 5},
        {"times-past-data", [&](Document& d) { setMember(d, accessor(d, 15), "count", 100000); }, 5},
        {"steps-vec2", [&](Document& d) { setMember(d, accessor(d, 10), "type", "VEC2"); }, 5},
        {"turns-vec3", [&](Document& d) { setMember(d, accessor(d, 8), "type", "VEC3"); }, 5},
        {"steps-empty", [&](Document& d) { setMember(d, accessor(d, 16), "count", 0); }, 5},
        {"steps-past-data", [&](Document& d) { setMember(d, accessor(d, 16), "byteOffset", 0x7FFFFFF0); }, 5},
        {"animation-without-samplers", [](Document& d) {
             // Samplers and channels are both emptied, so that no channel names a missing sampler
             // and the empty sampler list itself is what gets refused.
             setMemberJson(d, d["animations"][2], "samplers", "[]");
             setMemberJson(d, d["animations"][2], "channels", "[]");
         }, 5},
        {"channel-sampler-negative", [](Document& d) { setMember(d, d["animations"][0]["channels"][0], "sampler", -1); }, 5},
        {"channel-node-out-of-range", [](Document& d) {
             // The channel's sampler and path stay valid, so only the node number can be the
             // reason.
             setMember(d, d["animations"][0]["channels"][0]["target"], "node", 60);
         }, 5},
    };
    // The container is put together again from the edited JSON, so its chunk lengths are right and
    // the refusal comes from the content.
    for (const auto& c : cases) expectGlbRefused(c.name, glbBytes(editJson(json, c.edit), binary), c.capacity);

    // Key times that do not increase or are not numbers (view 15, the unnamed
    // clip's times), and a vertex naming a joint the skin lacks (view 3).
    struct DataCase {
        // "at" counts bytes from the start of the view. Times are 4-byte floats, so 4, 8 and 12
        // are the second, third and fourth. NaN makes every ordering comparison false, so a check
        // for "falls or stays equal" would let it through. Infinity is greater than the time
        // before it and needs a check of its own. Joint 5 is one past the last of the five.
        const char* name;
        int view;
        u32 at;
        f32 time;
        u8 joint;
    } dataCases[] = {{"times-equal", 15, 4, 0.0f, 0},      {"times-fall", 15, 8, -1.0f, 0},
                     {"times-nan", 15, 4, NAN, 0},         {"times-infinite", 15, 12, INFINITY, 0},
                     {"joint-past-skin", 3, 6, 0.0f, 5}};
    rapidjson::Document parsed;
    // Parsed only to look up where the views start. The JSON text itself goes into the file
    // unedited.
    parsed.Parse(json.c_str());
    for (const DataCase& c : dataCases) {
        const u32 offset = parsed["bufferViews"][c.view]["byteOffset"].GetUint();
        std::string edited = binary;
        // View 3 holds joint numbers of one byte, while the other cases replace a whole float.
        if (c.view == 3) {
            edited[offset + c.at] = char(c.joint);
        } else {
            // memcpy, because a float inside the string's bytes need not be aligned.
            memcpy(&edited[offset + c.at], &c.time, 4);
        }
        expectGlbRefused(c.name, glbBytes(json, edited));
    }
}

}  // namespace
