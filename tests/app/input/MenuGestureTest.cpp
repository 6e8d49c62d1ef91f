/*
 * Drives the gesture layer in the menu states and checks what it asks of the model preview: zooms
 * from a pinch or the wheel, pans from one finger, and a sphere turned in place of a pan. Touches
 * are queued first and take effect on the next Frame, so a test controls which finger goes down
 * first. The preview records the requests without acting on them, so the camera stays where the
 * test put it and the expected values follow from the fixed view.
 */
#include <cmath>
#include <vector>

#include "InputTestKit.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "scenes/menu/ModelPreviewSceneController.h"

namespace inputtest {
namespace {

using Varnel::Input::TouchInfoBase;

// Neither override calls the base class, so a zoom or pan changes nothing in the scene and the
// lists hold the values exactly as they were passed.
class RecordingPreview : public Brivo::ModelPreviewSceneController {
public:
    std::vector<float> zooms;
    std::vector<glm::vec3> moves;
    void Zoom(float value) override { zooms.push_back(value); }
    void MoveCamera(glm::vec3 movedWorld) override { moves.push_back(movedWorld); }
};

class MenuGestures : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        preview = engine::SceneObject::Create("Preview")->AddComponent<RecordingPreview>();
        // Orthographic, looking along +z from z = -10: 10 world units over the screen's 1920 pixels.
        engine::SceneObject* cameraObject = engine::SceneObject::Create("Camera");
        cameraObject->transform()->setPosition({0, 0, -10});
        camera = cameraObject->AddComponent<engine::Camera>();
        // The orthographic size is left at its default; the 10 units of view height that the pan
        // test counts with depend on it.
        camera->orthographic = true;
        Varnel::MainBase::ActiveCamera = camera;
    }
    RecordingPreview* preview = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(MenuGestures, TwoFingersPinchZoomOnlyInTheModelPreview) {
    struct Case {
        const char* name;
        GAMESTATE state;
        bool zooms;
    };
    const Case cases[] = {
        {"the model preview zooms", GAMESTATE::ModelPreview, true},
        {"the main menu's pinch reaches no camera", GAMESTATE::MainMenu, false},
        {"a run has no two-finger gesture", GAMESTATE::Game, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root->SetGameState(c.state);
        preview->zooms.clear();
        Touch(0, TouchPhase::Began, {440, 960});
        Frame();
        Touch(1, TouchPhase::Began, {640, 960});
        Frame();
        // The pair is claimed as soon as the second finger is down, before either one moves.
        if (c.state != GAMESTATE::Game) {
            EXPECT_TRUE(Slot(0).CheckFlag(TouchInfoBase::Flag_UsedOnGesture));
            EXPECT_TRUE(Slot(1).CheckFlag(TouchInfoBase::Flag_UsedOnGesture));
        }
        Touch(0, TouchPhase::Moved, {340, 960});  // 200 px apart become 300
        Frame();
        if (c.zooms) {
            // Each finger of the pair pinches once per frame; the resting one sees no change.
            ASSERT_FALSE(preview->zooms.empty());
            float zoomed = 0;
            for (float z : preview->zooms) zoomed += z;
            const float diagonal = std::sqrt(1080.0f * 1080.0f + 1920.0f * 1920.0f);
            // The change in distance is taken as a share of the screen's diagonal and multiplied
            // by 150: 100 / 2202.9 * 150 is about 6.81. Summing the calls keeps the check
            // independent of which finger reported the change.
            EXPECT_NEAR(zoomed, 150.0f * 100.0f / diagonal, 1e-3f);
        } else {
            EXPECT_TRUE(preview->zooms.empty());
        }
        Touch(0, TouchPhase::Ended, {340, 960});
        Frame();
        // Finger 1 is still down here, yet its flag is gone: both fingers must be released from
        // the gesture when one lifts.
        EXPECT_FALSE(Slot(1).CheckFlag(TouchInfoBase::Flag_UsedOnGesture)) << "a lifted finger ends the gesture";
        Lift(1, {640, 960});
        Frame();
    }
    // The wheel zooms the same way.
    root->SetGameState(GAMESTATE::ModelPreview);
    // Called directly, without a frame. Two steps back give -2 * 0.025 * 150 = -7.5, so the wheel
    // shares the pinch's factor of 150.
    actions->handleMouseScroll(-2);
    ASSERT_FALSE(preview->zooms.empty());
    EXPECT_NEAR(preview->zooms.back(), -2 * 0.025f * 150.0f, 1e-4f);
}

TEST_F(MenuGestures, OneFingerPansThePreviewAcrossTheGround) {
    // Looking straight down at the ground from 10 units up.
    camera->transform()->setPosition({0, 10, 0});
    camera->transform()->setEulerAngles({90, 0, 0});
    root->SetGameState(GAMESTATE::ModelPreview);
    // Two moves of 96 px ask for two pans of 96 / 1920 * 10 = 0.5 units. The press adds none, and
    // neither does the lift, which comes at the place of the last move.
    Drag(0, {540, 960}, {96, 0}, 2);
    Lift(0, {732, 960});
    ASSERT_EQ(preview->moves.size(), 2u);
    for (const glm::vec3& moved : preview->moves) {
        EXPECT_NEAR(std::fabs(moved.x), 0.5f, 1e-3f) << "96 px of the 1920 px tall view of 10 units";
        EXPECT_NEAR(moved.y, 0.0f, 1e-4f);
        EXPECT_NEAR(moved.z, 0.0f, 1e-3f);
    }

    // The main menu has no pan.
    root->SetGameState(GAMESTATE::MainMenu);
    Drag(1, {540, 960}, {96, 0}, 2);
    // The list was not cleared, so the 2 are still the pans from the preview.
    EXPECT_EQ(preview->moves.size(), 2u);
}

TEST_F(MenuGestures, DraggingOverTheRotationSphereTurnsItAboutAnAxisAcrossTheDrag) {
    engine::SceneObject* sphere = engine::SceneObject::Create("RotationSphere");
    // The sphere lies under the middle of the screen, in front of the camera. At 192 px per unit
    // the 120 px drag covers 0.625 units, well within the radius of 2, so the finger stays over it
    // to the end.
    sphere->AddComponent<engine::SphereCollider>()->setRadius(2);
    root->SetGameState(GAMESTATE::ModelPreview);
    Drag(0, {540, 960}, {40, 0}, 3);
    Lift(0, {660, 960});
    EXPECT_TRUE(preview->moves.empty()) << "the sphere turns instead of the camera panning";
    // A turn about the vertical leaves the up vector as it was and swings the forward vector
    // sideways, so the two together fix the axis and prove that a turn took place.
    const glm::vec3 up = sphere->transform()->rotation() * glm::vec3(0, 1, 0);
    const glm::vec3 forward = sphere->transform()->forward();
    EXPECT_NEAR(up.y, 1.0f, 1e-3f) << "a sideways drag turns it about the vertical";
    EXPECT_GT(std::fabs(forward.x), 0.05f) << "it did turn";
}

TEST_F(MenuGestures, WarmupLeavesNoTouchBehind) {
    root->SetGameState(GAMESTATE::Game);
    input->Warmup();
    EXPECT_EQ(input->dragList->NumTouchesTracked(), 0);
    EXPECT_EQ(Slot(0).touchId, Varnel::Input::ObjectDragListBase::badFingerId);
    EXPECT_FALSE(Slot(0).clickHandler);
    EXPECT_TRUE(character->calls.empty());
    // A counter left above zero would cause the next finger to go down untracked.
    EXPECT_EQ(input->inputUsedForFrame, 0);
}

}  // namespace
}  // namespace inputtest
