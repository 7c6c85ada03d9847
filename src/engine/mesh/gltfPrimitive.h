#pragma once
// The accessors of a glTF primitive, checked before anything is written.
#include "engine/mesh/gltfAccessorData.h"
#include "engine/mesh/gltfDocument.h"
#include "engine/render/rendererTypes.h"

struct GltfPrimitiveSpans {
    GltfAccessorSpan indices;
    GltfAccessorSpan position;
    GltfAccessorSpan normal;
    GltfAccessorSpan texCoord0;
    GltfAccessorSpan color0;
    GltfAccessorSpan joints0;
    GltfAccessorSpan weights0;
    bool hasNormal, hasTexCoord0, hasColor0, hasJoints0, hasWeights0;
};

// Checks the first primitive of `mesh` for a mesh in `format`: it needs
// POSITION (three floats) and integer "indices" all below the position count;
// every other attribute the format takes must have as many elements as
// POSITION and a component type it can read, and every element it reads must
// lie inside the data. False when any of this fails.
bool checkGltfPrimitive(const GltfDocument& document, const GltfPrimitive& primitive, VertexFormat format,
                        const u8* data, u64 size, GltfPrimitiveSpans* spans);

// Whether every joint number of the primitive's JOINTS_0 (when the span holds
// one the import reads) names one of `jointCount` joints.
bool gltfJointsBelow(const GltfPrimitiveSpans& spans, u32 jointCount);
