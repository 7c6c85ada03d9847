#pragma once
// How each VertexFormat reaches a GLSL vertex shader: the attribute names the
// shaders declare, with components, kind and byte offset inside a vertex.
// Formats 2, 5, 7 and 14 have no table; their shaders get no vertex data.
#include "engine/render/rendererTypes.h"

enum AttributeKind : u32 {
    ATTRIBUTE_FLOAT = 0,
    ATTRIBUTE_INTEGER = 1,
    ATTRIBUTE_PACKED_BYTES = 2, // one 32-bit slot of four normalised bytes
};

// The backend's form of a shader's vertex input (the engine never reads it).
struct VertexAttribute {
    i32 location; // -1 when the program has no such input
    u16 components;
    u32 kind;
    u64 offset;
};

struct AttributeLayout {
    const char* name;
    u16 components;
    u32 kind;
    u32 offset;
};

struct VertexLayout {
    u32 attributeCount; // 0: the format has no table
    AttributeLayout attributes[7];
};

// The table of a format, or null for a format without one (or out of range).
const VertexLayout* vertexLayoutOf(VertexFormat format);

// Bytes between two vertices of the format (its 32-bit slots × 4); 0 out of range.
u32 vertexStride(VertexFormat format);
