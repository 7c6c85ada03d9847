#pragma once
// The 15 interleaved vertex layouts as the mesh code reads them, one column of
// the layout table (engine/render/vertexFormatLayouts.h) each: per format, an
// attribute's slot offset (-1 when the layout lacks it) or its component count
// (colorComponents 1 for the packed colour of format 6).
#include "engine/core/types.h"
#include "engine/render/rendererTypes.h"

extern const i32 floatsPerVertex[VERTEX_FORMAT_COUNT];
extern const i32 positionComponents[VERTEX_FORMAT_COUNT];
extern const i32 positionOffset[VERTEX_FORMAT_COUNT];
extern const i32 texCoordOffset[VERTEX_FORMAT_COUNT];
extern const i32 colorOffset[VERTEX_FORMAT_COUNT];
extern const i32 colorComponents[VERTEX_FORMAT_COUNT];
extern const i32 normalOffset[VERTEX_FORMAT_COUNT];
extern const i32 jointsOffset[VERTEX_FORMAT_COUNT];
extern const i32 weightsOffset[VERTEX_FORMAT_COUNT];
extern const i32 meshIndexOffset[VERTEX_FORMAT_COUNT];

// Whether the number names one of the layouts above. Files and callers can
// hand over any number, and the tables are only indexed with known ones.
inline bool isKnownVertexFormat(u32 format) { return format < VERTEX_FORMAT_COUNT; }
