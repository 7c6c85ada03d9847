#pragma once
// Drawing meshes with the per-object matrices, and models: a mesh placed with a
// texture. Both draw with the shader currently bound in the program's Renderer,
// which receives "modelMat", "inverseModelMat" (the inverse of the model
// matrix's upper-left 3x3 block, or the block itself when it is singular) and
// "mvMat"; the caller sends "projMat" itself.
#include "engine/math/matrix4x4.h"
#include "engine/math/transform.h"
#include "engine/math/vectors.h"
#include "engine/mesh/meshBuffers.h"

struct Texture;

// The model matrix is T(position) × R(rotation) × S(scale) × T(-pivot): the
// pivot is the point of the mesh placed at `transform.position`. The rotation is
// used as stored. Neither pointer is owned.
struct Model {
    MeshBuffers* buffers;
    Texture* texture;  // bound to unit 0 for the draw
    Transform transform;
    Vector3D pivot;
};

// Sends the three matrices to the bound shader and draws every index.
void drawMesh(const MeshBuffers& buffers, const Matrix4x4& model, const Matrix4x4& modelView);

// Draws the model as seen through `view`.
void drawModel(const Model& model, const Matrix4x4& view);
