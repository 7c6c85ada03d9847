#include "backends/opengl3/vertexLayouts.h"

// 32-bit slots per vertex of each format.
static const u32 floatsPerVertex[VERTEX_FORMAT_COUNT] = {11, 8, 5, 3, 19, 16, 5, 7, 8, 6, 20, 5, 19, 6, 6};

#define SKINNED_ATTRIBUTES                                                                             \
    {"inVertex", 3, ATTRIBUTE_FLOAT, 0}, {"inTexCoord", 2, ATTRIBUTE_FLOAT, 12},                       \
        {"inColor", 3, ATTRIBUTE_FLOAT, 20}, {"inNormal", 3, ATTRIBUTE_FLOAT, 32},                     \
        {"inJoints", 4, ATTRIBUTE_INTEGER, 44}, {"inWeights", 4, ATTRIBUTE_FLOAT, 60}

static const VertexLayout layouts[VERTEX_FORMAT_COUNT] = {
    // 0
    {4,
     {{"inVertex", 3, ATTRIBUTE_FLOAT, 0},
      {"inTexCoord", 2, ATTRIBUTE_FLOAT, 12},
      {"inColor", 3, ATTRIBUTE_FLOAT, 20},
      {"inNormal", 3, ATTRIBUTE_FLOAT, 32}}},
    // 1
    {3, {{"inVertex", 3, ATTRIBUTE_FLOAT, 0}, {"inTexCoord", 2, ATTRIBUTE_FLOAT, 12}, {"inNormal", 3, ATTRIBUTE_FLOAT, 20}}},
    // 2
    {0, {}},
    // 3
    {1, {{"inVertex", 3, ATTRIBUTE_FLOAT, 0}}},
    // 4
    {6, {SKINNED_ATTRIBUTES}},
    // 5
    {0, {}},
    // 6
    {3,
     {{"inVertex", 2, ATTRIBUTE_FLOAT, 0},
      {"inTexCoord", 2, ATTRIBUTE_FLOAT, 8},
      {"inColor", 1, ATTRIBUTE_PACKED_BYTES, 16}}},
    // 7
    {0, {}},
    // 8
    {3, {{"inVertex", 2, ATTRIBUTE_FLOAT, 0}, {"inTexCoord", 2, ATTRIBUTE_FLOAT, 8}, {"inColor", 4, ATTRIBUTE_FLOAT, 16}}},
    // 9
    {3,
     {{"inVertex", 3, ATTRIBUTE_FLOAT, 0},
      {"inTexCoord", 2, ATTRIBUTE_FLOAT, 12},
      {"inMeshIndex", 1, ATTRIBUTE_INTEGER, 20}}},
    // 10
    {7, {SKINNED_ATTRIBUTES, {"inMeshIndex", 1, ATTRIBUTE_INTEGER, 76}}},
    // 11
    {3,
     {{"inVertex", 2, ATTRIBUTE_FLOAT, 0},
      {"inTexCoord", 2, ATTRIBUTE_FLOAT, 8},
      {"inMeshIndex", 1, ATTRIBUTE_INTEGER, 16}}},
    // 12
    {7,
     {{"inVertex", 2, ATTRIBUTE_FLOAT, 0},
      {"inTexCoord", 2, ATTRIBUTE_FLOAT, 8},
      {"inColor", 3, ATTRIBUTE_FLOAT, 16},
      {"inNormal", 3, ATTRIBUTE_FLOAT, 28},
      {"inJoints", 4, ATTRIBUTE_INTEGER, 40},
      {"inWeights", 4, ATTRIBUTE_FLOAT, 56},
      {"inMeshIndex", 1, ATTRIBUTE_INTEGER, 72}}},
    // 13
    {2, {{"inVertex", 2, ATTRIBUTE_FLOAT, 0}, {"inColor", 4, ATTRIBUTE_FLOAT, 8}}},
    // 14
    {0, {}},
};

const VertexLayout* vertexLayoutOf(VertexFormat format) {
    if (format >= VERTEX_FORMAT_COUNT || layouts[format].attributeCount == 0) return nullptr;
    return &layouts[format];
}

u32 vertexStride(VertexFormat format) {
    return format < VERTEX_FORMAT_COUNT ? floatsPerVertex[format] * 4 : 0;
}
