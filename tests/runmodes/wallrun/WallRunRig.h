#pragma once
// A run on flat ground with the player facade and its default runner and wall runner sharing one
// standing capsule, a shadow, the running and wall cameras, and one road block whose trigger boxes
// the character runs into. The tuning keeps the wall run's default tunnel, jump height and timings
// (1 s across, 0.5 s in a mid-wall section) but moves linearly sideways and jumps along a plain arc,
// so positions can be worked out by hand. Frames run on a fixed 10 ms clock; the level manager is
// inactive and answers the lane and ground queries.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "core/config/GameConstant.h"
#include "playerdata/data/RuntimeStatisticsBase.h"
#include "app/resources/ResLoad.h"
#include "app/root/Main.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/loop/Loop.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/platform/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/AnimationCurve.h"
#include "level/LevelManager.h"
#include "level/building/LevelTrigger.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "level/road/RoadBlock.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "runmodes/WallClimber.h"
#include "runner/GeneralRunner.h"
#include "runner/MainCharacterController.h"
#include "scenes/cameras/CameraController.h"
#include "core/cameras/TargetFollower.h"
#include "tests/app/resources/support/AssetTestSupport.h"
#include "tests/support/PlayerDataTablesScope.h"
#include "tests/support/RunResourcesScope.h"

namespace wallruntest {

using Brivo::WallClimber;
using LANE = ::Enums::LANE;
using GT = Brivo::Enums::GLOBALTYPE;
using Mode = Brivo::Enums::GameMode;
using STAT = Brivo::Enums::RUNTIMESTAT;

constexpr float kFrame = 0.01f;
constexpr float kLaneWidth = 2.5f;
// The running point with the default tunnel: 5.757 m radius, axis 1.3046 m up, 0.3 m off the wall
// at 15 degrees above the axis.
constexpr float kWallX = 5.2711f;
constexpr float kWallY = 2.7170f;
constexpr float kMidWallX = 0.8f;

// 0 at both ends, 1 at the middle, straight lines between.
inline engine::AnimationCurve Arc() { return engine::AnimationCurve({{0, 0, 2, 2}, {0.5f, 1, 2, -2}, {1, 0, -2, -2}}); }

class WallRunRig : public apptest::AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        engine::Loop::SetFixedFrameTime(kFrame);
        engine::Random::InitState(7);

        engine::SceneObject* registryObject = engine::SceneObject::Create("Registry");
        registryObject->SetActive(false);
        registry = registryObject->AddComponent<Brivo::ResLoad>();
        resources_.emplace(*registry);
        // The run reads its tuning through the player's data, which a host of the rig's own answers from this
        // registry: the registry's globals stay null.
        tables_.emplace(*registry);
        registry->GeneralConfigs = std::make_shared<Brivo::GeneralConfigsAsset>();
        tuning = registry->GeneralConfigs.get();
        tuning->LaneWidth = kLaneWidth;
        tuning->LayerHeight = 5;
        tuning->SpeedIncreaseSteps = 5;
        Brivo::GeneralRunner::BasicRunnerSettings& basic = tuning->BasicRunnerSettings;
        basic.LaneChangeDuration = 0.3f;
        basic.LaneChangeMovementCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        basic.LaneChangeJumpCurve = Arc();
        basic.JumpCurve = Arc();
        WallClimber::WallRunSettings& wallSettings = tuning->WallRunSettings;
        wallSettings.LaneChangeMovementCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        wallSettings.LaneChangeJumpCurve = Arc();

        root = engine::SceneObject::Create("Main")->AddComponent<Brivo::Main>();
        if (root->runtimeStatisticsDataValues) root->runtimeStatisticsDataValues->PlayMode = Brivo::PLAYMODE::free_run;

        engine::SceneObject* levelObject = engine::SceneObject::Create("Level");
        levelObject->SetActive(false);
        level = levelObject->AddComponent<Brivo::LevelManager>();
        Brivo::LevelManager::SetInstance(level);
        level->MinimumDistanceAvailable = -std::numeric_limits<float>::infinity();

        engine::SceneObject* cameraObject = engine::SceneObject::Create("Cameras");
        cameras = cameraObject->AddComponent<Brivo::CameraController>();
        cameras->runningCameraDolly = engine::SceneObject::Create("Dolly")->AddComponent<Brivo::TargetFollower>();
        for (auto member : {&Brivo::CameraController::Middle, &Brivo::CameraController::Left, &Brivo::CameraController::Right,
                            &Brivo::CameraController::WallRunMiddle, &Brivo::CameraController::WallRunLeft,
                            &Brivo::CameraController::WallRunRight})
            cameras->*member = engine::SceneObject::Create("Camera")->AddComponent<engine::VirtualCamera>();

        engine::SceneObject* playerObject = engine::SceneObject::Create("Player");
        playerObject->SetActive(false);
        playerObject->setLayer(Brivo::GameConstant::layer_MainCharacter);
        player = playerObject->AddComponent<Brivo::MainCharacterController>();
        auto* stand = playerObject->AddComponent<engine::CapsuleCollider>();
        stand->setCenter({0, 0.5f, 0});
        stand->setRadius(0.3f);
        stand->setHeight(1.0f);
        auto* low = playerObject->AddComponent<engine::CapsuleCollider>();
        low->setCenter({0, 0.25f, 0});
        low->setRadius(0.25f);
        low->setHeight(0.5f);
        low->setEnabled(false);
        engine::SceneObject* check = engine::SceneObject::Create("GroundCheck");
        check->transform()->SetParent(playerObject->transform(), false);
        check->transform()->setLocalPosition({0, -0.1f, 0});
        engine::SceneObject* visuals = engine::SceneObject::Create("Visuals");
        visuals->transform()->SetParent(playerObject->transform(), false);
        shadow = engine::SceneObject::Create("Shadow");

        runner = playerObject->AddComponent<Brivo::GeneralRunner>();
        runner->StandCollider = stand;
        runner->SlideCollider = low;
        runner->GroundCheck = check->transform();
        wall = playerObject->AddComponent<WallClimber>();
        wall->StandCollider = stand;
        player->generalRunner = runner;
        player->WallRunner = wall;
        player->Visuals = visuals->transform();
        player->Shadow = shadow->transform();
        level->MainCharacterController = player;
        playerObject->SetActive(true);

        engine::SceneObject* blockObject = engine::SceneObject::Create("TunnelBlock");
        block = blockObject->AddComponent<Brivo::RoadBlock>();
        block->MyBlockTemplate = std::make_shared<Brivo::BlockGroupSO::BlockTemplate>();

        player->EnableCharacter();
        Frames(5);
        ASSERT_TRUE(runner->HasStarted);
    }

    void TearDown() override {
        engine::Time::setTimeScale(1);
        Brivo::LevelManager::SetInstance(nullptr);
        tables_.reset();
        resources_.reset();
        AssetTest::TearDown();
    }

    static void Frame() { engine::Loop::RunFrame(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Frames until the condition holds; false when it did not within `limit` frames.
    template <class F>
    static bool RunUntil(F condition, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (condition()) return true;
            Frame();
        }
        return condition();
    }

    // A full-width trigger box across the tunnel, its near face at z, in the road block.
    Brivo::LevelTrigger* Trigger(GT type, float z, Mode target = Mode::Default) {
        engine::SceneObject* o = engine::SceneObject::Create("Trigger" + std::to_string(static_cast<int>(type)));
        o->transform()->SetParent(block->transform(), false);
        o->transform()->setPosition({0, 3, z + 0.5f});
        o->setLayer(Brivo::GameConstant::layer_Trigger);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->setIsTrigger(true);
        box->setSize({16, 8, 1});
        auto* trigger = o->AddComponent<Brivo::LevelTrigger>();
        trigger->GlobalType = type;
        trigger->TargetGameMode = target;
        return trigger;
    }

    glm::vec3 Pos() const { return player->transform()->position(); }
    void Place(glm::vec3 p) { player->transform()->setPosition(p); }
    std::int32_t Stat(STAT stat) const { return Varnel::RuntimeStatisticsBase::Get(stat); }

    // Runs from (x, 0, 0) into a wall-run trigger 5 m ahead and on until the character stands on
    // its wall with the routines started and the transition jump over.
    void EnterWallRun(float x) {
        Place({x, 0, 0});
        Trigger(GT::GameModeChanger, 5, Mode::WallRun);
        ASSERT_TRUE(RunUntil([&] { return player->ActiveController.Get() == wall; }, 100));
        ASSERT_TRUE(RunUntil([&] { return wall->HasStarted && wall->ControlState == CS::FullControl; }, 200));
    }

    void SwipeLeft() { player->HandleSwipeInput(-100, 0); }
    void SwipeRight() { player->HandleSwipeInput(100, 0); }
    void SwipeUp() { player->HandleSwipeInput(0, 100); }

    bool OnCamera(const engine::Ref<engine::VirtualCamera>& camera) const { return cameras->ActiveCamera.Get() == camera.Get(); }

    using CS = Brivo::BaseMovementObject::CONTROLSTATE;

    Brivo::ResLoad* registry = nullptr;
    // The run reaches the rig's registry through its context.
    std::optional<runtest::RunResourcesScope> resources_;
    // The player's data reaches its tables through a host of the rig's own.
    std::optional<runtest::PlayerDataTablesScope> tables_;
    Brivo::GeneralConfigsAsset* tuning = nullptr;
    Brivo::Main* root = nullptr;
    Brivo::LevelManager* level = nullptr;
    Brivo::CameraController* cameras = nullptr;
    Brivo::MainCharacterController* player = nullptr;
    Brivo::GeneralRunner* runner = nullptr;
    WallClimber* wall = nullptr;
    engine::SceneObject* shadow = nullptr;
    Brivo::RoadBlock* block = nullptr;
};

}  // namespace wallruntest
