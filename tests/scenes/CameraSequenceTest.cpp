// Camera switching through a run on the fixed 0.1 s clock: lane, wall-run, first-person, flight
// and victory cameras raised one after another, traced frame by frame (which camera is raised,
// which ones are still switched on, whether the brain blends); the menu group; the shakes of the
// game's hits; the camera offset of the town repair; the culling helpers.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/config/GameConstant.h"
#include "engine/cameras/CameraBlendSettings.h"
#include "engine/cameras/ImpulseSignal.h"
#include "engine/cameras/ImpulseSource.h"
#include "engine/routines/ComponentRoutines.h"
#include "runner/MainCharacterController.h"
#include "scenes/cameras/CameraController.h"
#include "scenes/cameras/MenuCameras.h"
#include "tests/scenes/ScenesTestSupport.h"

namespace {

using Brivo::CameraController;
using Brivo::CameraShakeType;
using Brivo::MenuCameras;
using engine::CameraBlendStyle;
using engine::VirtualCamera;
using Slot = engine::Ref<VirtualCamera> CameraController::*;
using MenuSlot = engine::Ref<VirtualCamera> MenuCameras::*;

// Runs longer camera sequences against a controller with all of its run and menu cameras filled
// in. Tables of member pointers name the slots, so that the same loops can create the cameras,
// print them and check their priorities. The main test calls activators at scripted frames and
// compares a one-line trace after each frame with a written list; the others use the same fixture
// for the menu group, shakes, the camera offset and culling. Shakes go through the player found in
// a global transform, which TearDown clears again.
struct Named {
    const char* name;
    Slot slot;
};
// The order matters. OnViews skips the first three entries as the lane cameras and prints the rest
// in table order, so moving an entry changes the expected traces.
const Named kRun[] = {{"Middle", &CameraController::Middle},
                      {"Right", &CameraController::Right},
                      {"Left", &CameraController::Left},
                      {"LookUp", &CameraController::LookUp},
                      {"LookDown", &CameraController::LookDown},
                      {"LookAtDistance", &CameraController::LookAtDistance},
                      {"WallRunMiddle", &CameraController::WallRunMiddle},
                      {"WallRunRight", &CameraController::WallRunRight},
                      {"WallRunLeft", &CameraController::WallRunLeft},
                      {"FirstPersonRunning", &CameraController::FirstPersonRunning},
                      {"FirstPersonSliding", &CameraController::FirstPersonSliding},
                      {"SuperHeroLandingMiddle", &CameraController::SuperHeroLandingMiddle},
                      {"SuperHeroLandingRight", &CameraController::SuperHeroLandingRight},
                      {"SuperHeroLandingLeft", &CameraController::SuperHeroLandingLeft}};
// A type of its own because a pointer to a member of MenuCameras cannot be stored in a Slot, which
// points into CameraController.
struct MenuNamed {
    const char* name;
    MenuSlot slot;
};
const MenuNamed kMenu[] = {{"MainMenuCamera", &MenuCameras::MainMenuCamera},
                           {"MenuCharacterCamera", &MenuCameras::MenuCharacterCamera},
                           {"MenuMissionCompleteCamera", &MenuCameras::MenuMissionCompleteCamera},
                           {"MetaSurface", &MenuCameras::MetaSurface},
                           {"MetaBasement", &MenuCameras::MetaBasement},
                           {"MetaGenerator", &MenuCameras::MetaGenerator}};

class CameraSequence : public scenestest::ScenesTest {
protected:
    void SetUp() override {
        ScenesTest::SetUp();
        auto* root = engine::SceneObject::Create("Cameras");
        auto* camera = engine::SceneObject::Create("Main Camera");
        camera->transform()->SetParent(root->transform(), false);
        mainCamera = camera->AddComponent<engine::Camera>();
        brain = camera->AddComponent<engine::CameraBrain>();
        // Used for each pair the table below does not match, such as a wall-run camera back to
        // Middle.
        brain->defaultBlend = {CameraBlendStyle::Linear, 0.5f};
        // Wall-run views come in quicker; the flight's landing views cut.
        auto blends = std::make_shared<engine::CameraBlendSettings>();
        // Every entry matches on the camera being raised, whatever the one before it. At 0.1 s a
        // frame, 0.3 s shows as three blending frames and 0.5 s as five.
        blends->customBlends = {{"*", "WallRunLeft", {CameraBlendStyle::Linear, 0.3f}},
                                {"*", "WallRunMiddle", {CameraBlendStyle::Linear, 0.3f}},
                                {"*", "SuperHeroLandingMiddle", {CameraBlendStyle::Cut, 0.0f}},
                                {"*", "SuperHeroLandingRight", {CameraBlendStyle::Cut, 0.0f}}};
        brain->customBlends = blends;
        source = root->AddComponent<engine::ImpulseSource>();
        // Added after the brain, which is not assigned here, so that the controller can find it on
        // creation.
        controller = root->AddComponent<CameraController>();
        controller->mainCamera = mainCamera;
        float x = 0;
        // The step inside the initialiser gives each camera its own x: 2 for Middle, 4 for Right,
        // up to 28 for the last. The menu cameras carry on from 30.
        for (const Named& n : kRun) controller->*n.slot = MakeVirtualCamera(n.name, {x += 2, 3, -6}, 0);
        auto* menuObject = engine::SceneObject::Create("MenuCameras");
        menu = menuObject->AddComponent<MenuCameras>();
        for (const MenuNamed& n : kMenu) {
            VirtualCamera* c = MakeVirtualCamera(n.name, {x += 2, 5, -10}, 0);
            // Makes the camera part of the group, so switching the one menu object off takes all
            // its cameras out together.
            c->transform()->SetParent(menuObject->transform(), true);
            menu->*n.slot = c;
        }
        controller->menuCameras = menu;
        // Comes after the menu group is assigned, so the group is switched off as well; the menu
        // test has to enable it first.
        controller->DisableAllCameras();
    }
    void TearDown() override {
        // The player transform is global and outlives the fixture. Left set, it would carry this
        // test's player into the next one, where the rig is expected to use its own impulse
        // source.
        Brivo::GameConstant::PlayerTransform.Reset();
        ScenesTest::TearDown();
    }

    std::string Name(const VirtualCamera* c) const { return c ? c->gameObject()->name() : "none"; }
    // Switched-on cameras other than the three lane cameras, which stay on.
    std::string OnViews() const {
        std::string out;
        // Starts behind the lane cameras, since their being on says nothing about a switch.
        for (std::size_t i = 3; i < std::size(kRun); ++i)
            if ((controller->*kRun[i].slot).Get()->gameObject()->activeSelf()) out += (out.empty() ? "" : ",") + std::string(kRun[i].name);
        // The dash keeps an empty list visible in the trace, as in "Right on:- blending".
        return out.empty() ? "-" : out;
    }
    // Joins three separate sources: the controller's raised camera, the objects' own active flags
    // and the brain's blend state. A mismatch in one of them shows in the failed line.
    std::string Trace() const {
        return Name(controller->ActiveCamera.Get()) + " on:" + OnViews() + (brain->IsBlending() ? " blending" : "");
    }

    engine::Camera* mainCamera = nullptr;
    engine::CameraBrain* brain = nullptr;
    engine::ImpulseSource* source = nullptr;
    CameraController* controller = nullptr;
    MenuCameras* menu = nullptr;
};

TEST_F(CameraSequence, ARunRaisesEachCameraInTurnAndSwitchesViewsOffOnceTheirBlendEnds) {
    // Frame -> the activator called before that frame runs.
    using Activator = void (CameraController::*)();
    // Keyed by frame, so there is at most one switch per frame, and frames without an entry just
    // let the blend run on.
    const std::map<int, Activator> script = {
        {0, &CameraController::ActivateMiddleCamera},                  // start of the run
        {2, &CameraController::ActivateRightCamera},                   // lane change
        {9, &CameraController::ActivateWallRunLeftCamera},             // stunt: on the wall
        {12, &CameraController::ActivateWallRunMiddleCamera},          // across to the middle wall
        {16, &CameraController::ActivateMiddleCamera},                 // off the wall
        {23, &CameraController::ActivateFirstPersonRunningCamera},     // first-person power-up
        {25, &CameraController::ActivateFirstPersonSlidingCamera},     // a slide in it
        {31, &CameraController::ActivateSuperHeroLandingMiddleCamera}, // flight, landing view
        {33, &CameraController::ActivateSuperHeroLandingRightCamera},  // lane change in flight
        {35, &CameraController::ActivateMiddleCamera},                 // landed
        {42, &CameraController::ActivateLeftCamera},                   // victory: the mission object's lane
    };
    // After each frame.
    const std::vector<std::string> expected = {
        "Middle on:-",  // 0: the first camera: nothing to blend from
        "Middle on:-",
        "Right on:- blending",  // 2: lane change: the default 0.5 s blend
        "Right on:- blending",
        "Right on:- blending",
        "Right on:- blending",
        "Right on:- blending",
        "Right on:-",  // 7: blend over; the lane camera Middle stays on, lowered
        "Right on:-",
        "WallRunLeft on:WallRunLeft blending",  // 9: the wall-run blend of 0.3 s
        "WallRunLeft on:WallRunLeft blending",
        "WallRunLeft on:WallRunLeft blending",
        "WallRunMiddle on:WallRunMiddle,WallRunLeft blending",  // 12: switched before the blend ended: WallRunLeft stays on while it is part of the blend
        "WallRunMiddle on:WallRunMiddle,WallRunLeft blending",
        "WallRunMiddle on:WallRunMiddle,WallRunLeft blending",
        "WallRunMiddle on:WallRunMiddle",  // 15: switched off once nothing shows it
        "Middle on:WallRunMiddle blending",  // 16
        "Middle on:WallRunMiddle blending",
        "Middle on:WallRunMiddle blending",
        "Middle on:WallRunMiddle blending",
        "Middle on:WallRunMiddle blending",
        "Middle on:-",  // 21
        "Middle on:-",
        "FirstPersonRunning on:FirstPersonRunning blending",  // 23
        "FirstPersonRunning on:FirstPersonRunning blending",
        "FirstPersonSliding on:FirstPersonRunning,FirstPersonSliding blending",  // 25: a slide in the middle of the blend
        "FirstPersonSliding on:FirstPersonRunning,FirstPersonSliding blending",
        "FirstPersonSliding on:FirstPersonRunning,FirstPersonSliding blending",
        "FirstPersonSliding on:FirstPersonRunning,FirstPersonSliding blending",
        "FirstPersonSliding on:FirstPersonRunning,FirstPersonSliding blending",
        "FirstPersonSliding on:FirstPersonSliding",  // 30
        "SuperHeroLandingMiddle on:SuperHeroLandingMiddle",  // 31: a cut: the view it cut from goes off at once
        "SuperHeroLandingMiddle on:SuperHeroLandingMiddle",
        "SuperHeroLandingRight on:SuperHeroLandingRight",  // 33
        "SuperHeroLandingRight on:SuperHeroLandingRight",
        "Middle on:SuperHeroLandingRight blending",  // 35
        "Middle on:SuperHeroLandingRight blending",
        "Middle on:SuperHeroLandingRight blending",
        "Middle on:SuperHeroLandingRight blending",
        "Middle on:SuperHeroLandingRight blending",
        "Middle on:-",  // 40
        "Middle on:-",
        "Left on:- blending",  // 42: victory: the mission object's lane
        "Left on:- blending",
        "Left on:- blending",
        "Left on:- blending",
        "Left on:- blending",
        "Left on:-",  // 47
    };
    // The activator runs before the frame and the trace is taken after it, so a switch shows as
    // blending in its own frame. The lane change at frame 2 thus blends in frames 2 to 6, at
    // progress 0 to 0.8, and is over in frame 7.
    for (int frame = 0; frame < static_cast<int>(expected.size()); ++frame) {
        // The plain arrow binds tighter than the member-pointer arrow, so this calls the function
        // stored in the entry on the controller.
        if (auto it = script.find(frame); it != script.end()) (controller->*it->second)();
        Frames(1);
        EXPECT_EQ(Trace(), expected[static_cast<std::size_t>(frame)]) << "frame " << frame;
    }
    EXPECT_EQ(controller->ActiveCamera.Get(), controller->Left.Get());
    // Covers the switched-off views too: a view left at high priority would compete with the
    // raised camera as soon as it was switched on again.
    for (const Named& n : kRun) {
        SCOPED_TRACE(n.name);
        VirtualCamera* c = (controller->*n.slot).Get();
        EXPECT_EQ(c->priority(), c == controller->Left.Get() ? controller->highPrio : controller->lowPrio)
            << "only the raised camera is high";
    }
}

TEST_F(CameraSequence, TheMenuGroupRaisesItsCamerasAndItsResetKeepsTheMissionCompleteCamera) {
    // The fixture ends with the group switched off, so it must be enabled before its cameras are
    // raised.
    controller->EnableMenuCameras();
    EXPECT_TRUE(menu->gameObject()->activeSelf());
    using Activator = void (CameraController::*)();
    // Pairs each activator with the slot it should raise, so an activator wired to a neighbouring
    // camera fails on its own entry.
    const std::pair<Activator, MenuSlot> activators[] = {
        {&CameraController::ActivateMainMenuCamera, &MenuCameras::MainMenuCamera},
        {&CameraController::ActivateMenuCharacterCamera, &MenuCameras::MenuCharacterCamera},
        {&CameraController::ActivateMenuMissionCompleteCamera, &MenuCameras::MenuMissionCompleteCamera},
        {&CameraController::ActivateMetaSurfaceCamera, &MenuCameras::MetaSurface},
        {&CameraController::ActivateMetaBasementCamera, &MenuCameras::MetaBasement},
        {&CameraController::ActivateMetaGeneratorCamera, &MenuCameras::MetaGenerator}};
    for (const auto& [activate, slot] : activators) {
        (controller->*activate)();
        // The checks below read the controller and the priority, not the picture, so one frame per
        // camera is enough and the blends need not finish.
        Frames(1);
        EXPECT_EQ(controller->ActiveCamera.Get(), (menu->*slot).Get());
        EXPECT_EQ((menu->*slot).Get()->priority(), controller->highPrio);
    }

    (menu->MenuMissionCompleteCamera).Get()->setPriority(42);
    // The last camera raised, MetaGenerator, is still at high priority here, so the reset has
    // something to lower. The 42 is a marker that shows whether the mission-complete camera was
    // written to.
    controller->ResetPriority();
    for (const MenuNamed& n : kMenu) {
        SCOPED_TRACE(n.name);
        EXPECT_EQ((menu->*n.slot).Get()->priority(), n.slot == &MenuCameras::MenuMissionCompleteCamera ? 42 : controller->lowPrio);
    }

    // A run start: the group goes off, and with it off the reset leaves its cameras alone.
    controller->DisableAllCameras();
    EXPECT_FALSE(menu->gameObject()->activeSelf());
    // Another marker value: a reset that ignored the group's off state would replace the 5 with
    // the low priority.
    menu->MainMenuCamera.Get()->setPriority(5);
    controller->ResetPriority();
    EXPECT_EQ(menu->MainMenuCamera.Get()->priority(), 5);
}

// The player's source is reached through the global transform and the character controller on the
// same object, so both must be set before the first shake.
TEST_F(CameraSequence, EachHitShakesWithItsSignalFromThePlayersImpulseSource) {
    auto* playerObject = engine::SceneObject::Create("Player");
    auto* playerSource = playerObject->AddComponent<engine::ImpulseSource>();
    auto* character = playerObject->AddComponent<Brivo::MainCharacterController>();
    character->cameraImpulseSource = playerSource;
    Brivo::GameConstant::PlayerTransform = playerObject->transform();
    // Fills every slot with a signal of a different length, 0.2 s, 0.3 s, 0.4 s and so on, so that
    // a shake using the wrong slot also gets a wrong envelope time.
    for (int i = 0; i < CameraController::kSignalCount; ++i) {
        auto signal = std::make_shared<engine::ImpulseSignal>();
        signal->duration = 0.2f + 0.1f * static_cast<float>(i);
        controller->signalSources[static_cast<std::size_t>(i)] = signal;
    }
    struct Hit {
        const char* sender;
        CameraShakeType type;
        float durationMultiplier, shakeMultiplier;
        // The envelope value is expected for sustain and for decay alike; the gain equals the
        // shake multiplier.
        float envelope, gain;
    };
    // Only the power-boom landing uses multipliers other than 1. Its 1.125 s is 0.9 s stretched by
    // 1.25, while its gain is the plain 1.5.
    const Hit hits[] = {
        {"head-on hit", CameraShakeType::Full_Collision_Shake, 1, 1, 0.4f, 1},
        {"side hit", CameraShakeType::Side_Collision_Shake, 1, 1, 0.5f, 1},
        {"power-boom landing", CameraShakeType::Character_Power_Boom_Shake, 1.25f, 1.5f, 1.125f, 1.5f},
        {"landing of the flight", CameraShakeType::Superhero_Landing_Shake, 1, 1, 0.6f, 1},
    };
    for (const Hit& h : hits) {
        SCOPED_TRACE(h.sender);
        controller->ShakeCamera(h.type, h.durationMultiplier, h.shakeMultiplier);
        // Compares addresses, so the source must hold the very signal from the slot and not an
        // equal one.
        EXPECT_EQ(playerSource->rawSignal.get(), controller->signalSources[static_cast<std::size_t>(h.type)].get());
        EXPECT_NEAR(playerSource->envelope.sustainTime, h.envelope, 1e-5f);
        EXPECT_NEAR(playerSource->envelope.decayTime, h.envelope, 1e-5f);
        EXPECT_NEAR(playerSource->amplitudeGain, h.gain, 1e-5f);
    }
    EXPECT_FALSE(source->rawSignal) << "the rig's own source is only for scenes without a player";

    controller->signalSources[static_cast<std::size_t>(CameraShakeType::Side_Collision_Shake)].reset();
    // The hit before this left the gain at 1, the same value this shake would write. The 9 makes
    // such a write visible.
    playerSource->amplitudeGain = 9;
    controller->ShakeCamera(CameraShakeType::Side_Collision_Shake, 1, 1);
    EXPECT_EQ(playerSource->amplitudeGain, 9) << "a signal that failed to load shakes nothing";
}

TEST_F(CameraSequence, TheCameraOffsetGoesOutHoldsAndComesBackToWhereItStarted) {
    // The offset applies to the camera that is active when AddOffset is called, so LookUp is
    // raised first.
    controller->ActivateLookUpCamera();
    VirtualCamera* camera = controller->LookUp.Get();
    // Taken before the offset is added, because the first step moves the camera within that call.
    const glm::vec3 origin = camera->transform()->position();
    const glm::vec3 goal = origin + glm::vec3(0, 0, -2.5f);
    controller->AddOffset({0, 0, -2.5f}, 3.0f);
    controller->ActivateMiddleCamera();  // the routine keeps moving the camera it started with
    // The first step comes with the call; zs[i] is the position after frame i + 1.
    std::vector<float> zs;
    // 32 frames cover the whole 3 s, a second each for out, hold and back, and leave a few frames
    // to see that nothing moves afterwards.
    for (int frame = 1; frame <= 32; ++frame) {
        Frames(1);
        // Read from the camera's own transform, so it does not matter whether the brain still
        // shows this camera.
        zs.push_back(camera->transform()->position().z);
    }
    // Out over the first second, easing: every step shorter than the one before, the last on the goal.
    float lastZ = origin.z;
    // Larger than any real step, so the first comparison passes and only sets the measure for the
    // next.
    float lastStep = 1e9f;
    // Frames 1 to 8. The first difference covers two steps, the one made by the call and the one
    // in frame 1; the goal itself is reached in frame 9.
    for (std::size_t i = 0; i < 8; ++i) {
        const float step = lastZ - zs[i];
        EXPECT_GT(step, 0.0f) << "frame " << i + 1;
        EXPECT_LT(step, lastStep) << "frame " << i + 1;
        lastStep = step;
        lastZ = zs[i];
    }
    // Compared exactly: the way out has to end on the goal itself, not merely near it, and the ten
    // held frames must not drift.
    for (std::size_t i = 8; i < 18; ++i) EXPECT_EQ(zs[i], goal.z) << "on the goal and held for a second, frame " << i + 1;
    // Frames 19 to 27 lie strictly between goal and origin. The first is compared with the last
    // held value, so the return has to start right there.
    for (std::size_t i = 18; i < 27; ++i) {
        EXPECT_GT(zs[i], zs[i - 1]) << "on its way back, frame " << i + 1;
        EXPECT_LT(zs[i], origin.z) << "frame " << i + 1;
    }
    // Frames 28 to 32. Exact equality again, so repeated offsets cannot leave the camera a little
    // further off each time.
    for (std::size_t i = 27; i < zs.size(); ++i) EXPECT_EQ(zs[i], origin.z) << "back exactly after 3 s, frame " << i + 1;
}

TEST_F(CameraSequence, CullingHelpersChangeOnlyTheMainCamera) {
    // Starts from an empty mask so that each expected value consists of just the bits set here.
    mainCamera->cullingMask = 0;
    controller->AddLayerToCullingMask(5);
    controller->AddLayerToCullingMask(37);  // 37 & 31: layer 5 again
    EXPECT_EQ(mainCamera->cullingMask, 1u << 5);
    // Layer 31 is the highest bit of the mask, which is why the expected value shifts an unsigned
    // 1. Removing layer 5 afterwards must leave this bit alone.
    controller->AddLayerToCullingMask(31);
    controller->RemoveLayerFromCullingMask(5);
    EXPECT_EQ(mainCamera->cullingMask, 1u << 31);

    controller->SetMainCameraClearFlags(engine::CameraClearFlags::Depth);
    EXPECT_EQ(mainCamera->clearFlags, engine::CameraClearFlags::Depth);

    // The two probe distances, 20 m and 60 m, lie on either side of this size.
    controller->SetNewCullingMatrixSize(50.0f);
    // A point 20 m ahead of the camera is inside the box, one 60 m ahead is not.
    const glm::vec3 forward = mainCamera->transform()->forward();
    // Both probes lie on the line of sight, so sideways they are centred and depth alone decides
    // whether they are inside.
    const glm::vec3 at = mainCamera->transform()->position();
    auto inside = [&](glm::vec3 p) {
        const glm::vec4 clip = mainCamera->cullingMatrix() * glm::vec4(p, 1.0f);
        // The clip-space test before the division by w: each coordinate must lie between -w and w,
        // which puts the point in the -1 to 1 cube.
        return std::abs(clip.x) <= clip.w && std::abs(clip.y) <= clip.w && std::abs(clip.z) <= clip.w;
    };
    EXPECT_TRUE(inside(at + forward * 20.0f));
    EXPECT_FALSE(inside(at + forward * 60.0f));
    controller->ResetCullingMatrix();
    // After the reset the matrix is again the product of projection and view, in that order: a
    // world point is first taken into camera space and then projected.
    EXPECT_EQ(mainCamera->cullingMatrix(), mainCamera->projectionMatrix() * mainCamera->worldToCameraMatrix());
}

}  // namespace
