#include "backends/opengl3/vertexLayouts.h"

static bool isSupportedFormat(VertexFormat format) {
    return format < VERTEX_FORMAT_COUNT && format != 2 && format != 5 && format != 7 && format != 14;
}

const VertexFormatLayout* vertexLayoutOf(VertexFormat format) {
    return isSupportedFormat(format) ? &VERTEX_FORMAT_LAYOUTS[format] : nullptr;
}
