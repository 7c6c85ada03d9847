// Any bytes given to the ".mesh" reader give a sound mesh or a refusal; a mesh
// it accepts can be used by the normals and the ray test.
#include "engine/mesh/meshReaders.h"
#include "engine/mesh/rayMesh.h"
#include "support/fuzzSeeds.h"
#include "meshFixtures.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    addFuzzSeeds(argc, argv, "meshFileFuzzer", meshFileSeeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    MeshData mesh;
    if (readMeshFile(&mesh, data, size)) {
        mesh.computeNormals();
        f32 distance;
        intersectRayMesh(Vector3D(0.25f, 0.25f, 5), Vector3D(0, 0, -1), Vector3D(0, 0, 0), Vector3D(1, 1, 1),
                         Quaternion{0, 0, 0, 1}, distance, mesh.vertices.data, mesh.indices.data, mesh.indices.count,
                         mesh.vertexFormat);
    }
    return 0;
}
