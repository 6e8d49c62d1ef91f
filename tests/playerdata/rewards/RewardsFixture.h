/*
 * SetUp starts a game on a temporary folder, stops the clock at a known moment and swaps the
 * registry's assets for objects the test also holds, so a test can edit the tuning in place. The
 * raw pointers borrow from the game and are valid only until it is destroyed.
 */
#pragma once
// A started player-data store with the game's registry holding a small tuning and a currencies
// asset of four chests, and a wall clock the test sets.
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "playerdata/tables/CurrenciesAsset.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "tests/playerdata/LogCapture.h"
#include "tests/playerdata/PlayerDataHarness.h"

namespace rewards_test {

using Brivo::Enums::GLOBALTYPE;
using Brivo::Structs::Value;
using Varnel::UserDataHandling::IntValueFlag;
using Varnel::UserDataHandling::IntValues;

// 2027-01-31 12:00:00 UTC.
constexpr double kJan31Noon = 1801396800.0;

class RewardsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<testing_support::Game>(folder.path());
        // A failure here leaves SetUp with the pointers below still null; the test body is then
        // skipped, but TearDown still runs.
        ASSERT_TRUE(game->StartDatabase());
        SetNow(kJan31Noon);
        tuning = std::make_shared<Brivo::GeneralConfigsAsset>();
        tuning->ChestTimerInHours = 3;
        currencies = std::make_shared<Brivo::CurrenciesAsset>();
        using Chest = Brivo::CurrenciesAsset::Chest;
        // The contents differ from chest to chest, so an amount such as 200 coins points to one
        // chest alone.
        currencies->Chests = {
            Chest{GLOBALTYPE::Chest_Good, {}, {}, false, {{GLOBALTYPE::Currency_Coins, 100}}, {}, {}},
            Chest{GLOBALTYPE::Chest_Better, {}, {}, false, {{GLOBALTYPE::Currency_Coins, 200}}, {}, {}},
            Chest{GLOBALTYPE::Chest_Best, {}, {}, false, {{GLOBALTYPE::Currency_Coins, 300}}, {}, {}},
            Chest{GLOBALTYPE::Chest_Mystery, {}, {}, false, {{GLOBALTYPE::Resource_Wood, 4}}, {}, {}},
        };
        registry = game->registry;
        registry->GeneralConfigs = tuning;
        registry->currenciesAsset = currencies;
        handler = game->handler;
        data = &game->data();
    }
    void TearDown() override {
        // The game goes first, while the test's clock is still set; the clock is shared state and
        // would otherwise reach the next test.
        game.reset();
        engine::Time::SetWallClock({});
    }

    // UTC seconds; the local clock runs `localOffset` seconds ahead.
    static void SetNow(double utc, int localOffset = 0) {
        // The lambda holds a copy of utc, so time stands still until the next call.
        // SetNow(kJan31Noon, 43200) gives a local time of midnight on 1 February while UTC is
        // still 31 January.
        engine::Time::SetWallClock([utc] { return utc; }, localOffset);
    }
    std::int32_t Int(IntValues slot) const { return data->getInt(slot); }

    testing_support::LogCapture log;
    // Declared before the game, so that the folder is destroyed after it.
    testing_support::TempFolder folder;
    std::unique_ptr<testing_support::Game> game;
    std::shared_ptr<Brivo::GeneralConfigsAsset> tuning;
    std::shared_ptr<Brivo::CurrenciesAsset> currencies;
    testing_support::Tables* registry = nullptr;
    Brivo::DataHandler* handler = nullptr;
    Brivo::UserData* data = nullptr;
};

}  // namespace rewards_test
