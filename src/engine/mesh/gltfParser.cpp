/*
 * Turns glTF JSON text into records appended to a `GltfDocument`. The text is parsed, its version
 * and single buffer are checked, and the sections are read into a temporary document in a fixed
 * order, because some readers need the results of earlier ones. The buffer's uri and length are
 * handed out and the records appended once all of that has succeeded, so a failure leaves the
 * caller's document and outputs as they were.
 */
#include <string.h>

#include "engine/mesh/gltfSections.h"

namespace {

// Counts the closing zero: a uri of 1023 bytes fits and one of 1024 is refused. A caller that
// passes `bufferUri` must provide this much room.
const u32 URI_CAPACITY = 1024;

// The number at the start of a version text ("2.0" gives 2); 0 without one.
f64 leadingNumber(const char* text) {
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r' || *text == '\f' || *text == '\v') {
        ++text;
    }
    f64 sign = 1.0;
    if (*text == '+' || *text == '-') {
        sign = *text == '-' ? -1.0 : 1.0;
        ++text;
    }
    // Stops at the first character that is not a digit, so "2.0.1" gives 2 and "-1.25" gives -(1 +
    // 0.2 + 0.05) = -1.25.
    f64 value = 0.0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10.0 + f64(*text - '0');
    }
    if (*text == '.') {
        f64 place = 0.1;
        for (++text; *text >= '0' && *text <= '9'; ++text, place *= 0.1) {
            value += f64(*text - '0') * place;
        }
    }
    return sign * value;
}

// An absent section counts as 0 elements; a section that is not an array is a failure.
bool sectionSize(const JsonValue& root, const char* name, u32* size) {
    const JsonValue* section;
    if (!jsonOptionalArray(root, name, &section)) {
        return false;
    }
    *size = section ? section->Size() : 0;
    return true;
}

// The single buffer, when there is one: its uri (at most 1023 bytes) and byteLength.
bool readBuffer(const JsonValue& root, bool* present, const JsonValue** uri, u32* byteLength) {
    const JsonValue* buffers;
    *present = false;
    if (!jsonOptionalArray(root, "buffers", &buffers)) {
        return false;
    }
    // No buffer is a success with `*present` false. `*uri` and `*byteLength` are not written then,
    // so the caller initialises them.
    if (!buffers || buffers->Size() == 0) {
        return true;
    }
    if (buffers->Size() > 1 || !(*buffers)[0].IsObject()) {
        return false;
    }
    const JsonValue& buffer = (*buffers)[0];
    *uri = jsonMember(buffer, "uri");
    // A buffer without a uri is accepted and leaves `*uri` null. Otherwise `*uri` points into the
    // JSON tree and lives no longer than that tree.
    if (*uri && (!(*uri)->IsString() || (*uri)->GetStringLength() >= URI_CAPACITY)) {
        return false;
    }
    *present = true;
    return jsonU32OrZero(buffer, "byteLength", byteLength);
}

bool readSections(const JsonValue& root, GltfDocument& document) {
    GltfSectionCounts counts;
    // The counts come straight from the JSON so that indices into a section not read yet can be
    // checked: skins, for one, are read before the nodes they name.
    if (!sectionSize(root, "nodes", &counts.nodes) || !sectionSize(root, "meshes", &counts.meshes) ||
        !sectionSize(root, "accessors", &counts.accessors) || !sectionSize(root, "skins", &counts.skins) ||
        !sectionSize(root, "bufferViews", &counts.bufferViews)) {
        return false;
    }
    // Accessors and images copy buffer views, which must be read first.
    return readGltfBufferViews(root, document) && readGltfSkins(root, document, counts) &&
           readGltfNodes(root, document, counts) && gltfNodesFormForest(document.nodes) &&
           readGltfAccessors(root, document) && readGltfMeshes(root, document, counts) &&
           readGltfImages(root, document) && readGltfSamplers(root, document) && readGltfTextures(root, document) &&
           readGltfMaterials(root, document) && readGltfCameras(root, document) &&
           readGltfAnimations(root, document, counts);
}

// Hands the records over without duplicating their strings. The array storage of `from` is
// released on its own, because `GltfDocument::free` would also delete the names and uris that `to`
// now holds.
template <typename T>
void append(DynamicArray<T>& to, DynamicArray<T>& from) {
    if (to.count == 0) {
        to = std::move(from);
        return;
    }
    to.reserve(to.count + from.count);
    for (u32 i = 0; i < from.count; ++i) {
        to.push(from[i]);
    }
    // The copies share the strings, which now belong to `to`.
    from.free();
}

// Covers the same eleven arrays that `GltfDocument::free` releases. A new section has to be added
// in both places, or its records would be dropped here.
void appendDocument(GltfDocument& to, GltfDocument& from) {
    append(to.animations, from.animations);
    append(to.bufferViews, from.bufferViews);
    append(to.nodes, from.nodes);
    append(to.meshes, from.meshes);
    append(to.accessors, from.accessors);
    append(to.materials, from.materials);
    append(to.skins, from.skins);
    append(to.images, from.images);
    append(to.textures, from.textures);
    append(to.samplers, from.samplers);
    append(to.cameras, from.cameras);
}

}  // namespace

// `bufferUri` and `bufferByteLength` may be null when the caller does not want them. `text` needs
// no closing zero, as `length` bounds the parse.
bool parseGltfText(const char* text, u64 length, char* bufferUri, u32* bufferByteLength, GltfDocument* document) {
    if (!text || !document) {
        return false;
    }
    // Iterative parsing keeps deeply nested input off the call stack.
    rapidjson::Document json;
    // Stopping when done means bytes after the closing brace of the root object, such as padding,
    // are ignored instead of refused.
    json.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseStopWhenDoneFlag>(text, size_t(length));
    if (json.HasParseError() || !json.IsObject()) {
        return false;
    }
    const JsonValue* asset;
    const JsonValue* version;
    // The asset object and its version text are required. "2.0" gives 2 and passes, "3.0" is
    // refused, and a text without a leading number counts as 0 and passes.
    if (!jsonOptionalObject(json, "asset", &asset) || !asset || !jsonRequiredString(*asset, "version", &version) ||
        leadingNumber(version->GetString()) >= 3.0) {
        return false;
    }
    bool hasBuffer;
    const JsonValue* uri = nullptr;
    u32 byteLength = 0;
    if (!readBuffer(json, &hasBuffer, &uri, &byteLength)) {
        return false;
    }

    GltfDocument parsed;
    if (!readSections(json, parsed)) {
        // The strings are raw allocations of the records read so far, so they have to be released
        // by hand on this path.
        parsed.free();
        return false;
    }
    if (hasBuffer) {
        if (bufferUri && uri) {
            // `readBuffer` has limited the length to 1023, so the closing zero lands at index 1023
            // at most.
            const u32 uriLength = uri->GetStringLength();
            memcpy(bufferUri, uri->GetString(), uriLength);
            bufferUri[uriLength] = 0;
        }
        if (bufferByteLength) {
            *bufferByteLength = byteLength;
        }
    }
    appendDocument(*document, parsed);
    return true;
}

bool parseGltf(const char* text, char* bufferUri, u32* bufferByteLength, GltfDocument* document) {
    // Tested here as well because `strlen` must not be given a null pointer.
    if (!text) {
        return false;
    }
    return parseGltfText(text, strlen(text), bufferUri, bufferByteLength, document);
}
