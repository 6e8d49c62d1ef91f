// The camera rig on a fixed clock: which camera is raised and lowered, when cameras are switched
// off, how the brain blends between them (or cuts), and the shakes.
#include <memory>
#include <string>

#include "engine/cameras/CameraBlendSettings.h"
#include "engine/cameras/ImpulseListener.h"
#include "engine/cameras/ImpulseManager.h"
#include "engine/cameras/ImpulseSignal.h"
#include "engine/cameras/ImpulseSource.h"
#include "scenes/cameras/CameraController.h"
#include "tests/scenes/ScenesTestSupport.h"

namespace {

using Brivo::CameraController;
using Brivo::CameraShakeType;
using engine::CameraBlendDefinition;
using engine::CameraBlendStyle;
using engine::VirtualCamera;

// Builds a small camera rig in code and checks how the controller, the brain and the impulse
// source act together. The fixture fills six camera slots of the controller; the tests raise
// cameras through the activators, let frames pass, and read back priorities, active flags and the
// main camera's position. An activator changes the controller's state at once, while a blend
// advances only inside Frames, so the order of the two decides what a check sees. The linear half
// second keeps the numbers round: each 0.1 s frame is a fifth of the way.
constexpr CameraBlendDefinition kLinearHalfSecond{CameraBlendStyle::Linear, 0.5f};

// The raw pointers refer to components that belong to scene objects; the fixture deletes none of
// them.
class CameraRig : public scenestest::ScenesTest {
protected:
    void SetUp() override {
        ScenesTest::SetUp();
        auto* root = engine::SceneObject::Create("Cameras");
        auto* camera = engine::SceneObject::Create("Main Camera");
        camera->transform()->SetParent(root->transform(), false);
        mainCamera = camera->AddComponent<engine::Camera>();
        // The brain has to be on the camera before the controller is added further down: nothing
        // here assigns cameraBrain, and the first test expects the controller to have found it by
        // itself.
        brain = camera->AddComponent<engine::CameraBrain>();
        brain->defaultBlend = kLinearHalfSecond;
        camera->AddComponent<engine::ImpulseListener>();
        source = root->AddComponent<engine::ImpulseSource>();
        controller = root->AddComponent<CameraController>();
        controller->mainCamera = mainCamera;
        struct Slot {
            engine::Ref<VirtualCamera> CameraController::*member;
            const char* name;
            float x;
        };
        // Each x is multiplied by 10 below, so Middle stands at x = 0, Right at 10 and Left at
        // -10. That distance is what the blend test measures on the main camera.
        const Slot slots[] = {{&CameraController::Middle, "Middle", 0},   {&CameraController::Right, "Right", 1},
                              {&CameraController::Left, "Left", -1},      {&CameraController::LookUp, "LookUp", 0},
                              {&CameraController::LookDown, "LookDown", 0}, {&CameraController::LookAtDistance, "LookAtDistance", 0}};
        for (const Slot& s : slots) {
            auto* c = MakeVirtualCamera(s.name, {s.x * 10.0f, 3, -6}, 0);
            controller->*s.member = c;
        }
        // Brings the rig to its starting state once the slots are filled: lane cameras on at low
        // priority, view cameras off. Called before the loop it would have no cameras to work on.
        controller->DisableAllCameras();
    }

    // Both helpers dereference the slot without a check, so they are only for slots that SetUp has
    // filled.
    static bool On(const engine::Ref<VirtualCamera>& c) { return c.Get()->gameObject()->activeSelf(); }
    static int Priority(const engine::Ref<VirtualCamera>& c) { return c.Get()->priority(); }

    engine::Camera* mainCamera = nullptr;
    engine::CameraBrain* brain = nullptr;
    engine::ImpulseSource* source = nullptr;
    CameraController* controller = nullptr;
};

TEST_F(CameraRig, CreationFindsTheBrainAndLeavesOnlyTheLaneCamerasOn) {
    EXPECT_EQ(controller->cameraBrain.Get(), brain);
    EXPECT_EQ(brain->updateMethod, engine::CameraBrain::UpdateMethod::LateUpdate);
    EXPECT_EQ(CameraController::Instance(), controller);
    EXPECT_TRUE(On(controller->Middle) && On(controller->Right) && On(controller->Left));
    EXPECT_FALSE(On(controller->LookUp) || On(controller->LookDown) || On(controller->LookAtDistance));
    for (auto* c : {&controller->Middle, &controller->Right, &controller->Left})
        EXPECT_EQ(Priority(*c), controller->lowPrio);
    EXPECT_FLOAT_EQ(controller->GetDefaultBlendDuration(), 0.5f);

    // Added after the Instance check above, so that check still sees a scene with a single
    // controller.
    auto* bare = engine::SceneObject::Create("Bare");
    bare->AddComponent<CameraController>();
    EXPECT_TRUE(Logged(engine::LogType::Error, "Bare")) << "a rig without a brain names itself";
}

TEST_F(CameraRig, RaisingTheActiveCameraAgainChangesNothing) {
    controller->ActivateMiddleCamera();
    EXPECT_EQ(controller->ActiveCamera.Get(), controller->Middle.Get());
    EXPECT_FALSE(controller->PrevCamera.Get()) << "the first switch has no previous camera";
    EXPECT_EQ(Priority(controller->Middle), controller->highPrio);

    controller->ActivateRightCamera();
    controller->Middle.Get()->setPriority(7);  // shows whether the repeat touches it
    controller->ActivateRightCamera();
    EXPECT_EQ(controller->ActiveCamera.Get(), controller->Right.Get());
    // Had the repeat been handled as a real switch, Right would have become its own previous
    // camera. Middle staying here, and its 7 surviving, show that the call returned without
    // touching either.
    EXPECT_EQ(controller->PrevCamera.Get(), controller->Middle.Get());
    EXPECT_EQ(Priority(controller->Middle), 7);
    EXPECT_EQ(Priority(controller->Right), controller->highPrio);
    EXPECT_TRUE(Logged(engine::LogType::Log, "Tried to set same camera active twice Right"));
}

TEST_F(CameraRig, AViewCameraGoesOffOnceTheBlendAwayFromItEnds) {
    controller->ActivateMiddleCamera();
    Frames(1);
    controller->ActivateLookUpCamera();
    EXPECT_TRUE(On(controller->LookUp));
    EXPECT_EQ(Priority(controller->Middle), controller->lowPrio);
    // Six frames complete the blend to LookUp: the first notices the switch at progress 0, and the
    // next five add 0.2 each. The switch back therefore starts from a finished blend.
    Frames(6);
    controller->ActivateMiddleCamera();
    // Blend back of 0.5 s on 0.1 s frames: LookUp is part of it for five frames.
    for (int f = 1; f <= 5; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f) + " after the switch back");
        Frames(1);
        EXPECT_TRUE(On(controller->LookUp));
        EXPECT_TRUE(On(controller->Middle));
    }
    // The sixth frame takes the progress from 0.8 to 1. LookUp no longer contributes to the
    // picture, and only then may it go off; earlier, the blend would lose the view it comes from.
    Frames(1);
    EXPECT_FALSE(On(controller->LookUp));
    EXPECT_TRUE(On(controller->Middle));

    // Lane cameras are lowered, never switched off.
    controller->ActivateLeftCamera();
    // Ten frames are a full second, twice the blend, so a late switch-off of Middle would show
    // here.
    Frames(10);
    EXPECT_TRUE(On(controller->Middle));
    EXPECT_EQ(Priority(controller->Middle), controller->lowPrio);
}

TEST_F(CameraRig, AThirdSwitchTurnsOffTheFirstViewCameraAtOnce) {
    controller->ActivateLookUpCamera();
    Frames(1);
    controller->ActivateLookDownCamera();
    Frames(1);
    // No frame runs between this call and the checks, so LookUp must go off inside the activator
    // itself. LookDown stays on because it is now the previous camera, the one to blend away from.
    controller->ActivateLookAtDistanceCamera();
    EXPECT_FALSE(On(controller->LookUp)) << "before the blend from LookDown even starts";
    EXPECT_TRUE(On(controller->LookDown));
    EXPECT_TRUE(On(controller->LookAtDistance));
}

TEST_F(CameraRig, TheMainCameraBlendsOrCutsToTheRaisedCamera) {
    auto cut = std::make_shared<engine::CameraBlendSettings>();
    // The wildcards match every pair of cameras, so with this table set the default blend is not
    // used in the second case.
    cut->customBlends = {{"*", "*", {CameraBlendStyle::Cut, 0.0f}}};
    struct Case {
        const char* what;
        std::shared_ptr<engine::CameraBlendSettings> blends;
        float xAfterOneFrame;
        bool blending;
    };
    // With the default blend the second frame after the switch is at 0.1 s / 0.5 s = 0.2 of the
    // way from 0 to 10, hence x = 2. With the cut the camera is already at 10.
    const Case cases[] = {{"default blend", nullptr, 2.0f, true}, {"cut table", cut, 10.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        brain->customBlends = c.blends;
        controller->ActivateMiddleCamera();
        Frames(1);
        EXPECT_NEAR(mainCamera->transform()->position().x, 0.0f, 1e-4f);
        controller->ActivateRightCamera();
        Frames(1);  // the switch is noticed: progress 0
        Frames(1);
        EXPECT_EQ(brain->IsBlending(), c.blending);
        EXPECT_NEAR(mainCamera->transform()->position().x, c.xAfterOneFrame, 1e-4f);
        // Seven frames have now passed since the switch, one more than the blend needs.
        Frames(5);
        EXPECT_FALSE(brain->IsBlending());
        EXPECT_NEAR(mainCamera->transform()->position().x, 10.0f, 1e-4f);
        // Returns to Middle and lets that blend finish, so the next case starts at x = 0 with
        // Middle already raised and its first activation changes nothing.
        controller->ActivateMiddleCamera();
        Frames(6);
    }
}

TEST_F(CameraRig, AShakeMovesTheMainCameraAndDiesAway) {
    auto signal = std::make_shared<engine::ImpulseSignal>();
    signal->duration = 0.3f;
    signal->frequency = 0.0f;  // a steady push: the envelope alone shapes it
    signal->positionAmplitude = {0.0f, 1.0f, 0.0f};
    signal->phase = glm::vec3(0.0f);
    controller->signalSources[static_cast<std::size_t>(CameraShakeType::Character_Power_Boom_Shake)] = signal;
    controller->ActivateMiddleCamera();
    Frames(1);
    // Measured after a frame has placed the main camera at Middle, so the differences below hold
    // the shake alone.
    const float restY = mainCamera->transform()->position().y;

    controller->ShakeCamera(CameraShakeType::Full_Collision_Shake, 1, 1);
    EXPECT_EQ(engine::ImpulseManager::activeCount(), 0) << "a type without its signal stays silent";

    controller->ShakeCamera(CameraShakeType::Character_Power_Boom_Shake, 1.25f, 1.5f);
    // Sustain and decay are set alike. The 0.5 s is longer than the signal's 0.3 s times 1.25,
    // which would be 0.375 s, so the envelope is not just the scaled signal length.
    EXPECT_NEAR(source->envelope.sustainTime, 0.5f, 1e-5f);
    EXPECT_NEAR(source->envelope.decayTime, 0.5f, 1e-5f);
    EXPECT_NEAR(source->amplitudeGain, 1.5f, 1e-5f);
    Frames(1);
    // Amplitude 1 times gain 1.5, still within the sustain and therefore at full height.
    EXPECT_NEAR(mainCamera->transform()->position().y - restY, 1.5f, 1e-4f);
    float last = 1.5f;
    // Nine more frames bring the total to 1 s, which is sustain plus decay. The lift may hold or
    // fall but not rise, and it may not swing below the rest height.
    for (int f = 0; f < 9; ++f) {
        Frames(1);
        const float lift = mainCamera->transform()->position().y - restY;
        EXPECT_LE(lift, last + 1e-5f) << "frame " << f;
        EXPECT_GE(lift, -1e-5f);
        last = lift;
    }
    EXPECT_NEAR(last, 0.0f, 1e-4f) << "gone once sustain and decay are over";
}

}  // namespace
