/*
 * Each test starts a game on the fixture's folder, and a second game on the same folder plays the
 * next launch, so the two share only what was stored. Followed this way are the launch and session
 * counts, the user id, the chosen language and the statistics of a run interrupted by pauses and a
 * quit.
 */
#include <gtest/gtest.h>

#include <regex>

#include "core/loc/Loc.h"
#include "core/loc/LocalizationUIElement.h"
#include "engine/loop/Loop.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "tests/playerdata/LogCapture.h"
#include "tests/playerdata/PlayerDataHarness.h"

namespace {

using Brivo::Enums::RUNTIMESTAT;
using Varnel::Database::KeyValueDevice;
using Varnel::UserDataHandling::IntValueFlag;
using Varnel::UserDataHandling::IntValues;
using testing_support::Game;

// Games are locals of the test bodies, so they are gone before the folder and the log capture are.
class Launch : public ::testing::Test {
protected:
    testing_support::LogCapture log;
    testing_support::TempFolder folder;
};

// The first launch is stepped by hand to look between its steps; the second uses Launch() and must
// find the same user id and counts one higher. The inner blocks destroy the first game before the
// second opens the folder.
TEST_F(Launch, FirstAndSecondLaunch) {
    std::string guid;
    {
        Game game(folder.path());
        ASSERT_TRUE(game.StartDatabase());
        game.ReadSave();
        game.settings->saveDataLoaded(true, true, true);
        // A second report, this time of failure, must change nothing: the launch count still ends
        // at 1 and the log shows no failed load.
        game.settings->saveDataLoaded(false, false, false);
        EXPECT_EQ(game.data().getInt(IntValues::LaunchCount), 0);  // counted one frame later
        game.Frame();
        Brivo::UserData& data = game.data();
        EXPECT_EQ(data.getInt(IntValues::Version), 8);
        EXPECT_EQ(data.getInt(IntValues::LaunchCount), 1);
        EXPECT_EQ(data.getInt(IntValues::SessionCount), 1);
        EXPECT_TRUE(data.getIntFlag(IntValueFlag::TutorialDone));
        EXPECT_TRUE(data.getIntFlag(IntValueFlag::Site_MiniTown_Unlocked));
        EXPECT_TRUE(game.settings->pluginsInitialized);
        guid = data.guidString;
        // The form of a random (version 4) UUID: the third group starts with 4 and the fourth with
        // 8, 9, a or b.
        EXPECT_TRUE(std::regex_match(guid, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
            << guid;
        EXPECT_NE(data.getLong(Varnel::UserDataHandling::LongValues::PluginUserId1), 0);
    }
    {
        Game game(folder.path());
        game.Launch();
        Brivo::UserData& data = game.data();
        EXPECT_EQ(data.getInt(IntValues::Version), 8);
        EXPECT_EQ(data.getInt(IntValues::LaunchCount), 2);
        EXPECT_EQ(data.getInt(IntValues::SessionCount), 2);
        EXPECT_EQ(data.guidString, guid);
    }
    EXPECT_EQ(log.Count("Save data load failed"), 0) << log.All();
    EXPECT_EQ(log.Count("someone forgot"), 0);
}

TEST_F(Launch, TheOfficeServerSwitchMarksTheUserId) {
    Game game(folder.path());
    // Set before Launch(), which is where a new player's id is made.
    game.features->officeServerTest = true;
    game.Launch();
    EXPECT_EQ(game.data().guidString.front(), '-');
    // The usual id has 32 digits and 4 hyphens, 36 characters; the leading '-' makes 37.
    EXPECT_EQ(game.data().guidString.size(), 37u);
}

TEST_F(Launch, TheChosenLanguageIsStoredAtOnce) {
    Varnel::Loc::instance.reset();
    // Split at the tabs, the header has key at 0, English at 1 and Deutsch at 2, so the index 2
    // chosen below is Deutsch. The table is a static instance, hence the resets before and after.
    Varnel::Loc::instantiate("key\tEnglish\tDeutsch\nkey\tEnglish\tDeutsch\nloc_none\t\t");
    {
        Game game(folder.path());
        game.Launch();
        EXPECT_EQ(game.settings->GetSettingDevice(KeyValueDevice::Lang), "");
        auto* label = engine::SceneObject::Create("label")->AddComponent<Varnel::LocalizationUIElement>();
        game.settings->langIndexChanged(2);
        EXPECT_EQ(label->currentLang, 2);
        EXPECT_EQ(game.settings->GetSettingDevice(KeyValueDevice::Lang), "Deutsch");
        game.Settle();
    }
    Game game(folder.path());
    // Only the database is started and no save is read, so the language has to come from the
    // device settings.
    ASSERT_TRUE(game.StartDatabase());
    EXPECT_EQ(game.settings->GetSettingDevice(KeyValueDevice::Lang), "Deutsch");
    Varnel::Loc::instance.reset();
}

TEST_F(Launch, ARunThatSpansAPauseIsCountedOnce) {
    Game game(folder.path());
    game.Launch();
    Brivo::RuntimeStatisticsData& run = *game.host.runStatistics;
    Brivo::UserData& data = game.data();
    run.SetValue(RUNTIMESTAT::CountJump, 5);
    // Two rounds show that nothing piles up: if resuming did not take the run out again, the
    // second pause would give 10 jumps instead of 5.
    for (int i = 0; i < 2; ++i) {
        engine::Loop::NotifyPause(true);  // closes the session and saves with the run folded in
        EXPECT_FALSE(game.handler->_sessionOpen);
        EXPECT_EQ(data.getStat(RUNTIMESTAT::CountJump), 5);
        EXPECT_FALSE(data.NeedsSave());
        engine::Loop::NotifyPause(false);  // a new session takes the run out again
        EXPECT_TRUE(game.handler->_sessionOpen);
        EXPECT_EQ(data.getStat(RUNTIMESTAT::CountJump), 0);
    }
    // One session from the launch and one from each of the two resumes.
    EXPECT_EQ(data.getInt(IntValues::SessionCount), 3);
    run.SaveAndClearRuntimeStatistics(true, false);  // the next level start
    EXPECT_EQ(data.getStat(RUNTIMESTAT::CountJump), 5);
    EXPECT_EQ(run.GetValue(RUNTIMESTAT::CountJump), 0);

    run.SetValue(RUNTIMESTAT::CountJump, 2);
    game.Quit();  // quitting mid-run adds the run to the totals and saves
    Game again(folder.path());
    ASSERT_TRUE(again.StartDatabase());
    // Reading the save without opening a session leaves the totals as stored: 5 jumps from the
    // first run and 2 from the second.
    again.ReadSave();
    EXPECT_EQ(again.data().getStat(RUNTIMESTAT::CountJump), 7);
}

}  // namespace
