#pragma once
// How each VertexFormat reaches a GLSL vertex shader: the elements of the shared
// layout table under the attribute names the shaders declare, for the formats
// that OPENGL3_DRAWS_FORMAT marks; other formats' shaders get no vertex data.
#include "engine/render/vertexFormatLayouts.h"

// The backend's form of a shader's vertex input (the engine never reads it).
struct VertexAttribute {
    i32 location; // -1 when the program has no such input
    u16 components;
    u32 kind;
    u64 offset;
};

// The GLSL input of each semantic.
inline constexpr const char* GLSL_ATTRIBUTE_NAMES[VERTEX_SEMANTIC_COUNT] = {
    "inVertex", "inTexCoord", "inColor", "inNormal", "inJoints", "inWeights", "inMeshIndex"};

// The layout of a format this backend supports, or null.
const VertexFormatLayout* vertexLayoutOf(VertexFormat format);
