/*
 * Looks up a format's attribute layout, checking its range before indexing.
 */
#include "backends/opengl3/vertexLayouts.h"

const VertexFormatLayout* vertexLayoutOf(VertexFormat format) {
    return format < VERTEX_FORMAT_COUNT && OPENGL3_DRAWS_FORMAT[format] ? &VERTEX_FORMAT_LAYOUTS[format] : nullptr;
}
