/*
 * Resolves accessor indices into checked spans of the binary data and reads single components from
 * them. The range check happens once, when the span is made; element reads afterwards do no
 * checking and rely on it. A typed span adds a test of component type and width before going
 * through the same range check.
 */
#include "engine/mesh/gltfAccessorData.h"

u32 gltfComponentSize(u32 componentType) {
    switch (componentType) {
    case 5120:
    case 5121:
        return 1;
    case 5122:
    case 5123:
        return 2;
    case 5125:
    case 5126:
        return 4;
    default:
        return 0;
    }
}

bool gltfAccessorSpan(const GltfDocument& document, i32 index, u32 readBytes, const u8* data, u64 size,
                      GltfAccessorSpan* out) {
    if (index < 0 || u32(index) >= document.accessors.count) {
        return false;
    }
    const GltfAccessor& accessor = document.accessors[u32(index)];
    const u64 start = u64(accessor.view.byteOffset) + accessor.byteOffset;
    const u64 stride = accessor.view.byteStride;
    if (accessor.count > 0) {
        // The last element needs only readBytes, not a whole stride. With size 100, start 4,
        // stride 12 and readBytes 12, 8 elements end at 4 + 84 + 12 = 100 and fit, while 9 end at
        // 112 and fail.
        const u64 steps = u64(accessor.count - 1);
        if (!data || (stride != 0 && steps > size / stride)) {
            return false;
        }
        // Each term is now at most 2^33 or `size`: the sum cannot wrap.
        const u64 end = start + steps * stride + readBytes;
        if (end > size) {
            return false;
        }
    }
    const u32 componentSize = gltfComponentSize(accessor.componentType);
    // The start of an empty accessor was not checked against the size, so its span points at the
    // data itself instead of a possibly outside address.
    out->first = data ? data + (accessor.count > 0 ? start : 0) : nullptr;
    out->stride = stride;
    out->count = accessor.count;
    out->componentType = accessor.componentType;
    out->components = componentSize ? accessor.elementSize / componentSize : 0;
    return true;
}

bool gltfTypedSpan(const GltfDocument& document, i32 index, u32 componentType, u32 components, const u8* data,
                   u64 size, GltfAccessorSpan* out) {
    if (index < 0 || u32(index) >= document.accessors.count) {
        return false;
    }
    const GltfAccessor& accessor = document.accessors[u32(index)];
    const u32 componentSize = gltfComponentSize(componentType);
    // Wider elements are accepted: asking for 3 floats from a 16-byte element passes, and only the
    // first 12 bytes are range-checked.
    if (accessor.componentType != componentType || componentSize == 0 ||
        accessor.elementSize < components * componentSize) {
        return false;
    }
    return gltfAccessorSpan(document, index, components * componentSize, data, size, out);
}

// Neither i nor c is checked. The span must have been made with a readBytes that covers component
// c.
f32 gltfComponentValue(const GltfAccessorSpan& span, u32 i, u32 c) {
    const u8* element = gltfElement(span, i);
    switch (span.componentType) {
    case 5126:
        return gltfReadF32(element + c * 4u);
    case 5121:
        return f32(element[c]);
    case 5123:
        return f32(gltfReadU16(element + c * 2u));
    case 5125:
        return f32(gltfReadU32(element + c * 4u));
    default:
        return 0.0f;
    }
}
