/*
 * Checks how a camera converts between screen, viewport and world points, where its rays start,
 * how a target texture replaces the screen size, and which camera counts as main. A table of
 * cameras with hand-computed point pairs drives the first test, which adds round trips over a grid
 * of viewport points. The expected numbers assume a 1000 x 500 screen with its origin at the
 * bottom left, so a full viewport has aspect 2. The last test needs Frames(1) to carry out a
 * deferred destruction.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/RenderTexture.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using engine::Camera;
using rendertest::RenderTest;

// Compares each axis with an absolute tolerance. The EXPECT checks are not fatal, so all three
// axes are reported and the caller goes on to its next point.
void ExpectNear(glm::vec3 got, glm::vec3 want, float tolerance, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
    EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

// One camera setup with the points it must map. The numbers follow from simple trigonometry: with
// fov 90 at depth 10 the half height is 10 * tan 45 = 10, and aspect 2 makes the half width 20, so
// screen (1000, 250, 10) lands on world (20, 0, 10).
struct ProjectionCase {
    const char* name;
    bool orthographic;
    // Vertical field of view in degrees for a perspective camera, half the view height in world
    // units for an orthographic one. Size 5 puts the top edge of the screen 5 units above the
    // centre.
    float fovOrSize;
    glm::vec3 position;
    // Degrees about x, y and z. With pitch 30, a point 5 ahead lies 5 * sin 30 = 2.5 lower and 5 *
    // cos 30 = 4.33 further along z.
    glm::vec3 euler;
    // Fractions of the screen, not pixels. The right half {0.5, 0, 0.5, 1} spans x 500 to 1000,
    // which makes 750 its centre.
    engine::Rect viewport;
    // Screen points and the world points they must land on.
    std::vector<std::pair<glm::vec3, glm::vec3>> known;
};

// Screen 1000 x 500. Yaw 90 turns forward into +x and right into -z.
const std::vector<ProjectionCase> kCases = {
    {"perspective, fov 90, at the origin", false, 90.0f, {0, 0, 0}, {0, 0, 0}, {0, 0, 1, 1},
     {{{500, 250, 10}, {0, 0, 10}}, {{500, 500, 10}, {0, 10, 10}}, {{1000, 250, 10}, {20, 0, 10}},
      {{0, 0, 1}, {-2, -1, 1}}}},
    {"perspective, yawed 90, moved", false, 90.0f, {1, 2, 3}, {0, 90, 0}, {0, 0, 1, 1},
     {{{500, 250, 4}, {5, 2, 3}}, {{1000, 250, 4}, {5, 2, -5}}, {{500, 500, 4}, {5, 6, 3}}}},
    {"perspective, fov 60, pitched down 30, right half viewport", false, 60.0f, {0, 10, -10}, {30, 0, 0},
     {0.5f, 0, 0.5f, 1}, {{{750, 250, 5}, {0, 10 - 2.5f, -10 + 5 * 0.8660254f}}}},
    {"orthographic, size 5, behind the origin", true, 5.0f, {0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1},
     {{{1000, 500, 10}, {10, 5, 0}}, {{0, 0, 3}, {-10, -5, -7}}, {{500, 250, 0.5f}, {0, 0, -9.5f}}}},
    {"orthographic, size 2, rolled 90", true, 2.0f, {3, 0, 0}, {0, 0, 90}, {0, 0, 1, 1},
     // Roll 90 turns right (+x) into up (+y): the right edge of the screen lies above the camera.
     {{{1000, 250, 1}, {3, 4, 1}}}},
};

TEST_F(RenderTest, ScreenAndWorldPointsConvertBothWaysForPerspectiveAndOrthographicCameras) {
    for (const ProjectionCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Camera* cam = MakeCamera("Cam", c.position, c.euler);
        cam->orthographic = c.orthographic;
        if (c.orthographic)
            cam->orthographicSize = c.fovOrSize;
        else
            cam->fieldOfView = c.fovOrSize;
        cam->rect = c.viewport;

        for (const auto& [screen, world] : c.known) {
            ExpectNear(cam->ScreenToWorldPoint(screen), world, 1e-3f, "screen to world");
            ExpectNear(cam->WorldToScreenPoint(world), screen, 1e-2f, "world to screen");
        }
        // Round trips over the viewport at several depths, also through viewport points.
        for (float vx : {0.0f, 0.25f, 0.5f, 1.0f})
            for (float vy : {0.0f, 0.7f, 1.0f})
                for (float depth : {0.5f, 3.0f, 250.0f}) {
                    const glm::vec3 viewport(vx, vy, depth);
                    const glm::vec3 world = cam->ViewportToWorldPoint(viewport);
                    // Float error grows with distance, so the tolerance does too: depths 0.5 and 3
                    // use the base value, while 250 uses 25 times as much, 0.025 here and 0.5
                    // pixels in the screen trip below.
                    ExpectNear(cam->WorldToViewportPoint(world), viewport, 1e-3f * std::max(1.0f, depth / 10.0f),
                               "viewport round trip");
                    // Viewport points are relative to the camera's rect: in the right-half case x
                    // 0.25 becomes 500 + 0.25 * 500 = 625 pixels.
                    const glm::vec3 screen = cam->ViewportToScreenPoint(viewport);
                    ExpectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(screen)), screen,
                               2e-2f * std::max(1.0f, depth / 10.0f), "screen round trip");
                    // The depth is the distance along the camera's forward axis.
                    EXPECT_NEAR(glm::dot(world - c.position, cam->transform()->forward()), depth, 1e-3f * depth);
                }
        engine::SceneObject::DestroyImmediate(cam->gameObject());
    }
}

TEST_F(RenderTest, ScreenRaysStartOnTheNearPlaneAndPassThroughThePoint) {
    Camera* cam = MakeCamera("Cam", {0, 1, -5}, {0, 0, 0});
    cam->nearClipPlane = 0.5f;
    // The centre ray starts 0.5 in front of the camera, at z -5 + 0.5 = -4.5.
    const engine::Ray centre = cam->ScreenPointToRay(glm::vec2(500, 250));
    ExpectNear(centre.origin, {0, 1, -4.5f}, 1e-4f, "origin");
    ExpectNear(centre.direction, {0, 0, 1}, 1e-5f, "direction");

    const glm::vec2 corner(1000, 500);
    const engine::Ray ray = cam->ScreenPointToRay(corner);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // A second point under the same pixel but much deeper. The line from the ray's origin to it
    // must have the ray's direction, which ties ScreenPointToRay to ScreenToWorldPoint.
    const glm::vec3 far = cam->ScreenToWorldPoint(glm::vec3(corner, 40.0f));
    ExpectNear(glm::normalize(far - ray.origin), ray.direction, 1e-4f, "through the point");

    cam->orthographic = true;
    const engine::Ray flat = cam->ScreenPointToRay(corner);
    ExpectNear(flat.direction, {0, 0, 1}, 1e-5f, "orthographic rays run along forward");
    // Orthographic rays are parallel, so the pixel shows in the origin instead of the direction:
    // it is the world point at the near distance, 0.5.
    ExpectNear(flat.origin, cam->ScreenToWorldPoint(glm::vec3(corner, 0.5f)), 1e-4f, "orthographic origin");
}

TEST_F(RenderTest, ATargetTextureGivesTheCameraItsSizeInsteadOfTheScreens) {
    Camera* cam = MakeCamera("Cam");
    cam->targetTexture = std::make_shared<engine::RenderTexture>(8, 8, 32);
    EXPECT_EQ(cam->pixelWidth(), 8);
    EXPECT_EQ(cam->pixelHeight(), 8);
    EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
    ExpectNear(cam->ViewportToScreenPoint({1, 1, 2}), {8, 8, 2}, 1e-6f, "viewport corner");
    // Without the texture the screen counts again: 1000 / 500 = 2.
    cam->targetTexture.reset();
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
}

TEST_F(RenderTest, MainIsTheFirstLiveEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* untagged = MakeCamera("Untagged");
    Camera* first = MakeCamera("First");
    first->gameObject()->setTag("MainCamera");
    Camera* second = MakeCamera("Second");
    second->gameObject()->setTag("MainCamera");
    EXPECT_EQ(Camera::main(), first);
    // The list holds untagged cameras as well, in creation order; the tag matters only for main().
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{untagged, first, second}));

    first->setEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    first->setEnabled(true);  // back in its creation place, not at the end
    EXPECT_EQ(Camera::main(), first);

    // Deactivating the object takes its camera out of the look-up just as disabling the component
    // does.
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), second);
    engine::SceneObject::Destroy(second->gameObject());  // deferred: still alive, but gone for look-ups
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCamerasCount(), 1);
    // The frame carries out the pending destruction. First still exists but is inactive, so only
    // Untagged is listed.
    Frames(1);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{untagged}));
}

}  // namespace
