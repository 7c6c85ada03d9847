/*
 * Builds a skeleton from the first skin of a document: parent links, bind poses, inverse bind
 * matrices and a correction for root joints that hang below other nodes. `importGltfSkin` checks
 * sizes and node numbers before using them, derives the parents from the nodes' child lists, and
 * then walks the ancestors of each root joint. On failure `out` may be partly filled and should be
 * discarded.
 */
#include "engine/mesh/gltfSkinImport.h"

#include <string.h>

#include "engine/mesh/gltfAccessorData.h"
#include "engine/mesh/gltfNodeChain.h"

namespace {

Transform nodeTransform(const GltfNode& node) {
    Transform t;
    t.position = node.translation;
    t.scale = node.scale;
    t.rotation = node.rotation;
    return t;
}

// The matrix that undoes G's rotation and scale and moves back by G's position
// seen through the inverse rotation.
void compensationOf(const Transform& g, Matrix4x4& out) {
    Transform k;
    // Negating x, y and z inverts a rotation only when the quaternion has unit length.
    k.rotation = {-g.rotation.x, -g.rotation.y, -g.rotation.z, g.rotation.w};
    k.scale = Vector3D(1.0f / g.scale.x, 1.0f / g.scale.y, 1.0f / g.scale.z);
    Vector3D moved = g.position;
    k.rotation.rotate(moved);
    k.position = -moved;
    out.setIdentity();
    k.applyTo(out);
}

bool readInverseBindMatrices(const GltfDocument& document, const GltfSkin& skin, const u8* data, u64 size,
                             DynamicArray<Matrix4x4>* out) {
    const u32 joints = skin.joints.count;
    out->resize(joints);
    // A skin may leave these matrices out; glTF then takes each of them as the identity.
    if (skin.inverseBindMatrices < 0) {
        for (u32 j = 0; j < joints; ++j) {
            (*out)[j].setIdentity();
        }
        return true;
    }
    GltfAccessorSpan span;
    // Asks for 16 floats per element, exactly what one matrix takes in the copy below, and for one
    // element per joint.
    if (!gltfTypedSpan(document, skin.inverseBindMatrices, 5126, 16, data, size, &span) || span.count != joints) {
        return false;
    }
    for (u32 j = 0; j < joints; ++j) {
        memcpy((*out)[j].elements, gltfElement(span, j), sizeof(Matrix4x4::elements));
    }
    return true;
}

}  // namespace

bool importGltfSkin(GltfDocument& document, GltfNode* meshNode, const u8* data, u64 size, u64 capacity,
                    GltfImportedSkin* out) {
    if (document.skins.count == 0) {
        return false;
    }
    const GltfSkin& skin = document.skins[0];
    const u32 joints = skin.joints.count;
    if (joints > capacity) {
        return false;
    }
    // Checks all node numbers up front, so the loops below can index `document.nodes` with them
    // directly.
    for (u32 j = 0; j < joints; ++j) {
        if (skin.joints[j] >= document.nodes.count) {
            return false;
        }
    }
    if (!readInverseBindMatrices(document, skin, data, size, &out->inverseBindMatrices)) {
        return false;
    }

    out->parents.resize(joints);
    out->bindKeys.resize(joints);
    for (u32 j = 0; j < joints; ++j) {
        // -1 marks a root until a parent is found.
        out->parents[j] = -1;
        out->bindKeys[j] = nodeTransform(document.nodes[skin.joints[j]]);
    }
    for (u32 j = 0; j < joints; ++j) {
        const GltfNode& node = document.nodes[skin.joints[j]];
        for (u32 c = 0; c < node.children.count; ++c) {
            // Translates node numbers into joint numbers. With joints {4, 7} and node 7 a child of
            // node 4, the parents become {-1, 0}. A joint whose parent node is not in the skin
            // keeps -1 and counts as a root.
            for (u32 l = 0; l < joints; ++l) {
                if (l != j && skin.joints[l] == node.children[c]) {
                    out->parents[l] = i32(j);
                }
            }
        }
    }

    GltfNode* root = skin.skeleton >= 0 && u32(skin.skeleton) < document.nodes.count
                         ? &document.nodes[u32(skin.skeleton)]
                         : nullptr;
    // Null without a mesh node or a valid skeleton node. No chain entry matches it then, so `g`
    // and `compensation` stay the identity.
    GltfNode* common = meshNode && root ? findCommonAncestor(meshNode, root, &document.nodes) : nullptr;

    Transform g;
    g.setIdentity();
    Matrix4x4 compensation;
    compensation.setIdentity();
    DynamicArray<GltfNode*> chain;
    for (u32 j = 0; j < joints; ++j) {
        // Joints with a parent joint are placed through that parent, so only roots need the nodes
        // above them.
        if (out->parents[j] != -1) {
            continue;
        }
        collectAncestors(&document.nodes[skin.joints[j]], &document.nodes, &chain);
        if (chain.count == 0) {
            continue;
        }
        Matrix4x4 m;
        m.setIdentity();
        // Walks the chain from its last entry to its first, gathering the transforms in `m`. On
        // reaching the common ancestor, the product so far becomes `g`, and its compensation is
        // worked out from that.
        for (u32 i = chain.count; i > 0; --i) {
            applyNodeTransform(*chain[i - 1], m);
            if (chain[i - 1] == common) {
                Transform::fromMatrix(g, m);
                compensationOf(g, compensation);
            }
        }
        Transform::fromMatrix(out->rootCorrection, m);
        // Works on a copy of `m` so that the root's own transform is added on top of its
        // ancestors', and the result replaces its bind key.
        Matrix4x4 placed = m;
        out->bindKeys[j].applyTo(placed);
        Transform::fromMatrix(out->bindKeys[j], placed);
        out->rootCorrected = true;
    }
    if (out->rootCorrected) {
        // Covers all joints, not just roots, because the mesh as a whole is placed by `g` and each
        // joint's matrix has to make up for it.
        for (u32 j = 0; j < joints; ++j) {
            out->inverseBindMatrices[j].multiply(compensation, out->inverseBindMatrices[j]);
        }
        out->meshTransform = g;
    }
    return true;
}
