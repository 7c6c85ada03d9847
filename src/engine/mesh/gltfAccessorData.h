#pragma once
// Reading accessor elements out of a glTF buffer. Element i of an accessor lies
// at view.byteOffset + byteOffset + i × view.byteStride in the buffer; a span is
// only handed out once every element's bytes are known to lie inside the data.
#include <string.h>

#include "engine/core/types.h"
#include "engine/mesh/gltfDocument.h"

struct GltfAccessorSpan {
    const u8* first;  // element 0
    u64 stride;
    u32 count;
    u32 componentType;
    u32 components;  // 0 for an unknown type or component type
};

// Bytes of one component of a glTF component type; 0 for an unknown type.
u32 gltfComponentSize(u32 componentType);

// The span of accessor `index`, checked so that reading `readBytes` bytes at
// each element stays within the `size` bytes of `data`. False for an index
// outside the document or a range outside the data, in 64-bit arithmetic.
bool gltfAccessorSpan(const GltfDocument& document, i32 index, u32 readBytes, const u8* data, u64 size,
                      GltfAccessorSpan* out);

// The same, requiring the component type `componentType` and at least
// `components` components, and reading that many of them.
bool gltfTypedSpan(const GltfDocument& document, i32 index, u32 componentType, u32 components, const u8* data,
                   u64 size, GltfAccessorSpan* out);

inline const u8* gltfElement(const GltfAccessorSpan& span, u32 i) { return span.first + u64(i) * span.stride; }

// Unaligned little-endian reads (the data is little-endian, as is every target).
inline f32 gltfReadF32(const u8* at) {
    f32 value;
    memcpy(&value, at, sizeof(value));
    return value;
}
inline u32 gltfReadU32(const u8* at) {
    u32 value;
    memcpy(&value, at, sizeof(value));
    return value;
}
inline u16 gltfReadU16(const u8* at) {
    u16 value;
    memcpy(&value, at, sizeof(value));
    return value;
}

// Component c of element i as its plain numeric value: f32 for 5126, the
// unsigned integer for 5121, 5123 and 5125 (not normalised), 0 otherwise.
f32 gltfComponentValue(const GltfAccessorSpan& span, u32 i, u32 c);
