// Any bytes given to the ".dmesh" reader, read into meshes of two layouts.
#include "engine/mesh/meshReaders.h"
#include "engine/mesh/rayMesh.h"
#include "support/fuzzSeeds.h"
#include "meshFixtures.h"

// Feeds arbitrary bytes to readDmeshFile once for each of two mesh layouts. An accepted mesh goes
// on to normal computation and a ray test, which follow its indices into its vertices.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    addFuzzSeeds(argc, argv, "dmeshFileFuzzer", dmeshFileSeeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    const VertexFormat layouts[2] = {0, 8};
    for (VertexFormat layout : layouts) {
        MeshData mesh;
        mesh.vertexFormat = layout;
        // Acceptance promises that indices fit the vertices in this layout; the results themselves
        // are not compared.
        if (readDmeshFile(&mesh, data, size)) {
            mesh.computeNormals();
            f32 distance;
            intersectRayMesh(Vector3D(0.25f, 0.25f, 5), Vector3D(0, 0, -1), Vector3D(0, 0, 0), Vector3D(1, 1, 1),
                             Quaternion{0, 0, 0, 1}, distance, mesh.vertices.data, mesh.indices.data,
                             mesh.indices.count, mesh.vertexFormat);
        }
    }
    return 0;
}
