// Images, samplers, textures, materials and cameras of a glTF document. Nothing
// in the engine draws with them yet, but they are read (and checked) so that a
// document keeps every section.
#include "engine/mesh/gltfSections.h"

namespace {

// An absent member is a success that leaves `*ref` and `*factor` as they were, so the record keeps
// its defaults. A null `factorName` means the texture object carries no extra number; `factor` is
// then not looked at and may be null too.
bool readTextureRef(const JsonValue& object, const char* name, GltfTextureRef* ref, const char* factorName,
                    f32* factor) {
    const JsonValue* json;
    if (!jsonOptionalObject(object, name, &json)) {
        return false;
    }
    if (!json) {
        return true;
    }
    // `index` is stored as read and is not compared with the number of textures, which are a
    // separate section. The factor sits inside the texture object itself, which is why it is read
    // here and not by the caller.
    return jsonIntOrZero(*json, "index", &ref->index) && jsonOptionalInt(*json, "texCoord", &ref->texCoord) &&
           (!factorName || jsonOptionalFloat(*json, factorName, factor));
}

}  // namespace

// The buffer views must already be in `document`, since their count is the limit handed on for
// "bufferView" and the records are taken from there.
bool readGltfImages(const JsonValue& root, GltfDocument& document) {
    const DynamicArray<GltfBufferView>& views = document.bufferViews;
    return readGltfSection(root, "images", document.images, [&](const JsonValue& json, GltfImage& image) {
        // Stays -1 when the image names no buffer view, as with one that has a uri; `image.view`
        // then keeps its default.
        i32 viewIndex = -1;
        // The record was pushed before this runs, so a uri read ahead of a later failure already
        // belongs to the document and goes away with `GltfDocument::free`.
        if (!jsonOptionalString(json, "uri", &image.uri) || !jsonOptionalString(json, "mimeType", &image.mimeType) ||
            !jsonOptionalIndex(json, "bufferView", views.count, &viewIndex)) {
            return false;
        }
        if (viewIndex >= 0) {
            // Takes a copy, not a pointer, so the image stays valid when the views are later moved
            // or appended to another document's array.
            image.view = views[u32(viewIndex)];
        }
        return true;
    });
}

bool readGltfSamplers(const JsonValue& root, GltfDocument& document) {
    // A missing member keeps the default of `GltfSampler`. The numbers are stored without being
    // compared with a list of known filter or wrap modes, so code that uses them has to handle
    // other values.
    return readGltfSection(root, "samplers", document.samplers, [](const JsonValue& json, GltfSampler& sampler) {
        return jsonOptionalInt(json, "minFilter", &sampler.minFilter) &&
               jsonOptionalInt(json, "magFilter", &sampler.magFilter) &&
               jsonOptionalInt(json, "wrapS", &sampler.wrapS) && jsonOptionalInt(json, "wrapT", &sampler.wrapT);
    });
}

bool readGltfTextures(const JsonValue& root, GltfDocument& document) {
    // Both numbers are stored unchecked against the sampler and image counts, so this reader does
    // not depend on those sections having been read.
    return readGltfSection(root, "textures", document.textures, [](const JsonValue& json, GltfTexture& texture) {
        return jsonIntOrZero(json, "sampler", &texture.sampler) && jsonIntOrZero(json, "source", &texture.source);
    });
}

bool readGltfMaterials(const JsonValue& root, GltfDocument& document) {
    return readGltfSection(root, "materials", document.materials, [](const JsonValue& json, GltfMaterial& material) {
        const JsonValue* pbr;
        if (!jsonOptionalObject(json, "pbrMetallicRoughness", &pbr)) {
            return false;
        }
        // Without this object the material keeps every default.
        if (!pbr) {
            return true;
        }
        const JsonValue* alphaMode;
        // The first five members come from the inner `pbr` object and the rest from the material
        // itself. `baseColorFactor` holds four numbers and `emissiveFactor` three, matching the
        // sizes passed. Normal and occlusion textures are the two with a factor of their own. The
        // first member of a wrong type ends the chain and refuses the document.
        if (!jsonOptionalFloats(*pbr, "baseColorFactor", material.baseColorFactor, 4) ||
            !readTextureRef(*pbr, "baseColorTexture", &material.baseColorTexture, nullptr, nullptr) ||
            !jsonOptionalFloat(*pbr, "metallicFactor", &material.metallicFactor) ||
            !jsonOptionalFloat(*pbr, "roughnessFactor", &material.roughnessFactor) ||
            !readTextureRef(*pbr, "metallicRoughnessTexture", &material.metallicRoughnessTexture, nullptr, nullptr) ||
            !readTextureRef(json, "normalTexture", &material.normalTexture, "scale", &material.normalScale) ||
            !readTextureRef(json, "occlusionTexture", &material.occlusionTexture, "strength",
                            &material.occlusionStrength) ||
            !readTextureRef(json, "emissiveTexture", &material.emissiveTexture, nullptr, nullptr) ||
            !jsonOptionalFloats(json, "emissiveFactor", material.emissiveFactor, 3) ||
            !jsonOptionalFloat(json, "alphaCutoff", &material.alphaCutoff) ||
            !jsonOptionalBool(json, "doubleSided", &material.doubleSided)) {
            return false;
        }
        alphaMode = jsonMember(json, "alphaMode");
        // A missing mode keeps the default, while a mode that is not a string refuses the
        // document.
        if (alphaMode) {
            if (!alphaMode->IsString()) {
                return false;
            }
            // "MASK" gives 1 and "BLEND" gives 2. Other text, "OPAQUE" as well as an unknown word,
            // gives 0 and is not an error.
            if (jsonTextIs(*alphaMode, "MASK")) {
                material.alphaMode = 1;
            } else if (jsonTextIs(*alphaMode, "BLEND")) {
                material.alphaMode = 2;
            } else {
                material.alphaMode = 0;
            }
        }
        return true;
    });
}

bool readGltfCameras(const JsonValue& root, GltfDocument& document) {
    // The type text decides both the stored number and which inner object is read, so a camera
    // that says "perspective" has its "orthographic" object ignored, and the other way round.
    return readGltfSection(root, "cameras", document.cameras, [](const JsonValue& json, GltfCamera& camera) {
        const JsonValue* type;
        if (!jsonRequiredString(json, "type", &type)) {
            return false;
        }
        const JsonValue* values;
        if (jsonTextIs(*type, "perspective")) {
            camera.type = 0;
            // `values` is set by the first call, so that call has to stay in front; `&&` keeps the
            // later ones from using it after a failure.
            return jsonObjectOrEmpty(json, "perspective", &values) &&
                   jsonFloatOrZero(*values, "aspectRatio", &camera.aspectRatio) &&
                   jsonFloatOrZero(*values, "yfov", &camera.yfov) &&
                   jsonFloatOrZero(*values, "zfar", &camera.zfar) &&
                   jsonFloatOrZero(*values, "znear", &camera.znear);
        }
        // Shares `zfar` and `znear` with the perspective case, but fills `xmag` and `ymag` and
        // leaves `aspectRatio` and `yfov` at their defaults.
        if (jsonTextIs(*type, "orthographic")) {
            camera.type = 1;
            return jsonObjectOrEmpty(json, "orthographic", &values) &&
                   jsonFloatOrZero(*values, "xmag", &camera.xmag) &&
                   jsonFloatOrZero(*values, "ymag", &camera.ymag) &&
                   jsonFloatOrZero(*values, "zfar", &camera.zfar) &&
                   jsonFloatOrZero(*values, "znear", &camera.znear);
        }
        // Any other type keeps its slot so that later cameras keep their indices.
        return true;
    });
}
