#pragma once
// A started player data with the global tuning, currencies and repair levels on the registry, so
// that the handler's economy reads what a test puts there. Economy stands on the test host and its
// tables; a test above the data takes the same fixture with the game's registry and root
// (tests/support/RootEconomy.h).
#include <gtest/gtest.h>

#include <memory>

#include "engine/time/Time.h"
#include "playerdata/tables/CurrenciesAsset.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "playerdata/tables/MissionFixesAsset.h"
#include "tests/playerdata/LogCapture.h"
#include "tests/playerdata/PlayerDataHarness.h"

namespace testing_support {

// The registry the economy's tables go on: the test host's.
inline Tables* EconomyRegistry(Game& game) { return game.registry; }

}  // namespace testing_support

namespace econtest {

using Brivo::Enums::GLOBALTYPE;
using Brivo::Structs::Value;
using Varnel::UserDataHandling::IntValueFlag;
using Varnel::UserDataHandling::IntValues;
using Varnel::UserDataHandling::LongValues;

template <class StartUp, class Registry>
class EconomyOn : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<StartUp>(folder.path());
        ASSERT_TRUE(game->StartDatabase());
        res = EconomyRegistry(*game);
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
    std::unique_ptr<StartUp> game;
    Registry* res = nullptr;
};

using Economy = EconomyOn<testing_support::Game, testing_support::Tables>;

}  // namespace econtest
