// One townsperson: its clip on the shared play-time clock, turned to the eye,
// hopping, and its markers at joints 2 and 4.
#include <math.h>

#include "engine/mesh/model.h"
#include "engine/render/programRenderer.h"
#include "game/clipTime.h"
#include "game/drawFrame.h"

// Offsets along the marker's own axes: placeMarker rotates them before adding them.
static const Vector3D kFirstMarkerOffset(1.0f, 0.7f, 0.0f);
static const Vector3D kSecondMarkerOffset(1.2f, -1.0f, 0.0f);
static const u32 kFirstMarkerJoint = 2;
static const u32 kSecondMarkerJoint = 4;
static const f32 kHopLift = 0.2f;

static Quaternion normalized(Quaternion q) {
    const f32 length = sqrtf(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // Opposite vectors in turnOnto give an all-zero quaternion; dividing by its length would make
    // NaNs.
    if (length == 0.0f) return q;
    return Quaternion{q.x / length, q.y / length, q.z / length, q.w / length};
}

// The shortest turn that takes the unit vector `from` onto the unit vector `to`.
static Quaternion turnOnto(const Vector3D& from, const Vector3D& to) {
    const Vector3D axis = cross(from, to);
    // For an angle a the cross product has length sin a, and the pair (sin a, 1 + cos a) is a
    // multiple of (sin(a/2), cos(a/2)), so normalising is enough. At 90 degrees, 1 and 1 become
    // 0.707 and 0.707.
    return normalized(Quaternion{axis.x, axis.y, axis.z, 1.0f + dot(from, to)});
}

static Vector3D unitOrZero(Vector3D v) {
    v.normalize();
    return v;
}

// Chains three turns, each starting where the last one ended: up onto -y, -y onto the horizontal
// direction h, h onto the full direction n. For an eye at (0, -3, 4) from the position, h is -y,
// so the second turn does nothing and the third leans by about 53 degrees.
Quaternion faceEye(const Vector3D& eye, const Vector3D& up, const Vector3D& position, const Quaternion& current) {
    const Vector3D d = eye - position;
    const Vector3D n = unitOrZero(d);
    const Vector3D h = unitOrZero(Vector3D(d.x, d.y, 0.0f));
    const Vector3D e(0.0f, -1.0f, 0.0f);
    // Turning from -y onto +y would be a half turn about no particular axis.
    if (h.y == 1.0f) return current;
    const Quaternion q1 = turnOnto(up, e);
    const Quaternion q2 = turnOnto(e, h);
    const Quaternion q3 = turnOnto(h, n);
    Quaternion out;
    Quaternion::multiply(out, q1, q2);
    Quaternion::multiply(out, out, q3);
    return out;
}

f32 hopHeight(f32 hopPhase) {
    // Folds the phase into a parabola that touches 0 at phase 1: phases 0, 0.5, 1 and 1.5 give
    // 0.2, 0.15, 0 and 0.15. Near 2 it is back at 0.2, so wrapping to 0 shows no jump.
    const f32 d = hopPhase < 1.0f ? hopPhase : 2.0f - hopPhase;
    return (1.0f - d * d) * kHopLift;
}

Transform placeMarker(const Matrix4x4& joint, const Transform& character, const Vector3D& offset, bool secondMarker) {
    Transform marker;
    Transform::fromMatrix(marker, joint);
    // The marker quad faces +z; this turn stands it up beside the joint.
    static const Quaternion kStandUp = {-0.5f, 0.5f, 0.5f, 0.5f};
    // Quaternions hold half angles, so pi/8 makes a tilt of 45 degrees about x.
    const f32 tilt = sinf(3.14159265f / 8.0f), tiltW = cosf(3.14159265f / 8.0f);

    Vector3D p = marker.position;
    // The joint's position takes the character's scale, rotation and position in that order. The
    // marker itself gets scale 1 below, whatever the character's scale.
    p = Vector3D(p.x * character.scale.x, p.y * character.scale.y, p.z * character.scale.z);
    character.rotation.rotate(p);
    marker.position = p + character.position;

    Quaternion rotation;
    Quaternion::multiply(rotation, marker.rotation, character.rotation);
    Quaternion::multiply(rotation, kStandUp, rotation);
    if (secondMarker) Quaternion::multiply(rotation, rotation, Quaternion{tilt, 0.0f, 0.0f, tiltW});
    marker.rotation = rotation;
    marker.scale = Vector3D(1.0f, 1.0f, 1.0f);

    Vector3D moved = offset;
    rotation.rotate(moved);
    if (secondMarker) Quaternion{-tilt, 0.0f, 0.0f, tiltW}.rotate(moved);
    marker.position = marker.position + moved;
    return marker;
}

// Leaves personShader bound again, because drawPerson uploads the joints to whatever shader is
// current.
static void drawMarker(Game& game, Texture* texture, const Matrix4x4& joint, const Vector3D& offset, bool second,
                       Shader* personShader, Shader* markerShader) {
    Renderer* r = programRenderer;
    game.markerModel.transform = placeMarker(joint, game.characterModel.transform, offset, second);
    bindShaderInRenderer(r, markerShader);
    sendMatrix4x4ToShaderInRenderer(r, r->currentShader, "projMat", game.camera3D.projection.elements);
    game.markerModel.texture = texture;
    drawModel(game.markerModel, game.camera3D.view);
    bindShaderInRenderer(r, personShader);
}

// Needs personShader bound and characterModel already at the person's place. That position must be
// set afresh before each call, since the hop is added to its z.
void Game::drawPerson(const Person& person, const PersonLook& look, Transform* pose, Matrix4x4* jointMatrices,
                      Shader* personShader, Shader* markerShader) {
    Renderer* r = programRenderer;
    // The character must bring the clips the looks name and fit the pose.
    if (look.clipIndex >= characterClips.count || characterSkeleton.jointCount > kPoseJoints) return;
    const AnimationClip& clip = characterClips[look.clipIndex];
    sampleAnimation(clip, characterSkeleton, pose, clipLocalTime(clip, playTime), -1);
    computeJointMatrices(characterSkeleton, pose, jointMatrices);
    sendSkeletonToShaderInRenderer(r, r->currentShader, "joints", jointMatrices[0].elements,
                                   u32(characterSkeleton.jointCount));

    Transform& placed = characterModel.transform;
    // Turn before hop: the facing is worked out from the position without the lift, and the
    // markers drawn below follow both.
    placed.rotation = faceEye(eye, up, placed.position, placed.rotation);
    placed.position.z += hopHeight(person.hopPhase);

    characterModel.texture = look.bodyTexture;
    drawModel(characterModel, camera3D.view);

    if (look.firstMarker && characterSkeleton.jointCount > kFirstMarkerJoint) {
        drawMarker(*this, look.firstMarker, jointMatrices[kFirstMarkerJoint], kFirstMarkerOffset, false, personShader,
                   markerShader);
    }
    if (look.secondMarker && characterSkeleton.jointCount > kSecondMarkerJoint) {
        drawMarker(*this, look.secondMarker, jointMatrices[kSecondMarkerJoint], kSecondMarkerOffset, true,
                   personShader, markerShader);
    }
}
