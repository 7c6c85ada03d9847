// The one vertex-layout table: the layouts of every format, and elements that a
// backend can append one after the other (as Direct3D 12 input layouts do) and
// land on the same slots.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/vertexFormatLayouts.h"

namespace {

// Per format: slots per vertex, then "components at slot" of position, texture
// coordinates, colour, normal, joints, weights and mesh index ("-" when absent).
struct LayoutRow {
    // Four-byte slots in one vertex, not attributes: a packed colour counts as one slot.
    u32 floats;
    // Indexed by VertexSemantic, so the strings must stand in the order of that enum.
    const char* attributes[VERTEX_SEMANTIC_COUNT];
};

// The row number is the format's value, so rows must follow the order of the formats, and a new
// format needs its own row. In row 0 the parts add up to 3 + 2 + 3 + 3 = 11 slots.
const LayoutRow ROWS[VERTEX_FORMAT_COUNT] = {
    {11, {"3@0", "2@3", "3@5", "3@8", "-", "-", "-"}},
    {8, {"3@0", "2@3", "-", "3@5", "-", "-", "-"}},
    {5, {"3@0", "2@3", "-", "-", "-", "-", "-"}},
    {3, {"3@0", "-", "-", "-", "-", "-", "-"}},
    {19, {"3@0", "2@3", "3@5", "3@8", "4@11", "4@15", "-"}},
    {16, {"3@0", "2@3", "-", "3@5", "4@8", "4@12", "-"}},
    {5, {"2@0", "2@2", "1@4", "-", "-", "-", "-"}},
    {7, {"2@0", "2@2", "3@4", "-", "-", "-", "-"}},
    {8, {"2@0", "2@2", "4@4", "-", "-", "-", "-"}},
    {6, {"3@0", "2@3", "-", "-", "-", "-", "1@5"}},
    {20, {"3@0", "2@3", "3@5", "3@8", "4@11", "4@15", "1@19"}},
    {5, {"2@0", "2@2", "-", "-", "-", "-", "1@4"}},
    {19, {"2@0", "2@2", "3@4", "3@7", "4@10", "4@14", "1@18"}},
    {6, {"2@0", "-", "4@2", "-", "-", "-", "-"}},
    {6, {"3@0", "-", "-", "3@3", "-", "-", "-"}},
};

// Turning an element into the table's notation lets a failure print "3@5" against "3@8" and gives
// absent elements a value to compare.
std::string describe(const VertexElement* element) {
    if (!element) return "-";
    return std::to_string(element->components) + "@" + std::to_string(element->slot);
}

TEST(VertexFormatLayouts, EveryFormatHasItsLayout) {
    for (VertexFormat f = 0; f < VERTEX_FORMAT_COUNT; ++f) {
        EXPECT_EQ(VERTEX_FORMAT_LAYOUTS[f].floatsPerVertex, ROWS[f].floats) << "format " << f;
        // The stride is in bytes, 4 per slot: 44 for format 0.
        EXPECT_EQ(vertexStride(f), ROWS[f].floats * 4) << "format " << f;
        for (u32 s = 0; s < VERTEX_SEMANTIC_COUNT; ++s) {
            EXPECT_EQ(describe(findVertexElement(f, VertexSemantic(s))), ROWS[f].attributes[s])
                << "format " << f << " " << VERTEX_SEMANTIC_NAMES[s];
        }
    }
}

TEST(VertexFormatLayouts, ElementsAppendedInOrderFillTheVertex) {
    for (VertexFormat f = 0; f < VERTEX_FORMAT_COUNT; ++f) {
        const VertexFormatLayout& layout = VERTEX_FORMAT_LAYOUTS[f];
        u32 next = 0;
        for (u32 i = 0; i < layout.elementCount; ++i) {
            // Each element must begin where the one before it ended, without gaps or overlaps. For
            // format 0 the slots are 0, 3, 5 and 8.
            EXPECT_EQ(layout.elements[i].slot, next) << "format " << f << " element " << i;
            next += layout.elements[i].components;
        }
        // The sum must also reach the vertex size, which catches an element missing from the end.
        EXPECT_EQ(next, layout.floatsPerVertex) << "format " << f;
    }
}

TEST(VertexFormatLayouts, IntegersAndThePackedColourAreMarked) {
    // The plain numbers are rows of the table above: 4 and 10 carry joints and a mesh index, 6 has
    // its colour in one slot, and 8 has it in four floats.
    EXPECT_EQ(findVertexElement(4, SEMANTIC_JOINTS)->kind, ATTRIBUTE_INTEGER);
    EXPECT_EQ(findVertexElement(10, SEMANTIC_MESH_INDEX)->kind, ATTRIBUTE_INTEGER);
    EXPECT_EQ(findVertexElement(6, SEMANTIC_COLOR)->kind, ATTRIBUTE_PACKED_BYTES);
    EXPECT_EQ(findVertexElement(8, SEMANTIC_COLOR)->kind, ATTRIBUTE_FLOAT);
    // VERTEX_FORMAT_COUNT is one past the last format, so the lookups must answer null and 0
    // instead of reading beyond the table.
    EXPECT_EQ(findVertexElement(VERTEX_FORMAT_COUNT, SEMANTIC_POSITION), nullptr);
    EXPECT_EQ(vertexStride(VERTEX_FORMAT_COUNT), 0u);
}

} // namespace
