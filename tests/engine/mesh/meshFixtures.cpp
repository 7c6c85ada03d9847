/*
 * Builds small mesh files in memory for the tests and fuzzers: the two binary mesh layouts, JSON
 * meshes, and glTF as text or as a single binary file. For glTF, a GltfBuilder collects the binary
 * data and numbers the views and accessors in the order they are added; document() then wraps them
 * in JSON together with hand-written nodes, meshes and animations that refer to those numbers.
 * Data must be added before document() is called, since the buffer's length is taken at that
 * moment. The seed functions reuse the same fixtures as starting inputs for fuzzing.
 */
#include "meshFixtures.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

namespace {

// Copies the bytes as they lie in memory, so numbers get the byte order of the machine; the glTF
// data is right only on a little-endian one.
void appendRaw(std::string& out, const void* data, size_t bytes) {
    out.append(static_cast<const char*>(data), bytes);
}

void appendU32(std::string& out, u32 value) { appendRaw(out, &value, 4); }

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        out += (i ? "," : "") + parts[i];
    }
    return out;
}

// Nine significant digits are enough to get the same float back, so a written minimum or maximum
// agrees with the stored data. For example, 0.1f becomes 0.100000001.
std::string number(double value) {
    char text[64];
    snprintf(text, sizeof(text), "%.9g", value);
    return text;
}

// Number of values in one element of a glTF accessor. An unknown type counts as 1, so dividing by
// the result can't divide by zero.
u32 componentsOf(const char* type) {
    if (strcmp(type, "SCALAR") == 0) return 1;
    if (strcmp(type, "VEC2") == 0) return 2;
    if (strcmp(type, "VEC3") == 0) return 3;
    if (strcmp(type, "VEC4") == 0) return 4;
    if (strcmp(type, "MAT4") == 0) return 16;
    return 1;
}

const f32 kPi = 3.14159265358979f;

// Column-major, as glTF stores matrices: the translation is in elements 12 to 14.
std::vector<f32> translationMatrix(f32 x, f32 y, f32 z) {
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
}

}  // namespace

// The fields are appended one by one, so the header is 2 + 4 + 4 = 10 bytes with no padding after
// the format. The counts are written as given and not compared with the lists, which lets a caller
// make a header that disagrees with its data.
std::string meshFileBytes(u16 format, u32 vertexCount, u32 indexCount, const std::vector<f32>& slots,
                          const std::vector<u32>& indices) {
    std::string out;
    appendRaw(out, &format, 2);
    appendU32(out, vertexCount);
    appendU32(out, indexCount);
    appendRaw(out, slots.data(), slots.size() * 4);
    appendRaw(out, indices.data(), indices.size() * 4);
    return out;
}

std::string dmeshFileBytes(u32 format, u32 vertexCount, u32 indexCount, const std::vector<f32>& slots,
                           const std::vector<u32>& indices) {
    // Places the slots right after the 20-byte header and the indices behind them. An offset
    // counts from its own field: 20 - 12 = 8 for the slots, and 20 + 4n - 16 = 4 + 4n for the
    // indices after n slots, so 33 slots give 136.
    return dmeshFileBytes(format, vertexCount, indexCount, 8, i32(4 + slots.size() * 4), slots, indices);
}

// Writes the offsets unchecked, and puts the slots and then the indices after the header whatever
// the offsets say. A caller that wants another arrangement passes empty lists and appends the
// sections itself.
std::string dmeshFileBytes(u32 format, u32 vertexCount, u32 indexCount, i32 vertexOffset, i32 indexOffset,
                           const std::vector<f32>& slots, const std::vector<u32>& indices) {
    std::string out;
    appendU32(out, format);
    appendU32(out, vertexCount);
    appendU32(out, indexCount);
    appendRaw(out, &vertexOffset, 4);
    appendRaw(out, &indexOffset, 4);
    appendRaw(out, slots.data(), slots.size() * 4);
    appendRaw(out, indices.data(), indices.size() * 4);
    return out;
}

// Both chunks are filled up to a multiple of 4 bytes, the JSON with spaces, which a parser skips,
// and the binary data with zeros. The lengths are taken after the filling, so they include it. The
// binary chunk is written even when it is empty, so the layout is the same for any input.
std::string glbBytes(const std::string& json, const std::string& binary) {
    std::string text = json;
    while (text.size() % 4) text += ' ';
    std::string data = binary;
    while (data.size() % 4) data += '\0';
    std::string out = "glTF";
    appendU32(out, 2);
    // 12 bytes of file header and 8 for the header of each chunk. JSON of 5 bytes and data of 6
    // are both filled up to 8, which gives 12 + 8 + 8 + 8 + 8 = 44.
    appendU32(out, u32(12 + 8 + text.size() + 8 + data.size()));
    appendU32(out, u32(text.size()));
    appendU32(out, 0x4E4F534Au);  // "JSON"
    out += text;
    appendU32(out, u32(data.size()));
    appendU32(out, 0x004E4942u);  // "BIN\0"
    out += data;
    return out;
}

// Adds the data to the shared buffer and returns the index of its view. The buffer is first filled
// up to a multiple of 4, so floats and integers start aligned even after a view of odd length.
int GltfBuilder::view(const void* data, size_t bytes, int stride) {
    while (binary.size() % 4) binary += '\0';
    // Must be read after the filling: a buffer of 6 bytes grows to 8, and the view starts at 8.
    const size_t offset = binary.size();
    appendRaw(binary, data, bytes);
    std::string text = "{\"buffer\":0,\"byteOffset\":" + std::to_string(offset) +
                       ",\"byteLength\":" + std::to_string(bytes);
    // A stride of 0 leaves the member out, which in glTF means that the elements are tightly
    // packed.
    if (stride) text += ",\"byteStride\":" + std::to_string(stride);
    views.push_back(text + "}");
    return int(views.size() - 1);
}

// Returns the index of the new accessor. The count and type are not checked against the view, and
// extra is raw JSON placed after a comma, so it must not begin with one.
int GltfBuilder::accessor(int viewIndex, int componentType, int count, const char* type, const std::string& extra) {
    std::string text = "{\"bufferView\":" + std::to_string(viewIndex) +
                       ",\"componentType\":" + std::to_string(componentType) +
                       ",\"count\":" + std::to_string(count) + ",\"type\":\"" + type + "\"";
    if (!extra.empty()) text += "," + extra;
    accessors.push_back(text + "}");
    return int(accessors.size() - 1);
}

// Adds a view and an accessor of floats in one step. glTF demands "min" and "max" for positions
// and for the key times of animations, so callers ask for them there.
int GltfBuilder::floats(const std::vector<f32>& values, const char* type, bool withMinMax) {
    const u32 components = componentsOf(type);
    const int count = int(values.size() / components);
    std::string extra;
    // Without an element there is no first value to start the comparison from, so an empty list
    // gets no bounds.
    if (withMinMax && count > 0) {
        std::vector<std::string> low, high;
        for (u32 c = 0; c < components; ++c) {
            f32 a = values[c], b = values[c];
            for (int i = 0; i < count; ++i) {
                // Component c of element i lies at i * components + c. The quad's positions give
                // the minimum 0, 0, 0 and the maximum 1, 1, 0.
                a = fminf(a, values[i * components + c]);
                b = fmaxf(b, values[i * components + c]);
            }
            low.push_back(number(a));
            high.push_back(number(b));
        }
        extra = "\"min\":[" + joined(low) + "],\"max\":[" + joined(high) + "]";
    }
    // 5126 is glTF's code for float; 5121, 5123 and 5125 below are those for unsigned bytes,
    // shorts and ints.
    return accessor(view(values.data(), values.size() * 4), 5126, count, type, extra);
}

int GltfBuilder::unsignedBytes(const std::vector<u8>& values, const char* type) {
    return accessor(view(values.data(), values.size()), 5121, int(values.size() / componentsOf(type)), type);
}

int GltfBuilder::unsignedShorts(const std::vector<u16>& values, const char* type) {
    // The view takes a length in bytes and the accessor a number of elements: 6 shorts as "SCALAR"
    // are 12 bytes and count 6.
    return accessor(view(values.data(), values.size() * 2), 5123, int(values.size() / componentsOf(type)), type);
}

int GltfBuilder::unsignedInts(const std::vector<u32>& values, const char* type) {
    return accessor(view(values.data(), values.size() * 4), 5125, int(values.size() / componentsOf(type)), type);
}

// Puts the collected parts into one JSON object. The rest is raw JSON members without a comma in
// front. Empty lists are left out, since glTF does not allow empty arrays there.
std::string GltfBuilder::document(const std::string& rest, const std::string& uri) const {
    // The length is rounded up as glbBytes does with the data, so the buffer and the binary chunk
    // have the same size. The binary data itself is not changed here.
    size_t length = binary.size();
    while (length % 4) ++length;
    std::string buffer = "{";
    // Without a uri the buffer stands for the binary chunk of a ".glb" file.
    if (!uri.empty()) buffer += "\"uri\":\"" + uri + "\",";
    buffer += "\"byteLength\":" + std::to_string(length) + "}";
    std::string text = "{\"asset\":{\"version\":\"2.0\"},\"buffers\":[" + buffer + "]";
    if (!views.empty()) text += ",\"bufferViews\":[" + joined(views) + "]";
    if (!accessors.empty()) text += ",\"accessors\":[" + joined(accessors) + "]";
    if (!rest.empty()) text += "," + rest;
    return text + "}";
}

// A unit square in the plane z = 0, facing +z, under a node that doubles it and moves it by 1 on
// x, so the corner (1,1,0) ends at (3,2,0). The accessors get the numbers 0 to 3 in the order of
// the calls; looksGltf relies on these numbers and on the exact text of the node.
GltfFixture quadGltf(const std::string& uri) {
    GltfBuilder b;
    const int position = b.floats({0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 1, 0}, "VEC3", true);
    const int normal = b.floats({0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1}, "VEC3");
    const int uv = b.floats({0.25f, 0.75f, 0, 1, 1, 0, 1, 1}, "VEC2");
    const int indices = b.unsignedShorts({0, 2, 1, 1, 2, 3}, "SCALAR");
    const std::string rest =
        "\"scene\":0,\"scenes\":[{\"nodes\":[0]}],"
        "\"nodes\":[{\"mesh\":0,\"translation\":[1,0,0],\"scale\":[2,2,2]}],"
        "\"meshes\":[{\"primitives\":[{\"attributes\":{\"POSITION\":" + std::to_string(position) +
        ",\"NORMAL\":" + std::to_string(normal) + ",\"TEXCOORD_0\":" + std::to_string(uv) +
        "},\"indices\":" + std::to_string(indices) + "}]}]";
    GltfFixture fixture;
    fixture.json = b.document(rest, uri);
    fixture.binary = b.binary;
    while (fixture.binary.size() % 4) fixture.binary += '\0';
    return fixture;
}

// A small figure with five joints and four animations. The data has to agree in three places: the
// joint numbers of the vertices, the order of the skin's joint list and the order of the inverse
// bind matrices.
GltfFixture skinnedGltf() {
    GltfBuilder b;
    const int position = b.floats({0, 0, 0, 0, 2, 0, 0, 3, 0, 1, 1, 0, -1, 1, 0, 0, 1, 1}, "VEC3", true);
    const int normal = b.floats(std::vector<f32>{0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1}, "VEC3");
    const int uv = b.floats({0, 0, 0, 1, 0.5f, 1, 1, 0.5f, 0, 0.5f, 0.5f, 0.5f}, "VEC2");
    // These numbers index the skin's "joints" list and not the nodes: joint 0 is node 1, "Hips".
    const int joints = b.unsignedBytes({0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0}, "VEC4");
    // The weights of a vertex add up to 1. The second vertex is shared half and half by joints 1
    // and 0.
    const int weights = b.floats({1, 0, 0, 0, 0.5f, 0.5f, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, "VEC4");
    const int indices = b.unsignedShorts({0, 3, 1, 0, 1, 4, 1, 3, 2, 5, 3, 4}, "SCALAR");

    std::vector<f32> inverseBind;
    // Where the joints stand in the scene, in the order of the skin's list, found by adding the
    // translations down the tree: "Head" is at 1 + 1 + 1 = 3 on y. As no joint is turned or scaled
    // at rest, moving back by the same amount is the whole inverse.
    const f32 bindPositions[5][3] = {{0, 1, 0}, {0, 2, 0}, {0, 3, 0}, {1, 1, 0}, {-1, 1, 0}};
    for (const auto& p : bindPositions) {
        const std::vector<f32> m = translationMatrix(-p[0], -p[1], -p[2]);
        inverseBind.insert(inverseBind.end(), m.begin(), m.end());
    }
    const int ibm = b.floats(inverseBind, "MAT4");

    // A quaternion holds half the angle, so the sine and cosine of 15 degrees make a turn of 30
    // degrees about z, and those of 45 degrees, which are equal, a turn of 90 degrees about x.
    const f32 s15 = sinf(kPi / 12), c15 = cosf(kPi / 12);
    const f32 s45 = sinf(kPi / 4);
    const int idleTimes = b.floats({0, 0.5f, 1}, "SCALAR", true);
    const int idleTurns = b.floats({0, 0, 0, 1, 0, 0, s15, c15, 0, 0, 0, 1}, "VEC4");
    // "Walk" has two samplers with different key times, five for the steps and two for the arm, so
    // its channels can't share one list of times.
    const int walkTimes = b.floats({0, 0.25f, 0.5f, 0.75f, 1}, "SCALAR", true);
    const int walkSteps = b.floats({0, 1, 0, 0, 1.1f, 0, 0, 1, 0, 0, 1.1f, 0, 0, 1, 0}, "VEC3");
    const int armTimes = b.floats({0, 1}, "SCALAR", true);
    const int armTurns = b.floats({0, 0, 0, 1, s45, 0, 0, s45}, "VEC4");
    // A single key at time 0 makes an animation of no length.
    const int waveTime = b.floats({0}, "SCALAR", true);
    const int waveScale = b.floats({2, 2, 2}, "VEC3");
    const int fastTimes = b.floats({0, 1.0f / 30, 2.0f / 30, 3.0f / 30}, "SCALAR", true);
    const int fastSteps = b.floats({-1, 0, 0, -1, 0.1f, 0, -1, 0.2f, 0, -1, 0.3f, 0}, "VEC3");

    auto s = [](int i) { return std::to_string(i); };
    // Nodes are numbered by their place in the list, and children, joints and animation targets
    // use those numbers. "Wave" also scales node 0, which carries the mesh and is not a joint. The
    // last animation has no name and uses "STEP", which holds a value until the next key.
    const std::string rest =
        "\"scene\":0,\"scenes\":[{\"nodes\":[0,1]}],"
        "\"nodes\":["
        "{\"name\":\"Character\",\"mesh\":0,\"skin\":0},"
        "{\"name\":\"Hips\",\"translation\":[0,1,0],\"children\":[2,4,5]},"
        "{\"name\":\"Spine\",\"translation\":[0,1,0],\"children\":[3]},"
        "{\"name\":\"Head\",\"translation\":[0,1,0]},"
        "{\"name\":\"ArmL\",\"translation\":[1,0,0]},"
        "{\"name\":\"ArmR\",\"translation\":[-1,0,0]}],"
        "\"skins\":[{\"inverseBindMatrices\":" + s(ibm) + ",\"skeleton\":1,\"joints\":[1,2,3,4,5]}],"
        "\"meshes\":[{\"primitives\":[{\"attributes\":{\"POSITION\":" + s(position) + ",\"NORMAL\":" + s(normal) +
        ",\"TEXCOORD_0\":" + s(uv) + ",\"JOINTS_0\":" + s(joints) + ",\"WEIGHTS_0\":" + s(weights) +
        "},\"indices\":" + s(indices) + "}]}],"
        "\"animations\":["
        "{\"name\":\"Idle\",\"channels\":[{\"sampler\":0,\"target\":{\"node\":2,\"path\":\"rotation\"}}],"
        "\"samplers\":[{\"input\":" + s(idleTimes) + ",\"output\":" + s(idleTurns) + "}]},"
        "{\"name\":\"Walk\",\"channels\":[{\"sampler\":0,\"target\":{\"node\":1,\"path\":\"translation\"}},"
        "{\"sampler\":1,\"target\":{\"node\":4,\"path\":\"rotation\"}}],"
        "\"samplers\":[{\"input\":" + s(walkTimes) + ",\"output\":" + s(walkSteps) + "},"
        "{\"input\":" + s(armTimes) + ",\"output\":" + s(armTurns) + "}]},"
        "{\"name\":\"Wave\",\"channels\":[{\"sampler\":0,\"target\":{\"node\":3,\"path\":\"scale\"}},"
        "{\"sampler\":0,\"target\":{\"node\":0,\"path\":\"scale\"}}],"
        "\"samplers\":[{\"input\":" + s(waveTime) + ",\"output\":" + s(waveScale) + "}]},"
        "{\"channels\":[{\"sampler\":0,\"target\":{\"node\":5,\"path\":\"translation\"}}],"
        "\"samplers\":[{\"input\":" + s(fastTimes) + ",\"output\":" + s(fastSteps) + ",\"interpolation\":\"STEP\"}]}]";
    return GltfFixture{b.document(rest), b.binary};
}

std::string skinnedGlb() {
    const GltfFixture skinned = skinnedGltf();
    return glbBytes(skinned.json, skinned.binary);
}

// Covers what the other skin does not: joints under a node that is no joint itself, a skin without
// inverse bind matrices, which glTF takes as identity, and other number types for joints, weights
// and indices.
GltfFixture armatureGltf() {
    GltfBuilder b;
    const int position = b.floats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3", true);
    const int joints = b.unsignedShorts({0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, "VEC4");
    // Weights as bytes, where 255 stands for the whole: 128 + 127 = 255 for the second vertex.
    const int weights = b.unsignedBytes({255, 0, 0, 0, 128, 127, 0, 0, 255, 0, 0, 0}, "VEC4");
    const int indices = b.unsignedInts({0, 1, 2}, "SCALAR");
    // The keys start after 0 and are unevenly spaced, so a reader can't assume a fixed step or a
    // first key at 0.
    const int times = b.floats({0.1f, 0.4f, 1.3f}, "SCALAR", true);
    const int steps = b.floats({0, 0, 0, 0.5f, 1, 0, 2, 0, 0}, "VEC3");
    // The quaternions have length 1: 0.36 + 0.64 = 1 for the second, and the third is a half turn
    // about y.
    const int turns = b.floats({0, 0, 0, 1, 0, 0.6f, 0, 0.8f, 0, 1, 0, 0}, "VEC4");
    const int scaleTimes = b.floats({0, 1}, "SCALAR", true);
    const int scales = b.floats({1, 1, 1, 3, 3, 3}, "VEC3");
    auto s = [](int i) { return std::to_string(i); };
    // "Armature" scales by 2, turns 90 degrees about x and moves by 5 on z. "Root" at (0,1,0) thus
    // goes to (0,2,0), then (0,0,2), then (0,0,7). Sampler 2 serves two channels, one of them for
    // the armature node, which is outside the skin.
    const std::string rest =
        "\"scene\":0,\"scenes\":[{\"nodes\":[0,3]}],"
        "\"nodes\":[{\"mesh\":0,\"skin\":0},"
        "{\"name\":\"Root\",\"translation\":[0,1,0],\"children\":[2]},"
        "{\"name\":\"Tip\",\"rotation\":[0,0,0.6,0.8],\"translation\":[0,0,1]},"
        "{\"name\":\"Armature\",\"rotation\":[0.7071068,0,0,0.7071068],\"scale\":[2,2,2],"
        "\"translation\":[0,0,5],\"children\":[1]}],"
        "\"skins\":[{\"joints\":[1,2]}],"
        "\"meshes\":[{\"primitives\":[{\"attributes\":{\"POSITION\":" + s(position) + ",\"JOINTS_0\":" + s(joints) +
        ",\"WEIGHTS_0\":" + s(weights) + "},\"indices\":" + s(indices) + "}]}],"
        "\"animations\":[{\"name\":\"Sway\",\"channels\":["
        "{\"sampler\":0,\"target\":{\"node\":1,\"path\":\"translation\"}},"
        "{\"sampler\":1,\"target\":{\"node\":2,\"path\":\"rotation\"}},"
        "{\"sampler\":2,\"target\":{\"node\":2,\"path\":\"scale\"}},"
        "{\"sampler\":2,\"target\":{\"node\":3,\"path\":\"scale\"}}],"
        "\"samplers\":[{\"input\":" + s(times) + ",\"output\":" + s(steps) + "},"
        "{\"input\":" + s(times) + ",\"output\":" + s(turns) + ",\"interpolation\":\"LINEAR\"},"
        "{\"input\":" + s(scaleTimes) + ",\"output\":" + s(scales) + "}]}]";
    return GltfFixture{b.document(rest), b.binary};
}

// The quad with materials, textures, images and cameras added, made by editing the finished JSON
// text.
GltfFixture looksGltf() {
    GltfFixture quad = quadGltf("");
    // Takes off the closing brace so that more members can follow; the appended text ends with a
    // new one.
    quad.json.pop_back();
    quad.json +=
        ",\"samplers\":[{},{\"magFilter\":9728,\"minFilter\":9728,\"wrapS\":33071,\"wrapT\":33648}],"
        "\"materials\":[{\"alphaMode\":\"BLEND\",\"doubleSided\":true},"
        "{\"pbrMetallicRoughness\":{\"metallicFactor\":0,\"roughnessFactor\":0.5},"
        "\"normalTexture\":{\"index\":0,\"texCoord\":1,\"scale\":0.5}},"
        "{\"pbrMetallicRoughness\":{\"baseColorFactor\":[0.5,0.25,1,1],\"baseColorTexture\":{\"index\":1}},"
        "\"alphaMode\":\"MASK\",\"alphaCutoff\":0.25,\"emissiveFactor\":[1,0,0]}],"
        "\"textures\":[{\"source\":0},{\"sampler\":1,\"source\":1}],"
        "\"images\":[{\"uri\":\"a.png\"},{\"mimeType\":\"image/png\",\"bufferView\":0}],"
        "\"cameras\":[{\"type\":\"perspective\",\"perspective\":{\"yfov\":0.8,\"znear\":0.1,\"zfar\":50,"
        "\"aspectRatio\":1.5}},{\"type\":\"orthographic\",\"orthographic\":{\"xmag\":2,\"ymag\":3,"
        "\"znear\":0,\"zfar\":9}}]}";
    // The quad's node under a parent, with a matrix; its primitive with a morph target and a material.
    const std::string node = "{\"mesh\":0,\"translation\":[1,0,0],\"scale\":[2,2,2]}";
    // The matrix says the same as the translation and scale it replaces: 2 on the diagonal and 1
    // in element 12.
    quad.json.replace(quad.json.find(node), node.size(),
                      "{\"name\":\"Quad\",\"mesh\":0,\"weights\":[0.5],"
                      "\"matrix\":[2,0,0,0,0,2,0,0,0,0,2,0,1,0,0,1]},{\"children\":[0]}");
    // The closing brace belongs to the search text because the new members must go inside the
    // primitive. The 3 is the number of the quad's index accessor.
    const std::string indices = ",\"indices\":3}";
    quad.json.replace(quad.json.find(indices), indices.size(),
                      ",\"indices\":3,\"material\":2,\"mode\":4,\"targets\":[{\"POSITION\":0,\"NORMAL\":1}]}");
    return quad;
}

// The slot counts must fit the formats, 11 floats per vertex for format 0 and 19 for format 4, so
// that fuzzing starts from files with consistent sizes.
std::vector<std::string> meshFileSeeds() {
    std::vector<f32> quad(4 * 11, 0.5f);
    std::vector<f32> skinned(2 * 19, 0.25f);
    return {meshFileBytes(0, 4, 6, quad, {0, 2, 1, 1, 2, 3}), meshFileBytes(4, 2, 3, skinned, {0, 1, 1})};
}

std::vector<std::string> dmeshFileSeeds() {
    std::vector<f32> quad(4 * 11, 0.5f);
    std::vector<f32> flat(3 * 8, 1.0f);
    return {dmeshFileBytes(0, 4, 6, quad, {0, 2, 1, 1, 2, 3}), dmeshFileBytes(8, 3, 3, flat, {0, 1, 2})};
}

std::vector<std::string> jsonMeshSeeds() {
    // Left open inside "model", so that one seed can close it at once and the other can add
    // normals first. The third vertex has no "z".
    const std::string base =
        "{\"model\":{\"vertices\":[{\"x\":0,\"y\":0,\"z\":0},{\"x\":0,\"y\":1,\"z\":0},{\"x\":1,\"y\":0}],"
        "\"uvs\":[{\"u\":0,\"v\":0},{\"u\":0,\"v\":1},{\"u\":1,\"v\":0}],"
        "\"colors\":[{\"r\":1,\"g\":0.5,\"b\":0}],\"indices\":[{\"a\":0,\"b\":2,\"c\":1}]";
    return {base + "}}", base + ",\"normals\":[{\"x\":0,\"y\":0,\"z\":1}]}}"};
}

std::vector<std::string> gltfDocumentSeeds() {
    std::vector<std::string> seeds;
    for (const GltfFixture& fixture : {quadGltf("quad.bin"), skinnedGltf(), armatureGltf(), looksGltf()}) {
        std::string seed;
        // The JSON's length goes in front in 4 bytes, which marks where the text ends and the
        // binary data begins in a single input.
        appendU32(seed, u32(fixture.json.size()));
        seeds.push_back(seed + fixture.json + fixture.binary);
    }
    return seeds;
}

std::vector<std::string> glbSeeds() {
    std::vector<std::string> seeds;
    // The quad gets no uri here, because its data travels in the binary chunk.
    for (const GltfFixture& fixture : {quadGltf(""), skinnedGltf(), armatureGltf(), looksGltf()}) {
        seeds.push_back(glbBytes(fixture.json, fixture.binary));
    }
    return seeds;
}

// Replaces a file that is already there. Returns false if it can't be opened, written in full or
// closed.
bool writeFileBytes(const std::string& path, const std::string& bytes) {
    FILE* file = fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Buffered bytes may reach the disk only on closing, so that result counts too. fclose stands
    // first so that the file is closed even after a failed write.
    return fclose(file) == 0 && written;
}
