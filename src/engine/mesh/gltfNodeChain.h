#pragma once
// Helpers of the glTF import over the node hierarchy.
#include "engine/containers/dynamicArray.h"
#include "engine/math/matrix4x4.h"
#include "engine/mesh/gltfDocument.h"

// The ancestors of `node`, its parent first and the topmost last (at most as
// many as there are nodes).
void collectAncestors(const GltfNode* node, const DynamicArray<GltfNode>* nodes, DynamicArray<GltfNode*>* chain);

// m = m × T(translation) × R(rotation) × S(scale) of the node.
void applyNodeTransform(const GltfNode& node, Matrix4x4& m);
