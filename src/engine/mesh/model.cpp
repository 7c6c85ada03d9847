/*
 * Draws an uploaded mesh with the current shader. drawModel builds the model matrix, combines it
 * with the view and binds the texture, then drawMesh sends the matrices and issues the draw. A
 * shader must be current and both buffers uploaded beforehand.
 */
#include "engine/mesh/model.h"

#include "engine/math/matrix3x3.h"
#include "engine/render/programRenderer.h"

void drawMesh(const MeshBuffers& buffers, const Matrix4x4& model, const Matrix4x4& modelView) {
    Renderer* renderer = programRenderer;
    Shader* shader = renderer->currentShader;
    sendMatrix4x4ToShaderInRenderer(renderer, shader, "modelMat", model.elements);
    Matrix3x3 normalMatrix;
    // These elements skip 3, 7 and 11 and the last four, which leaves out the translation.
    const u32 block[9] = {0, 1, 2, 4, 5, 6, 8, 9, 10};
    for (u32 i = 0; i < 9; ++i) {
        normalMatrix[i] = model[block[i]];
    }
    normalMatrix.inverse(normalMatrix);
    sendMatrix3x3ToShaderInRenderer(renderer, shader, "inverseModelMat", normalMatrix.elements);
    sendMatrix4x4ToShaderInRenderer(renderer, shader, "mvMat", modelView.elements);
    drawIndexedInRenderer(renderer, shader, u32(buffers.indexBuffer), u32(buffers.vertexBuffer));
}

void drawModel(const Model& model, const Matrix4x4& view) {
    Matrix4x4 m;
    m.setIdentity();
    model.transform.applyTranslation(m);
    Matrix4x4 rotation;
    rotation.setIdentity();
    model.transform.rotation.toMatrix(rotation);
    m.multiply(rotation, m);
    model.transform.applyScale(m);
    // With no rotation, position 5, scale 2 and pivot 1, a mesh point at 2 lands at 2 × (2 - 1) +
    // 5 = 7.
    m.translate(-model.pivot);

    Matrix4x4 modelView;
    view.multiply(m, modelView);
    if (model.texture) {
        bindTextureInRenderer(programRenderer, model.texture->id, 0);
    }
    drawMesh(*model.buffers, m, modelView);
}
