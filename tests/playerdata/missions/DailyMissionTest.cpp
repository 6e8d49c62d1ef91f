// A daily mission's progress in its save slot: kept across a save and a restart, and a slot value
// the record cannot hold is clamped to what the mission has instead of trusted.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "playerdata/data/DailyMission.h"
#include "tests/playerdata/LogCapture.h"
#include "tests/playerdata/PlayerDataHarness.h"

namespace {

using Brivo::DailyMission;
using Brivo::MissionTargetType;
using Varnel::UserDataHandling::IntValues;
using testing_support::Game;

// Three stages at 5, 10 and 20. Each call gives a fresh mission with nothing done, so whatever a
// test reads after LoadProgress can only have come from the slot.
DailyMission ThreeStages() {
    DailyMission m;
    m.targetMax = {5, 10, 20};
    m.DailyMissionTypeArg = 3;
    m.PlayModeRestriction = Brivo::PLAYMODE::free_run;
    m.NeededAccessories = {Brivo::AccessoryType::Cape};
    m.NeededPowerUps = {Brivo::Enums::GLOBALTYPE::Skill_Magnet};
    m.DailyMissionIcon = "Icon_Daily_Magnet";
    m.MissionDesc = "Pick up 20 magnets";
    m.MissionRewards = {{{{Brivo::Enums::GLOBALTYPE::Currency_Coins, 50}}}};
    m.ProgressInterval = 1;
    return m;
}

class DailyMissions : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    void TearDown() override { game.reset(); }
    // The old Game goes first: assigning the new one directly would build it while the old one
    // still lives on the same folder. The folder outlives both, which is what turns a second Start
    // into a restart.
    void Start() {
        game.reset();
        game = std::make_unique<Game>(folder.path());
        game->Launch();
        ASSERT_TRUE(game->handler->userData);
    }

    testing_support::TempFolder folder;
    std::unique_ptr<Game> game;
};

TEST_F(DailyMissions, ProgressAndStagesSurviveASaveAndARestart) {
    DailyMission played = ThreeStages();
    // updateProgress answers 2 when a stage completes and 1 when progress only moves. 7 is cut to
    // the first target 5, and after the claim 2 more make 7 on the way to 10.
    ASSERT_EQ(played.updateProgress(7, true), 2);
    ASSERT_TRUE(played.claimMissionTarget());
    ASSERT_EQ(played.updateProgress(2, true), 1);
    played.StoreProgress(game->data(), IntValues::DailyMission_Easy_Progress);
    DailyMission other = ThreeStages();
    other.updateProgress(1, true);
    other.StoreProgress(game->data(), IntValues::DailyMission_Hard_Progress);
    // CloseSession has to come before Start, which destroys this Game; the records stored above
    // are what the next one must read back.
    game->handler->CloseSession(false);
    Start();

    DailyMission loaded = ThreeStages();
    loaded.LoadProgress(game->data(), IntValues::DailyMission_Easy_Progress);
    EXPECT_EQ(loaded.progress, 7);
    EXPECT_EQ(loaded.completion, 1);
    EXPECT_EQ(loaded.claim, 1);
    EXPECT_EQ(loaded.currentTarget(), 10);
    EXPECT_EQ(loaded.GetMissionDescription(), "Pick up 20 magnets");
    DailyMission hard = ThreeStages();
    hard.LoadProgress(game->data(), IntValues::DailyMission_Hard_Progress);
    EXPECT_EQ(hard.progress, 1) << "each task keeps its own slot";
    EXPECT_EQ(hard.completion, 0);
    DailyMission untouched = ThreeStages();
    untouched.LoadProgress(game->data(), IntValues::DailyMission_Medium_Progress);
    EXPECT_EQ(untouched.progress, 0);
    EXPECT_EQ(untouched.completion, 0);
}

TEST_F(DailyMissions, ASlotValueTheTaskCannotHoldIsClampedNotTrusted) {
    struct Case {
        const char* what;
        std::int32_t slot;
        std::int32_t progress, completion, claim;
    };
    // The low byte is claims times ten plus completions, the rest is progress. 51 reads as 5
    // claims on 1 completion, so the claims drop to 1; 255 reads as 25 and 5, and both drop to the
    // 3 stages.
    const Case cases[] = {
        {"nine stages on a three-stage task", (12 << 8) | 99, 12, 3, 3},
        {"claims beyond the completed stages", (4 << 8) | 51, 4, 1, 1},
        {"the largest low byte", (3 << 8) | 255, 3, 3, 3},
        {"a negative progress keeps its sign", static_cast<std::int32_t>(0xFFFFFE00u | 1u), -2, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game->data().setInt(IntValues::DailyMission_Medium_Progress, c.slot);
        DailyMission m = ThreeStages();
        m.LoadProgress(game->data(), IntValues::DailyMission_Medium_Progress);
        EXPECT_EQ(m.progress, c.progress);
        EXPECT_EQ(m.completion, c.completion);
        EXPECT_EQ(m.claim, c.claim);
        // Whatever the slot said, a loaded mission has no more claims than completions.
        EXPECT_LE(m.claim, m.completion);
        // What goes back is what the task holds, so the next load reads the same.
        m.StoreProgress(game->data(), IntValues::DailyMission_Medium_Progress);
        DailyMission again = ThreeStages();
        again.LoadProgress(game->data(), IntValues::DailyMission_Medium_Progress);
        EXPECT_EQ(again.completion, m.completion);
        EXPECT_EQ(again.claim, m.claim);
    }
}

TEST_F(DailyMissions, ASingleTargetTaskWithoutItsChoiceKeepsItsRecordAndSaysSo) {
    testing_support::LogCapture log;
    // The refused load must leave the slot alone: the second load below reads 9 and 1 from this
    // same value.
    game->data().setInt(IntValues::DailyMission_Easy_Progress, (9 << 8) | 1);
    DailyMission m = ThreeStages();
    m.MissionTargetType = MissionTargetType::SpecificTarget;
    m.LoadProgress(game->data(), IntValues::DailyMission_Easy_Progress);
    EXPECT_TRUE(log.Has("Set specificTargetIndex first."));
    EXPECT_EQ(m.progress, 0);
    EXPECT_EQ(m.completion, 0);

    // Index 1 chooses target 10. Completion comes from the low byte and not from comparing
    // progress with the target, so 9 of 10 still loads as completed.
    m.setMissionTypeToSpecificTargetWithIndex(1);
    m.LoadProgress(game->data(), IntValues::DailyMission_Easy_Progress);
    EXPECT_EQ(m.progress, 9);
    EXPECT_EQ(m.completion, 1);
    EXPECT_TRUE(m.isMissionCompleted());
}

}  // namespace
