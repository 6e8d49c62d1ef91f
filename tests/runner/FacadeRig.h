#pragma once
// The player facade with its three modes and nothing that moves: a default runner that stays put
// and records what the facade asks of it, the two special modes, an inactive level manager with the
// energy meters, the app root's run statistics, the player data and the repository's tables and
// archive (the damage reduction and the life come from them). Frames run on a fixed 1/60 s clock.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/resources/ResLoad.h"
#include "app/root/Main.h"
#include "engine/loop/Loop.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "framework/archive/Archive.h"
#include "framework/archive/ArchiveInRuntime.h"
#include "level/EnergyController.h"
#include "level/LevelManager.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "level/objects/LaneObject.h"
#include "meta/archive/Binding.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "playerdata/data/UserData.h"
#include "runmodes/SuperFlyer.h"
#include "runmodes/WallClimber.h"
#include "runmodes/skills/SuperPowersSkill.h"
#include "runner/GeneralRunner.h"
#include "runner/MainCharacterController.h"
#include "tests/app/resources/support/AssetTestSupport.h"
#include "tests/support/PlayerDataTablesScope.h"
#include "tests/support/RunResourcesScope.h"

namespace facadetest {

using Brivo::MainCharacterController;
using LANE = ::Enums::LANE;
using STAT = Brivo::Enums::RUNTIMESTAT;
using State = MainCharacterController::CharacterState;

// The default runner, kept still: no frame steps, no routines; its verbs and the facade's calls
// are recorded with the game time.
class StillRunner : public Brivo::GeneralRunner {
public:
    std::vector<std::string> calls;
    std::vector<float> callTimes;
    bool holdAnswer = true;
    bool punchAnswer = false;

    void Record(const std::string& what) {
        calls.push_back(what);
        callTimes.push_back(engine::Time::time());
    }
    void Clear() {
        calls.clear();
        callTimes.clear();
    }
    int Count(const std::string& what) const {
        int n = 0;
        for (const std::string& c : calls) n += c == what;
        return n;
    }
    float TimeOf(const std::string& what) const {
        for (std::size_t i = 0; i < calls.size(); ++i)
            if (calls[i] == what) return callTimes[i];
        return -1;
    }

    void Start() override {}
    void OnEnable() override {}
    void OnDisable() override {}
    void Update() override {}
    void LateUpdate() override {}
    void Init(float) override { Record("init"); }
    void DisableController() override {
        Record("disable");
        setEnabled(false);
    }
    void MoveRight(float d) override { Record("right " + std::to_string(static_cast<int>(d))); }
    void MoveLeft(float d) override { Record("left " + std::to_string(static_cast<int>(d))); }
    void Jump(float d) override { Record("jump " + std::to_string(static_cast<int>(d))); }
    void Slide(float d) override { Record("slide " + std::to_string(static_cast<int>(d))); }
    bool Hold() override {
        Record("hold");
        return holdAnswer;
    }
    void Release() override { Record("release"); }
    bool PerformPunch(Brivo::LaneObject*) override {
        Record("punch");
        return punchAnswer;
    }
    void AdjustCameraToLane(LANE) override {}
    void ChangeMovementState(MOVEMENTSTATE nextState) override { MovementState = nextState; }
    void CollisionDeath() override { Record("collision death"); }
    void DropDownDeath() override { Record("drop death"); }
    void RunContinued() override { Record("continued"); }
    void RunEnded() override { Record("ended"); }
    UPDATE_STATUS CheckStartStatus() override { return UPDATE_STATUS::Done; }
};

class FacadeRig : public apptest::AssetTest {
protected:
    static constexpr int kMaxPower = 3;
    static constexpr int kHeadDamage = 10;
    static constexpr int kSideDamage = 5;
    static constexpr int kReviveLife = 20;

    void SetUp() override {
        AssetTest::SetUp();
        UseGameContent();
        MorvaneArchive::Binding::RegisterByName();
        MorvaneArchive::ArchiveInRuntime::SetBindingTypeNameForTests({});
        MorvaneArchive::Archive::Initialize({.User = "facade_player"});
        Varnel::Skills::SuperPowersSkill::SuperPowersActive = false;

        engine::SceneObject* registryObject = engine::SceneObject::Create("Registry");
        registryObject->SetActive(false);
        registry = registryObject->AddComponent<Brivo::ResLoad>();
        resources_.emplace(*registry);
        // The run reads its tuning and the characters through the player's data, which a host of the rig's
        // own answers from this registry: the registry's globals stay null.
        tables_.emplace(*registry);
        registry->GeneralConfigs = std::make_shared<Brivo::GeneralConfigsAsset>();
        tuning = registry->GeneralConfigs.get();
        tuning->MaxPower = kMaxPower;
        tuning->headCollisonDamage = kHeadDamage;
        tuning->sideCollisonDamage = kSideDamage;
        tuning->reviveLife = kReviveLife;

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
        player = playerObject->AddComponent<MainCharacterController>();
        runner = playerObject->AddComponent<StillRunner>();
        wall = playerObject->AddComponent<Brivo::WallClimber>();
        flyer = playerObject->AddComponent<Brivo::SuperFlyer>();
        player->generalRunner = runner;
        player->WallRunner = wall;
        player->SuperHeroRunner = flyer;
        level->MainCharacterController = player;
        playerObject->SetActive(true);

        // The level's start-up: meters ready, the character taken over and handed to the player.
        energy->InitMission(Brivo::Enums::MissionType::None);
        player->EnableCharacter();
        player->HandOverRunToPlayer();
        SetLife(100);
        Frame();
    }

    void TearDown() override {
        Varnel::Skills::SuperPowersSkill::SuperPowersActive = false;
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

    Brivo::LaneObject* Obstacle(const std::string& name, glm::vec3 position = {0, 0, 10}) {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        o->transform()->setPosition(position);
        return o->AddComponent<Brivo::LaneObject>();
    }

    void SetLife(float life) { stats->SetFloatValue(STAT::CountLifeRemain, life); }
    float Life() const { return stats->GetFloatValue(STAT::CountLifeRemain); }
    int Power() const { return energy->GetRuntimeEnergy(Brivo::EnergyType::Power).curValueInt; }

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
    MainCharacterController* player = nullptr;
    StillRunner* runner = nullptr;
    Brivo::WallClimber* wall = nullptr;
    Brivo::SuperFlyer* flyer = nullptr;
};

}  // namespace facadetest
