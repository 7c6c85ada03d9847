#pragma once
// The parts of Game::render: the town passes, the people, one person with its
// markers, and each screen's interface.
#include "engine/math/camera.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/transform.h"
#include "engine/math/vectors.h"
#include "game/game.h"

// The pose and the joint matrices kept per frame; also the most joints the
// skinned shader takes ("joints" holds eight 4 x 4 matrices).
constexpr u32 kPoseJoints = 8;
// A person this far or farther outside any frustum plane is not drawn.
constexpr f32 kCullMargin = 2.0f;

// True when the point lies kCullMargin or more outside one of the camera's planes.
bool outsideFrustum(const Camera& camera, const Vector3D& point);

// The eight sphere centres and radii, element by element, to the current shader.
void sendSpheres(const Sphere* spheres);

// Every piece of one look of the town through `townModel`, with the current shader.
void drawTownPieces(Game& game, DynamicArray<MeshBuffers>& buffers, DynamicArray<Texture>& textures);

// The people outside every open sphere in their normal look, or those inside one
// in their other-world look, with the skinned shader.
void drawPeople(Game& game, bool insideSpheres, Transform* pose, Matrix4x4* jointMatrices);

// The rotation that turns a character standing at `position` about the vertical
// towards the eye and leans it back to face it; `current` when that turn would
// be a half turn (the eye exactly along +y).
Quaternion faceEye(const Vector3D& eye, const Vector3D& up, const Vector3D& position, const Quaternion& current);

// How far a hop lifts the character at the given phase in [0, 2).
f32 hopHeight(f32 hopPhase);

// The transform of a marker at the joint with skinning matrix `joint` of a
// character placed by `character`, moved by `offset`; the second marker is tilted.
Transform placeMarker(const Matrix4x4& joint, const Transform& character, const Vector3D& offset, bool secondMarker);

// The interface of the current screen.
void drawScreenInterface(Game& game);
