/*
 * Checks the camera's projection matrix and the six frustum planes taken from it. A shared 60°,
 * 16:9 camera gets its projection from setPerspective. computeFrustumPlanes then reads view and
 * projection together, so both must be set before it runs. The planes are tested by signed
 * distance: a point is inside the frustum when no plane gives a negative value.
 */
#include "engine/math/camera.h"

#include <gtest/gtest.h>

#include "engine/math/lookAt.h"
#include "mathTestSupport.h"

namespace {

// The identity view puts the eye at the origin, looking along −z with y up, so the expected planes
// can be worked out by hand.
Camera gameCamera() {
    Camera camera = {};
    camera.view.setIdentity();
    camera.projection.setIdentity();
    setPerspective(camera, 60, 16.0f / 9.0f, 0.1f, 1000);
    return camera;
}

// This is a true distance only while the plane's normal has length 1, which
// FrustumPlanesOfTheDefaultView checks for the planes.
f32 distance(const Vector4D& plane, const Vector3D& p) {
    return plane.x * p.x + plane.y * p.y + plane.z * p.z + plane.w;
}

// The order is the index into camera.frustumPlanes: far is 4 and comes before near, which is 5.
enum { LEFT, RIGHT, TOP, BOTTOM, FAR_PLANE, NEAR_PLANE };

TEST(Camera, PerspectiveTerms) {
    Camera camera = gameCamera();
    const Matrix4x4& p = camera.projection;
    // 1 / tan 30° = 1.7320508. The x term below is that divided by the aspect: 1.7320508 × 9 / 16
    // = 0.9742786.
    EXPECT_NEAR(p[5], 1.7320508f, 1e-6f);
    EXPECT_NEAR(p[0], 0.9742786f, 1e-6f);
    // −(1000 + 0.1) / (1000 − 0.1) = −1.0002, and p[14] is −2 × 1000 × 0.1 / 999.9 = −0.20002.
    EXPECT_NEAR(p[10], -1.0002f, 1e-6f);
    EXPECT_NEAR(p[14], -0.20002f, 1e-6f);
    EXPECT_EQ(p[11], -1.0f);
    EXPECT_EQ(p[15], 0.0f);
    // These ten and the six elements checked above make up the whole matrix.
    const u32 zero[10] = {1, 2, 3, 4, 6, 7, 8, 9, 12, 13};
    for (u32 i : zero) {
        EXPECT_EQ(p[i], 0.0f) << "element " << i;
    }
}

TEST(Camera, PerspectiveMapsNearAndFarToClipDepth) {
    Camera camera = gameCamera();
    for (f32 z : {0.1f, 1000.0f}) {
        // transformPoint drops the fourth component, so the divide by w is done by hand. For z =
        // 0.1, clip.z is 0.10002 − 0.20002 = −0.1, which over 0.1 gives −1.
        Vector3D clip = transformPoint(camera.projection, Vector3D(0, 0, -z));
        f32 w = z;  // row 3 is (0, 0, −1, 0)
        EXPECT_NEAR(clip.z / w, z < 1 ? -1.0f : 1.0f, 1e-3f);
    }
}

TEST(Camera, DegeneratePerspectiveWritesNothing) {
    struct Case {
        f32 fov, aspect, zNear, zFar;
    };
    // Each case has one zero divisor: no depth between near and far, no field of view, or no
    // aspect.
    const Case cases[] = {{60, 1.5f, 5, 5}, {0, 1.5f, 0.1f, 100}, {60, 0, 0.1f, 100}};
    for (const Case& c : cases) {
        Camera camera = {};
        for (u32 i = 0; i < 16; ++i) {
            // A different value in each element shows a stray write as well as a reset to
            // identity.
            camera.projection[i] = f32(i) + 0.5f;
        }
        setPerspective(camera, c.fov, c.aspect, c.zNear, c.zFar);
        for (u32 i = 0; i < 16; ++i) {
            EXPECT_EQ(camera.projection[i], f32(i) + 0.5f) << "fov " << c.fov << ", element " << i;
        }
    }
}

TEST(Camera, FrustumPlanesOfTheDefaultView) {
    Camera camera = gameCamera();
    computeFrustumPlanes(camera);
    const Vector4D& nearPlane = camera.frustumPlanes[NEAR_PLANE];
    EXPECT_NEAR(nearPlane.x, 0, 1e-6f);
    EXPECT_NEAR(nearPlane.y, 0, 1e-6f);
    EXPECT_NEAR(nearPlane.z, -1, 1e-6f);
    // With normal (0, 0, −1), a point at z = −d lies d − 0.1 in front of the near plane.
    EXPECT_NEAR(nearPlane.w, -0.1f, 1e-5f);
    const Vector4D& farPlane = camera.frustumPlanes[FAR_PLANE];
    EXPECT_NEAR(farPlane.x, 0, 1e-6f);
    EXPECT_NEAR(farPlane.y, 0, 1e-6f);
    EXPECT_NEAR(farPlane.z, 1, 1e-6f);
    EXPECT_NEAR(farPlane.w, 1000, 1.0f);

    // The eye itself is 0.1 behind the near plane, so it counts as outside.
    EXPECT_LT(distance(nearPlane, Vector3D(0, 0, 0)), 0.0f);
    for (u32 i = 0; i < 6; ++i) {
        const Vector4D& plane = camera.frustumPlanes[i];
        EXPECT_GT(distance(plane, Vector3D(0, 0, -1)), 0.0f) << "plane " << i;
        EXPECT_NEAR(plane.x * plane.x + plane.y * plane.y + plane.z * plane.z, 1.0f, 1e-5f) << "plane " << i;
    }
}

TEST(Camera, FrustumPlanesStandLeftRightTopBottom) {
    Camera camera = gameCamera();
    computeFrustumPlanes(camera);
    const Vector4D* planes = camera.frustumPlanes;
    // Normals point inwards: the left plane towards +x, the top plane towards −y.
    EXPECT_GT(planes[LEFT].x, 0.0f);
    EXPECT_LT(planes[RIGHT].x, 0.0f);
    EXPECT_LT(planes[TOP].y, 0.0f);
    EXPECT_GT(planes[BOTTOM].y, 0.0f);
    EXPECT_FLOAT_EQ(planes[LEFT].x, -planes[RIGHT].x);
    EXPECT_FLOAT_EQ(planes[LEFT].z, planes[RIGHT].z);
    EXPECT_FLOAT_EQ(planes[TOP].y, -planes[BOTTOM].y);
    EXPECT_FLOAT_EQ(planes[TOP].z, planes[BOTTOM].z);
    // The side planes pass through the eye, the 60° vertical field meets y = ±tan 30° at z = −1.
    for (u32 i = LEFT; i <= BOTTOM; ++i) {
        EXPECT_NEAR(planes[i].w, 0.0f, 1e-6f);
    }
    EXPECT_NEAR(distance(planes[TOP], Vector3D(0, 0.57735f, -1)), 0.0f, 1e-4f);
    // The half width is the half height times the aspect: 0.57735 × 16 / 9 = 1.0264 at depth 1.
    EXPECT_NEAR(distance(planes[RIGHT], Vector3D(0.57735f * 16 / 9, 0, -1)), 0.0f, 1e-4f);
}

TEST(Camera, FrustumPlanesFollowTheView) {
    Camera camera = gameCamera();
    Vector3D eye(10, 0, 2);
    lookAt(camera.view, eye, Vector3D(10, 50, 2), Vector3D(0, 0, 1));  // looking along +y
    computeFrustumPlanes(camera);
    struct Case {
        Vector3D point;
        bool inside;
    };
    // At depth 5 the half height is about 2.89 and the half width about 5.13, so offsets of 8 in z
    // or 20 in x fall outside. At depth 10 the half height is 5.77, so (12, 10, 4) is inside. The
    // points at y = 0.05, 999 and 1001 try the near and far limits.
    const Case cases[] = {
        {Vector3D(10, 5, 2), true},     {Vector3D(10, -5, 2), false}, {Vector3D(10, 0.05f, 2), false},
        {Vector3D(10, 999, 2), true},   {Vector3D(10, 1001, 2), false}, {Vector3D(30, 5, 2), false},
        {Vector3D(-10, 5, 2), false},   {Vector3D(10, 5, 10), false},  {Vector3D(10, 5, -6), false},
        {Vector3D(12, 10, 4), true},
    };
    for (const Case& c : cases) {
        bool inside = true;
        for (const Vector4D& plane : camera.frustumPlanes) {
            inside = inside && distance(plane, c.point) >= 0.0f;
        }
        EXPECT_EQ(inside, c.inside) << c.point.x << ", " << c.point.y << ", " << c.point.z;
    }
    // Left is −x from a camera looking along +y with z up.
    EXPECT_GT(camera.frustumPlanes[LEFT].x, 0.0f);
    EXPECT_LT(camera.frustumPlanes[TOP].z, 0.0f);
    // The point is 1.1 in front of the eye, less the near distance of 0.1.
    EXPECT_NEAR(distance(camera.frustumPlanes[NEAR_PLANE], Vector3D(10, 1.1f, 2)), 1.0f, 1e-4f);
}

}  // namespace
