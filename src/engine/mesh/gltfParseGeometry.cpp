// Buffer views, skins, nodes, accessors and meshes of a glTF document.
#include "engine/math/matrix4x4.h"
#include "engine/mesh/gltfAccessorData.h"
#include "engine/mesh/gltfSections.h"

#include <math.h>
#include <string.h>

namespace {

// An absent list succeeds in both modes: with `required` it is read as an empty array, without it
// `out` is left alone. Only a wrong type or a bad index fails. The order of the list is kept and
// repeated indices are let through.
bool readIndexList(const JsonValue& object, const char* name, u32 limit, bool required, DynamicArray<u32>* out) {
    const JsonValue* list;
    if (!(required ? jsonArrayOrEmpty(object, name, &list) : jsonOptionalArray(object, name, &list))) {
        return false;
    }
    if (!list) {
        return true;
    }
    out->reserve(list->Size());
    for (u32 i = 0; i < list->Size(); ++i) {
        i32 index;
        if (!jsonIndex((*list)[i], limit, &index)) {
            return false;
        }
        out->push(u32(index));
    }
    return true;
}

// A node "matrix" (column-major) split into translation, scale and rotation.
void applyNodeMatrix(GltfNode& node, const f32* values) {
    Matrix4x4 m;
    memcpy(m.elements, values, sizeof(m.elements));
    // In column-major order elements 12 to 14 are the first three of the fourth column, which
    // holds the translation.
    node.translation = Vector3D(m[12], m[13], m[14]);
    m.getScale(node.scale);
    const f32 lengths[3] = {node.scale.x, node.scale.y, node.scale.z};
    for (u32 c = 0; c < 3; ++c) {
        for (u32 r = 0; r < 3; ++r) {
            // Element c * 4 + r is row r of column c. Each column is divided by its scale so that
            // only the rotation is left for toQuaternion; with a scale of 2 the column (0, 2, 0)
            // becomes (0, 1, 0).
            m[c * 4 + r] /= lengths[c];
        }
    }
    m.toQuaternion(node.rotation);
}

// Component count of an accessor "type"; 0 for a name outside the table.
u32 componentCount(const JsonValue& type) {
    static const struct {
        const char* name;
        u32 components;
    } TYPE_NAMES[] = {{"SCALAR", 1}, {"VEC2", 2}, {"VEC3", 3}, {"VEC4", 4}, {"MAT2", 4}, {"MAT3", 9}, {"MAT4", 16}};
    for (const auto& entry : TYPE_NAMES) {
        if (jsonTextIs(type, entry.name)) {
            return entry.components;
        }
    }
    // An unknown type is not refused here. The accessor then gets an element size of 0 and no
    // min/max entries.
    return 0;
}

// Makes a malformed "min" or "max" refuse the document; readAccessorMinMax would pass over it and
// leave zeros.
bool numberArrayOrAbsent(const JsonValue& object, const char* name) {
    const JsonValue* list = jsonMember(object, name);
    if (!list) {
        return true;
    }
    if (!list->IsArray()) {
        return false;
    }
    for (u32 i = 0; i < list->Size(); ++i) {
        if (!(*list)[i].IsNumber()) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool readGltfBufferViews(const JsonValue& root, GltfDocument& document) {
    return readGltfSection(root, "bufferViews", document.bufferViews, [](const JsonValue& json, GltfBufferView& view) {
        return jsonIntOrZero(json, "buffer", &view.buffer) && jsonU32OrZero(json, "byteLength", &view.byteLength) &&
               jsonU32OrZero(json, "byteOffset", &view.byteOffset) &&
               jsonOptionalU32(json, "byteStride", &view.byteStride) && jsonOptionalInt(json, "target", &view.target);
    });
}

bool readGltfSkins(const JsonValue& root, GltfDocument& document, const GltfSectionCounts& counts) {
    return readGltfSection(root, "skins", document.skins, [&](const JsonValue& json, GltfSkin& skin) {
        // An absent "inverseBindMatrices" or "skeleton" leaves the skin's field as it was. The
        // joints keep their order in the file.
        return jsonOptionalIndex(json, "inverseBindMatrices", counts.accessors, &skin.inverseBindMatrices) &&
               jsonOptionalIndex(json, "skeleton", counts.nodes, &skin.skeleton) &&
               readIndexList(json, "joints", counts.nodes, true, &skin.joints);
    });
}

bool readGltfNodes(const JsonValue& root, GltfDocument& document, const GltfSectionCounts& counts) {
    return readGltfSection(root, "nodes", document.nodes, [&](const JsonValue& json, GltfNode& node) {
        // These defaults form the identity transform, the rotation being a quaternion in x, y, z,
        // w order, so a node without any of the members stays in place.
        f32 translation[3] = {0.0f, 0.0f, 0.0f};
        f32 rotation[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        f32 scale[3] = {1.0f, 1.0f, 1.0f};
        // Left unset on purpose of order: it is read only after the "matrix" member was found, and
        // by then jsonOptionalFloats has filled all 16 values.
        f32 matrix[16];
        // Children are checked against the total node count, not the nodes read so far, because a
        // node may name a child that comes later in the array.
        if (!readIndexList(json, "children", counts.nodes, false, &node.children) ||
            !jsonOptionalFloats(json, "translation", translation, 3) ||
            !jsonOptionalFloats(json, "rotation", rotation, 4) || !jsonOptionalFloats(json, "scale", scale, 3) ||
            !jsonOptionalFloats(json, "matrix", matrix, 16) ||
            !jsonOptionalIndex(json, "mesh", counts.meshes, &node.mesh) ||
            !jsonOptionalIndex(json, "skin", counts.skins, &node.skin) ||
            !jsonOptionalString(json, "name", &node.name) || !jsonOptionalFloatList(json, "weights", &node.weights)) {
            return false;
        }
        node.translation = Vector3D(translation[0], translation[1], translation[2]);
        node.rotation = {rotation[0], rotation[1], rotation[2], rotation[3]};
        node.scale = Vector3D(scale[0], scale[1], scale[2]);
        // Must follow the three assignments above, since a matrix replaces translation, rotation
        // and scale when a node has both.
        if (jsonMember(json, "matrix")) {
            applyNodeMatrix(node, matrix);
        }
        return true;
    });
}

bool readGltfAccessors(const JsonValue& root, GltfDocument& document) {
    // The buffer views must be read before the accessors: their count is the limit for
    // "bufferView", and the chosen view is copied from this array.
    const DynamicArray<GltfBufferView>& views = document.bufferViews;
    return readGltfSection(root, "accessors", document.accessors, [&](const JsonValue& json, GltfAccessor& accessor) {
        // Stays -1 when "bufferView" is absent, which selects the branch without a view below.
        i32 viewIndex = -1;
        const JsonValue* type;
        if (!jsonOptionalIndex(json, "bufferView", views.count, &viewIndex) ||
            !jsonU32OrZero(json, "count", &accessor.count) ||
            !jsonOptionalU32(json, "byteOffset", &accessor.byteOffset) || !jsonRequiredString(json, "type", &type) ||
            !jsonU32OrZero(json, "componentType", &accessor.componentType) || !numberArrayOrAbsent(json, "min") ||
            !numberArrayOrAbsent(json, "max")) {
            return false;
        }
        if (viewIndex >= 0) {
            accessor.view = views[u32(viewIndex)];
            accessor.indirect = 0;
        } else {
            accessor.view = GltfBufferView();
            // `indirect` marks an accessor whose data cannot be read straight from a view: it has
            // no view, or, as set further down, it has a "sparse" member.
            accessor.indirect = 1;
        }
        const u32 components = componentCount(*type);
        // One entry per component, so a "VEC3" accessor gets three, each with its own minimum and
        // maximum.
        accessor.minMax.reserve(components);
        for (u32 c = 0; c < components; ++c) {
            GltfMinMax minMax;
            readAccessorMinMax(&minMax, accessor.componentType, c, &json);
            accessor.minMax.push(minMax);
        }
        accessor.elementSize = gltfComponentSize(accessor.componentType) * components;
        // A stride of 0 means tightly packed elements, so the step is the element size: three
        // components of 4 bytes give 12. Only the accessor's copy of the view changes, so other
        // accessors can share the view and get strides of their own.
        if (accessor.view.byteStride == 0) {
            accessor.view.byteStride = accessor.elementSize;
        }
        if (jsonMember(json, "sparse")) {
            accessor.indirect = 1;
        }
        return true;
    });
}

bool readGltfMeshes(const JsonValue& root, GltfDocument& document, const GltfSectionCounts& counts) {
    const u32 accessors = counts.accessors;
    return readGltfSection(root, "meshes", document.meshes, [&](const JsonValue& json, GltfMesh& mesh) {
        const JsonValue* primitives;
        if (!jsonArrayOrEmpty(json, "primitives", &primitives)) {
            return false;
        }
        mesh.primitives.reserve(primitives->Size());
        for (u32 p = 0; p < primitives->Size(); ++p) {
            const JsonValue& source = (*primitives)[p];
            if (!source.IsObject()) {
                return false;
            }
            mesh.primitives.push(GltfPrimitive());
            // The primitive is filled in place through this reference, so nothing may be pushed to
            // mesh.primitives while it is in use.
            GltfPrimitive& primitive = mesh.primitives[mesh.primitives.count - 1];
            primitive.reset();
            const JsonValue* attributes;
            const JsonValue* targets;
            // Absent attributes keep the values from reset(). Attribute names not listed here,
            // such as "TEXCOORD_2", are ignored. "material" and "mode" are checked only for being
            // integers.
            if (!jsonObjectOrEmpty(source, "attributes", &attributes) ||
                !jsonOptionalIndex(*attributes, "POSITION", accessors, &primitive.position) ||
                !jsonOptionalIndex(*attributes, "NORMAL", accessors, &primitive.normal) ||
                !jsonOptionalIndex(*attributes, "TANGENT", accessors, &primitive.tangent) ||
                !jsonOptionalIndex(*attributes, "TEXCOORD_0", accessors, &primitive.texCoord0) ||
                !jsonOptionalIndex(*attributes, "TEXCOORD_1", accessors, &primitive.texCoord1) ||
                !jsonOptionalIndex(*attributes, "COLOR_0", accessors, &primitive.color0) ||
                !jsonOptionalIndex(*attributes, "JOINTS_0", accessors, &primitive.joints0) ||
                !jsonOptionalIndex(*attributes, "WEIGHTS_0", accessors, &primitive.weights0) ||
                !jsonOptionalIndex(source, "indices", accessors, &primitive.indices) ||
                !jsonOptionalInt(source, "material", &primitive.material) ||
                !jsonOptionalInt(source, "mode", &primitive.mode) || !jsonOptionalArray(source, "targets", &targets)) {
                return false;
            }
            // Null when the primitive has no "targets", which leaves its list as reset() made it.
            if (targets) {
                primitive.targets.reserve(targets->Size());
                for (u32 t = 0; t < targets->Size(); ++t) {
                    const JsonValue& target = (*targets)[t];
                    GltfMorphTarget morph;
                    if (!target.IsObject() || !jsonOptionalIndex(target, "POSITION", accessors, &morph.position) ||
                        !jsonOptionalIndex(target, "NORMAL", accessors, &morph.normal) ||
                        !jsonOptionalIndex(target, "TANGENT", accessors, &morph.tangent)) {
                        return false;
                    }
                    primitive.targets.push(morph);
                }
            }
        }
        return jsonOptionalFloatList(json, "weights", &mesh.weights);
    });
}

// True when every node has at most one parent and every upward walk ends at a root. The first pass
// records parents and the second looks for cycles. Each node is marked once, so the time grows
// with the number of nodes and child entries, not with the depth of the tree.
bool gltfNodesFormForest(const DynamicArray<GltfNode>& nodes) {
    const u32 n = nodes.count;
    if (n == 0) {
        return true;
    }
    DynamicArray<i32> parent;
    DynamicArray<u8> state;  // 0 not seen, 1 on the current upward walk, 2 known to reach a root
    parent.resize(n);
    state.resize(n);
    for (u32 i = 0; i < n; ++i) {
        parent[i] = -1;
        state[i] = 0;
    }
    for (u32 p = 0; p < n; ++p) {
        const DynamicArray<u32>& children = nodes.data[p].children;
        for (u32 c = 0; c < children.count; ++c) {
            const u32 child = children.data[c];
            // The parent test also catches a child listed twice by the same node, since its parent
            // is already set the second time.
            if (child >= n || child == p || parent[child] != -1) {
                return false;
            }
            parent[child] = i32(p);
        }
    }
    for (u32 start = 0; start < n; ++start) {
        i32 at = i32(start);
        // Climbs until it passes a root or meets a node already marked. If 1 and 2 are each
        // other's parent, the walk from 1 marks both and returns to 1 in state 1, which is a
        // cycle. Meeting state 2 means the rest of the way is known to reach a root.
        while (at != -1 && state[u32(at)] == 0) {
            state[u32(at)] = 1;
            at = parent[u32(at)];
        }
        if (at != -1 && state[u32(at)] == 1) {
            return false;  // the walk came back to itself
        }
        // Repeats the walk to turn its marks from 1 into 2. Without this a later walk that joins
        // the same path would find state 1 and be taken for a cycle.
        for (at = i32(start); at != -1 && state[u32(at)] == 1; at = parent[u32(at)]) {
            state[u32(at)] = 2;
        }
    }
    return true;
}
