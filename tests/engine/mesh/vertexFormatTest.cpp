// The layout table and conversion between layouts.
#include <gtest/gtest.h>

#include <string.h>

#include "engine/mesh/meshData.h"
#include "engine/mesh/vertexFormats.h"
#include "meshTestSupport.h"

namespace {

struct Attribute {
    const i32* offset;
    i32 components;  // fixed count, or 0 to take it from colorComponents/positionComponents
};

// Tells the attributes apart by the address of their offset table, not by its contents, so callers
// must pass the table itself. Joints and weights reach the last line with four components each.
i32 componentsOf(const i32* offset, VertexFormat format) {
    if (offset == positionOffset) return positionComponents[format];
    if (offset == texCoordOffset) return 2;
    if (offset == colorOffset) return colorComponents[format];
    if (offset == normalOffset) return 3;
    if (offset == meshIndexOffset) return 1;
    return 4;
}

// The fit test below loops over these with a literal 7, so a table added here needs that bound
// raised too.
const i32* const kAttributes[] = {positionOffset, texCoordOffset, colorOffset, normalOffset,
                                  jointsOffset,   weightsOffset,  meshIndexOffset};

// A mesh of `n` vertices whose every slot holds a distinct value.
MeshData distinctMesh(VertexFormat format, u32 n) {
    MeshData mesh;
    mesh.vertexFormat = format;
    mesh.vertices.resize(n * u32(floatsPerVertex[format]));
    // Values start at 1, so no slot holds 0 and a slot that a conversion fills with zero can be
    // told from a copied one.
    for (u32 i = 0; i < mesh.vertices.count; ++i) mesh.vertices[i] = 1.0f + f32(i);
    mesh.indices.resize(3);
    // The remainder keeps the indices valid in meshes of fewer than three vertices: n = 2 gives 0,
    // 1, 0. n must not be 0.
    for (u32 i = 0; i < 3; ++i) mesh.indices[i] = i % n;
    return mesh;
}

TEST(VertexFormats, EveryAttributeFitsInsideItsVertexWithoutOverlap) {
    for (VertexFormat f = 0; f < VERTEX_FORMAT_COUNT; ++f) {
        // Records which attribute claimed each slot, with -1 for a free one, so a second claim
        // shows up as an overlap.
        std::vector<int> owner(u32(floatsPerVertex[f]), -1);
        i32 used = 0;
        for (int a = 0; a < 7; ++a) {
            const i32 offset = kAttributes[a][f];
            // A negative offset means that the layout lacks the attribute.
            if (offset < 0) continue;
            for (i32 c = 0; c < componentsOf(kAttributes[a], f); ++c) {
                // Has to stop the test rather than just report, because the next lines index owner
                // with this slot.
                ASSERT_LT(offset + c, floatsPerVertex[f]) << "format " << f;
                EXPECT_EQ(owner[u32(offset + c)], -1) << "format " << f << " slot " << offset + c;
                owner[u32(offset + c)] = a;
                ++used;
            }
        }
        // With overlaps ruled out, an equal count means that the attributes also leave no gaps in
        // the vertex.
        EXPECT_EQ(used, floatsPerVertex[f]) << "format " << f;
        EXPECT_EQ(positionOffset[f], 0);
    }
}

TEST(VertexFormats, ConversionKeepsEveryAttributeBothLayoutsShare) {
    for (VertexFormat from = 0; from < VERTEX_FORMAT_COUNT; ++from) {
        for (VertexFormat to = 0; to < VERTEX_FORMAT_COUNT; ++to) {
            // distinctMesh gives the same values for the same arguments, so this second mesh
            // serves as the unconverted original.
            const MeshData source = distinctMesh(from, 3);
            MeshData mesh = distinctMesh(from, 3);
            mesh.setVertexFormat(to);
            ASSERT_EQ(mesh.vertexFormat, to);
            ASSERT_EQ(mesh.vertexCount(), 3u);
            EXPECT_EQ(indicesOf(mesh), indicesOf(source));
            const u32 fromStride = u32(floatsPerVertex[from]), toStride = u32(floatsPerVertex[to]);
            for (u32 v = 0; v < 3; ++v) {
                for (const i32* attribute : kAttributes) {
                    if (attribute[from] < 0 || attribute[to] < 0) continue;
                    // When the sizes differ only the leading components are compared: from a
                    // three-component position to a two-component one, that is x and y.
                    i32 shared = std::min(componentsOf(attribute, from), componentsOf(attribute, to));
                    // The packed colour of format 6 converts to nothing and from nothing.
                    if (attribute == colorOffset && (colorComponents[from] == 1 || colorComponents[to] == 1)) continue;
                    // Unless both layouts have four colour components, only the first three are
                    // compared, so nothing is checked here about a fourth that is dropped or
                    // added.
                    if (attribute == colorOffset && !(colorComponents[from] == 4 && colorComponents[to] == 4))
                        shared = 3;
                    for (i32 c = 0; c < shared; ++c) {
                        EXPECT_EQ(mesh.vertices[v * toStride + u32(attribute[to] + c)],
                                  source.vertices[v * fromStride + u32(attribute[from] + c)])
                            << "format " << from << " to " << to << " vertex " << v;
                    }
                }
            }
        }
    }
}

TEST(VertexFormats, ConvertingToItsOwnFormatChangesAndAllocatesNothing) {
    MeshData mesh = distinctMesh(4, 2);
    const f32* block = mesh.vertices.data;
    const u32 capacity = mesh.vertices.capacity;
    mesh.setVertexFormat(4);
    EXPECT_EQ(mesh.vertices.data, block);
    EXPECT_EQ(mesh.vertices.capacity, capacity);
    // Format 4 has 19 slots per vertex, so two vertices stay at 38.
    EXPECT_EQ(mesh.vertices.count, 38u);
}

TEST(VertexFormats, AnEmptyMeshOnlyChangesItsFormat) {
    MeshData mesh;
    mesh.setVertexFormat(8);
    EXPECT_EQ(mesh.vertexFormat, 8u);
    EXPECT_EQ(mesh.vertices.count, 0u);
    EXPECT_EQ(mesh.indices.count, 0u);
}

TEST(VertexFormats, ATwoDimensionalVertexGainsZeroDepth) {
    MeshData mesh;
    mesh.vertexFormat = 8;
    const f32 vertex[8] = {1, 2, 0.25f, 0.5f, 0.1f, 0.2f, 0.3f, 0.4f};
    mesh.vertices.resize(8);
    memcpy(mesh.vertices.data, vertex, sizeof(vertex));
    mesh.setVertexFormat(0);
    // z is put in as 0 between y and u, the fourth colour component 0.4 has no slot in format 0,
    // and the three normal slots start at 0.
    const std::vector<f32> expected = {1, 2, 0, 0.25f, 0.5f, 0.1f, 0.2f, 0.3f, 0, 0, 0};
    EXPECT_EQ(slotsOf(mesh), expected);
}

TEST(VertexFormats, AttributesDroppedOnTheWayDoNotComeBack) {
    MeshData mesh = distinctMesh(0, 1);
    mesh.setVertexFormat(3);
    EXPECT_EQ(slotsOf(mesh), (std::vector<f32>{1, 2, 3}));
    // Format 3 kept only the position, so the values 4 to 11 are gone and the way back can only
    // fill their slots with zeros.
    mesh.setVertexFormat(0);
    EXPECT_EQ(slotsOf(mesh), (std::vector<f32>{1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(VertexFormats, AMeshIndexStartsAtZeroAndSurvivesLosingDepth) {
    MeshData mesh = distinctMesh(0, 2);
    mesh.setVertexFormat(9);
    // Format 9 has 6 slots with the mesh index last, so the two vertices hold theirs in slots 5
    // and 11.
    EXPECT_EQ(slotBits(mesh, 5), 0u);
    EXPECT_EQ(slotBits(mesh, 11), 0u);
    const u32 seven = 7;
    memcpy(&mesh.vertices[5], &seven, 4);
    mesh.setVertexFormat(11);
    // Format 11 has a two-component position and 5 slots per vertex, which moves vertex 0's mesh
    // index from slot 5 to slot 4.
    EXPECT_EQ(mesh.vertices.count, 10u);
    EXPECT_EQ(slotBits(mesh, 4), 7u);
    EXPECT_EQ(mesh.vertices[2], 4.0f);  // u of vertex 0 follows x, y
}

TEST(VertexFormats, JointIndicesKeepTheirBits) {
    MeshData mesh = distinctMesh(4, 1);
    const u32 joints[4] = {0, 3, 0xFFFFFFFFu, 0x7FC00001u};  // includes a signalling-NaN pattern
    memcpy(&mesh.vertices[11], joints, sizeof(joints));
    mesh.setVertexFormat(10);
    // Compared as integers, because the last two patterns are NaNs when read as floats, and a NaN
    // is unequal even to itself.
    for (u32 c = 0; c < 4; ++c) EXPECT_EQ(slotBits(mesh, 11 + c), joints[c]);
    // Slot 19 follows the 19 slots of format 4 and holds the mesh index that format 10 adds, which
    // starts at 0.
    EXPECT_EQ(slotBits(mesh, 19), 0u);
}

TEST(VertexFormats, APartialTrailingVertexIsDropped) {
    MeshData mesh = distinctMesh(0, 2);
    // Leaves 16 slots at 11 per vertex, which is one whole vertex and 5 slots over. Only the whole
    // one is converted, giving 3 slots.
    mesh.vertices.count = 11 + 5;
    mesh.setVertexFormat(3);
    EXPECT_EQ(mesh.vertices.count, 3u);
    EXPECT_EQ(mesh.vertexCount(), 1u);
}

TEST(VertexFormats, AnUnknownFormatIsIgnored) {
    MeshData mesh = distinctMesh(0, 2);
    mesh.setVertexFormat(15);
    EXPECT_EQ(mesh.vertexFormat, 0u);
    EXPECT_EQ(mesh.vertices.count, 22u);
    // Set directly, past the check in setVertexFormat, so vertexCount itself has to cope with a
    // format that has no entry in the layout tables.
    mesh.vertexFormat = 99;
    EXPECT_EQ(mesh.vertexCount(), 0u);
}

}  // namespace
