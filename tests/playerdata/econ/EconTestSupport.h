#pragma once
// A started player data with the global tuning, currencies and repair levels on the registry, so
// that the handler's economy reads what a test puts there.
#include <memory>

#include "app/resources/ResLoad.h"
#include "engine/time/Time.h"
#include "playerdata/tables/CurrenciesAsset.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "playerdata/tables/MissionFixesAsset.h"
#include "tests/playerdata/LogCapture.h"
#include "tests/playerdata/PlayerDataHarness.h"

namespace econtest {

using Brivo::Enums::GLOBALTYPE;
using Brivo::Structs::Value;
using Varnel::UserDataHandling::IntValueFlag;
using Varnel::UserDataHandling::IntValues;
using Varnel::UserDataHandling::LongValues;

class Economy : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<testing_support::Game>(folder.path());
        ASSERT_TRUE(game->StartDatabase());
        res = engine::SceneObject::Create("Registry")->AddComponent<Brivo::ResLoad>();
        res->saveValueLimitsAsset = game->registry->saveValueLimitsAsset;
        Varnel::ResLoadBase::_instance = res;
        res->GeneralConfigs = std::make_shared<Brivo::GeneralConfigsAsset>();
        res->currenciesAsset = std::make_shared<Brivo::CurrenciesAsset>();
        res->MissionFixesAsset = std::make_shared<Brivo::MissionFixesAsset>();
        game->handler->tuning.MissionEnergyMax = 5;
    }
    void TearDown() override {
        game.reset();
        engine::Time::SetWallClock({});
    }

    Brivo::GeneralConfigsAsset& configs() { return *res->GeneralConfigs; }
    Brivo::UserData& data() { return game->data(); }
    Brivo::DataHandler& handler() { return *game->handler; }

    testing_support::LogCapture log;
    testing_support::TempFolder folder;
    std::unique_ptr<testing_support::Game> game;
    Brivo::ResLoad* res = nullptr;
};

}  // namespace econtest
