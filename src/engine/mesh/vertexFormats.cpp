#include "engine/mesh/vertexFormats.h"

//                                              0   1   2   3   4   5   6   7   8   9  10  11  12  13  14
const i32 floatsPerVertex[VERTEX_FORMAT_COUNT] = {11, 8, 5, 3, 19, 16, 5, 7, 8, 6, 20, 5, 19, 6, 6};
const i32 positionComponents[VERTEX_FORMAT_COUNT] = {3, 3, 3, 3, 3, 3, 2, 2, 2, 3, 3, 2, 2, 2, 3};
const i32 positionOffset[VERTEX_FORMAT_COUNT] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
const i32 texCoordOffset[VERTEX_FORMAT_COUNT] = {3, 3, 3, -1, 3, 3, 2, 2, 2, 3, 3, 2, 2, -1, -1};
const i32 colorOffset[VERTEX_FORMAT_COUNT] = {5, -1, -1, -1, 5, -1, 4, 4, 4, -1, 5, -1, 4, 2, -1};
const i32 colorComponents[VERTEX_FORMAT_COUNT] = {3, 0, 0, 0, 3, 0, 1, 3, 4, 0, 3, 0, 3, 4, 0};
const i32 normalOffset[VERTEX_FORMAT_COUNT] = {8, 5, -1, -1, 8, 5, -1, -1, -1, -1, 8, -1, 7, -1, 3};
const i32 jointsOffset[VERTEX_FORMAT_COUNT] = {-1, -1, -1, -1, 11, 8, -1, -1, -1, -1, 11, -1, 10, -1, -1};
const i32 weightsOffset[VERTEX_FORMAT_COUNT] = {-1, -1, -1, -1, 15, 12, -1, -1, -1, -1, 15, -1, 14, -1, -1};
const i32 meshIndexOffset[VERTEX_FORMAT_COUNT] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, 5, 19, 4, 18, -1, -1};
