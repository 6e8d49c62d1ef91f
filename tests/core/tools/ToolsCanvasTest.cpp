/*
 * Checks the conversions between world points, viewport points and canvas positions. Sizes are set
 * by hand, so the expected values follow from simple arithmetic or from the camera's own
 * conversions. Cameras come from helpers built in another file, because the UI and render headers
 * cannot be included together.
 */
#include <gtest/gtest.h>

#include "core/tools/Tools.h"
#include "engine/input/Screen.h"
#include "engine/loop/Loop.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/core/tools/ToolsCameraSupport.h"

namespace {

using Varnel::Tools;

class ToolsCanvas : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Loop::ResetForTests();
        engine::Screen::SetSize(1000, 500, 0);
        panel = engine::SceneObject::Create("panel");
        panelRect = engine::RectTransform::Of(panel);
        // With its centre at the origin the panel spans x -100 to 100 and y -50 to 50.
        panelRect->setSizeDelta({200.0f, 100.0f});
    }
    void TearDown() override {
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        engine::Screen::ResetForTests();
    }
    engine::SceneObject* panel = nullptr;
    engine::RectTransform* panelRect = nullptr;
};

TEST_F(ToolsCanvas, CanvasPointsBecomeViewportPointsAndBack) {
    // x is (50 + 100) / 200 = 0.75 and y is (25 + 50) / 100 = 0.75; z passes through unchanged.
    const glm::vec3 viewport = Tools::CanvasWorldPosToViewportPoint({50.0f, 25.0f, 3.0f}, *panelRect);
    EXPECT_EQ(viewport, glm::vec3(0.75f, 0.75f, 3.0f));

    // A root canvas covers the screen.
    const glm::vec2 screen = engine::Canvas::screenSize();
    engine::Canvas::SetScreenSize({200.0f, 100.0f});
    engine::SceneObject* canvasObject = engine::SceneObject::Create("canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    engine::Canvas::ForceUpdateCanvases();
    // Measured from the centre: 0.75 * 200 - 100 = 50 and 0.25 * 100 - 50 = -25.
    EXPECT_EQ(Tools::ViewportPosToCanvasAnchoredPos(*canvas, {0.75f, 0.25f}), glm::vec2(50.0f, -25.0f));
    // The size is shared by all canvases, so it is put back.
    engine::Canvas::SetScreenSize(screen);

    // An object on the panel, seen by a camera at the given depth.
    engine::Camera* camera = toolstest::MakeCamera({0, 0, -10}, 60.0f);
    engine::SceneObject* icon = engine::SceneObject::Create("icon");
    icon->transform()->setPosition({50.0f, 25.0f, 0.0f});
    // The icon sits at viewport 0.75, 0.75 of the panel; the 7 replaces its own z as distance from
    // the camera.
    const glm::vec3 world = Tools::canvasObjectToCamera(*icon->transform(), *panelRect, *camera, 7.0f);
    const glm::vec3 expected = toolstest::WorldPointOfViewport(*camera, {0.75f, 0.75f, 7.0f});
    EXPECT_NEAR(world.x, expected.x, 1e-4f);
    EXPECT_NEAR(world.y, expected.y, 1e-4f);
    EXPECT_NEAR(world.z, expected.z, 1e-4f);
}

TEST_F(ToolsCanvas, OnAScreenOverlayAWorldPointLandsOnItsScreenPoint) {
    engine::SceneObject* canvasObject = engine::SceneObject::Create("overlay");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    // The canvas rect must have its size before a point is converted to it.
    engine::Canvas::ForceUpdateCanvases();
    auto* canvasRect = engine::RectTransform::Of(canvasObject);
    engine::Camera* camera = toolstest::MakeCamera({0, 0, -10}, 60.0f);
    const glm::vec3 target(2.0f, 1.0f, 5.0f);
    const glm::vec2 onCanvas = Tools::WorldToCanvasPosition(*canvas, *canvasRect, *camera, target);
    const glm::vec3 screen = toolstest::ScreenPointOf(*camera, target);
    EXPECT_NEAR(onCanvas.x, screen.x, 1e-2f);
    EXPECT_NEAR(onCanvas.y, screen.y, 1e-2f);
}

}  // namespace
