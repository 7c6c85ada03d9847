#include <rapidjson/document.h>

#include "engine/mesh/gltfJson.h"
#include "engine/mesh/meshReaders.h"
#include "engine/mesh/vertexFormats.h"

namespace {

struct JsonList {
    const char* name;
    const char* members[3];
    bool indices;  // members are u32 vertex numbers, else numbers
};

const JsonList VERTEX_LIST = {"vertices", {"x", "y", "z"}, false};
const JsonList UV_LIST = {"uvs", {"u", "v", nullptr}, false};
const JsonList COLOR_LIST = {"colors", {"r", "g", "b"}, false};
const JsonList INDEX_LIST = {"indices", {"a", "b", "c"}, true};
const JsonList NORMAL_LIST = {"normals", {"x", "y", "z"}, false};

// An absent list reads as empty; a present one must be an array of objects whose
// listed members, when present, are numbers (or u32 for indices).
bool checkList(const JsonValue& model, const JsonList& list, const JsonValue** out) {
    if (!jsonOptionalArray(model, list.name, out)) {
        return false;
    }
    if (!*out) {
        return true;
    }
    for (u32 i = 0; i < (*out)->Size(); ++i) {
        const JsonValue& element = (**out)[i];
        if (!element.IsObject()) {
            return false;
        }
        for (const char* member : list.members) {
            if (!member) {
                continue;
            }
            const JsonValue* value = jsonMember(element, member);
            if (value && !(list.indices ? value->IsUint() : value->IsNumber())) {
                return false;
            }
        }
    }
    return true;
}

u32 listSize(const JsonValue* list) { return list ? list->Size() : 0; }

// A component of an element; 0 when the element lacks it.
f32 component(const JsonValue& element, const char* name) {
    const JsonValue* value = jsonMember(element, name);
    return value ? jsonNarrow(value->GetDouble()) : 0.0f;
}

u32 vertexNumber(const JsonValue& element, const char* name) {
    const JsonValue* value = jsonMember(element, name);
    return value ? value->GetUint() : 0;
}

// Writes `count` components of each element into the slots at `offset` of the
// vertex with the same number, for the vertices the mesh has.
void writeList(MeshData& mesh, const JsonValue* list, const JsonList& kind, i32 offset, u32 count, u32 vertexCount) {
    if (!list || offset < 0) {
        return;
    }
    const u32 stride = u32(floatsPerVertex[mesh.vertexFormat]);
    const u32 n = list->Size() < vertexCount ? list->Size() : vertexCount;
    for (u32 i = 0; i < n; ++i) {
        f32* slots = mesh.vertices.data + u64(i) * stride + offset;
        for (u32 c = 0; c < count; ++c) {
            slots[c] = component((*list)[i], kind.members[c]);
        }
    }
}

}  // namespace

bool readJsonMesh(MeshData* mesh, const char* text, u64 length) {
    if (!mesh || !text || !isKnownVertexFormat(mesh->vertexFormat)) {
        return false;
    }
    rapidjson::Document json;
    json.Parse<rapidjson::kParseIterativeFlag>(text, size_t(length));
    if (json.HasParseError()) {
        return false;
    }
    // Valid JSON that holds no mesh is not an error: the mesh stays as it is.
    if (!json.IsObject()) {
        return true;
    }
    const JsonValue* model = jsonMember(json, "model");
    if (!model) {
        return true;
    }
    const JsonValue* vertices;
    const JsonValue* uvs;
    const JsonValue* colors;
    const JsonValue* triangles;
    const JsonValue* normals;
    if (!model->IsObject() || !checkList(*model, VERTEX_LIST, &vertices) || !checkList(*model, UV_LIST, &uvs) ||
        !checkList(*model, COLOR_LIST, &colors) || !checkList(*model, INDEX_LIST, &triangles) ||
        !checkList(*model, NORMAL_LIST, &normals)) {
        return false;
    }
    const VertexFormat format = mesh->vertexFormat;
    const u32 vertexCount = listSize(vertices);
    const u32 triangleCount = listSize(triangles);
    const u64 slots = u64(vertexCount) * u64(floatsPerVertex[format]);
    if (slots > 0xFFFFFFFFull || u64(triangleCount) * 3 > 0xFFFFFFFFull) {
        return false;
    }
    for (u32 t = 0; t < triangleCount; ++t) {
        for (const char* corner : INDEX_LIST.members) {
            if (vertexNumber((*triangles)[t], corner) >= vertexCount) {
                return false;
            }
        }
    }

    mesh->vertices.resize(u32(slots));
    writeList(*mesh, vertices, VERTEX_LIST, positionOffset[format], u32(positionComponents[format]), vertexCount);
    writeList(*mesh, uvs, UV_LIST, texCoordOffset[format], 2, vertexCount);
    // The packed colour of format 6 has no float components to write.
    if (colorComponents[format] >= 3) {
        writeList(*mesh, colors, COLOR_LIST, colorOffset[format], 3, vertexCount);
    }
    mesh->indices.resize(triangleCount * 3);
    for (u32 t = 0; t < triangleCount; ++t) {
        for (u32 c = 0; c < 3; ++c) {
            mesh->indices[t * 3 + c] = vertexNumber((*triangles)[t], INDEX_LIST.members[c]);
        }
    }
    if (normals) {
        writeList(*mesh, normals, NORMAL_LIST, normalOffset[format], 3, vertexCount);
    } else {
        mesh->computeNormals();
    }
    return true;
}
