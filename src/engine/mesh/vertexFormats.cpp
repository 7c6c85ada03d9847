/*
 * Derives per-format lookup tables from the renderer's vertex layouts, so mesh code can index by
 * format number instead of searching the elements. Each table applies one column macro to the
 * format numbers 0 to 14. The tables do no range check, so a format must be validated before it is
 * used as an index.
 */
#include "engine/mesh/vertexFormats.h"

#include "engine/render/vertexFormatLayouts.h"

namespace {

// Absence is -1 because 0 is a real slot, the first of the vertex; componentsOf can use 0 for
// absence.
constexpr i32 slotOf(VertexFormat format, VertexSemantic semantic) {
    const VertexElement* element = findVertexElement(format, semantic);
    return element ? i32(element->slot) : -1;
}

constexpr i32 componentsOf(VertexFormat format, VertexSemantic semantic) {
    const VertexElement* element = findVertexElement(format, semantic);
    return element ? i32(element->components) : 0;
}

} // namespace

// Takes the name of a column macro and calls it per format: with TEX_COORD, entry 3 becomes
// slotOf(3, SEMANTIC_TEX_COORD).
#define FOR_EACH_FORMAT(column) \
    {column(0), column(1), column(2),  column(3),  column(4),  column(5),  column(6), column(7), \
     column(8), column(9), column(10), column(11), column(12), column(13), column(14)}
// With a larger count the missing entries would silently become 0, which reads as an attribute at
// slot 0.
static_assert(VERTEX_FORMAT_COUNT == 15, "FOR_EACH_FORMAT lists every format");

#define FLOATS(f) i32(VERTEX_FORMAT_LAYOUTS[f].floatsPerVertex)
#define POSITION_COMPONENTS(f) componentsOf(f, SEMANTIC_POSITION)
#define COLOR_COMPONENTS(f) componentsOf(f, SEMANTIC_COLOR)
#define POSITION(f) slotOf(f, SEMANTIC_POSITION)
#define TEX_COORD(f) slotOf(f, SEMANTIC_TEX_COORD)
#define COLOR(f) slotOf(f, SEMANTIC_COLOR)
#define NORMAL(f) slotOf(f, SEMANTIC_NORMAL)
#define JOINTS(f) slotOf(f, SEMANTIC_JOINTS)
#define WEIGHTS(f) slotOf(f, SEMANTIC_WEIGHTS)
#define MESH_INDEX(f) slotOf(f, SEMANTIC_MESH_INDEX)

const i32 floatsPerVertex[VERTEX_FORMAT_COUNT] = FOR_EACH_FORMAT(FLOATS);
const i32 positionComponents[VERTEX_FORMAT_COUNT] = FOR_EACH_FORMAT(POSITION_COMPONENTS);
const i32 positionOffset[VERTEX_FORMAT_COUNT] = FOR_EACH_FORMAT(POSITION);
const i32 texCoordOffset[VERTEX_FORMAT_COUNT] = FOR_EACH_FORMAT(TEX_COORD);
const i32 colorOffset[VERTEX_FORMAT_COUNT] = FOR_EACH_FORMAT(COLOR);
const i32 colorComponents[VERTEX_FORMAT_COUNT] = FOR_EACH_FORMAT(COLOR_COMPONENTS);
const i32 normalOffset[VERTEX_FORMAT_COUNT] = FOR_EACH_FORMAT(NORMAL);
const i32 jointsOffset[VERTEX_FORMAT_COUNT] = FOR_EACH_FORMAT(JOINTS);
const i32 weightsOffset[VERTEX_FORMAT_COUNT] = FOR_EACH_FORMAT(WEIGHTS);
const i32 meshIndexOffset[VERTEX_FORMAT_COUNT] = FOR_EACH_FORMAT(MESH_INDEX);
