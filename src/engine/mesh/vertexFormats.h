#pragma once
// The 15 interleaved vertex layouts. A vertex is a run of 32-bit slots; each
// table holds, per format, an attribute's slot offset (-1 when the layout lacks
// it) or its component count. Joints and the mesh index are integers stored bit
// for bit in their slots; the colour of format 6 is one slot of four packed bytes
// (colorComponents 1).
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
