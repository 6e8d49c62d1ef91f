#pragma once
// Fixture of the legacy command table tests: player data in a temporary folder behind the
// application root, the registry with the global tuning and two repair levels, the game's table
// on the root's object (bound on its first frame), and recording stand-ins for the town repair and
// the tutorials, so that a test sees each action the commands reach.
#include <gtest/gtest.h>

#include <memory>

#include "app/resources/ResLoad.h"
#include "engine/platform/AppInfo.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "playerdata/tables/MissionFixesAsset.h"
#include "level/data/RegisterDataAssets.h"
#include "runmodes/TutorialSystem.h"
#include "scenes/legacyui/EventHandler.h"
#include "scenes/town/MissionFixes.h"
#include "tests/playerdata/LogCapture.h"
#include "tests/support/RootGame.h"

namespace commandtest {

class RecordingFixes : public Brivo::MissionFixes {
public:
    void TestFixes() override { ++testFixes; }
    bool TryToDoRepairs() override {
        ++repairs;
        return true;
    }
    int testFixes = 0;
    int repairs = 0;
};

class RecordingTutorials : public Brivo::TutorialSystem {
public:
    void StartStuntTutorial() override { ++stuntStarts; }
    int stuntStarts = 0;
};

class CommandTable : public ::testing::Test {
protected:
    void SetUp() override {
        // The tutorial commands make the tutorial system, which reads its steps at creation.
        Brivo::RegisterDataAssets();
        game = std::make_unique<testing_support::RootGame>(folder.path());
        ASSERT_TRUE(game->StartDatabase());
        res = engine::SceneObject::Create("Registry")->AddComponent<Brivo::ResLoad>();
        res->saveValueLimitsAsset = game->registry->saveValueLimitsAsset;
        Varnel::ResLoadBase::_instance = res;
        res->GeneralConfigs = std::make_shared<Brivo::GeneralConfigsAsset>();
        res->GeneralConfigs->ResourceBaseCost = 1000;
        res->MissionFixesAsset = std::make_shared<Brivo::MissionFixesAsset>();
        res->MissionFixesAsset->RepairableLevels.resize(2);
        table = game->main->gameObject()->AddComponent<Brivo::EventHandler>();
        game->Frame();
        engine::AppInfo::SetQuitHook([this](int) { ++quits; });
        // The registry reports at its first frame what the test gives it no content for.
        log.Clear();
    }
    void TearDown() override {
        engine::AppInfo::SetQuitHook(nullptr);
        game.reset();
        Varnel::MainBase::quitting = false;
    }

    Brivo::UserData& data() { return game->data(); }
    Brivo::DataHandler& handler() { return *game->handler; }
    void Run(Varnel::Input::ID id, const std::string& arg) { table->DefaultBehaviour(id, arg, nullptr); }

    testing_support::LogCapture log;
    testing_support::TempFolder folder;
    std::unique_ptr<testing_support::RootGame> game;
    Brivo::ResLoad* res = nullptr;
    Brivo::EventHandler* table = nullptr;
    int quits = 0;
};

}  // namespace commandtest
