// Mesh files through MeshData::load: round trips of each format and the choice
// of reader by the path.
#include <gtest/gtest.h>

#include <string.h>

#include "engine/mesh/meshData.h"
#include "engine/mesh/vertexFormats.h"
#include "meshFixtures.h"
#include "meshTestSupport.h"

namespace {

// Gives 0.5, 1.5, 2.5 and so on. No two slots are equal, so a shifted or swapped one shows, and
// these values are exact in a float, so they can be compared with ==.
std::vector<f32> distinctSlots(u32 count) {
    std::vector<f32> slots(count);
    for (u32 i = 0; i < count; ++i) slots[i] = 0.5f + f32(i);
    return slots;
}

TEST(MeshFile, RoundTripsEveryFormat) {
    for (u16 format = 0; format < VERTEX_FORMAT_COUNT; ++format) {
        const std::vector<f32> slots = distinctSlots(3 * u32(floatsPerVertex[format]));
        const std::vector<u32> indices = {2, 0, 1, 1, 2, 0};
        const std::string path =
            writeMeshTestFile("round" + std::to_string(format) + ".mesh", meshFileBytes(format, 3, 6, slots, indices));
        MeshData mesh;
        // The mesh starts with another format than the file's, which proves that the format is
        // taken from the file.
        mesh.vertexFormat = (format + 1) % VERTEX_FORMAT_COUNT;
        ASSERT_TRUE(mesh.load(path.c_str())) << format;
        EXPECT_EQ(mesh.vertexFormat, format);
        EXPECT_EQ(slotsOf(mesh), slots) << format;
        EXPECT_EQ(indicesOf(mesh), indices) << format;
    }
}

TEST(MeshFile, SkinnedFileIsSizedByItsFormat) {
    // Two vertices of 19 floats are 38 slots. The size is a header of 10 bytes, 152 bytes of slots
    // and 12 of indices: 174.
    const std::string bytes = meshFileBytes(4, 2, 3, distinctSlots(38), {0, 1, 1});
    EXPECT_EQ(bytes.size(), 174u);
    MeshData mesh;
    ASSERT_TRUE(mesh.load(writeMeshTestFile("skinned.mesh", bytes).c_str()));
    EXPECT_EQ(mesh.vertexFormat, 4u);
    EXPECT_EQ(mesh.vertexCount(), 2u);
}

TEST(DmeshFile, RoundTripsEveryFormatIntoAMeshOfThatFormat) {
    for (u32 format = 0; format < VERTEX_FORMAT_COUNT; ++format) {
        const std::vector<f32> slots = distinctSlots(3 * u32(floatsPerVertex[format]));
        const std::vector<u32> indices = {0, 1, 2};
        const std::string path =
            writeMeshTestFile("round" + std::to_string(format) + ".dmesh", dmeshFileBytes(format, 3, 3, slots, indices));
        MeshData mesh;
        // Unlike a ".mesh" file, a ".dmesh" file does not change the mesh's format, so the right
        // one must be set before loading.
        mesh.vertexFormat = format;
        ASSERT_TRUE(mesh.load(path.c_str())) << format;
        EXPECT_EQ(slotsOf(mesh), slots) << format;
        EXPECT_EQ(indicesOf(mesh), indices) << format;
    }
}

TEST(DmeshFile, TheMeshKeepsItsOwnLayout) {
    const std::vector<f32> slots = distinctSlots(33);
    // The header says format 0, whose 3 vertices of 11 floats fill 33 slots. The offsets count
    // from their own fields at bytes 12 and 16: 12 + 8 = 20 is the end of the header, and 16 + 136
    // = 152 is the end of the slots.
    const std::string bytes = dmeshFileBytes(0, 3, 3, 8, 136, slots, {0, 1, 2});
    ASSERT_EQ(bytes.size(), 164u);
    MeshData mesh;
    mesh.vertexFormat = 8;
    ASSERT_TRUE(mesh.load(writeMeshTestFile("town.dmesh", bytes).c_str()));
    EXPECT_EQ(mesh.vertexFormat, 8u);
    EXPECT_EQ(mesh.vertices.count, 33u);
    // The mesh keeps format 8 with its 8 floats per vertex, so the 33 slots now count as 4 whole
    // vertices with one slot over.
    EXPECT_EQ(mesh.vertexCount(), 4u);
    EXPECT_EQ(slotsOf(mesh), slots);
}

TEST(DmeshFile, SectionsMayLieAnywhereAfterTheHeaderAndEmptyOnesNeedNoOffset) {
    // Indices first, then the vertices, with padding between.
    std::string bytes = dmeshFileBytes(3, 3, 3, 0, 0, {}, {});
    const std::vector<u32> indices = {2, 1, 0};
    const std::vector<f32> slots = distinctSlots(9);
    bytes.append(reinterpret_cast<const char*>(indices.data()), 12);
    bytes.append(8, '\x55');
    bytes.append(reinterpret_cast<const char*>(slots.data()), 36);
    // The indices start at byte 20, right after the header, and end at 32; 8 bytes of padding put
    // the vertices at 40. Taking away the position of each offset field gives 28 and 4, which are
    // then written over the zeros in the header.
    const i32 vertexOffset = 40 - 12, indexOffset = 20 - 16;
    memcpy(&bytes[12], &vertexOffset, 4);
    memcpy(&bytes[16], &indexOffset, 4);
    MeshData mesh;
    mesh.vertexFormat = 3;
    ASSERT_TRUE(mesh.load(writeMeshTestFile("moved.dmesh", bytes).c_str()));
    EXPECT_EQ(slotsOf(mesh), slots);
    EXPECT_EQ(indicesOf(mesh), indices);

    MeshData empty;
    ASSERT_TRUE(empty.load(writeMeshTestFile("empty.dmesh", dmeshFileBytes(0, 0, 0, 0, 0, {}, {})).c_str()));
    EXPECT_EQ(empty.vertices.count, 0u);
}

struct JsonCase {
    VertexFormat format;
    std::vector<f32> vertex0;  // the first vertex's slots after loading
};

// The lists differ in length on purpose of the tests below: three vertices, the last without "z",
// against four uvs, one colour and one normal. A reader must neither run past the short lists nor
// write the fourth uv behind the last vertex.
const char* const kJsonTriangle =
    "{\"model\":{\"vertices\":[{\"x\":1,\"y\":2,\"z\":3},{\"x\":4,\"y\":5,\"z\":6},{\"x\":7,\"y\":8}],"
    "\"uvs\":[{\"u\":0.25,\"v\":0.75},{\"u\":1,\"v\":0},{\"u\":0,\"v\":1},{\"u\":9,\"v\":9}],"
    "\"colors\":[{\"r\":0.1,\"g\":0.2,\"b\":0.3}],"
    "\"indices\":[{\"a\":0,\"b\":1,\"c\":2}],"
    "\"normals\":[{\"x\":0,\"y\":1,\"z\":0}]}}";

TEST(JsonMesh, WritesEachAttributeTheLayoutHas) {
    const JsonCase cases[] = {
        {0, {1, 2, 3, 0.25f, 0.75f, 0.1f, 0.2f, 0.3f, 0, 1, 0}},
        {1, {1, 2, 3, 0.25f, 0.75f, 0, 1, 0}},
        {3, {1, 2, 3}},
        {8, {1, 2, 0.25f, 0.75f, 0.1f, 0.2f, 0.3f, -7}},  // the fourth colour component is not written
        {14, {1, 2, 3, 0, 1, 0}},
    };
    const std::string path = writeMeshTestFile("triangle.json", kJsonTriangle);
    for (const JsonCase& c : cases) {
        MeshData mesh;
        mesh.vertexFormat = c.format;
        mesh.vertices.resize(3 * u32(floatsPerVertex[c.format]));
        // The slots are filled with -7 beforehand, so a slot that the reader skips can be told
        // from one it sets to 0.
        for (u32 i = 0; i < mesh.vertices.count; ++i) mesh.vertices[i] = -7;
        ASSERT_TRUE(mesh.load(path.c_str())) << c.format;
        ASSERT_EQ(mesh.vertexCount(), 3u);
        EXPECT_EQ(std::vector<f32>(mesh.vertices.data, mesh.vertices.data + c.vertex0.size()), c.vertex0) << c.format;
        EXPECT_EQ(indicesOf(mesh), (std::vector<u32>{0, 1, 2}));
        EXPECT_EQ(mesh.vertexFormat, c.format);
    }
}

TEST(JsonMesh, AVertexWithoutZGetsZero) {
    MeshData mesh;
    ASSERT_TRUE(mesh.loadJSON(writeMeshTestFile("noz.json", kJsonTriangle).c_str()));
    // With 11 floats per vertex the third vertex starts at slot 22, and its z is 2 further on.
    EXPECT_EQ(mesh.vertices[22 + 2], 0.0f);
}

TEST(JsonMesh, NormalsAreComputedWhenTheFileHasNone) {
    const std::string text =
        "{\"model\":{\"vertices\":[{\"x\":0,\"y\":0,\"z\":0},{\"x\":1,\"y\":0,\"z\":0},{\"x\":0,\"y\":1,\"z\":0}],"
        "\"indices\":[{\"a\":0,\"b\":1,\"c\":2}]}}";
    MeshData mesh;
    ASSERT_TRUE(mesh.load(writeMeshTestFile("computed.json", text).c_str()));
    for (u32 v = 0; v < 3; ++v) {
        EXPECT_EQ(mesh.vertices[v * 11 + 8], 0.0f);
        // The edges (1,0,0) and (0,1,0) have the cross product (0,0,1). The normal takes slots 8
        // to 10 of a vertex, so x is 0 and z is 1.
        EXPECT_EQ(mesh.vertices[v * 11 + 10], 1.0f);
    }
}

TEST(JsonMesh, MissingUvsLeaveTheSlotsAsTheyWere) {
    const std::string text = "{\"model\":{\"vertices\":[{\"x\":1,\"y\":1,\"z\":1}],\"normals\":[]}}";
    MeshData mesh;
    fillWithMarkers(mesh, 0);
    ASSERT_TRUE(mesh.load(writeMeshTestFile("nouvs.json", text).c_str()));
    ASSERT_EQ(mesh.vertices.count, 11u);
    // The markers count up from 100 by slot, so 103 and 104 in the uv slots are the old contents.
    // The mesh was still cut down to one vertex, and its old indices are gone.
    EXPECT_EQ(mesh.vertices[3], 103.0f);
    EXPECT_EQ(mesh.vertices[4], 104.0f);
    EXPECT_EQ(mesh.indices.count, 0u);
}

TEST(JsonMesh, ValidJsonWithoutAModelLeavesTheMeshAlone) {
    // A parser that calls itself for each nested array could run out of stack at 100000 levels;
    // here the load must succeed.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    for (const std::string& text : {std::string("{\"scene\":{}}"), std::string("[1,2,3]"), std::string("42"), deep}) {
        MeshData mesh;
        fillWithMarkers(mesh, 0);
        EXPECT_TRUE(mesh.load(writeMeshTestFile("nomodel.json", text).c_str())) << text.substr(0, 20);
        EXPECT_EQ(mesh.vertices.count, 40u);
        EXPECT_EQ(mesh.vertices[0], 100.0f);
        EXPECT_EQ(mesh.indices.count, 6u);
    }
}

TEST(MeshLoad, ChoosesTheReaderByTheFirstExtensionFound) {
    const std::string meshBytes = meshFileBytes(3, 3, 3, distinctSlots(9), {0, 1, 2});
    const std::string dmeshBytes = dmeshFileBytes(3, 3, 3, distinctSlots(9), {0, 1, 2});
    const std::string json = "{\"model\":{\"vertices\":[{\"x\":5,\"y\":6,\"z\":7}]}}";
    // The folder's name contains ".mesh", which puts that extension earlier in the path than the
    // file's own ".dmesh". The file holds ".mesh" bytes, so it loads only through that reader. A
    // plain "town.dmesh" does not match ".mesh", because a "d" follows the dot.
    makeMeshTestSubfolder("pieces.mesh");
    struct {
        std::string name, bytes;
        bool loads;
        f32 firstSlot;
        VertexFormat format;  // after loading into a format 3 mesh
    } cases[] = {
        {"quad.mesh", meshBytes, true, 0.5f, 3},
        {"town.dmesh", dmeshBytes, true, 0.5f, 3},
        {"scene.json", json, true, 5, 3},
        {"pieces.mesh/a.dmesh", meshBytes, true, 0.5f, 3},  // ".mesh" is found first
        {"a.mesh.json", json, true, 5, 3},                  // ".json" is tested first
        {"TOWN.MESH", meshBytes, false, 0, 3},              // case is kept
        {"plain.bin", meshBytes, false, 0, 3},
    };
    for (const auto& c : cases) {
        MeshData mesh;
        mesh.vertexFormat = 3;
        const std::string path = writeMeshTestFile(c.name, c.bytes);
        EXPECT_EQ(mesh.load(path.c_str()), c.loads) << c.name;
        // After a refused load the vertex list may be empty, so the first slot is read only when
        // loading succeeded.
        if (c.loads) {
            EXPECT_EQ(mesh.vertices[0], c.firstSlot) << c.name;
        }
    }
}

TEST(MeshLoad, GltfFilesGoToTheGltfImport) {
    const GltfFixture quad = quadGltf("loadquad.bin");
    // The JSON names this file as its buffer, so it must be on disk before the load.
    writeMeshTestFile("loadquad.bin", quad.binary);
    MeshData text;
    ASSERT_TRUE(text.load(writeMeshTestFile("loadquad.gltf", quad.json).c_str()));
    EXPECT_EQ(text.vertexCount(), 4u);
    // An empty uri leaves the buffer without a file name, so its data is the binary chunk inside
    // the ".glb" file. Both ways must give the same slots.
    const GltfFixture embedded = quadGltf("");
    MeshData binary;
    ASSERT_TRUE(binary.load(writeMeshTestFile("loadquad.glb", glbBytes(embedded.json, embedded.binary)).c_str()));
    EXPECT_EQ(slotsOf(binary), slotsOf(text));
}

TEST(MeshLoad, AMissingFileIsAFailure) {
    MeshData mesh;
    // These names are not written by the tests here, and each extension leads to a different
    // branch of load.
    for (const char* path : {"missing.mesh", "missing.dmesh", "missing.json", "missing.gltf", "missing.glb"})
        EXPECT_FALSE(mesh.load((meshTestFolder() + path).c_str())) << path;
}

}  // namespace
