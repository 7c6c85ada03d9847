// The geometry of drawing a person: frustum culling with its margin, the turn
// towards the eye, the hop and the markers' placement.
#include <gtest/gtest.h>

#include <math.h>

#include "engine/math/camera.h"
#include "game/drawFrame.h"

namespace {

const f32 kEpsilon = 1e-4f;

void expectVector(const Vector3D& actual, const Vector3D& expected, f32 tolerance = kEpsilon) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The same rotation up to the sign of the quaternion.
void expectRotation(const Quaternion& actual, const Quaternion& expected) {
    const f32 sign = actual.x * expected.x + actual.y * expected.y + actual.z * expected.z +
                                 actual.w * expected.w < 0.0f ? -1.0f : 1.0f;
    EXPECT_NEAR(actual.x, sign * expected.x, kEpsilon);
    EXPECT_NEAR(actual.y, sign * expected.y, kEpsilon);
    EXPECT_NEAR(actual.z, sign * expected.z, kEpsilon);
    EXPECT_NEAR(actual.w, sign * expected.w, kEpsilon);
}

Vector3D rotated(const Quaternion& q, Vector3D v) {
    q.rotate(v);
    return v;
}

// A camera whose left plane is x = 0 (inside towards +x) and whose other planes
// lie far away.
Camera cameraWithLeftPlaneAtXZero() {
    Camera camera = {};
    camera.frustumPlanes[0] = Vector4D{1.0f, 0.0f, 0.0f, 0.0f};
    for (u32 i = 1; i < 6; ++i) camera.frustumPlanes[i] = Vector4D{0.0f, 0.0f, 1.0f, 1000.0f};
    return camera;
}

}  // namespace

TEST(DrawParts, PeopleUpToTwoUnitsOutsideAPlaneAreStillDrawn) {
    const Camera camera = cameraWithLeftPlaneAtXZero();
    struct Case {
        f32 x;
        bool culled;
    } cases[] = {{5.0f, false}, {0.0f, false}, {-1.5f, false}, {-1.99f, false}, {-2.0f, true}, {-3.0f, true}};
    for (const Case& c : cases) EXPECT_EQ(outsideFrustum(camera, Vector3D(c.x, 4.0f, 7.0f)), c.culled) << c.x;
    // Any one plane is enough.
    EXPECT_TRUE(outsideFrustum(camera, Vector3D(5.0f, 0.0f, -1002.0f)));
}

TEST(DrawParts, APersonTurnsToFaceTheEye) {
    const Vector3D up(0, 0, 1);
    const Quaternion identity = {0, 0, 0, 1};
    const Vector3D position(10.0f, 4.0f, 0.0f);
    const Vector3D eyes[] = {Vector3D(30, -20, 15), Vector3D(-12, 9, 40), Vector3D(10, -30, 2), Vector3D(50, 4, 8)};
    for (const Vector3D& eye : eyes) {
        const Quaternion q = faceEye(eye, up, position, identity);
        Vector3D toEye = eye - position;
        toEye.normalize();
        // The model's +z, its face, points at the eye, and it stays upright: its
        // +y (the head's side after the first turn takes up onto -y) has no sideways lean.
        expectVector(rotated(q, Vector3D(0, 0, 1)), toEye);
        const Vector3D side = rotated(q, Vector3D(1, 0, 0));
        EXPECT_NEAR(side.z, 0.0f, kEpsilon);
    }
}

TEST(DrawParts, AnEyeStraightAboveTurnsThePersonByTheFirstTurnAlone) {
    const Vector3D up(0, 0, 1);
    const Quaternion q = faceEye(Vector3D(3, 3, 30), up, Vector3D(3, 3, 0), Quaternion{0, 0, 0, 1});
    // Up onto -y: a quarter turn about +x.
    expectRotation(q, Quaternion{sinf(0.78539816f), 0.0f, 0.0f, cosf(0.78539816f)});
}

TEST(DrawParts, AnEyeExactlyAlongPlusYLeavesTheRotationAsItWas) {
    const Quaternion before = {0.1f, 0.2f, 0.3f, 0.927362f};
    const Quaternion q = faceEye(Vector3D(0, 25, 10), Vector3D(0, 0, 1), Vector3D(0, 5, 0), before);
    EXPECT_EQ(q.x, before.x);
    EXPECT_EQ(q.y, before.y);
    EXPECT_EQ(q.z, before.z);
    EXPECT_EQ(q.w, before.w);
}

TEST(DrawParts, HopsLiftTwoTenthsAndTouchTheGroundAtPhaseOne) {
    const struct {
        f32 phase, height;
    } cases[] = {{0.0f, 0.2f}, {0.5f, 0.15f}, {1.0f, 0.0f}, {1.5f, 0.15f}, {1.999f, 0.2f}};
    for (const auto& c : cases) EXPECT_NEAR(hopHeight(c.phase), c.height, 1e-3f) << c.phase;
}

TEST(DrawParts, MarkersStandBesideTheirJointTurnedWithTheCharacter) {
    // A joint 1 unit up the model, the character scaled by 4, turned a quarter
    // about z and standing at (10, 20, 0).
    Matrix4x4 joint;
    joint.setIdentity();
    joint[14] = 1.0f;
    Transform character;
    character.setIdentity();
    character.scale = Vector3D(4, 4, 4);
    const f32 half = 0.70710678f;
    character.rotation = Quaternion{0, 0, half, half};
    character.position = Vector3D(10, 20, 0);

    const Quaternion standUp = {-0.5f, 0.5f, 0.5f, 0.5f};
    Quaternion expected;
    Quaternion::multiply(expected, standUp, character.rotation);  // character ⊗ stand-up

    const Transform first = placeMarker(joint, character, Vector3D(1.0f, 0.7f, 0.0f), false);
    expectRotation(first.rotation, expected);
    expectVector(first.scale, Vector3D(1, 1, 1));
    expectVector(first.position, Vector3D(10, 20, 4) + rotated(expected, Vector3D(1.0f, 0.7f, 0.0f)));

    // The second marker leans a further 45 degrees about x; its offset is turned
    // by that lean and back.
    const Quaternion tilt = {sinf(0.39269908f), 0.0f, 0.0f, cosf(0.39269908f)};
    Quaternion tilted;
    Quaternion::multiply(tilted, expected, tilt);
    const Transform second = placeMarker(joint, character, Vector3D(1.2f, -1.0f, 0.0f), true);
    expectRotation(second.rotation, tilted);
    const Quaternion untilt = {-tilt.x, 0.0f, 0.0f, tilt.w};
    expectVector(second.position,
                 Vector3D(10, 20, 4) + rotated(untilt, rotated(tilted, Vector3D(1.2f, -1.0f, 0.0f))));
}
