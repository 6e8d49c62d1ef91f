#pragma once
// The level's meters with what they read and whom they hand wins and losses to: the tuning, a
// missions table (one mission per type, three stages), the run statistics, the player record, an
// inactive level manager with its energy controller, and a player facade whose win answer a test
// scripts (a stage answers false and restarts the meter, as the real one does) over a default
// runner that stays put. Frames run on a fixed 1/60 s clock.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/resources/ResLoad.h"
#include "app/root/Main.h"
#include "engine/loop/Loop.h"
#include "engine/scene/SceneObject.h"
#include "level/EnergyController.h"
#include "level/LevelManager.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "playerdata/tables/MissionDetailsSO.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/Mission.h"
#include "playerdata/tables/MissionsAsset.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "playerdata/data/UserData.h"
#include "runner/MainCharacterController.h"
#include "tests/app/resources/support/AssetTestSupport.h"
#include "tests/runner/FacadeRig.h"
#include "tests/support/PlayerDataTablesScope.h"
#include "tests/support/RunResourcesScope.h"

namespace energytest {

using Brivo::EnergyType;
using Brivo::Enums::LaneObjectType;
using Brivo::Enums::MissionType;
using STAT = Brivo::Enums::RUNTIMESTAT;

// Records every win hand-over; answers `complete` (true: the mission ends as won).
class ScriptedFacade : public Brivo::MainCharacterController {
public:
    bool complete = true;
    int asked = 0;

    bool IsWinConditionReached(EndGameSituation situation) override {
        ++asked;
        lastSituation = situation;
        if (complete) return true;
        // A stage: the real facade restarts the meter for the next one.
        const Brivo::Main* root = Brivo::Main::instance.Get();
        if (Brivo::LevelManager* level = Brivo::LevelManager::Instance())
            if (Brivo::EnergyController* energy = level->energyController.Get()) energy->InitMission(root->runtimeStatisticsDataValues->MissionType);
        return false;
    }
    EndGameSituation lastSituation = EndGameSituation::None;
};

class EnergyRig : public apptest::AssetTest {
protected:
    static constexpr int kMaxPower = 3;
    // Mission index per mission type: index = type - 1.
    static constexpr int kTargets[3] = {5, 8, 12};

    void SetUp() override {
        AssetTest::SetUp();
        engine::SceneObject* registryObject = engine::SceneObject::Create("Registry");
        registryObject->SetActive(false);
        registry = registryObject->AddComponent<Brivo::ResLoad>();
        resources_.emplace(*registry);
        // The run reads its tuning and the missions through the player's data, which a host of the rig's own
        // answers from this registry: the registry's globals stay null.
        tables_.emplace(*registry);
        registry->GeneralConfigs = std::make_shared<Brivo::GeneralConfigsAsset>();
        tuning = registry->GeneralConfigs.get();
        tuning->MaxPower = kMaxPower;
        registry->missionsAsset = std::make_shared<Brivo::MissionsAsset>();
        registry->missionDetailsSo = std::make_shared<Brivo::MissionDetailsSO>();
        // Indexed by goal.
        registry->missionDetailsSo->infos.resize(static_cast<std::size_t>(Brivo::Enums::MissionGoal::COUNT));
        const Brivo::Enums::MissionGoal goals[] = {Brivo::Enums::MissionGoal::Run_Distance, Brivo::Enums::MissionGoal::Collect_VillainToken,
                                                   Brivo::Enums::MissionGoal::Collect_Letters, Brivo::Enums::MissionGoal::Get_StuntPoints,
                                                   Brivo::Enums::MissionGoal::Get_BreakPoints};
        for (int t = 1; t <= 5; ++t) {
            Brivo::Mission m;
            m.MissionGoal = goals[t - 1];
            m.targetMax = {kTargets[0], kTargets[1], kTargets[2]};
            m.TargetString1 = "BRIVO";
            m.TargetString2 = "RUNNER";
            m.TargetString3 = "ZOOM";
            registry->missionsAsset->Missions.push_back(m);
            Brivo::MissionDetailsSO::MissionInfo info;
            info.MissionGoal = goals[t - 1];
            info.MissionType = static_cast<MissionType>(t);
            info.TargetLaneObject = t == 2 ? LaneObjectType::Collectable_VillainToken : LaneObjectType::None;
            registry->missionDetailsSo->infos[static_cast<std::size_t>(info.MissionGoal)] = info;
        }

        root = engine::SceneObject::Create("Main")->AddComponent<Brivo::Main>();
        stats = root->runtimeStatisticsDataValues;
        stats->PlayMode = Brivo::PLAYMODE::free_run;
        data = engine::SceneObject::Create("Data")->AddComponent<Brivo::DataHandler>();
        data->userData = std::make_shared<Brivo::UserData>();
        data->userDataBase = data->userData;

        engine::SceneObject* levelObject = engine::SceneObject::Create("Level");
        levelObject->SetActive(false);
        level = levelObject->AddComponent<Brivo::LevelManager>();
        energy = levelObject->AddComponent<Brivo::EnergyController>();
        level->energyController = energy;
        Brivo::LevelManager::SetInstance(level);

        engine::SceneObject* playerObject = engine::SceneObject::Create("Player");
        playerObject->SetActive(false);
        player = playerObject->AddComponent<ScriptedFacade>();
        runner = playerObject->AddComponent<facadetest::StillRunner>();
        player->generalRunner = runner;
        player->ActiveController = runner;
        level->MainCharacterController = player;
    }

    void TearDown() override {
        Brivo::LevelManager::SetInstance(nullptr);
        tables_.reset();
        resources_.reset();
        AssetTest::TearDown();
    }

    // A run of the mission of this type (None: a free run), at stage `completion`, meters running.
    void StartRun(MissionType type, int completion = 0, int saved = 0) {
        stats->MissionType = type;
        stats->PlayMode = type == MissionType::None ? Brivo::PLAYMODE::free_run : Brivo::PLAYMODE::mission;
        stats->CurrentMissionIndex = type == MissionType::None ? -1 : static_cast<int>(type) - 1;
        stats->GrindMissionSavedTargetValue = saved;
        if (type != MissionType::None) registry->missionsAsset->Missions[static_cast<std::size_t>(type) - 1].completion = completion;
        energy->InitMission(type);
        energy->paused = false;
    }

    Brivo::EnergyController::RuntimeEnergy Meter(EnergyType type) const { return energy->GetRuntimeEnergy(type); }
    int Power() const { return Meter(EnergyType::Power).curValueInt; }

    Brivo::ResLoad* registry = nullptr;
    // The run reaches the rig's registry through its context.
    std::optional<runtest::RunResourcesScope> resources_;
    // The player's data reaches its tables through a host of the rig's own.
    std::optional<runtest::PlayerDataTablesScope> tables_;
    Brivo::GeneralConfigsAsset* tuning = nullptr;
    Brivo::Main* root = nullptr;
    Brivo::RuntimeStatisticsData* stats = nullptr;
    Brivo::DataHandler* data = nullptr;
    Brivo::LevelManager* level = nullptr;
    Brivo::EnergyController* energy = nullptr;
    ScriptedFacade* player = nullptr;
    facadetest::StillRunner* runner = nullptr;
};

}  // namespace energytest
