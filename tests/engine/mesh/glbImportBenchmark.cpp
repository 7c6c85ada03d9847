// GLB import beside a popular header-only glTF library (tinygltf) parsing the
// same bytes and building the same interleaved mesh, on a large grid made here
// (512 x 512 vertices, over 14 MB) and on the small quad of the reader tests.
// Files are in memory: the parse and the mesh build are measured, not the disk.
#include <benchmark/benchmark.h>
#include <math.h>
#include <string.h>
#include <tiny_gltf.h>

#include <string>
#include <vector>

#include "engine/mesh/gltfImport.h"
#include "engine/mesh/meshData.h"
#include "engine/mesh/vertexFormats.h"
#include "meshFixtures.h"

namespace {

// Times two ways of turning the same in-memory GLB bytes into one interleaved vertex array and an
// index array: readGLB, and tinygltf followed by peerBuild. Both take their input from inputFor,
// which makes the files before the timed loop starts. Both also build their results afresh in each
// iteration, so allocation and release count for either side. The comparison holds only while the
// two produce the same layout, kFormat, and both check the indices.
const VertexFormat kFormat = 1;  // position, texture coordinate, normal
// 512 x 512 is 262144 vertices, more than a u16 index can reach, so the grid needs 32-bit indices.
const u32 kGridSide = 512;

std::string gridGlb() {
    std::vector<f32> positions, normals, uvs;
    for (u32 y = 0; y < kGridSide; ++y) {
        for (u32 x = 0; x < kGridSide; ++x) {
            // Dividing by the side less one makes the last row and column land exactly on 1.
            const f32 fx = f32(x) / (kGridSide - 1), fy = f32(y) / (kGridSide - 1);
            const f32 h = 0.1f * sinf(fx * 12.0f) * cosf(fy * 9.0f);
            positions.insert(positions.end(), {fx * 100.0f, h, fy * 100.0f});
            const f32 nx = -0.1f * 12.0f * cosf(fx * 12.0f), nz = 0.1f * 9.0f * sinf(fy * 9.0f);
            // The 1.0f under the root keeps the length at 1 or more, so the divisions below cannot
            // be by zero.
            const f32 length = sqrtf(nx * nx + 1.0f + nz * nz);
            normals.insert(normals.end(), {nx / length, 1.0f / length, nz / length});
            uvs.insert(uvs.end(), {fx, fy});
        }
    }
    std::vector<u32> indices;
    for (u32 y = 0; y + 1 < kGridSide; ++y) {
        for (u32 x = 0; x + 1 < kGridSide; ++x) {
            // a and b are neighbours in one row, c and d lie below them. The first cell has a = 0,
            // b = 1, c = 512 and d = 513, giving the triangles 0, 512, 1 and 1, 512, 513.
            const u32 a = y * kGridSide + x, b = a + 1, c = a + kGridSide, d = c + 1;
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    }
    // Each call adds its data to the builder's binary and returns the accessor number that the
    // JSON text below refers to, so the data must be added before the document is made.
    GltfBuilder builder;
    const int position = builder.floats(positions, "VEC3", true);
    const int normal = builder.floats(normals, "VEC3");
    const int uv = builder.floats(uvs, "VEC2");
    const int index = builder.unsignedInts(indices, "SCALAR");
    const std::string rest =
        "\"scene\":0,\"scenes\":[{\"nodes\":[0]}],\"nodes\":[{\"mesh\":0}],"
        "\"meshes\":[{\"primitives\":[{\"attributes\":{\"POSITION\":" + std::to_string(position) +
        ",\"NORMAL\":" + std::to_string(normal) + ",\"TEXCOORD_0\":" + std::to_string(uv) +
        "},\"indices\":" + std::to_string(index) + "}]}]";
    return glbBytes(builder.document(rest), builder.binary);
}

std::string quadGlb() {
    // The JSON and the buffer are packed into one container, so the quad is also read without
    // touching the disk.
    const GltfFixture quad = quadGltf("");
    return glbBytes(quad.json, quad.binary);
}

// Both files are made on the first call and kept for the whole run, so the returned reference
// stays valid and later calls cost nothing.
const std::string& inputFor(i64 large) {
    static const std::string grid = gridGlb();
    static const std::string quad = quadGlb();
    return large ? grid : quad;
}

void ourImport(benchmark::State& state) {
    const std::string& file = inputFor(state.range(0));
    for (auto _ : state) {
        MeshData mesh;
        mesh.vertexFormat = kFormat;
        // The null arguments ask for the mesh alone, without skeleton, bind pose, clips or names,
        // which matches what peerBuild makes.
        if (!readGLB(&mesh, reinterpret_cast<const u8*>(file.data()), file.size(), nullptr, nullptr, nullptr,
                     nullptr)) {
            state.SkipWithError("the import failed");
            return;
        }
        // Keeps the compiler from dropping work whose result is not used.
        benchmark::DoNotOptimize(mesh.vertices.data);
    }
    state.SetBytesProcessed(i64(state.iterations()) * i64(file.size()));
}

// Where element i of an accessor lies in the model's buffer.
const u8* element(const tinygltf::Model& model, int accessorIndex, u32 i) {
    const tinygltf::Accessor& accessor = model.accessors[accessorIndex];
    const tinygltf::BufferView& view = model.bufferViews[accessor.bufferView];
    const int stride = accessor.ByteStride(view);
    // The view's offset and the accessor's add up. The index is widened first so that the product
    // is not worked out in 32 bits.
    return model.buffers[view.buffer].data.data() + view.byteOffset + accessor.byteOffset + u64(i) * stride;
}

// The same vertex layout as the import: position placed by the node's scale
// and translation (the inputs have no rotation), texture coordinate with v
// turned over, normal; indices widened to 32 bits.
bool peerBuild(const tinygltf::Model& model, std::vector<f32>* vertices, std::vector<u32>* indices) {
    if (model.meshes.empty() || model.meshes[0].primitives.empty()) return false;
    const tinygltf::Primitive& primitive = model.meshes[0].primitives[0];
    // at() throws when an attribute is missing, so an input needs all three.
    const int position = primitive.attributes.at("POSITION");
    const int normal = primitive.attributes.at("NORMAL");
    const int uv = primitive.attributes.at("TEXCOORD_0");
    const u32 n = u32(model.accessors[position].count);
    const u32 stride = u32(floatsPerVertex[kFormat]);
    // Stay in force when node 0 has no scale or translation, which leaves the positions as stored.
    f64 scale[3] = {1, 1, 1}, translation[3] = {0, 0, 0};
    for (u32 c = 0; c < 3 && !model.nodes.empty(); ++c) {
        if (model.nodes[0].scale.size() == 3) scale[c] = model.nodes[0].scale[c];
        if (model.nodes[0].translation.size() == 3) translation[c] = model.nodes[0].translation[c];
    }
    vertices->assign(u64(n) * stride, 0.0f);
    for (u32 v = 0; v < n; ++v) {
        f32* vertex = vertices->data() + u64(v) * stride;
        f32 p[3];
        memcpy(p, element(model, position, v), 12);
        for (u32 c = 0; c < 3; ++c) vertex[c] = f32(scale[c]) * p[c] + f32(translation[c]);
        f32 st[2];
        memcpy(st, element(model, uv, v), 8);
        vertex[texCoordOffset[kFormat]] = st[0];
        // A stored v of 0.25 becomes 0.75.
        vertex[texCoordOffset[kFormat] + 1] = 1.0f - st[1];
        memcpy(vertex + normalOffset[kFormat], element(model, normal, v), 12);
    }
    const tinygltf::Accessor& indexAccessor = model.accessors[primitive.indices];
    indices->resize(indexAccessor.count);
    for (u32 i = 0; i < indexAccessor.count; ++i) {
        const u8* at = element(model, primitive.indices, i);
        u32 value = 0;
        // The quad has 16-bit indices and the grid 32-bit ones, so both branches are used.
        if (indexAccessor.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
            u16 small;
            memcpy(&small, at, 2);
            value = small;
        } else {
            memcpy(&value, at, 4);
        }
        // The import refuses an index past the vertices too, so the peer pays for the same check.
        if (value >= n) return false;
        (*indices)[i] = value;
    }
    return true;
}

void peerParseAndBuild(benchmark::State& state) {
    const std::string& file = inputFor(state.range(0));
    for (auto _ : state) {
        // Loader and model are made inside the loop, so that no iteration reuses memory from the
        // one before.
        tinygltf::TinyGLTF loader;
        tinygltf::Model model;
        std::string error, warning;
        std::vector<f32> vertices;
        std::vector<u32> indices;
        if (!loader.LoadBinaryFromMemory(&model, &error, &warning, reinterpret_cast<const unsigned char*>(file.data()),
                                         u32(file.size())) ||
            !peerBuild(model, &vertices, &indices)) {
            state.SkipWithError("the peer failed");
            return;
        }
        benchmark::DoNotOptimize(vertices.data());
    }
    // Counts the same file size as ourImport, so the bytes per second of the two can be compared
    // directly.
    state.SetBytesProcessed(i64(state.iterations()) * i64(file.size()));
}

}  // namespace

// Argument 1: the large grid; 0: the small quad.
BENCHMARK(ourImport)->ArgName("large")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(peerParseAndBuild)->ArgName("large")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
