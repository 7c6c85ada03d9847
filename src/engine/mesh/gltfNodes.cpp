// Queries on the node hierarchy. A node stores only its children, so a parent
// is found by search. Every walk is bounded by the node count, so that a
// hierarchy with a cycle (which parseGltf refuses, but a document may be built
// by other code) still ends.
#include "engine/math/matrix4x4.h"
#include "engine/mesh/gltfDocument.h"
#include "engine/mesh/gltfNodeChain.h"

namespace {

// Turns a node pointer into its array index by its address, so the pointer must refer to an
// element of `nodes` itself; a copy of a node is not found. `*index` is set only on success.
bool indexOf(const GltfNode* node, const DynamicArray<GltfNode>* nodes, u32* index) {
    if (!node || !nodes || nodes->count == 0 || node < nodes->data || node >= nodes->data + nodes->count) {
        return false;
    }
    *index = u32(node - nodes->data);
    return true;
}

// The node's own transform, relative to its parent; ancestors are not included.
Transform transformOf(const GltfNode& node) {
    Transform t;
    t.position = node.translation;
    t.scale = node.scale;
    t.rotation = node.rotation;
    return t;
}

}  // namespace

// Scans the child lists from the start and returns the first node that lists this one. The result
// is null for a root and for a node outside the array. Each call may read the whole hierarchy.
GltfNode* findParentNode(const GltfNode* node, const DynamicArray<GltfNode>* nodes) {
    u32 index;
    if (!indexOf(node, nodes, &index)) {
        return nullptr;
    }
    for (u32 p = 0; p < nodes->count; ++p) {
        const DynamicArray<u32>& children = nodes->data[p].children;
        for (u32 c = 0; c < children.count; ++c) {
            if (children.data[c] == index) {
                return &nodes->data[p];
            }
        }
    }
    return nullptr;
}

void collectAncestors(const GltfNode* node, const DynamicArray<GltfNode>* nodes, DynamicArray<GltfNode*>* chain) {
    chain->count = 0;
    GltfNode* parent = findParentNode(node, nodes);
    // The count limit ends the walk on a cycle: two nodes that are each other's parent give a
    // chain of two entries.
    while (parent && chain->count < nodes->count) {
        chain->push(parent);
        parent = findParentNode(parent, nodes);
    }
}

void applyNodeTransform(const GltfNode& node, Matrix4x4& m) {
    transformOf(node).applyTo(m);
}

// Depth-first search with an explicit stack. The search starts from the children, so a node is not
// its own descendant unless a cycle leads back to it.
bool GltfNode::hasDescendant(const GltfNode* target, const DynamicArray<GltfNode>* nodes) const {
    if (!nodes) {
        return false;
    }
    DynamicArray<u32> pending;
    for (u32 c = 0; c < children.count; ++c) {
        pending.push(children.data[c]);
    }
    u32 visits = 0;
    while (pending.count > 0) {
        const u32 index = pending.data[--pending.count];
        if (index >= nodes->count) {
            continue;
        }
        const GltfNode* node = &nodes->data[index];
        if (node == target) {
            return true;
        }
        // In a tree each node is visited at most once, so more visits than nodes means that some
        // node was reached repeatedly, and the search gives up.
        if (++visits > nodes->count) {
            return false;
        }
        for (u32 c = 0; c < node->children.count; ++c) {
            pending.push(node->children.data[c]);
        }
    }
    return false;
}

// Climbs from `a` until it reaches a node that has `b` below it. If node 0 has children 1 and 2,
// then for 1 and 2 neither contains the other, `a` moves up to 0, and 0 is returned. If one node
// is above the other, that node is the answer. Nodes in separate trees give null.
GltfNode* findCommonAncestor(GltfNode* a, GltfNode* b, const DynamicArray<GltfNode>* nodes) {
    if (!a || !b || !nodes) {
        return nullptr;
    }
    if (a->hasDescendant(b, nodes)) {
        return a;
    }
    for (u32 step = 0; step <= nodes->count; ++step) {
        if (b->hasDescendant(a, nodes)) {
            return b;
        }
        a = findParentNode(a, nodes);
        if (!a) {
            return nullptr;
        }
        if (a->hasDescendant(b, nodes)) {
            return a;
        }
    }
    return nullptr;
}

GltfMesh* GltfDocument::findFirstMeshNode(Transform* world, GltfNode** node) {
    GltfNode* found = nullptr;
    for (u32 i = 0; i < nodes.count; ++i) {
        // The first node in array order counts, wherever it sits in the hierarchy.
        if (nodes[i].mesh != -1) {
            found = &nodes[i];
            break;
        }
    }
    if (!found || found->mesh < 0 || u32(found->mesh) >= meshes.count) {
        return nullptr;
    }
    *world = transformOf(*found);
    DynamicArray<GltfNode*> chain;
    collectAncestors(found, &nodes, &chain);
    // A root's own transform is already its world transform, so it skips the trip through a
    // matrix.
    if (chain.count > 0) {
        Matrix4x4 m;
        m.setIdentity();
        // The chain has the topmost ancestor last, so it is walked backwards: for [parent,
        // grandparent] the product is grandparent × parent × node. Counting from `count` down to 1
        // keeps the unsigned index from wrapping.
        for (u32 i = chain.count; i > 0; --i) {
            applyNodeTransform(*chain[i - 1], m);
        }
        applyNodeTransform(*found, m);
        Transform::fromMatrix(*world, m);
    }
    if (node) {
        *node = found;
    }
    return &meshes[u32(found->mesh)];
}
