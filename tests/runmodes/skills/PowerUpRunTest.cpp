// What the power-ups do to a run: the default runner on flat ground (10 ms frames) with the game's
// power-up items, picked up the way the track's collectables are. The high jump lengthens and
// raises every jump while it runs, the giant grows the character and its collider and tells the
// HUD's battery, the first-person view takes the camera and makes every coin worth 10; each is
// undone when it ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "level/objects/LaneObject.h"
#include "level/road/BlockPromise.h"
#include "level/road/RoadBlock.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/UserData.h"
#include "scenes/cameras/CameraController.h"
#include "tests/runmodes/skills/PowerUpSupport.h"
#include "tests/runner/GeneralRunnerRig.h"

namespace {

using namespace poweruptest;
using runnertest::kFrame;

// The rig's runner with the power-up items loaded, an executer on the app root and a selected
// character. Tests pick a power-up up, run frames until its static flag goes off, and compare the
// run with what they measured before.
class PowerUpRun : public runnertest::GeneralRunnerRig {
protected:
    // A jump that the high jump makes visibly longer and higher than a plain one.
    static constexpr float kPlainLength = 5;
    // Both values differ clearly from the plain jump: 3 m more length is far beyond the
    // frame-and-a-half tolerance the tests allow.
    static constexpr float kHighLength = 8;
    static constexpr float kHighTop = 3;

    void SetUp() override {
        GeneralRunnerRig::SetUp();
        UseGameContent();
        // The active flags are static and outlive a test, so they are cleared here and again in
        // TearDown. One left on would make the next test start with a power-up already running.
        ClearFlags();
        Brivo::GeneralRunner::BasicRunnerSettings& s = tuning->BasicRunnerSettings;
        s.JumpDistance = kPlainLength;
        s.PogostickJumpDistance = kHighLength;
        s.PogostickJumpHeight = kHighTop;
        // The giant's end hands this number to the HUD, where the giant's test expects it as "init
        // 3".
        tuning->EnergyBatteryNumForBrooster = 3;
        registry->characterInfoAsset = Characters();
        LoadItems(*registry);
        executer = AttachExecuter(*root);
        data = engine::SceneObject::Create("Data")->AddComponent<Brivo::DataHandler>();
        data->userData = std::make_shared<Brivo::UserData>();
        // Both pointers share one object, so what is written through either is seen through the
        // other.
        data->userDataBase = data->userData;
        data->SelectedCharacter(Character::Yolvar);
        // The character's authored standing capsule, which the giant's end puts back.
        runner->StandCollider.Get()->setRadius(0.52f);
        Frame();  // the rig's track has no blocks: the level's one complaint about it comes now
        // Tests expect zero logged errors at their end, so the log has to start empty after the
        // set-up.
        log.Clear();
    }
    void TearDown() override {
        // Skills are ended while the runner, the level and the player they act on still exist, so
        // this comes before the rig's own TearDown.
        executer->KillAllSkills();
        ClearFlags();
        GeneralRunnerRig::TearDown();
    }

    struct Jump {
        float length = 0;
        float top = 0;
    };
    // Does one jump and measures it by sampling once per frame. Take-off and landing are each
    // noticed at a frame's end, so the length can be off by about a frame's travel, and callers
    // compare with 1.5 times FrameLength.
    Jump JumpOnce() {
        Jump j;
        runner->Jump(1);
        EXPECT_TRUE(RunUntil([&] { return runner->JumpInProgress; }));
        // Taken in the frame the jump is first seen in progress, not when it was asked for, so any
        // wait before take-off does not count as length.
        const float takeOff = Pos().z;
        EXPECT_TRUE(RunUntil([&] {
            j.top = std::max(j.top, Pos().y);
            return !runner->JumpInProgress;
        }));
        j.length = Pos().z - takeOff;
        // Lets the runner settle after landing, so that the next call starts from a plain run.
        Frames(2);
        return j;
    }
    // Metres covered in one frame at the target speed: at 10 m/s and 10 ms frames it would be 0.1.
    float FrameLength() const { return runner->TargetMovementSpeed() * kFrame; }
    // The flag comes by reference because it changes while the frames run. The limit counts from
    // this call, with ten frames to spare: 6 seconds give about 610 frames.
    bool RunUntilOff(const bool& flag, float seconds) {
        return RunUntil([&] { return !flag; }, static_cast<int>(seconds / kFrame) + 10);
    }

    Track track;
    Varnel::Skills::SkillExecuter* executer = nullptr;
    Brivo::DataHandler* data = nullptr;
};

TEST_F(PowerUpRun, TheHighJumpLengthensAndRaisesEveryJumpUntilItEnds) {
    // A reference to the static flag, so each later use reads its current value.
    const bool& on = Varnel::Skills::PogostickSkill::PogostickActive;
    const Jump plain = JumpOnce();
    EXPECT_NEAR(plain.length, kPlainLength, 1.5f * FrameLength());

    track.PickUp(LaneObjectType::Collectable_Pogostick);
    ASSERT_TRUE(on);
    Frames(2);  // its second step switches the runner over
    // Two jumps under one pick-up show that the switch holds for the whole duration and is not
    // used up by the first jump.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Jump high = JumpOnce();
        EXPECT_NEAR(high.length, kHighLength, 1.5f * FrameLength());
        EXPECT_GT(high.top, plain.top + 1);
    }
    // Level 0 lasts 6 s from the pick-up.
    ASSERT_TRUE(RunUntilOff(on, 6));
    // Both length and height must return to those of the jump measured before the pick-up.
    const Jump after = JumpOnce();
    EXPECT_NEAR(after.length, plain.length, 1.5f * FrameLength());
    EXPECT_NEAR(after.top, plain.top, 0.05f);
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

TEST_F(PowerUpRun, TheGiantGrowsTheCharacterAndItsColliderAndShrinksThemBack) {
    const bool& on = Varnel::Skills::BroosterSkill::BroosterActive;
    // The test gives the player a visuals object of its own, so that the scale the giant changes
    // can be read back.
    engine::SceneObject* visuals = engine::SceneObject::Create("Visuals");
    visuals->transform()->SetParent(player->transform(), false);
    player->Visuals = visuals->transform();
    auto* stand = dynamic_cast<engine::CapsuleCollider*>(runner->ActiveCollider.Get());
    ASSERT_TRUE(stand);
    // Size and scale are noted before the start, since the end is checked against them and not
    // against fixed numbers.
    const float height = stand->height();
    const float radius = stand->radius();
    const float scale = visuals->transform()->localScale().x;
    // Has to exist before the skill starts, or the first message would be missed.
    HudMessages hud;

    Brivo::Collectable::StartSkill_Brooster(nullptr);
    ASSERT_TRUE(on);
    Frames(2);
    EXPECT_EQ(hud.lines, std::vector<std::string>{"hide 0"});
    // The collider has its full giant size after two frames, while the visuals take longer to
    // grow. They are therefore checked at different times, here and again after the end.
    EXPECT_FLOAT_EQ(stand->height(), Varnel::Skills::BroosterSkill::GiantColliderHeight);
    EXPECT_FLOAT_EQ(stand->radius(), Varnel::Skills::BroosterSkill::GiantColliderWidth);
    Frames(60);  // the growing bounce is over
    EXPECT_FLOAT_EQ(visuals->transform()->localScale().x, Varnel::Skills::BroosterSkill::GiantScale);

    ASSERT_TRUE(RunUntilOff(on, 4));
    // The whole list is compared, so a repeated or additional message during the run would fail
    // too.
    EXPECT_EQ(hud.lines, (std::vector<std::string>{"hide 0", "init 3"}));
    EXPECT_FLOAT_EQ(stand->height(), height);
    EXPECT_FLOAT_EQ(stand->radius(), radius);
    Frames(60);
    EXPECT_FLOAT_EQ(visuals->transform()->localScale().x, scale);
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

TEST_F(PowerUpRun, TrickyJumpCollectablesShowOnlyWhileTheHighJumpRuns) {
    // One long active block around the player, holding a pick-up that only a high jump reaches.
    auto blockTemplate = std::make_shared<Brivo::BlockGroupSO::BlockTemplate>();
    blockTemplate->BlockLength = 40;
    // Block and promise refer to each other and share the template. Both directions are set by
    // hand here, since no track spawner builds this block.
    auto promise = std::make_shared<Brivo::BlockPromise>(blockTemplate, std::uint8_t{1});
    promise->Position = {0, 0, -10};
    engine::SceneObject* blockObject = engine::SceneObject::Create("Block");
    blockObject->transform()->setPosition(promise->Position);
    auto* block = blockObject->AddComponent<Brivo::RoadBlock>();
    block->MyStatus = Brivo::ObjectStatus::Active;
    block->MyBlockTemplate = blockTemplate;
    block->MyBlockPromise = promise;
    // The list is held by pointer, so it has to be made before the pick-up can be added below.
    block->HidableCollectables = std::make_unique<std::vector<engine::Ref<Brivo::LaneObject>>>();
    promise->roadBlock = block;
    level->ActiveBlocks.push_back(promise);
    engine::SceneObject* high = engine::SceneObject::Create("Up there");
    high->transform()->SetParent(blockObject->transform(), false);
    auto* lane = high->AddComponent<Brivo::LaneObject>();
    lane->ObjectType = LaneObjectType::Collectable_PowerIcon;
    lane->spawnGroup = Brivo::POWERUPSPAWNGROUP::TrickyJumpHealthCollectable;
    // Starts hidden, so that its becoming active can only come from the power-up.
    high->SetActive(false);
    block->HidableCollectables->push_back(lane);

    track.PickUp(LaneObjectType::Collectable_Pogostick);
    Frame();
    EXPECT_FALSE(high->activeSelf()) << "shown with the runner's switch, a frame after the pick-up";
    Frame();
    EXPECT_TRUE(high->activeSelf());
    ASSERT_TRUE(RunUntilOff(Varnel::Skills::PogostickSkill::PogostickActive, 6));
    // Checked with no frame in between: the pick-up has to be hidden by the time the flag reads
    // off.
    EXPECT_FALSE(high->activeSelf());
    // Takes the hand-made block out of the level before the fixture is torn down.
    level->ActiveBlocks.clear();
}

// Adds a camera controller with its views, and a coin material with two textures, to the power-up
// run. These are the things the first-person view takes over and must give back.
class FirstPersonRun : public PowerUpRun {
protected:
    void SetUp() override {
        PowerUpRun::SetUp();
        engine::SceneObject* rig = engine::SceneObject::Create("Cameras");
        engine::SceneObject* camera = engine::SceneObject::Create("Main Camera");
        camera->transform()->SetParent(rig->transform(), false);
        mainCamera = camera->AddComponent<engine::Camera>();
        // Differs from the SolidColor that the view sets, so both the change and its undoing can
        // be seen.
        mainCamera->clearFlags = engine::CameraClearFlags::Depth;
        camera->AddComponent<engine::CameraBrain>();
        cameras = rig->AddComponent<Brivo::CameraController>();
        cameras->mainCamera = mainCamera;
        using Slot = engine::Ref<engine::VirtualCamera> Brivo::CameraController::*;
        // Each row pairs an object name with a pointer to the controller's member, so one loop can
        // create every camera and put it in its slot.
        const std::pair<const char*, Slot> views[] = {{"Middle", &Brivo::CameraController::Middle},
                                                       {"Right", &Brivo::CameraController::Right},
                                                       {"Left", &Brivo::CameraController::Left},
                                                       {"LookUp", &Brivo::CameraController::LookUp},
                                                       {"FirstPersonRunning", &Brivo::CameraController::FirstPersonRunning},
                                                       {"FirstPersonSliding", &Brivo::CameraController::FirstPersonSliding}};
        for (const auto& [name, slot] : views) {
            engine::SceneObject* o = engine::SceneObject::Create(name);
            o->transform()->setPosition({0, 3, -6});
            cameras->*slot = o->AddComponent<engine::VirtualCamera>();
        }
        // Turning all views off first leaves Middle as the one active camera, which is the one the
        // end of the view must return to.
        cameras->DisableAllCameras();
        cameras->ActivateMiddleCamera();

        level->Effects.CoinMaterial = std::make_shared<engine::Material>(nullptr);
        // Two separate texture objects: the tests compare pointers, so equal size and content do
        // not matter.
        level->DefaultCoinTex = std::make_shared<engine::Texture2D>(2, 2);
        level->FirstPersonCoinTexture = std::make_shared<engine::Texture2D>(2, 2);
        level->Effects.CoinMaterial->SetTexture("_MainTex", level->DefaultCoinTex);
        log.Clear();
    }
    void TearDown() override {
        // The controller is reached through a static instance, which would outlast this test. It
        // is cleared first, so the base TearDown ends the skills with no controller set.
        Brivo::CameraController::SetInstance(nullptr);
        PowerUpRun::TearDown();
    }

    // What one coin picked up now pays.
    std::int32_t CoinValue() {
        const std::int32_t before = Stat(runnertest::STAT::CoinsCollected);
        track.PickUp(LaneObjectType::Collectable_Coin, level->Effects.CoinMaterial);
        return Stat(runnertest::STAT::CoinsCollected) - before;
    }
    engine::VirtualCamera* Active() const { return cameras->ActiveCamera.Get(); }

    engine::Camera* mainCamera = nullptr;
    Brivo::CameraController* cameras = nullptr;
};

TEST_F(FirstPersonRun, TheViewTakesTheCameraAndEveryCoinIsWorthTenUntilItEnds) {
    const bool& on = Varnel::Skills::FirstPersonSkill::FirstPersonActive;
    EXPECT_EQ(CoinValue(), 1);
    track.PickUp(LaneObjectType::Collectable_FirstPerson);
    ASSERT_TRUE(on) << log.All();
    Frame();
    EXPECT_EQ(Active(), cameras->FirstPersonRunning.Get());
    EXPECT_EQ(mainCamera->clearFlags, engine::CameraClearFlags::SolidColor);
    EXPECT_EQ(level->Effects.CoinMaterial->mainTexture(), level->FirstPersonCoinTexture);
    EXPECT_EQ(CoinValue(), 10);
    Frames(3);
    // The view's item is filed under None in these items. The cast gives the very skill object
    // that runs, whose position field is the seat the camera must take.
    auto* skill = dynamic_cast<Varnel::Skills::FirstPersonSkill*>(
        registry->ItemAssetsDict.at(GLOBALTYPE::None)->SkillGroups.at(0).Skills.at(0).get());
    ASSERT_TRUE(skill);
    // Placed before the runner's step of the frame moved the character on.
    const glm::vec3 seat = Active()->transform()->position() - player->transform()->position();
    EXPECT_NEAR(seat.x, skill->FirstPersonRunningPos.x, 1e-4f);
    EXPECT_NEAR(seat.y, skill->FirstPersonRunningPos.y, 1e-4f);
    // Only z gets a wide tolerance: the character may have run up to one frame further than the
    // camera, while x and y stay fixed on a straight, flat run.
    EXPECT_NEAR(seat.z, skill->FirstPersonRunningPos.z, 1.01f * FrameLength()) << "rides with the character";

    // The item's 10 s from the pick-up.
    ASSERT_TRUE(RunUntilOff(on, 10));
    EXPECT_EQ(Active(), cameras->Middle.Get()) << "back to the lane's camera";
    EXPECT_EQ(mainCamera->clearFlags, engine::CameraClearFlags::Depth);
    EXPECT_EQ(level->Effects.CoinMaterial->mainTexture(), level->DefaultCoinTex);
    EXPECT_EQ(CoinValue(), 1);
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

TEST_F(FirstPersonRun, AfterTheFlightClearedTheViewItsEndLeavesTheCamerasAlone) {
    const bool& on = Varnel::Skills::FirstPersonSkill::FirstPersonActive;
    track.PickUp(LaneObjectType::Collectable_FirstPerson);
    Frames(2);
    // Entering the super-hero flight takes the view away, stops the runner and raises a camera of
    // its own.
    Varnel::Skills::FirstPersonSkill::FirstPersonActive = false;
    runner->setEnabled(false);
    // LookUp plays the flight's camera. Being neither the first-person camera nor Middle, it shows
    // whether the skill's end switched views.
    cameras->SetCameraActive(cameras->LookUp.Get());
    engine::VirtualCamera* flight = Active();
    auto* skill = dynamic_cast<Varnel::Skills::FirstPersonSkill*>(
        registry->ItemAssetsDict.at(GLOBALTYPE::None)->SkillGroups.at(0).Skills.at(0).get());
    // The flag is already off and cannot tell when the skill ends, so the wait is for the
    // executer's list to empty: about 1100 frames, one second more than the item's 10.
    ASSERT_TRUE(RunUntil([&] { return executer->itemAssetActivations.empty(); }, static_cast<int>(11 / kFrame)));
    EXPECT_FALSE(on);
    EXPECT_EQ(Active(), flight) << Active()->gameObject()->name();
    // The coins still get their texture back; it is only the cameras that the end leaves as they
    // are.
    EXPECT_EQ(level->Effects.CoinMaterial->mainTexture(), level->DefaultCoinTex);
    EXPECT_FALSE(skill->IsSkillActive);
}

}  // namespace
