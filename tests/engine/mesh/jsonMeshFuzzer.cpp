// Any text given to the JSON mesh reader, read into meshes of two layouts.
#include "engine/mesh/meshReaders.h"
#include "support/fuzzSeeds.h"
#include "meshFixtures.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    addFuzzSeeds(argc, argv, "jsonMeshFuzzer", jsonMeshSeeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    const VertexFormat layouts[2] = {0, 6};
    for (VertexFormat layout : layouts) {
        MeshData mesh;
        mesh.vertexFormat = layout;
        readJsonMesh(&mesh, reinterpret_cast<const char*>(data), size);
    }
    return 0;
}
