/*
 * Fills a mesh's index array and interleaved float vertices from the first primitive of a glTF
 * mesh. `checkGltfPrimitive` first resolves the accessors into spans and checks counts, types and
 * indices; `fromGltfPrimitive` resizes its arrays only after that succeeds, so a refused primitive
 * leaves the mesh unchanged. The vertex layout comes from tables indexed by the vertex format, in
 * which a negative offset means the format lacks the attribute. Normals are written last because
 * they may have to be computed from the finished mesh.
 */
#include "engine/mesh/gltfPrimitive.h"

#include <string.h>

#include "engine/math/transform.h"
#include "engine/mesh/meshData.h"
#include "engine/mesh/vertexFormats.h"

namespace {

bool isOneOf(u32 componentType, u32 a, u32 b, u32 c) {
    return componentType == a || componentType == b || componentType == c;
}

// An attribute span whose reads depend on the component type: the types the
// import reads need `components` of them; any other type reads nothing.
bool optionalSpan(const GltfDocument& document, i32 index, u32 vertexCount, bool formatTakesIt, u32 components,
                  bool (*readable)(u32), bool otherTypesAllowed, const u8* data, u64 size, GltfAccessorSpan* span,
                  bool* present) {
    *present = false;
    // An attribute that is absent, or that the format has no slot for, is skipped without its
    // accessor being looked at, so an odd one cannot refuse the mesh.
    if (index < 0 || !formatTakesIt) {
        return true;
    }
    const GltfAccessor& accessor = document.accessors[u32(index)];
    // The counts must match exactly, because the import later reads the attribute spans with the
    // same vertex number as the positions.
    if (accessor.count != vertexCount) {
        return false;
    }
    if (readable(accessor.componentType)) {
        if (!gltfTypedSpan(document, index, accessor.componentType, components, data, size, span)) {
            return false;
        }
    } else {
        // A type the import cannot read either refuses the primitive or, where allowed, is still
        // marked present and leaves the attribute at its fallback. Texture coordinates of such a
        // type end up as (0, 1): the zeros they start with, after the vertical flip.
        if (!otherTypesAllowed || !gltfAccessorSpan(document, index, 0, data, size, span)) {
            return false;
        }
    }
    *present = true;
    return true;
}

// 5126 stands for 32-bit floats, 5121 for unsigned bytes and 5123 for unsigned 16-bit numbers.
bool floatOrUnsigned(u32 type) { return isOneOf(type, 5126, 5121, 5123); }
bool unsignedSmall(u32 type) { return type == 5121 || type == 5123; }
bool floatOnly(u32 type) { return type == 5126; }

// The index loops are written once per component type so that the type is not
// looked at again for each of the (often millions of) indices.
template <typename T>
T readIndexAt(const u8* element) {
    T value;
    // Copied byte by byte because an element in the file data need not be aligned for `T`.
    memcpy(&value, element, sizeof(value));
    return value;
}

template <typename T>
bool indicesBelowOf(const GltfAccessorSpan& span, u32 vertexCount) {
    // Keeps the largest index and compares once at the end. Indices 0, 2, 1 give 2, which passes
    // for 3 vertices and fails for 2.
    u32 largest = 0;
    for (u32 i = 0; i < span.count; ++i) {
        const u32 index = readIndexAt<T>(gltfElement(span, i));
        largest = index > largest ? index : largest;
    }
    // Without indices `largest` stays 0, which would wrongly fail for a mesh of 0 vertices, so an
    // empty span is accepted first.
    return span.count == 0 || largest < vertexCount;
}

bool indicesBelow(const GltfAccessorSpan& span, u32 vertexCount) {
    switch (span.componentType) {
    case 5121:
        return indicesBelowOf<u8>(span, vertexCount);
    case 5123:
        return indicesBelowOf<u16>(span, vertexCount);
    // Means 5125, 32-bit indices: `checkGltfPrimitive` lets no other type get this far.
    default:
        return indicesBelowOf<u32>(span, vertexCount);
    }
}

template <typename T>
void copyIndicesOf(const GltfAccessorSpan& span, u32* out) {
    // `out` needs room for `span.count` numbers. Narrower indices are widened to 32 bits.
    for (u32 i = 0; i < span.count; ++i) {
        out[i] = readIndexAt<T>(gltfElement(span, i));
    }
}

void copyIndices(const GltfAccessorSpan& span, u32* out) {
    switch (span.componentType) {
    case 5121:
        copyIndicesOf<u8>(span, out);
        break;
    case 5123:
        copyIndicesOf<u16>(span, out);
        break;
    default:
        copyIndicesOf<u32>(span, out);
        break;
    }
}

// `offset` counts floats from the start of the vertex, not bytes.
void writeSlots(f32* vertex, i32 offset, const f32* values, u32 n) {
    memcpy(vertex + offset, values, n * sizeof(f32));
}

}  // namespace

// `spans` is filled step by step, so its contents mean something only when the result is true.
bool checkGltfPrimitive(const GltfDocument& document, const GltfPrimitive& primitive, VertexFormat format,
                        const u8* data, u64 size, GltfPrimitiveSpans* spans) {
    if (!isKnownVertexFormat(format) || primitive.position < 0 || primitive.indices < 0) {
        return false;
    }
    if (!gltfTypedSpan(document, primitive.position, 5126, 3, data, size, &spans->position)) {
        return false;
    }
    const u32 n = spans->position.count;
    // The product is taken in 64 bits because it could wrap in 32. At 8 floats per vertex,
    // 268435455 vertices (2147483640 floats) pass and one more is refused. This also keeps the
    // 32-bit `n * stride` of the import from wrapping.
    if (u64(n) * u64(floatsPerVertex[format]) > 0x7FFFFFFFull) {
        return false;
    }
    const GltfAccessor& indexAccessor = document.accessors[u32(primitive.indices)];
    const u32 indexType = indexAccessor.componentType;
    // The type has to be one of the three integer types first, since it is then passed as the type
    // the span must have.
    if (!isOneOf(indexType, 5121, 5123, 5125) ||
        !gltfTypedSpan(document, primitive.indices, indexType, 1, data, size, &spans->indices)) {
        return false;
    }
    if (!indicesBelow(spans->indices, n)) {
        return false;
    }
    // A format with fewer than three colour components has no room for separate channels, so its
    // colour accessor is ignored. The import repeats this condition when it writes colours, and
    // the two must stay the same.
    const bool takesColor = colorOffset[format] >= 0 && colorComponents[format] >= 3;
    // Normals and colours of an unreadable type refuse the primitive; texture coordinates, joints
    // and weights of one are tolerated.
    return optionalSpan(document, primitive.normal, n, normalOffset[format] >= 0, 3, floatOnly, false, data, size,
                        &spans->normal, &spans->hasNormal) &&
           optionalSpan(document, primitive.texCoord0, n, texCoordOffset[format] >= 0, 2, floatOrUnsigned, true, data,
                        size, &spans->texCoord0, &spans->hasTexCoord0) &&
           optionalSpan(document, primitive.color0, n, takesColor, 3, floatOrUnsigned, false, data, size,
                        &spans->color0, &spans->hasColor0) &&
           optionalSpan(document, primitive.joints0, n, jointsOffset[format] >= 0, 4, unsignedSmall, true, data, size,
                        &spans->joints0, &spans->hasJoints0) &&
           optionalSpan(document, primitive.weights0, n, weightsOffset[format] >= 0, 4, floatOrUnsigned, true, data,
                        size, &spans->weights0, &spans->hasWeights0);
}

bool gltfJointsBelow(const GltfPrimitiveSpans& spans, u32 jointCount) {
    // Joints that are absent or of an unreadable type pass, because the import writes 0xFFFFFFFF
    // for them and takes no number from the file.
    if (!spans.hasJoints0 || !unsignedSmall(spans.joints0.componentType)) {
        return true;
    }
    for (u32 v = 0; v < spans.joints0.count; ++v) {
        for (u32 c = 0; c < 4; ++c) {
            // Joint numbers start at 0, so with 3 joints the numbers 0 to 2 pass and 3 fails. All
            // four are tested, even where the matching weight is 0.
            if (u32(gltfComponentValue(spans.joints0, v, c)) >= jointCount) {
                return false;
            }
        }
    }
    return true;
}

bool MeshData::fromGltfPrimitive(const GltfDocument* document, const GltfMesh* gltfMesh, const u8* binary,
                                 u64 binarySize, const Transform* transform) {
    if (!document || !gltfMesh || !transform) {
        return false;
    }
    // A mesh without primitives is a success that leaves the existing vertices and indices alone.
    if (gltfMesh->primitives.count == 0) {
        return true;
    }
    GltfPrimitiveSpans spans;
    if (!checkGltfPrimitive(*document, gltfMesh->primitives[0], vertexFormat, binary, binarySize, &spans)) {
        return false;
    }
    const VertexFormat format = vertexFormat;
    const u32 stride = u32(floatsPerVertex[format]);
    const u32 n = spans.position.count;

    indices.resize(spans.indices.count);
    copyIndices(spans.indices, indices.data);

    // Slots the import has no value for (a mesh index, a packed colour) are 0.
    vertices.resize(n * stride);
    // An empty array may have no storage, and `memset` must not be given a null pointer even for 0
    // bytes.
    if (n > 0) {
        memset(vertices.data, 0, u64(n) * stride * sizeof(f32));
    }
    for (u32 v = 0; v < n; ++v) {
        f32* vertex = vertices.data + u64(v) * stride;
        const u8* p = gltfElement(spans.position, v);
        // Scale comes first, then rotation, then translation. With scale 2, no rotation and a move
        // of 5, x = 1 becomes 7; moving first would give 12.
        Vector3D position(transform->scale.x * gltfReadF32(p), transform->scale.y * gltfReadF32(p + 4),
                          transform->scale.z * gltfReadF32(p + 8));
        transform->rotation.rotate(position);
        position = transform->position + position;
        vertex[0] = position.x;
        vertex[1] = position.y;
        // Formats with two position components drop z, as the slot after y belongs to something
        // else.
        if (positionComponents[format] == 3) {
            vertex[2] = position.z;
        }

        if (texCoordOffset[format] >= 0) {
            f32 uv[2] = {0.0f, 0.0f};
            if (spans.hasTexCoord0) {
                if (floatOrUnsigned(spans.texCoord0.componentType)) {
                    uv[0] = gltfComponentValue(spans.texCoord0, v, 0);
                    uv[1] = gltfComponentValue(spans.texCoord0, v, 1);
                }
                // Flips the vertical direction, so 0.25 becomes 0.75. This happens only when an
                // accessor is present; without one both coordinates stay 0.
                uv[1] = 1.0f - uv[1];
            }
            writeSlots(vertex, texCoordOffset[format], uv, 2);
        }

        if (colorOffset[format] >= 0 && colorComponents[format] >= 3) {
            // White is the fallback. Three channels are read from the file, so the fourth stays 1
            // in formats that store it, even if the accessor has an alpha.
            f32 color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
            if (spans.hasColor0) {
                for (u32 c = 0; c < 3; ++c) {
                    color[c] = gltfComponentValue(spans.color0, v, c);
                }
            }
            writeSlots(vertex, colorOffset[format], color, u32(colorComponents[format]));
        }

        if (jointsOffset[format] >= 0) {
            // All bits set means no joint; 0 would name the first one.
            u32 joints[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
            if (spans.hasJoints0 && unsignedSmall(spans.joints0.componentType)) {
                for (u32 c = 0; c < 4; ++c) {
                    joints[c] = u32(gltfComponentValue(spans.joints0, v, c));
                }
            }
            // Joint numbers are integers kept bit for bit in float slots.
            memcpy(vertex + jointsOffset[format], joints, sizeof(joints));
        }

        if (weightsOffset[format] >= 0) {
            f32 weights[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            if (spans.hasWeights0) {
                const u32 type = spans.weights0.componentType;
                // Brings integer weights into 0 to 1 by dividing by the largest value of their
                // type; float weights are divided by 1 and stay as they are.
                const f32 range = type == 5121 ? 255.0f : type == 5123 ? 65535.0f : 1.0f;
                if (floatOrUnsigned(type)) {
                    for (u32 c = 0; c < 4; ++c) {
                        weights[c] = gltfComponentValue(spans.weights0, v, c) / range;
                    }
                }
                const f32 sum = weights[0] + weights[1] + weights[2] + weights[3];
                // Weights that sum to 0 stay 0 rather than becoming NaN.
                if (sum != 0.0f) {
                    // Scales the weights so that they add up to 1. Bytes 255, 255, 0, 0 first
                    // become 1, 1, 0, 0 with sum 2, and end as 0.5, 0.5, 0, 0.
                    const f32 inverse = 1.0f / sum;
                    for (u32 c = 0; c < 4; ++c) {
                        weights[c] *= inverse;
                    }
                }
            }
            writeSlots(vertex, weightsOffset[format], weights, 4);
        }
    }

    if (normalOffset[format] >= 0) {
        if (spans.hasNormal) {
            for (u32 v = 0; v < n; ++v) {
                const u8* normal = gltfElement(spans.normal, v);
                f32* slot = vertices.data + u64(v) * stride + normalOffset[format];
                slot[0] = gltfReadF32(normal);
                slot[1] = gltfReadF32(normal + 4);
                slot[2] = gltfReadF32(normal + 8);
            }
        } else {
            // Takes no arguments and works on the mesh's own data, so the positions and indices
            // have to be in place by now.
            computeNormals();
        }
    }
    return true;
}
