// The town's looks and the people who stand in them.
#include "engine/mesh/model.h"
#include "engine/render/programRenderer.h"
#include "game/drawFrame.h"

// A point counts as outside once it lies kCullMargin or more behind any one plane; the margin
// keeps a person whose position has just left the view but whose body may still reach into it.
bool outsideFrustum(const Camera& camera, const Vector3D& point) {
    for (const Vector4D& plane : camera.frustumPlanes) {
        if (plane.x * point.x + plane.y * point.y + plane.z * point.z + plane.w <= -kCullMargin) return true;
    }
    return false;
}

void sendSpheres(const Sphere* spheres) {
    Renderer* r = programRenderer;
    for (u32 k = 0; k < kSphereCount; ++k) {
        // Offsets are in bytes, 12 for three floats and 4 for one: sphere 2 goes to 24 and 8. The
        // target shader must already be bound.
        sendVector3DToShaderOInRenderer(r, r->currentShader, "sphereCenters", spheres[k].centre, u64(12) * k);
        sendFloatToShaderOInRenderer(r, r->currentShader, "sphereRadii", spheres[k].radius, u64(4) * k);
    }
}

void drawTownPieces(Game& game, DynamicArray<MeshBuffers>& buffers, DynamicArray<Texture>& textures) {
    // Pieces pair with textures by index, so the shorter list sets the limit.
    const u32 count = buffers.count < textures.count ? buffers.count : textures.count;
    for (u32 i = 0; i < count; ++i) {
        game.townModel.buffers = &buffers[i];
        game.townModel.texture = &textures[i];
        drawModel(game.townModel, game.camera3D.view);
    }
}

void drawPeople(Game& game, bool insideSpheres, Transform* pose, Matrix4x4* jointMatrices) {
    Renderer* r = programRenderer;
    bindShaderInRenderer(r, &game.skinnedShader);
    sendMatrix4x4ToShaderInRenderer(r, r->currentShader, "projMat", game.camera3D.projection.elements);
    // Without a path there is no element 0 to point at.
    if (game.paths.count == 0) return;
    const Path* firstPath = &game.paths[0];
    Shader* markerShader = insideSpheres ? &game.otherWorldShader : &game.normalWorldShader;
    for (u32 i = 0; i < game.people.count; ++i) {
        const Person& person = game.people[i];
        const Vector3D position = personPosition(person, firstPath);
        game.characterModel.transform.position = position;
        if (outsideFrustum(game.camera3D, position)) continue;
        // Calls with true and false split the people between them, provided spheres and positions
        // stay unchanged in between.
        if (insideOpenSphere(game.spheres, position) != insideSpheres) continue;
        game.drawPerson(person, insideSpheres ? person.otherLook : person.normalLook, pose, jointMatrices,
                        &game.skinnedShader, markerShader);
    }
}
