#pragma once
// The default runner on flat ground without the level's start-up: a tuning with 2.5 m lanes, five
// speed steps, a 0.3 s lane change and plain linear curves (so positions can be worked out by hand),
// an inactive level manager answering the lane and layer queries, the app root for the run
// statistics, and the character with its standing and sliding capsules and a ground check 0.1 m
// below the feet. Frames run on a fixed 10 ms clock; the rig plays the facade's part of starting
// the mode (SlowStart once per frame).
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "playerdata/data/RuntimeStatisticsBase.h"
#include "app/resources/ResLoad.h"
#include "app/root/Main.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "core/config/GameConstant.h"
#include "app/input/InputActions.h"
#include "engine/loop/Loop.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/platform/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/AnimationCurve.h"
#include "level/LevelManager.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "runner/GeneralRunner.h"
#include "runner/MainCharacterController.h"
#include "tests/app/resources/support/AssetTestSupport.h"
#include "tests/support/PlayerDataTablesScope.h"
#include "tests/support/RunResourcesScope.h"

namespace runnertest {

using Brivo::GeneralRunner;
using MS = Brivo::BaseMovementController::MOVEMENTSTATE;
using LANE = ::Enums::LANE;
using STAT = Brivo::Enums::RUNTIMESTAT;

constexpr float kLaneWidth = 2.5f;
constexpr float kFrame = 0.01f;
constexpr float kLaneChange = 0.3f;

// 0 at both ends, 1 at the middle, straight lines between.
inline engine::AnimationCurve Arc() {
    return engine::AnimationCurve({{0, 0, 2, 2}, {0.5f, 1, 2, -2}, {1, 0, -2, -2}});
}

class GeneralRunnerRig : public apptest::AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        engine::Loop::SetFixedFrameTime(kFrame);
        engine::Random::InitState(7);

        engine::SceneObject* registryObject = engine::SceneObject::Create("Registry");
        registryObject->SetActive(false);
        registry = registryObject->AddComponent<Brivo::ResLoad>();
        resources_.emplace(*registry);
        // The run reads its tuning and the characters through the player's data, which a host of the rig's
        // own answers from this registry: the registry's globals stay null.
        tables_.emplace(*registry);
        registry->GeneralConfigs = std::make_shared<Brivo::GeneralConfigsAsset>();
        tuning = registry->GeneralConfigs.get();
        tuning->LaneWidth = kLaneWidth;
        tuning->LayerHeight = 5;
        tuning->SpeedIncreaseSteps = 5;
        GeneralRunner::BasicRunnerSettings& s = tuning->BasicRunnerSettings;
        s.LaneChangeDuration = kLaneChange;
        s.LaneChangeJumpHeight = 0.5f;
        s.LaneChangeMovementCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        s.LaneChangeJumpCurve = Arc();
        s.JumpCurve = Arc();
        s.PogostickJumpCurve = Arc();

        root = engine::SceneObject::Create("Main")->AddComponent<Brivo::Main>();
        // A free run counts its metres (an unknown play mode logs every one).
        if (root->runtimeStatisticsDataValues) root->runtimeStatisticsDataValues->PlayMode = Brivo::PLAYMODE::free_run;

        engine::SceneObject* levelObject = engine::SceneObject::Create("Level");
        levelObject->SetActive(false);
        level = levelObject->AddComponent<Brivo::LevelManager>();
        Brivo::LevelManager::SetInstance(level);
        // No track is streamed here: the road ahead never runs short.
        level->MinimumDistanceAvailable = -std::numeric_limits<float>::infinity();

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
        runner = playerObject->AddComponent<GeneralRunner>();
        runner->StandCollider = stand;
        runner->SlideCollider = low;
        runner->GroundCheck = check->transform();
        player->ActiveController = runner;
        player->generalRunner = runner;
        level->MainCharacterController = player;
        playerObject->SetActive(true);

        runner->EnableController(0);
        for (int i = 0; i < 5; ++i) Frame();
        ASSERT_TRUE(runner->HasStarted);
    }

    void TearDown() override {
        Brivo::LevelManager::SetInstance(nullptr);
        tables_.reset();
        resources_.reset();
        AssetTest::TearDown();
    }

    // One frame, with the facade's deferred start.
    void Frame() {
        runner->SlowStart();
        engine::Loop::RunFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Frames until the condition holds; false when it did not within `limit` frames.
    template <class F>
    bool RunUntil(F condition, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (condition()) return true;
            Frame();
        }
        return condition();
    }

    glm::vec3 Pos() const { return runner->transform()->position(); }
    void Place(glm::vec3 p) { runner->transform()->setPosition(p); }

    void SetSpeedStep(int step) { Varnel::RuntimeStatisticsBase::Set(STAT::SpeedIncreaseCount, step); }
    std::int32_t Stat(STAT stat) const { return Varnel::RuntimeStatisticsBase::Get(stat); }

    // A box on the obstacle layer with its top at `top`, centred on x, from z0 to z1.
    engine::BoxCollider* Box(float x, float top, float z0, float z1, float height = 1.0f) {
        engine::SceneObject* o = engine::SceneObject::Create("Box");
        o->setLayer(Brivo::GameConstant::layer_Obstacle);
        o->transform()->setPosition({x, top - height / 2, (z0 + z1) / 2});
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->setSize({1.0f, height, z1 - z0});
        return box;
    }

    Brivo::ResLoad* registry = nullptr;
    // The run reaches the rig's registry through its context.
    std::optional<runtest::RunResourcesScope> resources_;
    // The player's data reaches its tables through a host of the rig's own.
    std::optional<runtest::PlayerDataTablesScope> tables_;
    Brivo::GeneralConfigsAsset* tuning = nullptr;
    Brivo::Main* root = nullptr;
    Brivo::LevelManager* level = nullptr;
    Brivo::MainCharacterController* player = nullptr;
    GeneralRunner* runner = nullptr;
};

}  // namespace runnertest
