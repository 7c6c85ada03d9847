#pragma once
// The skeleton, bind pose and root correction of a binary glTF file's first
// skin, built aside so that nothing reaches the caller unless the whole file
// imports.
#include "engine/containers/dynamicArray.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/transform.h"
#include "engine/mesh/gltfDocument.h"

struct GltfImportedSkin {
    DynamicArray<i32> parents;
    DynamicArray<Matrix4x4> inverseBindMatrices;
    DynamicArray<Transform> bindKeys;
    // Set once some root joint has a parent node: the mesh is then placed by
    // `meshTransform` (G) and every root joint's animation keys go through
    // `rootCorrection` (Md of the last root joint corrected).
    bool rootCorrected = false;
    Transform meshTransform;
    Transform rootCorrection;

    u32 jointCount() const { return parents.count; }
};

// Reads the first skin for at most `capacity` joints. False when it has more,
// when its inverse-bind accessor is not `joints` float 4x4 matrices inside the
// data, or when a node it names is missing.
bool importGltfSkin(GltfDocument& document, GltfNode* meshNode, const u8* data, u64 size, u64 capacity,
                    GltfImportedSkin* out);
