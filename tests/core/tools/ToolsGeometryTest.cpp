/*
 * Checks the numeric side of the tools: intercepts, directions, cones, the area a camera sees and
 * mesh extents. Most expected values are worked out by hand, and one test compares a measurement
 * through a real camera with the closed formula. Tests on plain numbers run without a fixture;
 * those that need scene objects reset the engine before and after. The camera helpers for the
 * canvas tests are defined here too, since this file can include the render headers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/tools/Tools.h"
#include "engine/input/Screen.h"
#include "engine/loop/Loop.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tests/core/tools/ToolsCameraSupport.h"

namespace toolstest {

// The camera the canvas tests use: they cannot include the render headers beside the UI ones.
engine::Camera* MakeCamera(glm::vec3 position, float fieldOfView) {
    engine::SceneObject* o = engine::SceneObject::Create("camera");
    o->transform()->setPosition(position);
    auto* camera = o->AddComponent<engine::Camera>();
    camera->fieldOfView = fieldOfView;
    return camera;
}
glm::vec3 ScreenPointOf(const engine::Camera& camera, glm::vec3 world) { return camera.WorldToScreenPoint(world); }
glm::vec3 WorldPointOfViewport(const engine::Camera& camera, glm::vec3 viewport) {
    return camera.ViewportToWorldPoint(viewport);
}

}  // namespace toolstest

namespace {

using Varnel::Tools;

// Compares each axis by itself with an absolute tolerance, so a failure names the axis that is
// off.
void ExpectNear(glm::vec3 got, glm::vec3 want, float tolerance = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

class ToolsGeometry : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Loop::ResetForTests();
        engine::RenderModule::Install();
        engine::Screen::SetSize(1000, 500, 0);
    }
    void TearDown() override {
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        engine::Screen::ResetForTests();
    }
};

TEST(ToolsAiming, InterceptsMeetTheTargetWhereTheShotArrives) {
    // At rest: aim at the target itself.
    EXPECT_EQ(Tools::FirstOrderInterceptTime(10.0f, {5, 0, 5}, {0, 0, 0}), 0.0f);
    // Shooter and target move alike, so their relative velocity is zero and the aim point is the
    // target's present place.
    ExpectNear(Tools::FirstOrderIntercept({0, 0, 0}, {1, 0, 0}, 10.0f, {4, 0, 4}, {1, 0, 0}), {4, 0, 4});

    // Crossing in front: the shot of speed 10 and the target get to the aim point together.
    const glm::vec3 target(0, 0, 30), velocity(6, 0, 0);
    // The distances must match: (6t)^2 + 30^2 = (10t)^2, so 64t^2 = 900 and t = 3.75.
    const float t = Tools::FirstOrderInterceptTime(10.0f, target, velocity);
    EXPECT_FLOAT_EQ(t, 3.75f);
    const glm::vec3 aim = Tools::FirstOrderIntercept({0, 0, 0}, {0, 0, 0}, 10.0f, target, velocity);
    ExpectNear(aim, target + velocity * t);
    // The aim point is (22.5, 0, 30), which is 37.5 away, or 3.75 seconds at speed 10.
    EXPECT_NEAR(glm::length(aim) / 10.0f, t, 1e-4f);

    // As fast as the shot, coming closer: the linear case.
    EXPECT_FLOAT_EQ(Tools::FirstOrderInterceptTime(10.0f, {20, 0, 0}, {-10, 0, 0}), 1.0f);
    // Running away faster than the shot: no meeting, no lead.
    EXPECT_EQ(Tools::FirstOrderInterceptTime(5.0f, {10, 0, 0}, {20, 0, 0}), 0.0f);
}

TEST(ToolsShapes, PointSetsDirectionsAndAngles) {
    const std::vector<glm::vec3> pair = {{5, 5, 5}, {1, 1, 1}};
    EXPECT_EQ(Tools::GetMinOrMaxBoundsForVector3Axels(true, pair), glm::vec3(1, 5, 5));
    const std::vector<glm::vec3> rising = {{1, 1, 1}, {5, 5, 5}};
    EXPECT_EQ(Tools::GetMinOrMaxBoundsForVector3Axels(false, rising), glm::vec3(5, 1, 1));

    // Two equal points have no direction; the result must be zero, not the NaN of a division by
    // zero length.
    EXPECT_EQ(Tools::getDirection(glm::vec3(2, 2, 2), glm::vec3(2, 2, 2)), glm::vec3(0.0f));
    // A 3-4-5 triangle: 3 / 5 and 4 / 5.
    ExpectNear(Tools::getDirection(glm::vec3(0, 0, 0), glm::vec3(0, 3, 4)), {0, 0.6f, 0.8f});

    std::vector<glm::vec3> square = {{-1, 0, 0}, {0, 0, -1}, {1, 0, 0}, {0, 0, 1}};
    EXPECT_EQ(Tools::findCentroid(square), glm::vec3(0.0f));
    Tools::SortVerticiesCounterClockWise(square);
    // Sorted in place around the centroid, starting at +z and going on through +x, -z and -x.
    EXPECT_EQ(square, (std::vector<glm::vec3>{{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}}));

    // This is pi rounded to float and widened again. The tight tolerance pins that constant: pi in
    // double precision would be about 5e-6 degrees off.
    EXPECT_NEAR(Tools::RadianToDegree(3.1415927410125732), 180.0, 1e-9);
    EXPECT_NEAR(Tools::DegreeToRadian(90.0), 1.5707963705062866, 1e-12);
}

// The cone search is a template; here it is given a type with nothing but a myTransform.
struct Target {
    engine::Ref<engine::Transform> myTransform;
};

TEST_F(ToolsGeometry, ConesLookAtTheGroundPlaneOnly) {
    auto at = [](glm::vec3 p) {
        engine::SceneObject* o = engine::SceneObject::Create("target");
        o->transform()->setPosition(p);
        return Target{o->transform()};
    };
    Target ahead = at({0, 50, 10}), wide = at({10, 0, 10}), edge = at({5, 0, 10}), far = at({0, 0, 40}), gone = at({0, 0, 5});
    // Leaves a list entry whose Ref is dead; the search has to skip it without reading a position.
    engine::SceneObject::DestroyImmediate(gone.myTransform->gameObject());
    Target* list[] = {&far, &wide, &ahead, &gone, &edge};
    std::vector<Target*> found;
    // 60 degrees: 30 to either side of +z, up to 30 units; the height of `ahead` does not count.
    Tools::getEnemiesInCone<Target>(list, {0, 0, 0}, {0, 3, 1}, 60.0f, 30.0f, found);
    // Seen from above, ahead is at 0 degrees and edge at atan(5 / 10), about 26.6, both within 30.
    // Wide is at 45 degrees and far is 40 units away.
    EXPECT_EQ(found, (std::vector<Target*>{&ahead, &edge}));
}

TEST(ToolsCameras, ViewSizesOfPerspectiveAndGroundCameras) {
    // Height is 2 * 10 * tan(30 degrees) = 11.547, and width is that times the aspect of 2.
    const glm::vec2 view = Tools::cameraViewportSize(60.0f, 2.0f, 10.0f);
    EXPECT_NEAR(view.x, 23.094f, 1e-3f);
    EXPECT_NEAR(view.y, 11.547f, 1e-3f);

    float height = 0, width = 0;
    // From height 10 at a pitch of 45 degrees the view centre meets the ground 10 / tan(45) = 10
    // units ahead. The width is 2 * 5 * 2 = 20.
    ExpectNear(Tools::cameraViewportSizeAtGroundLevelOrtho({0, 10, 0}, 0.0f, 5.0f, 2.0f, 45.0f, height, width), {0, 0, 10});
    EXPECT_FLOAT_EQ(width, 20.0f);
    EXPECT_NEAR(height, 10.0f * std::cos(3.14159265f / 4), 1e-4f);

    // Straight down with a square view: the seen ground is a square centred under the camera.
    float depth = 0, widthFar = 0, widthNear = 0;
    ExpectNear(Tools::cameraViewportSizeAtGroundLevel({3, 10, 4}, 0.0f, 60.0f, 1.0f, 90.0f, depth, widthFar, widthNear),
               {3, 0, 4});
    // From height 10 all sides are 2 * 10 * tan(30 degrees) = 11.547; near and far width agree
    // because the camera does not tilt.
    EXPECT_NEAR(depth, 11.547f, 1e-3f);
    EXPECT_NEAR(widthFar, 11.547f, 1e-3f);
    EXPECT_NEAR(widthNear, 11.547f, 1e-3f);

    // Sprite size times scale over view size: 2 * 3 / 12 = 0.5 and 4 * 0.5 / 8 = 0.25.
    EXPECT_EQ(Tools::spriteViewportSize({2, 4}, {3, 0.5f, 1}, {12, 8}), glm::vec2(0.5f, 0.25f));
}

TEST_F(ToolsGeometry, TheMeasuredViewportMatchesTheFieldOfViewFormula) {
    engine::Camera* camera = toolstest::MakeCamera({1, 2, 3}, 60.0f);
    const glm::vec2 measured = Tools::cameraViewportSize_slow(*camera, 10.0f);
    const glm::vec2 formula = Tools::cameraViewportSize(60.0f, camera->aspect(), 10.0f);
    EXPECT_NEAR(measured.x, formula.x, 1e-3f);
    EXPECT_NEAR(measured.y, formula.y, 1e-3f);
}

TEST_F(ToolsGeometry, MeshExtentsInWorldSpace) {
    engine::Mesh mesh;
    mesh.setVertices({{-1, 0, 0}, {2, 5, 3}, {0, 0, -1}});
    engine::SceneObject* holder = engine::SceneObject::Create("holder");
    holder->transform()->setPosition({10, 0, 0});
    holder->transform()->setLocalScale({2, 2, 2});
    // x runs from -1 to 2 and z from -1 to 3; scaled by 2 that gives 6 and 8. The position does
    // not change a size.
    EXPECT_FLOAT_EQ(Tools::GetWorldSpaceSizeX(mesh, *holder->transform()), 6.0f);
    EXPECT_FLOAT_EQ(Tools::GetWorldSpaceSizeZ(mesh, *holder->transform()), 8.0f);
    // Bounds do include the position: -1 * 2 + 10 = 8 and 2 * 2 + 10 = 14.
    EXPECT_EQ(Tools::GetWorldBoundsX(mesh, *holder->transform()), glm::vec2(8.0f, 14.0f));

    const engine::Mesh empty;
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Without vertices the minimum stays at +inf and the maximum at -inf, so their difference is
    // -inf. Callers must expect this for an empty mesh.
    EXPECT_EQ(Tools::GetWorldSpaceSizeX(empty, *holder->transform()), -inf);
    EXPECT_EQ(Tools::GetWorldBoundsZ(empty, *holder->transform()), glm::vec2(inf, -inf));
}

}  // namespace
