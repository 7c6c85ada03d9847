// One frame: the everyday town and the people outside the spheres, the other
// world and the people inside them, the spheres' contours, then the interface.
#include "engine/render/programRenderer.h"
#include "engine/text/uiRenderer.h"
#include "game/drawFrame.h"

// A frame that wanted more texts than the pool held gets a pool with room for
// them all (and one more) before it starts again from the first slot. The old
// slots' buffers move to the front of the new pool, so none is lost.
static void growTextSlotPool(UiRenderer& ui) {
    if (ui.textSlotsUsed > ui.textSlotCount && ui.textSlotsUsed != 0) {
        const u32 count = ui.textSlotsUsed + 1;
        MeshBuffers* slots = new MeshBuffers[count];
        for (u32 i = 0; i < ui.textSlotCount && ui.textSlots; ++i) slots[i] = ui.textSlots[i];
        delete[] ui.textSlots;
        ui.textSlots = slots;
        ui.textSlotCount = count;
    }
    ui.textSlotsUsed = 0;
}

static void bindWithProjection(Shader* shader, const Camera& camera) {
    bindShaderInRenderer(programRenderer, shader);
    sendMatrix4x4ToShaderInRenderer(programRenderer, programRenderer->currentShader, "projMat",
                                    camera.projection.elements);
}

void Game::render() {
    Renderer* r = programRenderer;
    growTextSlotPool(ui);
    clearFrameBuffer(r);

    Transform pose[kPoseJoints];
    for (Transform& joint : pose) joint.setIdentity();
    Matrix4x4 jointMatrices[kPoseJoints];
    for (Matrix4x4& matrix : jointMatrices) matrix.setIdentity();
    computeFrustumPlanes(camera3D);

    bindWithProjection(&normalWorldShader, camera3D);
    sendSpheres(spheres);
    drawTownPieces(*this, lightPieceBuffers, lightPieceTextures);
    drawPeople(*this, false, pose, jointMatrices);

    bindWithProjection(&otherWorldShader, camera3D);
    sendSpheres(spheres);
    drawTownPieces(*this, darkPieceBuffers, darkPieceTextures);
    drawPeople(*this, true, pose, jointMatrices);

    bindWithProjection(&contourShader, camera3D);
    sendSpheres(spheres);
    drawTownPieces(*this, darkPieceBuffers, darkPieceTextures);

    drawScreenInterface(*this);
    setScissorOnRenderer(r, ui.viewportX, ui.viewportY, ui.viewportWidth, ui.viewportHeight);
}
