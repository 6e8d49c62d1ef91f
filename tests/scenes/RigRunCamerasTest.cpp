// The run's view of the camera rig: the rig hands itself to the run's context as it comes up and
// takes itself back as it goes, each of the run's views raises the rig's camera of that name, and
// the run's calls while no rig is up film nothing.
#include <memory>
#include <string>

#include "core/cameras/SimpleTargetFollower.h"
#include "core/cameras/TargetFollower.h"
#include "engine/cameras/CameraBlendSettings.h"
#include "level/context/RunCameras.h"
#include "level/context/RunContext.h"
#include "scenes/cameras/CameraController.h"
#include "scenes/cameras/RigRunCameras.h"
#include "core/components/TransformLerp.h"
#include "tests/scenes/ScenesTestSupport.h"

namespace {

using Brivo::CameraController;
using Brivo::RunCameras;
using Brivo::RunContext;
using engine::VirtualCamera;
using View = RunCameras::View;
using Slot = engine::Ref<VirtualCamera> CameraController::*;

// Ties a view to the rig field that should serve it. The slot is a pointer to member, so the table
// can be built without a rig and applied to one later with ->*.
struct ViewCase {
    View view;
    Slot slot;
    const char* name;
};

// The fixture creates one virtual camera per row and the tests walk the same table. A view that
// has no row here gets no camera and isn't checked.
const ViewCase kViews[] = {
    {View::Middle, &CameraController::Middle, "Middle"},
    {View::Right, &CameraController::Right, "Right"},
    {View::Left, &CameraController::Left, "Left"},
    {View::LookUp, &CameraController::LookUp, "LookUp"},
    {View::LookDown, &CameraController::LookDown, "LookDown"},
    {View::LookAtDistance, &CameraController::LookAtDistance, "LookAtDistance"},
    {View::WallRunMiddle, &CameraController::WallRunMiddle, "WallRunMiddle"},
    {View::WallRunRight, &CameraController::WallRunRight, "WallRunRight"},
    {View::WallRunLeft, &CameraController::WallRunLeft, "WallRunLeft"},
    {View::FirstPersonRunning, &CameraController::FirstPersonRunning, "FirstPersonRunning"},
    {View::FirstPersonSliding, &CameraController::FirstPersonSliding, "FirstPersonSliding"},
    {View::SuperHeroLandingMiddle, &CameraController::SuperHeroLandingMiddle, "SuperHeroLandingMiddle"},
    {View::SuperHeroLandingRight, &CameraController::SuperHeroLandingRight, "SuperHeroLandingRight"},
    {View::SuperHeroLandingLeft, &CameraController::SuperHeroLandingLeft, "SuperHeroLandingLeft"},
};

// The rig as the run sees it now.
RunCameras& Seen() { return RunContext::Current().Cameras(); }

// The scene's rig: a holder with the rig and the transition dolly under it, the main camera with
// its brain as the rig's first child, the running dolly and every run camera.
class RunRig : public scenestest::ScenesTest {
protected:
    // Builds the hierarchy first and adds the CameraController after it, then fills in the
    // references a scene would supply. No frame is run here, so tests that need the brain to pick
    // a camera step frames themselves.
    void SetUp() override {
        ScenesTest::SetUp();
        // Parent of both the rig and the transition dolly, so destroying it takes the whole rig
        // away, as the first test does.
        holder = engine::SceneObject::Create("Camera Holder");
        auto* rigObject = engine::SceneObject::Create("Rig");
        rigObject->transform()->SetParent(holder->transform(), false);
        auto* camera = engine::SceneObject::Create("Main Camera");
        camera->transform()->SetParent(rigObject->transform(), false);
        mainCamera = camera->AddComponent<engine::Camera>();
        brain = camera->AddComponent<engine::CameraBrain>();
        // Half a second is five frames of 0.1 s, which the test of settling counts on.
        brain->defaultBlend = {engine::CameraBlendStyle::Linear, 0.5f};
        auto* transition = engine::SceneObject::Create("Transition Dolly");
        transition->transform()->SetParent(holder->transform(), false);
        // The rig is never handed this follower, yet TransitionDolly() is expected to return it.
        // It is found by its place in the hierarchy, so moving it out from under the holder would
        // break that.
        transitionDolly = transition->AddComponent<Brivo::SimpleTargetFollower>();

        rig = rigObject->AddComponent<CameraController>();
        rig->mainCamera = mainCamera;
        rig->runningCameraDolly = engine::SceneObject::Create("Running Dolly")->AddComponent<Brivo::TargetFollower>();
        // Two separate objects, so comparing pointers shows which one the brain is using.
        rig->cutAllBlends = std::make_shared<engine::CameraBlendSettings>();
        rig->defaultCustomBlends = std::make_shared<engine::CameraBlendSettings>();
        // The member access in c.slot binds before ->*, so this fills the rig's field for that
        // view.
        for (const ViewCase& c : kViews) rig->*c.slot = MakeVirtualCamera(c.name, {0, 3, -6}, 0);
        // Leaves the rig without an active camera. The last test needs this, as it expects
        // ActiveCamera to be still null after a call that must do nothing.
        rig->DisableAllCameras();
    }

    engine::SceneObject* holder = nullptr;
    engine::Camera* mainCamera = nullptr;
    engine::CameraBrain* brain = nullptr;
    Brivo::SimpleTargetFollower* transitionDolly = nullptr;
    CameraController* rig = nullptr;
};

TEST_F(RunRig, TheRigIsTheRunsFromItsCreationUntilItGoes) {
    // The context holds a pointer to one shared adapter, so its address is compared.
    EXPECT_EQ(RunContext::Current().cameras, &Brivo::RigRunCameras::Get());
    EXPECT_EQ(Seen().MainCamera(), mainCamera);
    EXPECT_EQ(Seen().RunningDolly(), rig->runningCameraDolly.Get());
    EXPECT_EQ(Seen().TransitionDolly(), transitionDolly) << "the running dolly's sibling follower";

    // A second rig is destroyed at once; the first stays the run's.
    engine::SceneObject::Create("Second Rig")->AddComponent<CameraController>();
    // Lets the removal of the second rig finish. Its going must not clear the instance or the
    // context's cameras, which belong to the first.
    Frames(1);
    EXPECT_EQ(CameraController::Instance(), rig);
    EXPECT_EQ(RunContext::Current().cameras, &Brivo::RigRunCameras::Get());
    EXPECT_EQ(Seen().MainCamera(), mainCamera);

    engine::SceneObject::Destroy(holder);
    Frames(1);
    EXPECT_EQ(RunContext::Current().cameras, nullptr);
    // With no rig the context's pointer is null, but Cameras() still returns a usable object, so
    // callers can use the reference without a check.
    EXPECT_EQ(&Seen(), &RunCameras::None());
}

TEST_F(RunRig, EachViewRaisesTheRigsCameraOfItsName) {
    for (const ViewCase& c : kViews) {
        SCOPED_TRACE(c.name);
        VirtualCamera* camera = (rig->*c.slot).Get();
        // Asked before Activate, so looking up a view's camera doesn't depend on that view being
        // active.
        EXPECT_EQ(Seen().Camera(c.view), camera);
        Seen().Activate(c.view);
        EXPECT_EQ(rig->ActiveCamera.Get(), camera);
        EXPECT_EQ(Seen().ActiveCamera(), camera);
        EXPECT_EQ(camera->priority(), rig->highPrio);
        EXPECT_TRUE(camera->gameObject()->activeSelf());
    }
}

TEST_F(RunRig, AViewIsSettledOnceItsCameraIsLiveAndTheBlendIsOver) {
    // Middle has to be live for a frame first, or the switch to Right would have nothing to blend
    // from.
    Seen().Activate(View::Middle);
    Frames(1);
    Seen().Activate(View::Right);
    Frames(1);
    EXPECT_FALSE(Seen().Settled(View::Middle)) << "another camera is live";
    EXPECT_FALSE(Seen().Settled(View::Right)) << "the blend toward it runs";
    // Together with the frame before, this makes 0.7 s since the switch, past the 0.5 s blend.
    Frames(6);
    EXPECT_TRUE(Seen().Settled(View::Right));

    Seen().CutAllBlends(true);
    // Cutting swaps the brain's custom blends for the rig's cut set, and turning it off puts the
    // default set back instead of clearing the field.
    EXPECT_EQ(brain->customBlends, rig->cutAllBlends);
    Seen().CutAllBlends(false);
    EXPECT_EQ(brain->customBlends, rig->defaultCustomBlends);
    Seen().BlendsIgnoreTimeScale(true);
    EXPECT_TRUE(brain->ignoreTimeScale);
}

TEST_F(RunRig, EachBackdropFollowsItsOwnMotion) {
    using Motion = engine::Ref<Brivo::TransformLerp> CameraController::*;
    const std::pair<RunCameras::Backdrop, Motion> backdrops[] = {
        {RunCameras::Backdrop::EarthPreparation, &CameraController::earthPreparationLerp},
        {RunCameras::Backdrop::SpacePreparation, &CameraController::spacePreparationLerp},
        {RunCameras::Backdrop::EarthMovement, &CameraController::earthMovementLerp},
    };
    for (const auto& [backdrop, motion] : backdrops) {
        auto* lerp = engine::SceneObject::Create("Backdrop")->AddComponent<Brivo::TransformLerp>();
        // The start position keeps its default, so progress 1 puts a backdrop at z 10 and progress
        // 0 at z 0.
        lerp->EndPosition = {0, 0, 10};
        rig->*motion = lerp;
    }
    for (const auto& [backdrop, motion] : backdrops) {
        // Moves one backdrop to its end and checks all three, so a view wired to the wrong motion
        // shows up as well as one that isn't wired. Going back to 0 afterwards keeps the next
        // round's expectation of 0 for the others true.
        Seen().MoveBackdrop(backdrop, 1);
        for (const auto& [other, otherMotion] : backdrops)
            EXPECT_FLOAT_EQ((rig->*otherMotion).Get()->transform()->localPosition().z, other == backdrop ? 10.0f : 0.0f);
        Seen().MoveBackdrop(backdrop, 0);
    }
}

TEST_F(RunRig, WhileNoRigIsUpTheRunFilmsNothing) {
    // Takes away the instance but leaves the rig object alive, so the test can still look at it
    // and see that Activate didn't reach it.
    CameraController::SetInstance(nullptr);
    // Fetched directly and not through the context, so that it is the adapter's own behaviour
    // without a rig that is tested and not that of RunCameras::None().
    RunCameras& run = Brivo::RigRunCameras::Get();
    for (const ViewCase& c : kViews) EXPECT_EQ(run.Camera(c.view), nullptr) << c.name;
    run.Activate(View::Left);
    EXPECT_EQ(rig->ActiveCamera.Get(), nullptr);
    // True, because code that waits for a view to settle would otherwise wait for as long as there
    // is no rig.
    EXPECT_TRUE(run.Settled(View::Middle)) << "nothing to wait for";
    EXPECT_EQ(run.RunningDolly(), nullptr);
    EXPECT_EQ(run.TransitionDolly(), nullptr);
    EXPECT_EQ(run.MainCamera(), nullptr);
    EXPECT_FLOAT_EQ(run.DefaultBlendDuration(), 0.0f);
    run.ShakeCamera(Brivo::CameraShakeType::Full_Collision_Shake, 1, 1);
    EXPECT_FALSE(Logged(engine::LogType::Error, "")) << "no rig is no error";
}

}  // namespace
