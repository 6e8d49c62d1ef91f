// Missions through the data handler: counters, completion and claim with their rewards, the repair
// after a load, unlocks promised by rewards, and the records reaching the database.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "playerdata/data/RuntimeStatisticsBase.h"
#include "playerdata/tables/BOOLEANFLAGS.h"
#include "playerdata/tables/CharacterInfoAsset.h"
#include "playerdata/tables/CurrenciesAsset.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "playerdata/tables/MissionDetailsSO.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "playerdata/tables/MissionsAsset.h"
#include "tests/playerdata/LogCapture.h"
#include "tests/playerdata/PlayerDataHarness.h"

namespace {

using Brivo::Mission;
using Brivo::Enums::GLOBALTYPE;
using Brivo::Structs::Value;
using Varnel::UserDataHandling::IntValueFlag;
using Varnel::UserDataHandling::IntValues;
using testing_support::Game;

// Wraps a reward list as one group. MissionClaimRewards is indexed by claim, so its three groups
// pay the first, second and third claim; MissionRewards has just one here because only the first
// stage pays from it.
Mission::Rewards Group(std::vector<Mission::Reward> rewards) { return {std::move(rewards)}; }

// Save slot of a mission by its zero-based index: mission 0 uses Mission_Progress_1, mission 4 the
// fourth value after it. This needs the slot enumerators to stay consecutive.
IntValues Slot(int mission) { return static_cast<IntValues>(static_cast<int>(IntValues::Mission_Progress_1) + mission); }

// Five three-stage missions whose third claim pays a chest; mission 1 is reached with character 3.
std::shared_ptr<Brivo::MissionsAsset> FiveMissions() {
    auto asset = std::make_shared<Brivo::MissionsAsset>();
    for (int i = 0; i < 5; ++i) {
        Mission m;
        // Targets are cumulative, not per stage: a record that has completed stage 1 stands at 100
        // and needs 150 more to reach 250.
        m.targetMax = {100, 250, 500};
        m.SaveValueInt = Slot(i);
        m.MissionDifficultyModifier = 1.0F + 0.5F * static_cast<float>(i);
        m.HelpsWithFixes = i % 2 == 1;
        // The Good chest holds 5 coins (see Start), so this group is worth 40 + 5 = 45 coins and 2
        // + 3 = 5 crystals. The crystals are split in two to show that equal types are merged.
        m.MissionRewards = {Group({{GLOBALTYPE::Chest_Good, 1}, {GLOBALTYPE::Currency_Coins, 40}, {GLOBALTYPE::Currency_Crystal, 2},
                                   {GLOBALTYPE::Currency_Crystal, 3}})};
        m.MissionClaimRewards = {Group({{GLOBALTYPE::Currency_Coins, 10}}), Group({{GLOBALTYPE::Currency_Coins, 20}}),
                                 Group({{GLOBALTYPE::Chest_Better, 1}})};
        m.MissionReachedRewards = {Group({{GLOBALTYPE::Currency_Coins, 1000 * i}})};
        asset->Missions.push_back(m);
    }
    asset->Missions[1].MissionReachedRewards = {Group({{GLOBALTYPE::Reward_UnlockCharacter, 3}, {GLOBALTYPE::Currency_Coins, 7}})};
    return asset;
}

// Runs each test against a whole Game on its own temporary folder, with tables replaced by small
// ones whose sums are easy to follow. Tests act through the handler and then compare the live
// mission from At, the packed save slot, and the counters in the user data.
class Missions : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    void TearDown() override { game.reset(); }

    // Builds a new Game over the same folder: for the first start, for a restart after
    // CloseSession, and for fresh tables per case. Missions and configs are created anew, so
    // changes a test made to them before the call are gone and must be made again.
    void Start() {
        game.reset();
        game = std::make_unique<Game>(folder.path());
        registry = game->registry;
        registry->missionsAsset = FiveMissions();
        registry->GeneralConfigs = std::make_shared<Brivo::GeneralConfigsAsset>();
        registry->GeneralConfigs->RateMeCheckMissionsCompleted = {2};
        registry->GeneralConfigs->characterUnlocks.unlockValues.resize(5);
        registry->currenciesAsset = std::make_shared<Brivo::CurrenciesAsset>();
        for (GLOBALTYPE type : {GLOBALTYPE::Chest_Good, GLOBALTYPE::Chest_Better, GLOBALTYPE::Chest_Best}) {
            Brivo::CurrenciesAsset::Chest chest;
            chest.ChestType = type;
            chest.OpensInstantly = type == GLOBALTYPE::Chest_Good;
            chest.ChestPredefinedRewards = {{GLOBALTYPE::Currency_Coins, 5}};
            registry->currenciesAsset->Chests.push_back(chest);
        }
        registry->characterInfoAsset = std::make_shared<Brivo::CharacterInfoAsset>();
        registry->characterInfoAsset->Characters.resize(5);
        // Index c stands for character c + 1 and for the flag c places after
        // Character_CorvellUnlocked. Character 3 is therefore index 2 and flag + 2, which is what
        // the unlock test reads.
        for (int c = 0; c < 5; ++c) {
            registry->characterInfoAsset->Characters[static_cast<std::size_t>(c)].Character = static_cast<Brivo::Enums::Character>(c + 1);
            registry->characterInfoAsset->Characters[static_cast<std::size_t>(c)].UnlockSaveValue =
                static_cast<IntValueFlag>(static_cast<int>(IntValueFlag::Character_CorvellUnlocked) + c);
        }
        game->Launch();
        ASSERT_TRUE(game->handler->userData);
        // Fetched anew after every Start: the pointer taken from the previous Game must not be
        // used once that Game is gone.
        handler = game->handler;
    }
    // Overwrites the whole flag word, so no other boolean flag survives the call. Start makes new
    // configs, so a test that restarts has to choose the flow again.
    void Simplified(bool on) {
        registry->GeneralConfigs->BooleanFlags = on ? static_cast<std::int32_t>(Brivo::BOOLEANFLAGS::SimplifiedUIFlow) : 0;
    }
    // The live record that the handler itself changes, not a copy. Tests can set a state through
    // it directly, but the save slot then stays as it was until a handler call stores the mission.
    // Don't keep the reference across a Start, which replaces the table.
    Mission& At(int i) { return registry->missionsAsset->Missions[static_cast<std::size_t>(i)]; }
    std::int32_t Coins() { return game->data().getInt(IntValues::Coins); }
    std::int32_t Stars() { return game->host.runStatistics->GetValue(Brivo::Enums::RUNTIMESTAT::StarsGained); }

    testing_support::TempFolder folder;
    std::unique_ptr<Game> game;
    testing_support::Tables* registry = nullptr;
    Brivo::DataHandler* handler = nullptr;
};

// Follows mission 0 through two completions with a claim between. The first completion pays,
// stores the record, counts a star and clears the attempts; the second only stores the record and
// counts its star.
TEST_F(Missions, CompletingTheFirstStagePaysItsRewardsOnceAndLaterStagesPayNothing) {
    testing_support::LogCapture log;
    Simplified(false);
    game->data().setInt(IntValues::CurrentMissionAttempts, 4);
    const std::vector<Value> paid = handler->TryCompleteMission(0);
    // The chest opens into its rewards; equal types come together.
    EXPECT_EQ(paid, (std::vector<Value>{{GLOBALTYPE::Currency_Coins, 45}, {GLOBALTYPE::Currency_Crystal, 5}}));
    EXPECT_EQ(Coins(), 45);
    EXPECT_EQ(At(0).completion, 1);
    EXPECT_EQ(At(0).claim, 0);
    EXPECT_EQ(At(0).progress, 100);
    EXPECT_EQ(Stars(), 1);
    EXPECT_EQ(game->data().getInt(IntValues::CurrentMissionAttempts), 0);
    // Progress sits above the low byte, which holds claims times ten plus completions: 100
    // reached, nothing claimed, one stage completed.
    EXPECT_EQ(game->data().getInt(Slot(0)), (100 << 8) | 1);
    EXPECT_TRUE(game->data().getIntFlag(IntValueFlag::PowerUp_SuperHero_Unlocked));
    EXPECT_FALSE(log.Has("There should not be chests of this type in mission rewards!"));

    // Once stage 1 is claimed the run completes stage 2, which pays through its claim only.
    ASSERT_TRUE(handler->TryClaimMission(0, false));
    EXPECT_EQ(Coins(), 45 + 10 + 7);  // the claim and mission 1's reached reward
    // The claim has moved the low byte from 1 to 11, and this completion makes it 12. Completing
    // does not wait for claims: other tests complete three stages in a row without one.
    const std::vector<Value> second = handler->TryCompleteMission(0);
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(At(0).completion, 2);
    EXPECT_EQ(Coins(), 62);
    EXPECT_EQ(Stars(), 2);
    EXPECT_EQ(game->data().getInt(Slot(0)), (250 << 8) | 12);
}

TEST_F(Missions, UnderTheSimplifiedFlowTheFirstStageIsClaimedAtOnce) {
    Simplified(true);
    const std::int32_t claimedBefore = handler->GetClaimedMissionsCount();
    // One call does two things in this flow: it completes the stage and claims it, so the low byte
    // ends at 11 and the claimed count rises by one without any call to TryClaimMission.
    handler->TryCompleteMission(2);
    EXPECT_EQ(At(2).completion, 1);
    EXPECT_EQ(At(2).claim, 1);
    EXPECT_EQ(handler->GetClaimedMissionsCount(), claimedBefore + 1);
    // Coins of the first stage, its claim; the next mission's reached coins are skipped in this flow.
    EXPECT_EQ(Coins(), 45 + 10);
    EXPECT_EQ(game->data().getInt(Slot(2)), (100 << 8) | 11);
}

TEST_F(Missions, ClaimsPayTheirGroupTheNextMissionsReachedRewardsAndCountOnce) {
    testing_support::LogCapture log;
    Simplified(false);
    At(1).completion = 3;
    At(1).progress = 500;
    struct Step {
        std::int32_t coinsGained;
        bool claimed;
        const char* logged;
    };
    // Mission 2 is reached with 2000 coins at every claim; the third claim's chest opens (5 coins).
    const Step steps[] = {{10 + 2000, true, nullptr}, {20 + 2000, true, nullptr}, {5 + 2000, true, nullptr},
                          {0, false, "Mission was already Claimed! 1"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.coinsGained);
        // Differences are taken per step because coins and the count run on through the loop. The
        // claimed count moves at each successful claim, so this one mission raises it by three.
        const std::int32_t coins = Coins();
        const std::int32_t claimed = handler->GetClaimedMissionsCount();
        EXPECT_EQ(handler->TryClaimMission(1, false), s.claimed);
        EXPECT_EQ(Coins() - coins, s.coinsGained);
        EXPECT_EQ(handler->GetClaimedMissionsCount(), claimed + (s.claimed ? 1 : 0));
        if (s.logged) {
            EXPECT_TRUE(log.Has(s.logged));
        }
    }
    EXPECT_EQ(game->data().getInt(Slot(1)), (500 << 8) | 33);
    EXPECT_FALSE(log.Has("There should not be chests of this type in journal rewards!"));
}

TEST_F(Missions, ClaimingInAWrongStateChangesNothing) {
    testing_support::LogCapture log;
    At(3).completion = 0;
    EXPECT_FALSE(handler->TryClaimMission(3, false));
    EXPECT_TRUE(log.Has("Failed to claim mission! Mission index: 3 canBeClaimed False claimCount 0 completionCount 0"));
    EXPECT_EQ(handler->GetClaimedMissionsCount(), 0);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(game->data().getInt(Slot(3)), 0);
}

TEST_F(Missions, TheLastMissionPaysOnlyItsClaimRewards) {
    testing_support::LogCapture log;
    // Mission 4 has no successor in the table, so no reached reward joins the 10 coins of its
    // first claim, and that absence is not reported as a missing reward group.
    At(4).completion = 1;
    EXPECT_TRUE(handler->TryClaimMission(4, false));
    EXPECT_EQ(Coins(), 10);
    EXPECT_FALSE(log.Has("Invalid MissionRewards length"));
}

TEST_F(Missions, MissingRewardGroupsAreReportedAndTheRestGoesOn) {
    testing_support::LogCapture log;
    Simplified(false);
    // Both lists are emptied, so completion and claim each report once, which makes the two
    // messages expected below. A missing group must not stop the stage, the claim or the next
    // mission's reward.
    At(0).MissionRewards.clear();
    At(0).MissionClaimRewards.clear();
    EXPECT_TRUE(handler->TryCompleteMission(0).empty());
    EXPECT_EQ(At(0).completion, 1);
    EXPECT_TRUE(handler->TryClaimMission(0, false));
    EXPECT_EQ(log.Count("Invalid MissionRewards length"), 2);
    EXPECT_EQ(Coins(), 7);  // mission 1's reached reward still paid
    EXPECT_EQ(handler->GetClaimedMissionsCount(), 1);
}

// A run plays its mission from the first stage, as the level start does, and reaches `stages` of it.
void Play(Brivo::DataHandler& handler, Mission& mission, int index, int stages) {
    // Clears the live stages for this run, while the slot keeps the saved record. The stages
    // counted by the loop are therefore the run's own, and RestoreMissionRecords later brings the
    // saved ones back.
    mission.initMissionProgressOnLevelStart();
    for (int s = 0; s < stages; ++s) handler.TryCompleteMission(index);
}

TEST_F(Missions, TheCompletedCountMovesOnlyPastMissionsWonInOrder) {
    constexpr std::int32_t kWon = (500 << 8) | 3, kTwoStars = (250 << 8) | 2;
    struct Case {
        const char* name;
        std::int32_t completedBefore;
        std::vector<std::int32_t> slots;  // the saved records of missions 0, 1, ...
        std::int32_t completedAfter;
    };
    // The count itself names the next mission to win, and it moves on while that mission's slot
    // holds three stages. In the fourth case it stands at 2, finds missions 2 and 3 won and stops
    // at mission 4, so it becomes 4; in the third, mission 1 is open and the won mission 3 does
    // not help.
    const Case cases[] = {
        {"a victory of the next mission", 0, {kWon}, 1},
        {"a replay of a won mission", 2, {kWon, kWon}, 2},
        {"a mission won ahead of the next one", 1, {kWon, 0, 0, kWon}, 1},
        {"the next one joins a mission won ahead", 2, {kWon, kWon, kWon, kWon}, 4},
        {"two stars are not a victory", 0, {kTwoStars}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        // Only the slots and the counter are written, not the live missions, so the answer has to
        // come from the saved records.
        for (std::size_t i = 0; i < c.slots.size(); ++i) game->data().setInt(Slot(static_cast<int>(i)), c.slots[i]);
        game->data().setInt(IntValues::MissionsCompletedCount, c.completedBefore);
        handler->AddMissionCompleteCount(1);
        EXPECT_EQ(handler->GetCompletedMissionsCount(), c.completedAfter);
        EXPECT_EQ(handler->GetClaimedMissionsCount(), 0);  // claims move it, not victories
    }
}

TEST_F(Missions, AVictoryCreditsOnlyTheMissionPlayedAndNoLoadCompletesAnother) {
    testing_support::LogCapture log;
    Simplified(true);
    Play(*handler, At(2), 2, 3);
    handler->AddMissionCompleteCount(1);
    EXPECT_EQ(handler->GetCompletedMissionsCount(), 0);
    // loadMissions repairs missions that lie below the completed count. Had the victory of mission
    // 2 raised the count to 1, this load would have marked mission 0 as completed though it was
    // not played.
    handler->RestoreMissionRecords();
    handler->loadMissions();
    EXPECT_FALSE(log.Has("force mission completed"));
    for (int i : {0, 1, 3, 4}) EXPECT_EQ(At(i).completion, 0) << i;
    EXPECT_EQ(At(2).completion, 3);

    // Missions 0 and 1 won in order: the count goes on past mission 2, already won.
    for (int i : {0, 1}) {
        Play(*handler, At(i), i, 3);
        handler->AddMissionCompleteCount(1);
    }
    // The victory of mission 0 gives 1; the one of mission 1 gives 2 and then passes mission 2,
    // which its slot shows as won, so 3.
    EXPECT_EQ(handler->GetCompletedMissionsCount(), 3);
    handler->RestoreMissionRecords();
    handler->loadMissions();
    EXPECT_FALSE(log.Has("force mission completed"));
    EXPECT_EQ(At(3).completion, 0);
}

// A won mission played again: whatever the replay reaches, the save keeps the record, the stars,
// the coins and the counters of the first time, also after a restart.
TEST_F(Missions, AReplayNeitherLowersTheRecordNorPaysAgain) {
    Simplified(true);
    Play(*handler, At(0), 0, 3);
    handler->AddMissionCompleteCount(1);
    handler->RestoreMissionRecords();
    const std::int32_t won = (500 << 8) | 13;
    ASSERT_EQ(game->data().getInt(Slot(0)), won);
    const std::int32_t coins = Coins();
    ASSERT_EQ(coins, 45 + 10);  // the first stage's rewards and its claim, once
    ASSERT_EQ(handler->GetCompletedMissionsCount(), 1);
    ASSERT_EQ(handler->GetClaimedMissionsCount(), 1);

    struct Case {
        const char* name;
        int stages;
        bool victory;
    };
    const Case cases[] = {{"quit before a star", 0, false}, {"quit after one star", 1, false},
                          {"quit after two stars", 2, false}, {"won again", 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play(*handler, At(0), 0, c.stages);
        EXPECT_EQ(At(0).completion, c.stages);  // the run's own stars
        if (c.victory) handler->AddMissionCompleteCount(1);
        // The slot, the coins and both counters must not follow the live record here, not even
        // down to the 0 stages of a run that was quit at once.
        EXPECT_EQ(game->data().getInt(Slot(0)), won);
        EXPECT_EQ(Coins(), coins);
        EXPECT_EQ(handler->GetCompletedMissionsCount(), 1);
        EXPECT_EQ(handler->GetClaimedMissionsCount(), 1);
        handler->RestoreMissionRecords();
        EXPECT_EQ(At(0).completion, 3);
        EXPECT_EQ(At(0).claim, 1);
        EXPECT_EQ(At(0).progress, 500);
    }
    game->handler->CloseSession(false);
    Start();
    Simplified(true);
    handler->loadMissions();
    EXPECT_EQ(game->data().getInt(Slot(0)), won);
    EXPECT_EQ(At(0).completion, 3);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(handler->GetCompletedMissionsCount(), 1);
}

TEST_F(Missions, AVictoryLeavesAClaimThatTheStampCardPays) {
    Simplified(false);
    Play(*handler, At(0), 0, 3);
    handler->AddMissionCompleteCount(1);
    // Two negative arguments mean the saved counters, here 1 completed and 0 claimed. The mission
    // gets one claim although three stages are complete: 45 coins from the first stage, 10 from
    // that claim and 7 for reaching mission 1.
    EXPECT_EQ(handler->TryClaimUnclaimedMissions(-1, -1), 1);
    EXPECT_EQ(Coins(), 45 + 10 + 7);
    EXPECT_EQ(handler->GetClaimedMissionsCount(), 1);
}

TEST_F(Missions, UnclaimedMissionsAreClaimedInOrder) {
    testing_support::LogCapture log;
    struct Case {
        const char* name;
        std::int32_t completed, claimed;  // arguments
        std::int32_t savedCompleted, savedClaimed;
        std::int32_t result;
        const char* logged;
    };
    // The number claimed is completed minus claimed, starting at the claimed index. With 5 and -1
    // the given 5 is dropped along with the -1, so 4 - 3 = 1 is claimed and not 2. A completed
    // count of 6 is beyond the five missions and claims nothing.
    const Case cases[] = {
        {"the saved counters", -1, -1, 5, 3, 2, nullptr},
        {"given counters", 5, 3, 0, 0, 2, nullptr},
        {"one negative argument takes both saved", 5, -1, 4, 3, 1, nullptr},
        {"claimed above completed", 2, 3, 0, 0, 0, "Claimed mission count was more than completed count. This is bad."},
        {"nothing to claim", 3, 3, 0, 0, 0, "Claimed mission count was equal to completed count. No need to claim anything."},
        {"more completed than missions", 6, 3, 0, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        for (int i = 0; i < 5; ++i) {
            At(i).completion = 1;
            At(i).claim = i < 3 ? 1 : 0;
            At(i).progress = 100;
        }
        game->data().setInt(IntValues::MissionsCompletedCount, c.savedCompleted);
        game->data().setInt(IntValues::MissionsClaimedCount, c.savedClaimed);
        log.Clear();
        EXPECT_EQ(handler->TryClaimUnclaimedMissions(c.completed, c.claimed), c.result);
        if (c.logged) {
            EXPECT_TRUE(log.Has(c.logged));
        }
        // Claims go up from mission 3 without gaps: a result of 1 must have claimed mission 3 and
        // left mission 4.
        for (int i = 3; i < 5; ++i) EXPECT_EQ(At(i).claim, i < 3 + c.result ? 1 : 0) << i;
    }
}

TEST_F(Missions, OutOfRangeIndexesGiveNeutralAnswersAndChangeNothing) {
    testing_support::LogCapture log;
    for (std::int32_t index : {-1, 5, 120}) {
        SCOPED_TRACE(index);
        log.Clear();
        const std::int32_t generation = game->data().generationCount;
        EXPECT_EQ(handler->GetMissionTargetValue(index), -1);
        EXPECT_EQ(handler->GetMissionPreviousTargetValue(index), -1);
        EXPECT_FLOAT_EQ(handler->GetMissionDifficultyModifier(index), -1.0F);
        EXPECT_FALSE(handler->GetIfMissionHelpsWithFixes(index));
        EXPECT_TRUE(handler->TryCompleteMission(index).empty());
        EXPECT_FALSE(handler->TryClaimMission(index, false));
        handler->UpdateMissionProgress(index, 50, true);
        // Seven calls above, one message each; a further call in this block needs the number
        // raised.
        EXPECT_EQ(log.Count("Mission index out of range. Returning. " + std::to_string(index)), 7);
        EXPECT_EQ(game->data().generationCount, generation);
    }
}

TEST_F(Missions, AMissionWithoutTargetsIsRefused) {
    testing_support::LogCapture log;
    At(2).targetMax.clear();
    EXPECT_EQ(handler->GetMissionTargetValue(2), -1);
    EXPECT_EQ(handler->GetMissionPreviousTargetValue(2), -1);
    EXPECT_TRUE(handler->TryCompleteMission(2).empty());
    EXPECT_EQ(At(2).completion, 0);
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(log.Has("Mission 2 has no targets"));
}

// A run asks for the target every frame: the missing targets are reported once per mission, not per frame.
TEST_F(Missions, AMissionWithoutTargetsIsReportedOnce) {
    testing_support::LogCapture log;
    At(2).targetMax.clear();
    At(3).targetMax.clear();
    // Ten calls over five frames, from both getters, must leave a single message: the two share
    // one report per mission. Mission 3 then still gets its own, so the report is remembered for
    // each mission and not once for all.
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_EQ(handler->GetMissionTargetValue(2), -1);
        EXPECT_EQ(handler->GetMissionPreviousTargetValue(2), -1);
    }
    EXPECT_EQ(log.Count("Mission 2 has no targets"), 1);
    EXPECT_EQ(handler->GetMissionTargetValue(3), -1);
    EXPECT_EQ(log.Count("Mission 3 has no targets"), 1);
    EXPECT_GT(handler->GetMissionTargetValue(1), 0);
}

TEST_F(Missions, TargetsAndIndexesFollowTheRecords) {
    At(1).completion = 2;
    At(4).completion = 3;
    struct Case {
        int mission;
        std::int32_t target, previous;
    };
    // With completion 0 there is no stage before, so the previous target is the first one, 100.
    // With 2 of 3 completed it is 250 on the way to 500, and with all completed both stay at the
    // last target.
    for (const Case& c : {Case{0, 100, 100}, Case{1, 500, 250}, Case{4, 500, 500}}) {
        SCOPED_TRACE(c.mission);
        EXPECT_EQ(handler->GetMissionTargetValue(c.mission), c.target);
        EXPECT_EQ(handler->GetMissionPreviousTargetValue(c.mission), c.previous);
    }
    EXPECT_FLOAT_EQ(handler->GetMissionDifficultyModifier(3), 2.5F);
    EXPECT_TRUE(handler->GetIfMissionHelpsWithFixes(3));
    struct Next {
        std::int32_t completed, selected;
        std::int32_t next, selectedNext;
    };
    // The next mission is the completed count itself as long as it is inside the list: 4 gives 4,
    // 5 gives -1. For the selected one the range applies before one is added, so selecting the
    // last mission, 4, gives 5; callers must be ready for an index just past the list.
    for (const Next& n : {Next{0, 0, 0, 1}, Next{4, 4, 4, 5}, Next{5, 5, -1, -1}, Next{-1, -1, -1, -1}}) {
        SCOPED_TRACE(n.completed);
        game->data().setInt(IntValues::MissionsCompletedCount, n.completed);
        handler->SelectedMissionIndex(n.selected);
        EXPECT_EQ(handler->GetNextMissionIndex(), n.next);
        EXPECT_EQ(handler->GetSelectedNextMissionIndex(), n.selectedNext);
    }
}

TEST_F(Missions, ProgressFromTheRunCountsStarsAndIsStored) {
    handler->UpdateMissionProgress(0, 60, true);
    EXPECT_EQ(game->data().getInt(Slot(0)), 60 << 8);
    EXPECT_EQ(Stars(), 0);
    // 60 + 600 is cut to the first target 100. That completes one stage and counts one star, and
    // the surplus does not reach stage 2.
    handler->UpdateMissionProgress(0, 600, true);
    EXPECT_EQ(At(0).completion, 1);
    EXPECT_EQ(Stars(), 1);
    EXPECT_EQ(game->data().getInt(Slot(0)), (100 << 8) | 1);
}

TEST_F(Missions, RateMeShowsAtTheTunedCountUnlessAlreadyRated) {
    struct Case {
        std::int32_t completed;
        bool rated;
        bool shown;
    };
    // Start tunes the question to 2 completed missions, so 1 must not show it, and a player who
    // already said yes is not asked at 2 either.
    for (const Case& c : {Case{2, false, true}, Case{1, false, false}, Case{2, true, false}}) {
        SCOPED_TRACE(c.completed);
        game->data().setIntFlag(IntValueFlag::ShowRateMe, false);
        game->data().setIntFlag(IntValueFlag::RateMeYesClicked, c.rated);
        game->data().setInt(IntValues::MissionsCompletedCount, c.completed);
        handler->CheckRateMeState();
        EXPECT_EQ(game->data().getIntFlag(IntValueFlag::ShowRateMe), c.shown);
    }
}

TEST_F(Missions, DailyMissionsAreClaimedOncePerFlag) {
    EXPECT_TRUE(handler->TryClaimDailyMissions());
    EXPECT_FALSE(handler->TryClaimDailyMissions());
    // One best chest: into the empty chest slot, or the store behind it.
    const std::int32_t chests = game->data().getInt(IntValues::Best_Chest_Count) +
                                (handler->GetSlotChestType(0) == GLOBALTYPE::Chest_Best ? 1 : 0);
    EXPECT_EQ(chests, 1);
    EXPECT_EQ(game->data().getInt(IntValues::DailyRewardsClaimed), 1);
}

TEST_F(Missions, ALoadRestoresSavedStagesAndRepairsRecordsBehindTheCounters) {
    testing_support::LogCapture log;
    game->data().setInt(Slot(0), (250 << 8) | 12);  // two stages, one claimed
    game->data().setInt(Slot(1), 0);                 // damaged: counted completed and claimed
    game->data().setInt(Slot(2), (40 << 8));         // open
    // Counters of 2 cover missions 0 and 1 and say each has at least one stage completed and
    // claimed. Mission 0 agrees and is left alone; mission 1 is raised to that minimum, with
    // progress at its first target 100; mission 2 lies past the counters and stays open.
    game->data().setInt(IntValues::MissionsCompletedCount, 2);
    game->data().setInt(IntValues::MissionsClaimedCount, 2);
    handler->loadMissions();
    EXPECT_EQ(At(0).completion, 2);
    EXPECT_EQ(At(0).claim, 1);
    EXPECT_EQ(At(0).progress, 250);
    EXPECT_EQ(At(1).completion, 1);
    EXPECT_EQ(At(1).claim, 1);
    EXPECT_EQ(At(1).progress, 100);
    EXPECT_EQ(At(2).completion, 0);
    EXPECT_EQ(At(2).progress, 40);
    EXPECT_EQ(log.Count("force mission completed "), 1);
    EXPECT_TRUE(log.Has("force mission completed 1"));
    EXPECT_TRUE(log.Has("force mission claimed 1"));
    EXPECT_FALSE(log.Has("force mission completed 0"));
    // The repair reached the slot, so the next load finds nothing to repair.
    EXPECT_EQ(game->data().getInt(Slot(1)), (100 << 8) | 11);
    log.Clear();
    handler->loadMissions();
    EXPECT_FALSE(log.Has("force mission"));
    registry->missionsAsset.reset();
    handler->loadMissions();
    EXPECT_TRUE(log.Has("ResLoad or missionsAsset was null!"));
}

TEST_F(Missions, CompletedAndClaimedStagesSurviveASaveAndARestart) {
    Simplified(false);
    handler->TryCompleteMission(0);
    handler->TryClaimMission(0, false);
    // The claimed first stage lets progress run on from 100, so 130 is saved on the way to 250.
    handler->UpdateMissionProgress(0, 30, true);
    handler->TryCompleteMission(1);
    handler->TryCompleteMission(1);
    handler->TryCompleteMission(1);
    handler->AddMissionCompleteCount(1);  // mission 0 is not won: the count stays
    const std::int32_t coins = Coins();
    game->handler->CloseSession(false);  // the pause save
    Start();
    handler->loadMissions();
    EXPECT_EQ(At(0).completion, 1);
    EXPECT_EQ(At(0).claim, 1);
    EXPECT_EQ(At(0).progress, 130);
    EXPECT_EQ(At(1).completion, 3);
    EXPECT_EQ(At(1).progress, 500);
    // Mission 1 is won with three stages, but mission 0 has only one, and the count does not skip
    // it.
    EXPECT_EQ(handler->GetCompletedMissionsCount(), 0);
    EXPECT_EQ(handler->GetClaimedMissionsCount(), 1);
    EXPECT_EQ(Coins(), coins);
}

TEST_F(Missions, UnlocksPromisedByEarnedRewardsAreGrantedAgainAfterALoad) {
    testing_support::LogCapture log;
    At(3).MissionClaimRewards.push_back(Group({{GLOBALTYPE::Reward_UnlockCharacter, 2}}));
    At(4).MissionReachedRewards = {Group({{GLOBALTYPE::Reward_UnlockCharacter, 5}, {GLOBALTYPE::Reward_UnlockCharacter, 40}})};
    struct Case {
        std::int32_t completed, claimed;
        bool character3, character5;
    };
    // Mission 1 (reached with character 3) is reached once mission 0 is completed; mission 4 once 3 is.
    for (const Case& c : {Case{0, 0, false, false}, Case{1, 0, true, false}, Case{4, 4, true, true}}) {
        SCOPED_TRACE(c.completed);
        Start();
        // Start has rebuilt the missions, so mission 4's rewards are set again for each case.
        // Character 40 is there to be refused.
        At(4).MissionReachedRewards = {Group({{GLOBALTYPE::Reward_UnlockCharacter, 5}, {GLOBALTYPE::Reward_UnlockCharacter, 40}})};
        game->data().setInt(IntValues::MissionsCompletedCount, c.completed);
        game->data().setInt(IntValues::MissionsClaimedCount, c.claimed);
        // Characters won through missions unlock by completed missions, priced by the rewarding mission.
        for (std::size_t i : {std::size_t{2}, std::size_t{4}})
            registry->GeneralConfigs->characterUnlocks.unlockValues[i].UnlockType = Brivo::Enums::UnlockType::CompleteMissions;
        log.Clear();
        handler->SafetyCheckMissionUnlocks();
        // Character n has flag n - 1 and entry n - 1, hence + 2 and + 4 for characters 3 and 5.
        EXPECT_EQ(game->data().getIntFlag(static_cast<IntValueFlag>(static_cast<int>(IntValueFlag::Character_CorvellUnlocked) + 2)), c.character3);
        EXPECT_EQ(game->data().getIntFlag(static_cast<IntValueFlag>(static_cast<int>(IntValueFlag::Character_CorvellUnlocked) + 4)), c.character5);
        const auto& entries = registry->GeneralConfigs->characterUnlocks.unlockValues;
        // The prices are written in all three cases, also where nothing is unlocked yet: mission 1
        // rewards character 3 and mission 4 character 5, so they cost 1 and 4 completed missions.
        EXPECT_EQ(entries[2].UnlockPriceRuntime, 1);
        EXPECT_EQ(entries[4].UnlockPriceRuntime, 4);
        // A reward naming a character without an unlock entry is refused, not read past the list.
        EXPECT_TRUE(log.Has("Mission 4 rewards character 40, which has no unlock entry"));
    }
}

TEST_F(Missions, TheRunRecordReadsTheCurrentMissionsTarget) {
    registry->missionDetailsSo = std::make_shared<Brivo::MissionDetailsSO>();
    // Entry g belongs to goal g.
    registry->missionDetailsSo->infos.resize(4);
    registry->missionDetailsSo->infos[1] = {Brivo::Enums::MissionGoal::Run_Distance, Brivo::Enums::MissionType::Run};
    registry->missionDetailsSo->infos[3] = {Brivo::Enums::MissionGoal::Collect_Letters, Brivo::Enums::MissionType::Collect_WordCard};
    At(1).MissionGoal = Brivo::Enums::MissionGoal::Run_Distance;
    At(1).completion = 1;
    At(2).MissionGoal = Brivo::Enums::MissionGoal::Collect_Letters;
    At(2).TargetString1 = "ZIBBET";
    Brivo::RuntimeStatisticsData run;
    run.MissionRewards = {{GLOBALTYPE::Currency_Coins, 3}};
    run.GrindMissionSavedTargetValue = 9;
    run.SetupCurrentMission(1);
    EXPECT_EQ(run.CurrentMissionIndex, 1);
    EXPECT_EQ(run.MissionCompletionCountOnStart, 1);
    EXPECT_EQ(run.MissionType, Brivo::Enums::MissionType::Run);
    EXPECT_TRUE(run.MissionRewards.empty());
    EXPECT_EQ(run.GrindMissionSavedTargetValue, 0);
    run.SetupCurrentMission(-1);  // keeps the mission fields
    EXPECT_EQ(run.CurrentMissionIndex, 1);
    run.SetupCurrentMission(5);
    EXPECT_EQ(run.CurrentMissionIndex, 1);

    struct Case {
        const char* name;
        Brivo::PLAYMODE mode;
        int setup;
        std::int32_t index;
        bool previous;
        std::int32_t target;
    };
    // An index of -1 means the mission set up last. Mission 1 has one stage completed, so its
    // target is 250 and the stage before is 100; mission 0 has none, so 100. The word ZIBBET gives
    // 6.
    const Case cases[] = {
        {"outside a mission run", Brivo::PLAYMODE::free_run, 1, -1, false, 0},
        {"the current stage", Brivo::PLAYMODE::mission, 1, -1, false, 250},
        {"the stage before", Brivo::PLAYMODE::mission, 1, -1, true, 100},
        {"another mission by index", Brivo::PLAYMODE::mission, 1, 0, false, 100},
        {"past the list", Brivo::PLAYMODE::mission, 1, 9, false, 0},
        {"letters: the word's length", Brivo::PLAYMODE::mission, 2, -1, false, 6},
        {"letters: nothing completed yet", Brivo::PLAYMODE::mission, 2, -1, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run.PlayMode = c.mode;
        run.SetupCurrentMission(c.setup);
        EXPECT_EQ(run.CurrentMissionTarget(c.index, c.previous), c.target);
    }
    run.PlayMode = Brivo::PLAYMODE::mission;
    // The last case left mission 2 set up, so mission 1 is chosen again for the distance checks.
    run.SetupCurrentMission(1);
    run.SetValue(Brivo::Enums::RUNTIMESTAT::MissionDistanceRan, 900);
    EXPECT_EQ(run.CurrentMissionProgress(-1, false), 250);  // never above the target
    run.SetValue(Brivo::Enums::RUNTIMESTAT::MissionDistanceRan, 40);
    EXPECT_EQ(run.CurrentMissionProgress(-1, false), 40);
}

}  // namespace
