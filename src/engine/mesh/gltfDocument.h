#pragma once
// A parsed glTF 2.0 document: one array of plain records per section the reader
// knows. Nothing binary is decoded here; accessors and images keep indices and
// offsets into the document's single buffer. Indices are 32-bit with -1 for
// absent; strings are heap copies owned by the document and released only by
// GltfDocument::free (copied records share them).
#include "engine/containers/dynamicArray.h"
#include "engine/core/types.h"
#include "engine/math/quaternion.h"
#include "engine/math/transform.h"
#include "engine/math/vectors.h"

struct GltfBufferView {
    i32 buffer = 0;
    u32 byteLength = 0;
    u32 byteOffset = 0;
    u32 byteStride = 0;
    i32 target = -1;

    GltfBufferView() = default;
};

struct GltfNode {
    DynamicArray<u32> children;
    Vector3D translation{0.0f, 0.0f, 0.0f};
    Quaternion rotation{0.0f, 0.0f, 0.0f, 1.0f};
    Vector3D scale{1.0f, 1.0f, 1.0f};
    i32 mesh = -1;
    i32 skin = -1;
    char* name = nullptr;
    DynamicArray<f32> weights;

    GltfNode() = default;

    // True when `target` lies below this node at any depth; a node is not its
    // own descendant. The walk visits at most as many nodes as `nodes` holds.
    bool hasDescendant(const GltfNode* target, const DynamicArray<GltfNode>* nodes) const;
};

// Accessor indices of a morph target; a key absent from the target gives 0.
struct GltfMorphTarget {
    i32 position = 0;
    i32 normal = 0;
    i32 tangent = 0;
};

struct GltfPrimitive {
    i32 position = -1;
    i32 normal = -1;
    i32 tangent = -1;
    i32 texCoord0 = -1;
    i32 texCoord1 = -1;
    i32 color0 = -1;
    i32 joints0 = -1;
    i32 weights0 = -1;
    i32 indices = -1;
    i32 material = -1;
    i32 mode = -1;  // the glTF default of 4 is not applied
    DynamicArray<GltfMorphTarget> targets;

    // Every index -1; the target list emptied with its block kept.
    void reset();
};

struct GltfMesh {
    DynamicArray<GltfPrimitive> primitives;
    DynamicArray<f32> weights;

    GltfMesh() = default;
};

// Minimum and maximum of one accessor component (minimum first), read by the
// accessor's component type: bytes for 5120/5121, shorts for 5122/5123, u32
// for 5125, floats for 5126; all zero bits otherwise or without "min"/"max".
struct GltfMinMax {
    union {
        u8 bytes[2];
        u16 shorts[2];
        u32 ints[2];
        f32 floats[2];
    };

    GltfMinMax() : ints{0, 0} {}
};

struct GltfAccessor {
    // A copy of the accessor's buffer view with a zero stride replaced by
    // elementSize; zeros with target -1 when the accessor has no buffer view.
    GltfBufferView view;
    u32 byteOffset = 0;
    u32 componentType = 0;
    u32 elementSize = 0;  // component size × component count
    u32 count = 0;
    u8 indirect = 0;  // no buffer view, or sparse (sparse data is not read)
    DynamicArray<GltfMinMax> minMax;  // one per component
};

struct GltfSkin {
    i32 inverseBindMatrices = -1;
    DynamicArray<u32> joints;  // node indices
    i32 skeleton = 0;          // node 0 when "skeleton" is absent
};

struct GltfImage {
    char* uri = nullptr;
    char* mimeType = nullptr;
    GltfBufferView view;
};

struct GltfTexture {
    i32 sampler = 0;
    i32 source = 0;
};

struct GltfSampler {
    i32 minFilter = 9987;  // LINEAR_MIPMAP_LINEAR
    i32 magFilter = 9729;  // LINEAR
    i32 wrapS = 10497;     // REPEAT
    i32 wrapT = 10497;

    GltfSampler() = default;
};

struct GltfTextureRef {
    i32 index = -1;
    i32 texCoord = 0;
};

// alphaMode: 0 "OPAQUE", 1 "MASK", 2 "BLEND".
struct GltfMaterial {
    f32 baseColorFactor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    GltfTextureRef baseColorTexture;
    f32 metallicFactor = 1.0f;
    f32 roughnessFactor = 1.0f;
    GltfTextureRef metallicRoughnessTexture;
    GltfTextureRef normalTexture;
    f32 normalScale = 1.0f;
    GltfTextureRef occlusionTexture;
    f32 occlusionStrength = 1.0f;
    GltfTextureRef emissiveTexture;
    f32 emissiveFactor[3] = {0.0f, 0.0f, 0.0f};
    i32 alphaMode = 0;
    f32 alphaCutoff = 0.5f;
    u8 doubleSided = 0;

    GltfMaterial() = default;
};

// type 0 "perspective" (aspectRatio, yfov, zfar, znear) or 1 "orthographic"
// (xmag, ymag, zfar, znear); -1 with zeros for any other type.
struct GltfCamera {
    i32 type = -1;
    union {
        f32 aspectRatio = 0.0f;
        f32 xmag;
    };
    union {
        f32 yfov = 0.0f;
        f32 ymag;
    };
    f32 zfar = 0.0f;
    f32 znear = 0.0f;
};

// path: 0 "translation", 1 "rotation", 2 "scale", 3 "weights", -1 any other text.
struct GltfAnimationChannel {
    i32 sampler = 0;
    i32 node = -1;
    i32 path = -1;
};

// interpolation: 0 "LINEAR", 1 "STEP", 2 "CUBICSPLINE".
struct GltfAnimationSampler {
    i32 input = -1;
    i32 interpolation = 0;
    i32 output = -1;

    void reset();
};

struct GltfAnimation {
    char* name = nullptr;
    DynamicArray<GltfAnimationChannel> channels;
    DynamicArray<GltfAnimationSampler> samplers;

    GltfAnimation() = default;
};

// Zero-filled (or default-constructed) by its owner, filled by parseGltf,
// emptied by free.
struct GltfDocument {
    DynamicArray<GltfAnimation> animations;
    DynamicArray<GltfBufferView> bufferViews;
    DynamicArray<GltfNode> nodes;
    DynamicArray<GltfMesh> meshes;
    DynamicArray<GltfAccessor> accessors;
    DynamicArray<GltfMaterial> materials;
    DynamicArray<GltfSkin> skins;
    DynamicArray<GltfImage> images;
    DynamicArray<GltfTexture> textures;
    DynamicArray<GltfSampler> samplers;
    DynamicArray<GltfCamera> cameras;

    // Releases every string and array; the document can then be parsed into again.
    void free();

    // The mesh of the first node (in array order) that has one, with that node's
    // world transform in `world` and its address in `node` (when not null).
    // Null, with both left untouched, when no node has a mesh.
    GltfMesh* findFirstMeshNode(Transform* world, GltfNode** node);
};

// Reads the JSON text of a glTF file into `document`, appending to its arrays.
// Parsing stops after the first complete JSON value. The single buffer's "uri"
// goes to `bufferUri` (1024 bytes, when not null) and its "byteLength" through
// `bufferByteLength` (when not null); neither is written without "buffers".
// False, with nothing written, when the text is not JSON, "asset" is missing,
// its version is 3 or more, there is more than one buffer, a member has the
// wrong JSON type, an index (node, mesh, skin, accessor, buffer view, animation
// sampler) is out of range, the node hierarchy is not a forest, or the uri does
// not fit.
bool parseGltf(const char* text, char* bufferUri, u32* bufferByteLength, GltfDocument* document);

// The same for a text of `length` bytes that need not be NUL-terminated (the
// JSON chunk of a binary file); nothing past `length` is read.
bool parseGltfText(const char* text, u64 length, char* bufferUri, u32* bufferByteLength, GltfDocument* document);

// The node whose children list `node`: the first such node in array order, or null.
GltfNode* findParentNode(const GltfNode* node, const DynamicArray<GltfNode>* nodes);

// The lowest common ancestor of a and b; a counts when it is an ancestor of b,
// and b when it is an ancestor of a. Null when there is none.
GltfNode* findCommonAncestor(GltfNode* a, GltfNode* b, const DynamicArray<GltfNode>* nodes);
