#pragma once
// The one table of the 15 vertex layouts: slots per vertex and, per format, its
// elements in order with the slot each starts at. A slot is 32 bits; joints and
// the mesh index are integers stored bit for bit, and the colour of format 6 is
// one slot of four packed bytes. The mesh code reads its offsets from here, and
// each backend builds its vertex input from the elements of the formats it
// supports, at byte offset 4 × slot.
#include "engine/render/rendererTypes.h"

// The formats by what a vertex holds: 2D or 3D position, texture coordinates,
// RGB or RGBA colour (packed into one slot for format 6), normal, skin (joints
// and weights) and mesh index, in that order.
enum VertexFormatName : VertexFormat {
    VERTEX_POS3_UV_RGB_NORMAL = 0,
    VERTEX_POS3_UV_NORMAL = 1,
    VERTEX_POS3_UV = 2,
    VERTEX_POS3 = 3,
    VERTEX_POS3_UV_RGB_NORMAL_SKIN = 4,
    VERTEX_POS3_UV_NORMAL_SKIN = 5,
    VERTEX_POS2_UV_PACKED_RGBA = 6,
    VERTEX_POS2_UV_RGB = 7,
    VERTEX_POS2_UV_RGBA = 8,
    VERTEX_POS3_UV_INDEX = 9,
    VERTEX_POS3_UV_RGB_NORMAL_SKIN_INDEX = 10,
    VERTEX_POS2_UV_INDEX = 11,
    VERTEX_POS2_UV_RGB_NORMAL_SKIN_INDEX = 12,
    VERTEX_POS2_RGBA = 13,
    VERTEX_POS3_NORMAL = 14,
};

enum VertexSemantic : u8 {
    SEMANTIC_POSITION = 0,
    SEMANTIC_TEX_COORD = 1,
    SEMANTIC_COLOR = 2,
    SEMANTIC_NORMAL = 3,
    SEMANTIC_JOINTS = 4,
    SEMANTIC_WEIGHTS = 5,
    SEMANTIC_MESH_INDEX = 6,
    VERTEX_SEMANTIC_COUNT = 7,
};

// How an element's slots are read, also the kind a shader's attribute records.
enum AttributeKind : u8 {
    ATTRIBUTE_FLOAT = 0,
    ATTRIBUTE_INTEGER = 1,
    ATTRIBUTE_PACKED_BYTES = 2, // one 32-bit slot of four normalised bytes
};

// The names an HLSL vertex input declares for each semantic (semantic index 0).
inline constexpr const char* VERTEX_SEMANTIC_NAMES[VERTEX_SEMANTIC_COUNT] = {
    "POSITION", "TEXCOORD", "COLOR", "NORMAL", "JOINTS", "WEIGHTS", "INDEX"};

struct VertexElement {
    u8 semantic;
    u8 components; // slots it takes; 1 for the packed colour
    u8 kind;
    u8 slot;
};

struct VertexFormatLayout {
    u8 floatsPerVertex;
    u8 elementCount;
    VertexElement elements[VERTEX_SEMANTIC_COUNT];
};

#define TOVRIC_SKINNED_ELEMENTS                                                                                 \
    {SEMANTIC_POSITION, 3, ATTRIBUTE_FLOAT, 0}, {SEMANTIC_TEX_COORD, 2, ATTRIBUTE_FLOAT, 3},                    \
        {SEMANTIC_COLOR, 3, ATTRIBUTE_FLOAT, 5}, {SEMANTIC_NORMAL, 3, ATTRIBUTE_FLOAT, 8},                      \
        {SEMANTIC_JOINTS, 4, ATTRIBUTE_INTEGER, 11}, {SEMANTIC_WEIGHTS, 4, ATTRIBUTE_FLOAT, 15}

inline constexpr VertexFormatLayout VERTEX_FORMAT_LAYOUTS[VERTEX_FORMAT_COUNT] = {
    {11, 4, {{SEMANTIC_POSITION, 3, ATTRIBUTE_FLOAT, 0}, {SEMANTIC_TEX_COORD, 2, ATTRIBUTE_FLOAT, 3},
             {SEMANTIC_COLOR, 3, ATTRIBUTE_FLOAT, 5}, {SEMANTIC_NORMAL, 3, ATTRIBUTE_FLOAT, 8}}},
    {8, 3, {{SEMANTIC_POSITION, 3, ATTRIBUTE_FLOAT, 0}, {SEMANTIC_TEX_COORD, 2, ATTRIBUTE_FLOAT, 3},
            {SEMANTIC_NORMAL, 3, ATTRIBUTE_FLOAT, 5}}},
    {5, 2, {{SEMANTIC_POSITION, 3, ATTRIBUTE_FLOAT, 0}, {SEMANTIC_TEX_COORD, 2, ATTRIBUTE_FLOAT, 3}}},
    {3, 1, {{SEMANTIC_POSITION, 3, ATTRIBUTE_FLOAT, 0}}},
    {19, 6, {TOVRIC_SKINNED_ELEMENTS}},
    {16, 5, {{SEMANTIC_POSITION, 3, ATTRIBUTE_FLOAT, 0}, {SEMANTIC_TEX_COORD, 2, ATTRIBUTE_FLOAT, 3},
             {SEMANTIC_NORMAL, 3, ATTRIBUTE_FLOAT, 5}, {SEMANTIC_JOINTS, 4, ATTRIBUTE_INTEGER, 8},
             {SEMANTIC_WEIGHTS, 4, ATTRIBUTE_FLOAT, 12}}},
    {5, 3, {{SEMANTIC_POSITION, 2, ATTRIBUTE_FLOAT, 0}, {SEMANTIC_TEX_COORD, 2, ATTRIBUTE_FLOAT, 2},
            {SEMANTIC_COLOR, 1, ATTRIBUTE_PACKED_BYTES, 4}}},
    {7, 3, {{SEMANTIC_POSITION, 2, ATTRIBUTE_FLOAT, 0}, {SEMANTIC_TEX_COORD, 2, ATTRIBUTE_FLOAT, 2},
            {SEMANTIC_COLOR, 3, ATTRIBUTE_FLOAT, 4}}},
    {8, 3, {{SEMANTIC_POSITION, 2, ATTRIBUTE_FLOAT, 0}, {SEMANTIC_TEX_COORD, 2, ATTRIBUTE_FLOAT, 2},
            {SEMANTIC_COLOR, 4, ATTRIBUTE_FLOAT, 4}}},
    {6, 3, {{SEMANTIC_POSITION, 3, ATTRIBUTE_FLOAT, 0}, {SEMANTIC_TEX_COORD, 2, ATTRIBUTE_FLOAT, 3},
            {SEMANTIC_MESH_INDEX, 1, ATTRIBUTE_INTEGER, 5}}},
    {20, 7, {TOVRIC_SKINNED_ELEMENTS, {SEMANTIC_MESH_INDEX, 1, ATTRIBUTE_INTEGER, 19}}},
    {5, 3, {{SEMANTIC_POSITION, 2, ATTRIBUTE_FLOAT, 0}, {SEMANTIC_TEX_COORD, 2, ATTRIBUTE_FLOAT, 2},
            {SEMANTIC_MESH_INDEX, 1, ATTRIBUTE_INTEGER, 4}}},
    {19, 7, {{SEMANTIC_POSITION, 2, ATTRIBUTE_FLOAT, 0}, {SEMANTIC_TEX_COORD, 2, ATTRIBUTE_FLOAT, 2},
             {SEMANTIC_COLOR, 3, ATTRIBUTE_FLOAT, 4}, {SEMANTIC_NORMAL, 3, ATTRIBUTE_FLOAT, 7},
             {SEMANTIC_JOINTS, 4, ATTRIBUTE_INTEGER, 10}, {SEMANTIC_WEIGHTS, 4, ATTRIBUTE_FLOAT, 14},
             {SEMANTIC_MESH_INDEX, 1, ATTRIBUTE_INTEGER, 18}}},
    {6, 2, {{SEMANTIC_POSITION, 2, ATTRIBUTE_FLOAT, 0}, {SEMANTIC_COLOR, 4, ATTRIBUTE_FLOAT, 2}}},
    {6, 2, {{SEMANTIC_POSITION, 3, ATTRIBUTE_FLOAT, 0}, {SEMANTIC_NORMAL, 3, ATTRIBUTE_FLOAT, 3}}},
};

#undef TOVRIC_SKINNED_ELEMENTS

// The formats each backend builds a vertex input for; a shader of any other
// format gets none and draws nothing.
inline constexpr bool OPENGL3_DRAWS_FORMAT[VERTEX_FORMAT_COUNT] = {
    true, true, false, true, true, false, true, false, true, true, true, true, true, true, false};
inline constexpr bool D3D12_DRAWS_FORMAT[VERTEX_FORMAT_COUNT] = {
    true, true, false, true, true, true, true, true, true, true, true, true, true, true, false};

// The element of the format with the semantic, or null when the layout lacks it
// (or the format is unknown).
constexpr const VertexElement* findVertexElement(VertexFormat format, VertexSemantic semantic) {
    if (format >= VERTEX_FORMAT_COUNT) return nullptr;
    const VertexFormatLayout& layout = VERTEX_FORMAT_LAYOUTS[format];
    for (u32 i = 0; i < layout.elementCount; ++i) {
        if (layout.elements[i].semantic == semantic) return &layout.elements[i];
    }
    return nullptr;
}

// Bytes between two vertices of the format; 0 for an unknown format.
constexpr u32 vertexStride(VertexFormat format) {
    return format < VERTEX_FORMAT_COUNT ? u32(VERTEX_FORMAT_LAYOUTS[format].floatsPerVertex) * 4 : 0;
}
