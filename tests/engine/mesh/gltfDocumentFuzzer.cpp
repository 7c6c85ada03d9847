// Any ".gltf" text and buffer: the input is a u32 text length, the JSON text and
// then the buffer's bytes. The document is parsed, its hierarchy queried and
// its mesh imported.
#include <string.h>

#include "engine/math/transform.h"
#include "engine/mesh/gltfDocument.h"
#include "engine/mesh/meshData.h"
#include "support/fuzzSeeds.h"
#include "meshFixtures.h"

// Splits the fuzz input into JSON text and buffer bytes, parses the text and runs the later import
// steps on whatever is accepted. The common ancestor of the first and last node is looked up in
// both orders. The first mesh node is then imported into three vertex layouts, each in a new mesh
// but with the same world transform.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    addFuzzSeeds(argc, argv, "gltfDocumentFuzzer", gltfDocumentSeeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    if (size < 4) return 0;
    u32 textLength;
    memcpy(&textLength, data, 4);
    // Clamped, so that any length is usable: with 10 bytes of input and a length of 100, the text
    // gets 6 bytes and the buffer none.
    if (textLength > size - 4) textLength = u32(size - 4);
    const char* text = reinterpret_cast<const char*>(data + 4);
    const u8* binary = data + 4 + textLength;
    const u64 binarySize = size - 4 - textLength;

    GltfDocument document;
    char uri[1024];
    u32 byteLength = 0;
    if (parseGltfText(text, textLength, uri, &byteLength, &document)) {
        if (document.nodes.count > 0) {
            GltfNode* first = &document.nodes[0];
            GltfNode* last = &document.nodes[document.nodes.count - 1];
            findCommonAncestor(first, last, &document.nodes);
            findCommonAncestor(last, first, &document.nodes);
        }
        Transform world;
        world.setIdentity();
        GltfMesh* mesh = document.findFirstMeshNode(&world, nullptr);
        if (mesh) {
            const VertexFormat layouts[3] = {0, 4, 12};
            for (VertexFormat layout : layouts) {
                MeshData imported;
                imported.vertexFormat = layout;
                imported.fromGltfPrimitive(&document, mesh, binary, binarySize, &world);
            }
        }
    }
    // Runs after a failed parse too, since nodes may already have been allocated by then.
    document.free();
    return 0;
}
