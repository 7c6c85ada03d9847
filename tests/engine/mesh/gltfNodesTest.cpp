// Queries on the glTF node hierarchy.
#include <gtest/gtest.h>

#include <string>

#include "engine/mesh/gltfDocument.h"

namespace {

// Builds small node trees, mostly by parsing a JSON array, and checks the searches for mesh nodes,
// descendants, parents and common ancestors. The constructor wraps the array in a minimal document
// and the destructor frees it, so node pointers from operator[] hold only while the object lives.
// Expected nodes are compared by address, as the queries return pointers into the same array.
struct Nodes {
    GltfDocument document;
    explicit Nodes(const std::string& nodes) {
        // Two empty meshes are declared so that nodes may refer to mesh 0 or 1; the reader rejects
        // a reference to a mesh that does not exist.
        const std::string text = "{\"asset\":{\"version\":\"2.0\"},\"meshes\":[{\"primitives\":[]},{\"primitives\":[]}],"
                                 "\"nodes\":" + nodes + "}";
        EXPECT_TRUE(parseGltf(text.c_str(), nullptr, nullptr, &document));
    }
    ~Nodes() { document.free(); }
    GltfNode* operator[](u32 i) { return &document.nodes[i]; }
};

TEST(GltfNodes, TheFirstMeshNodeWithItsWorldTransform) {
    Nodes n("[{\"children\":[1],\"translation\":[0,2,0]},{\"mesh\":1,\"translation\":[1,0,0]},{\"mesh\":0}]");
    Transform world;
    GltfNode* node = nullptr;
    // Node 1 comes before node 2 and wins, though it uses the later mesh. Its (1,0,0) added to the
    // parent's (0,2,0) gives (1,2,0).
    GltfMesh* mesh = n.document.findFirstMeshNode(&world, &node);
    EXPECT_EQ(mesh, &n.document.meshes[1]);
    EXPECT_EQ(node, n[1]);
    EXPECT_NEAR(world.position.x, 1.0f, 1e-6f);
    EXPECT_NEAR(world.position.y, 2.0f, 1e-6f);
    EXPECT_NEAR(world.scale.x, 1.0f, 1e-6f);
    EXPECT_NEAR(world.rotation.w, 1.0f, 1e-6f);
}

TEST(GltfNodes, WithoutAMeshNodeNothingIsWritten) {
    Nodes n("[{},{\"children\":[0]}]");
    Transform world;
    // Marker values: a failed search must leave both outputs as they were.
    world.position = Vector3D(7, 7, 7);
    GltfNode* node = n[0];
    EXPECT_EQ(n.document.findFirstMeshNode(&world, &node), nullptr);
    EXPECT_EQ(world.position.x, 7.0f);
    EXPECT_EQ(node, n[0]);
}

TEST(GltfNodes, ARootMeshNodeKeepsItsOwnTransform) {
    Nodes n("[{\"mesh\":0,\"scale\":[2,3,4],\"rotation\":[0,0,1,0]}]");
    Transform world;
    ASSERT_NE(n.document.findFirstMeshNode(&world, nullptr), nullptr);
    EXPECT_EQ(world.scale.y, 3.0f);
    EXPECT_EQ(world.rotation.z, 1.0f);
}

TEST(GltfNodes, DescendantsAndCommonAncestors) {
    // 0 ─┬─ 1 ─── 3
    //    └─ 2
    // 4 (another root)
    Nodes n("[{\"children\":[1,2]},{\"children\":[3]},{},{},{}]");
    const DynamicArray<GltfNode>* all = &n.document.nodes;
    EXPECT_TRUE(n[0]->hasDescendant(n[3], all));
    EXPECT_FALSE(n[3]->hasDescendant(n[0], all));
    EXPECT_FALSE(n[0]->hasDescendant(n[0], all));
    EXPECT_FALSE(n[0]->hasDescendant(n[4], all));
    // One node may itself be the answer when it is above the other: 1 and 3 give 1. A node is not
    // its own ancestor, though, so 3 with 3 gives the parent 1, and a root with itself gives none.
    struct {
        u32 a, b;
        int expected;  // node index or -1
    } cases[] = {{1, 2, 0}, {3, 2, 0}, {1, 3, 1}, {3, 1, 1}, {3, 3, 1}, {0, 0, -1}, {3, 4, -1}, {4, 4, -1}};
    for (const auto& c : cases) {
        GltfNode* found = findCommonAncestor(n[c.a], n[c.b], all);
        EXPECT_EQ(found, c.expected < 0 ? nullptr : n[u32(c.expected)]) << c.a << " and " << c.b;
    }
    EXPECT_EQ(findParentNode(n[3], all), n[1]);
    EXPECT_EQ(findParentNode(n[0], all), nullptr);
}

// A hierarchy built by code, not by the reader, may hold a cycle: the queries still end.
TEST(GltfNodes, ACycleEndsTheWalks) {
    DynamicArray<GltfNode> nodes;
    nodes.resize(3);
    nodes[0].children.push(1);
    nodes[1].children.push(2);
    nodes[2].children.push(0);
    nodes[2].children.push(7);  // outside the array: skipped
    EXPECT_TRUE(nodes[0].hasDescendant(&nodes[2], &nodes));
    GltfNode outsider;
    // The target is nowhere in the cycle, so the walk can end only by noticing that it has come
    // round.
    EXPECT_FALSE(nodes[0].hasDescendant(&outsider, &nodes));
    EXPECT_EQ(findCommonAncestor(&nodes[0], &outsider, &nodes), nullptr);
    GltfDocument document;
    // The document takes over the nodes, so its free releases them.
    document.nodes = std::move(nodes);
    document.nodes[1].mesh = 0;
    document.meshes.resize(1);
    Transform world;
    // Going up from node 1 leads through 0 and 2 back to 1, so computing the world transform has
    // to stop as well.
    EXPECT_NE(document.findFirstMeshNode(&world, nullptr), nullptr);
    document.free();
}

}  // namespace
