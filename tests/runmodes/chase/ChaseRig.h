#pragma once
// The player facade with a still default runner (the facade rig), the runner's settings from a
// tuning record, a mission list with one run mission, and helpers to move the player by hand on
// the fixed 1/60 s clock: each step sets the runner's forward movement of the frame and puts the
// character where it would be, as the mover does. Boxes on the track are placed by lane and z;
// the look-ahead grid is built over them at once.
#include <memory>
#include <string>

#include "core/config/GameConstant.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/SceneObject.h"
#include "level/building/LevelTrigger.h"
#include "playerdata/tables/MissionsAsset.h"
#include "runmodes/MissionObject.h"
#include "tests/runmodes/pathslice/LookAheadGrid.h"
#include "tests/runner/FacadeRig.h"

namespace chasetest {

inline constexpr float kLaneWidth = 2.5f;

class ChaseRig : public facadetest::FacadeRig {
protected:
    void SetUp() override {
        FacadeRig::SetUp();
        tuning->LaneWidth = kLaneWidth;
        // The shipped jump: up to the full height at half way and down again.
        tuning->BasicRunnerSettings.JumpCurve = engine::AnimationCurve({{0, 0, 0, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, 0}});
        runner->InitSettings(tuning->BasicRunnerSettings);
        // The standing capsule of the shipped character.
        auto* stand = player->gameObject()->AddComponent<engine::CapsuleCollider>();
        stand->setCenter({0, 0.5f, 0});
        stand->setRadius(0.52f);
        stand->setHeight(1);
        stand->setIsTrigger(true);
        runner->StandCollider = stand;
        registry->missionsAsset = std::make_shared<Brivo::MissionsAsset>();
        Brivo::Mission run;
        run.MissionGoal = Brivo::Enums::MissionGoal::None;
        run.targetMax = {100, 200, 300};
        registry->missionsAsset->Missions.push_back(run);
        stats->CurrentMissionIndex = 0;
        stats->MissionType = Brivo::Enums::MissionType::Run;
    }

    void TearDown() override {
        Brivo::PathSliceBuilder::Instance = nullptr;
        FacadeRig::TearDown();
    }

    float PlayerZ() const { return player->transform()->position().z; }

    // One frame in which the runner moves `step` metres forward.
    void Step(float step) {
        runner->Movement = {0, 0, step};
        glm::vec3 p = player->transform()->position();
        p.z += step;
        player->transform()->setPosition(p);
        Frame();
    }
    // Runs `metres` forward in steps of `step`.
    void Run(float metres, float step = 0.5f) {
        for (float done = 0; done + 1e-4f < metres; done += step) Step(std::min(step, metres - done));
    }

    // A box from z0 to z1 in a lane (-1, 0, 1) from `bottom` up `height` metres.
    engine::SceneObject* Box(int layer, int lane, float z0, float z1, float height, float bottom = 0) {
        engine::SceneObject* o = engine::SceneObject::Create("Box");
        o->setLayer(layer);
        o->transform()->setPosition({static_cast<float>(lane) * kLaneWidth, bottom + height / 2, (z0 + z1) / 2});
        o->AddComponent<engine::BoxCollider>()->setSize({2.0f, height, z1 - z0});
        return o;
    }
    engine::SceneObject* Obstacle(int lane, float z0, float z1, float height, float bottom = 0) {
        return Box(Brivo::GameConstant::layer_Obstacle, lane, z0, z1, height, bottom);
    }
    // A level trigger box of the given type across one lane, on the trigger layer.
    Brivo::LevelTrigger* Trigger(Brivo::Enums::GLOBALTYPE type, int lane, float z0, float z1) {
        engine::SceneObject* o = Box(Brivo::GameConstant::layer_Trigger, lane, z0, z1, 2);
        o->GetComponent<engine::BoxCollider>()->setIsTrigger(true);
        auto* trigger = o->AddComponent<Brivo::LevelTrigger>();
        trigger->GlobalType = type;
        trigger->sliceBuilderIgnore = true;
        return trigger;
    }
    // With the level scene's row heights.
    Brivo::PathSliceBuilder* BuildGrid() {
        return pathslicetest::BuildLookAheadGrid(*level, PlayerZ() - 5, pathslicetest::kSceneRowHeights);
    }

    // A chase target made the way the level start makes it: an object with the component, started
    // in the next frame.
    Brivo::MissionObject* MakeTarget(bool withAutopilot = false) {
        engine::SceneObject* o = engine::SceneObject::Create("ChaseTarget");
        o->SetActive(false);
        auto* target = o->AddComponent<Brivo::MissionObject>();
        if (withAutopilot) o->AddComponent<Brivo::AutopilotController>();
        o->SetActive(true);
        runner->Movement = {0, 0, 0};
        Frame();
        return target;
    }
};

}  // namespace chasetest
