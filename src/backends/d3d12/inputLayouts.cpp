// Input layouts derived from the engine's one table of vertex layouts, so the
// two can never disagree on an offset.
#include "backends/d3d12/backendState.h"
#include "engine/mesh/vertexFormats.h"

static bool hasInputLayout(VertexFormat format) {
    // Formats 2 and 14 are known but get no layout: their stride and element count are both 0. The
    // functions below check this before they index the per-format tables.
    return isKnownVertexFormat(format) && format != 2 && format != 14;
}

u32 vertexFormatStride(VertexFormat format) {
    // The table counts floats and the result is in bytes, so 8 floats give 32.
    return hasInputLayout(format) ? u32(floatsPerVertex[format]) * 4 : 0;
}

u32 vertexElementsOf(VertexFormat format, VertexElement* elements) {
    if (!hasInputLayout(format)) return 0;
    struct Attribute {
        const char* semanticName;
        i32 offset;
        i32 components;
        u32 type;
    };
    // A colour of one component is four bytes packed into the space of a single float.
    const bool packedColour = colorComponents[format] == 1;
    // The rows must fill the array exactly: a spare entry would be zero-filled, and its offset 0
    // would pass as a present attribute without a name.
    const Attribute attributes[MAX_VERTEX_ELEMENTS] = {
        {"POSITION", positionOffset[format], positionComponents[format], ATTRIBUTE_FLOAT},
        {"TEXCOORD", texCoordOffset[format], 2, ATTRIBUTE_FLOAT},
        {"COLOR", colorOffset[format], colorComponents[format], packedColour ? ATTRIBUTE_PACKED_BYTES : ATTRIBUTE_FLOAT},
        {"NORMAL", normalOffset[format], 3, ATTRIBUTE_FLOAT},
        {"JOINTS", jointsOffset[format], 4, ATTRIBUTE_SIGNED_INTEGER},
        {"WEIGHTS", weightsOffset[format], 4, ATTRIBUTE_FLOAT},
        {"INDEX", meshIndexOffset[format], 1, ATTRIBUTE_SIGNED_INTEGER},
    };
    u32 count = 0;
    for (const Attribute& attribute : attributes) {
        // A negative offset marks an attribute that the format lacks. The others keep the order of
        // the rows, and elements needs room for up to MAX_VERTEX_ELEMENTS of them.
        if (attribute.offset < 0) continue;
        elements[count++] = {attribute.semanticName, u16(attribute.components), attribute.type,
                             u32(attribute.offset) * 4};
    }
    return count;
}

DXGI_FORMAT vertexElementFormat(u16 componentCount, u32 componentType) {
    static const DXGI_FORMAT floats[] = {DXGI_FORMAT_R32_FLOAT, DXGI_FORMAT_R32G32_FLOAT, DXGI_FORMAT_R32G32B32_FLOAT,
                                         DXGI_FORMAT_R32G32B32A32_FLOAT};
    static const DXGI_FORMAT integers[] = {DXGI_FORMAT_R32_SINT, DXGI_FORMAT_R32G32_SINT, DXGI_FORMAT_R32G32B32_SINT,
                                           DXGI_FORMAT_R32G32B32A32_SINT};
    // Packed colours are tested first because their count is 1, which would otherwise select a
    // single-channel format; the shader reads four values from 0 to 1.
    if (componentType == ATTRIBUTE_PACKED_BYTES) return DXGI_FORMAT_R8G8B8A8_UNORM;
    // The count minus one indexes the tables, so anything outside 1 to 4 must be turned away
    // first.
    if (componentCount < 1 || componentCount > 4) return DXGI_FORMAT_UNKNOWN;
    return componentType == ATTRIBUTE_SIGNED_INTEGER ? integers[componentCount - 1] : floats[componentCount - 1];
}
