/*
 * Checks the upkeep the data handler does when a save is loaded, a session opens or energy is due,
 * on a Game with its database in a temporary folder. The tests put values in the store's slots,
 * call the handler and compare the slots afterwards. Time is an input: tests that need a date
 * install a fixed wall clock, which is global, so TearDown takes it out again.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/time/Time.h"
#include "playerdata/data/UserGuid.h"
#include "tests/playerdata/LogCapture.h"
#include "tests/playerdata/PlayerDataHarness.h"

namespace {

using Varnel::UserDataHandling::IntValueFlag;
using Varnel::UserDataHandling::IntValues;
using Varnel::UserDataHandling::LongValues;
using testing_support::Game;

class DataVersions : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<Game>(folder.path());
        ASSERT_TRUE(game->StartDatabase());
        // Not zero, so that a slot the handler filled can be told from one it left alone.
        game->handler->tuning.freeSpinsAmount = 3;
        game->handler->tuning.MissionEnergyStartValue = 5;
    }
    void TearDown() override {
        game.reset();
        engine::Time::SetWallClock({});
    }

    testing_support::LogCapture log;
    testing_support::TempFolder folder;
    std::unique_ptr<Game> game;
};

TEST_F(DataVersions, StoredVersionsUpgradeToEight) {
    const Varnel::UserGuid::Bytes known{1, 2, 3, 4, 5, 6, 0x47, 8, 0x89, 10, 11, 12, 13, 14, 15, 16};
    struct Case {
        std::int32_t stored;
        std::int32_t answer;
        bool newGuid;
        bool wiped;
    };
    // initUserData answers with the stored version capped at 8, while the Version slot ends at 8
    // in each case. Version 0 is a new store, which gets an id and starting values; 6 is wiped and
    // seeded again; 8 stays as it is; 9 is only pulled down.
    const Case cases[] = {{0, 0, true, false}, {6, 6, false, true}, {8, 8, false, false}, {9, 8, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        game->handler->userDataBase = std::make_shared<Brivo::UserData>();  // a store as a load leaves it
        // Both pointers must name the same store, and data() is called only after the swap, so the
        // reference belongs to the new one.
        game->handler->userData = std::static_pointer_cast<Brivo::UserData>(game->handler->userDataBase);
        Brivo::UserData& data = game->data();
        // Written straight into the arrays, because setInt would raise generationCount and spoil
        // the check for 0 below.
        data.intValues[static_cast<int>(IntValues::Version)] = c.stored;
        data.intValues[static_cast<int>(IntValues::Coins)] = 50;
        if (c.stored != 0) {
            data.longValues[static_cast<int>(LongValues::PluginUserId1)] = Varnel::UserGuid::High(known);
            data.longValues[static_cast<int>(LongValues::PluginUserId2)] = Varnel::UserGuid::Low(known);
        }
        log.Clear();
        EXPECT_EQ(game->handler->initUserData(c.stored), c.answer);
        EXPECT_EQ(data.getInt(IntValues::Version), 8);
        EXPECT_TRUE(data.recordChanges);
        EXPECT_EQ(data.generationCount, 0);  // upgrade writes are not changes
        if (c.newGuid) {
            EXPECT_EQ(data.guidString.size(), 36u);
            EXPECT_NE(data.getLong(LongValues::PluginUserId1), 0);
        } else {
            // The first three groups print their bytes in reverse, 1 2 3 4 as 04030201, and the
            // last eight bytes in order. Version 6 comes through here too: the wipe spares the id.
            EXPECT_EQ(data.guidString, "04030201-0605-0847-890a-0b0c0d0e0f10");
        }
        const bool freshOrWiped = c.stored == 0 || c.wiped;
        // Only the wipe clears the coins. A version 0 store keeps its 50, as it is seeded without
        // being emptied.
        EXPECT_EQ(data.getInt(IntValues::Coins), c.wiped ? 0 : 50);
        EXPECT_EQ(data.getInt(IntValues::WheelOfFortune_Spins_Left), freshOrWiped ? 3 : 0);
        EXPECT_EQ(data.getInt(IntValues::Mission_Energy), c.stored == 0 ? 5 : c.wiped ? 5 : 0);
        EXPECT_EQ(data.getIntFlag(IntValueFlag::Site_MiniTown_Unlocked), freshOrWiped);
        EXPECT_EQ(log.Has("forcing save data version down from 9 to 8"), c.stored == 9);
    }
}

TEST_F(DataVersions, ANewCalendarDayResetsTheDailyCounters) {
    constexpr double kNewYearsEve2023 = 1704063600.0;  // 2023-12-31 23:00 UTC
    struct Case {
        double lastLogin;
        double now;
        bool newDay;
    };
    // Ninety minutes make a new day when midnight falls between them, 23:00 to 00:30. Five days
    // away still add one to the counters, not five.
    const Case cases[] = {
        {kNewYearsEve2023, kNewYearsEve2023 + 5400, true},     // 1 January, a later year
        {kNewYearsEve2023 - 3600, kNewYearsEve2023, false},  // the same day
        {kNewYearsEve2023 - 86400 * 5, kNewYearsEve2023, true},
    };
    game->handler->tuning.offersForcedDaysSaveValue = IntValues::IAP_ForcedAdsDay_1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        engine::Time::SetWallClock([t = c.now] { return t; }, 0);
        Brivo::UserData& data = game->data();
        data.setInt(IntValues::Time_LastLogin, static_cast<std::int32_t>(c.lastLogin));
        data.setInt(IntValues::DailyLaunchCount, 4);
        data.setIntFlag(IntValueFlag::DailyFirstBootDone, true);
        // The starting values are read again in each pass, as one game carries its counters
        // through the whole table.
        const std::int32_t days = data.getInt(IntValues::DaysAfterInstall);
        const std::int32_t forced = data.getInt(IntValues::IAP_ForcedAdsDay_1);
        const int opened = game->host.notices.sessionsOpened;
        game->handler->_sessionOpen = false;
        game->handler->OpenSession();
        EXPECT_EQ(data.getInt(IntValues::DaysAfterInstall), days + (c.newDay ? 1 : 0));
        EXPECT_EQ(data.getInt(IntValues::DailyLaunchCount), c.newDay ? 0 : 4);
        EXPECT_EQ(data.getIntFlag(IntValueFlag::DailyFirstBootDone), !c.newDay);
        EXPECT_EQ(data.getInt(IntValues::IAP_ForcedAdsDay_1), forced + (c.newDay ? 1 : 0));
        EXPECT_EQ(data.getInt(IntValues::Time_LastLogin), static_cast<std::int32_t>(c.now));
        EXPECT_EQ(game->host.notices.sessionsOpened, opened + 1) << "the root makes the session's statistics";
    }
}

TEST_F(DataVersions, EnergyRecoversByWholeIntervalsUpToTheMaximum) {
    game->handler->tuning.MissionEnergyMax = 5;
    game->handler->tuning.MissionEnergyRecoveryInterval = 60;
    engine::Time::SetWallClock([] { return 1700000000.0; }, 0);
    Brivo::UserData& data = game->data();
    const std::int64_t now = Varnel::Tools::getTicks();
    data.setInt(IntValues::Mission_Energy, 2);
    // Ticks are 100 ns, ten million to the second. Of 150 seconds, two full 60-second intervals
    // count, so energy goes from 2 to 4. The fixed clock allows the exact comparison with now.
    data.setLong(LongValues::Mission_Timer, now - 150 * 10000000LL);  // two and a half intervals ago
    EXPECT_NEAR(game->handler->CheckMissionTimer(), 150.0, 1e-6);
    EXPECT_EQ(data.getInt(IntValues::Mission_Energy), 4);
    EXPECT_EQ(data.getLong(LongValues::Mission_Timer), now);  // the part interval is dropped
    // An hour is worth 60 units, but 4 + 60 stops at the maximum of 5.
    data.setLong(LongValues::Mission_Timer, now - 3600 * 10000000LL);
    game->handler->CheckMissionTimer();
    EXPECT_EQ(data.getInt(IntValues::Mission_Energy), 5);
    EXPECT_EQ(data.getLong(LongValues::Mission_Timer), 0);  // full: no recovery running
}

}  // namespace
