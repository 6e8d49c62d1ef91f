// The mission record on its own: the packed save value, progress toward a stage, completion and
// claims of both target types, and the per-stage tuning.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "playerdata/data/Mission.h"
#include "tests/playerdata/LogCapture.h"

namespace {

using Brivo::Mission;
using Brivo::MissionBase;
using Brivo::MissionTargetType;

// Builds a mission in any state by writing the fields directly, so a test can start from counts
// that no check has passed. The target type is left at its default, which counts the stages one
// after another.
Mission Incremental(std::vector<std::int32_t> targets, std::int32_t progress, std::int32_t completed, std::int32_t claimed) {
    Mission m;
    m.targetMax = std::move(targets);
    m.progress = progress;
    m.completion = completed;
    m.claim = claimed;
    return m;
}

TEST(MissionPacking, PacksClampsAndUnpacks) {
    struct Case {
        std::int32_t progress, completed, claimed;
        std::int32_t packed;
        std::int32_t backCompleted, backClaimed;
        std::vector<std::string> logged;
    };
    // The low byte is claims times ten plus completions, one decimal digit each, so 9 is the most
    // either can hold. Completions are limited first and claims then against the result: 12 and 15
    // become 9 and 9, while 1 and 3 become 1 and 1, packed as 11.
    const Case cases[] = {
        {1234, 3, 1, (1234 << 8) | 13, 3, 1, {}},
        {0, 0, 0, 0, 0, 0, {}},
        {5, 12, 15, (5 << 8) | 99, 9, 9,
         {"PackMissionSave completedCount too big 12", "PackMissionSave claimedCount too big 15 completedCount 9"}},
        {7, -2, 0, 7 << 8, 0, 0, {"PackMissionSave completedCount too small -2"}},
        {7, 2, -1, (7 << 8) | 2, 2, 0, {"PackMissionSave claimedCount too small -1"}},
        {7, 1, 3, (7 << 8) | 11, 1, 1, {"PackMissionSave claimedCount too big 3 completedCount 1"}},
        // Progress is a signed 24-bit number: the top bits survive as its sign.
        {-3, 2, 2, static_cast<std::int32_t>(0xFFFFFD00u | 22u), 2, 2, {}},
        {(1 << 23) - 1, 9, 9, static_cast<std::int32_t>((((1u << 23) - 1) << 8) | 99u), 9, 9, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.progress << " " << c.completed << " " << c.claimed);
        // One capture per case: the error count below must equal the messages of this case, so a
        // valid input that logs anything fails too.
        testing_support::LogCapture log;
        const std::int32_t packed = MissionBase::PackMissionSave(c.progress, c.completed, c.claimed);
        EXPECT_EQ(packed, c.packed);
        for (const std::string& text : c.logged) EXPECT_TRUE(log.Has(text)) << text;
        EXPECT_EQ(log.Errors(), static_cast<int>(c.logged.size()));
        const MissionBase::Unpacked back = MissionBase::UnpackMissionSave(packed);
        EXPECT_EQ(back.progress, c.progress);
        EXPECT_EQ(back.completed, c.backCompleted);
        EXPECT_EQ(back.claimed, c.backClaimed);
    }
}

TEST(MissionProgress, IncrementalStagesGrowOnlyWhileEveryCompletedStageIsClaimed) {
    struct Case {
        const char* name;
        std::int32_t progress, completed, claimed;
        std::int32_t add;
        bool autoComplete;
        std::int32_t result, progressAfter, completedAfter;
    };
    // The answer is 0 when nothing was added, 1 when progress moved and 2 when a stage completed.
    // In the first case 90 + 300 is cut to 100 and the surplus is lost, not carried toward 250.
    // After a claim counting goes on from 100, so 50 more make 150.
    const Case cases[] = {
        {"reaching stage 1 completes it alone and clamps", 90, 0, 0, 300, true, 2, 100, 1},
        {"below the target", 10, 0, 0, 50, true, 1, 60, 0},
        {"reached without auto-complete stays open", 90, 0, 0, 20, false, 1, 100, 0},
        {"a completed stage not yet claimed blocks", 100, 1, 0, 50, true, 0, 100, 1},
        {"after the claim the next stage grows", 100, 1, 1, 50, true, 1, 150, 1},
        {"zero adds nothing", 10, 0, 0, 0, true, 0, 10, 0},
        {"negative adds nothing", 10, 0, 0, -5, true, 0, 10, 0},
        {"all stages completed", 500, 3, 3, 10, true, 0, 500, 3},
        {"target already reached", 100, 0, 0, 10, true, 0, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mission m = Incremental({100, 250, 500}, c.progress, c.completed, c.claimed);
        EXPECT_EQ(m.updateProgress(c.add, c.autoComplete), c.result);
        EXPECT_EQ(m.progress, c.progressAfter);
        EXPECT_EQ(m.completion, c.completedAfter);
    }
}

TEST(MissionProgress, FollowingStagesWithAnEqualOrLowerTargetCompleteTogether) {
    Mission m = Incremental({100, 100, 80, 300}, 0, 0, 0);
    // 150 is cut to the first target 100. That also meets the targets 100 and 80 behind it, so
    // three stages complete in one call, while the one at 300 stays open.
    EXPECT_EQ(m.updateProgress(150, true), 2);
    EXPECT_EQ(m.completion, 3);
    EXPECT_EQ(m.progress, 100);
}

TEST(MissionProgress, SetProgressOnBothTargetTypes) {
    struct Case {
        const char* name;
        bool specific;
        std::int32_t progress, completed, claimed;
        std::int32_t value;
        bool autoComplete;
        std::int32_t result, progressAfter, completedAfter;
    };
    // setProgress replaces the value where updateProgress adds to it. Once all incremental stages
    // are completed the passed 7 is ignored, progress stands at 500 and the answer is 1, where
    // updateProgress gives 0.
    const Case cases[] = {
        {"incremental below", false, 0, 0, 0, 40, true, 1, 40, 0},
        {"incremental reached completes one stage", false, 0, 0, 0, 400, true, 2, 100, 1},
        {"incremental reached without auto-complete", false, 0, 0, 0, 400, false, 1, 100, 0},
        {"incremental all done keeps the last target", false, 0, 3, 3, 7, true, 1, 500, 3},
        {"negative is refused", false, 30, 0, 0, -1, true, 0, 30, 0},
        {"specific below", true, 0, 0, 0, 100, true, 1, 100, 0},
        {"specific reached", true, 0, 0, 0, 900, true, 2, 250, 1},
        {"specific reached without auto-complete", true, 0, 0, 0, 900, false, 1, 250, 0},
        {"specific completed pins progress", true, 250, 1, 1, 3, true, 1, 250, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mission m = Incremental({100, 250, 500}, c.progress, c.completed, c.claimed);
        if (c.specific) m.setMissionTypeToSpecificTargetWithIndex(1);
        EXPECT_EQ(m.setProgress(c.value, c.autoComplete), c.result);
        EXPECT_EQ(m.progress, c.progressAfter);
        EXPECT_EQ(m.completion, c.completedAfter);
    }
}

TEST(MissionProgress, SpecificTargetCountsTowardTheChosenStageOnly) {
    Mission m = Incremental({100, 250, 500}, 0, 0, 0);
    // Choosing a target also clears the progress shown during play; this 40 would otherwise remain
    // from before.
    m.progressShownGameplay = 40;
    m.setMissionTypeToSpecificTargetWithIndex(2);
    EXPECT_EQ(m.MissionTargetType, MissionTargetType::SpecificTarget);
    EXPECT_EQ(m.progressShownGameplay, 0);
    // Only the third target counts: 100 and 250 are passed without completing anything, and there
    // is no previous target until the mission is done.
    EXPECT_EQ(m.currentTarget(), 500);
    EXPECT_EQ(m.previousTarget(), 0);
    EXPECT_EQ(m.updateProgress(499, true), 1);
    EXPECT_FALSE(m.isMissionCompleted());
    // 499 + 10 is cut to 500. From then on currentTarget gives 0 and previousTarget 500, and
    // further progress is refused with 0.
    EXPECT_EQ(m.updateProgress(10, true), 2);
    EXPECT_EQ(m.progress, 500);
    EXPECT_TRUE(m.isMissionCompleted());
    EXPECT_TRUE(m.isMissionClaimed());
    EXPECT_FALSE(m.isMissionReadyToBeClaimed());
    EXPECT_EQ(m.currentTarget(), 0);
    EXPECT_EQ(m.previousTarget(), 500);
    EXPECT_EQ(m.updateProgress(10, true), 0);
    EXPECT_TRUE(m.claimMissionTarget());
    testing_support::LogCapture log;
    EXPECT_FALSE(m.claimMissionTarget());
    EXPECT_TRUE(log.Has("Claim failed. Should not be possible to even try claiming if it is not possible."));
}

TEST(MissionProgress, WrongSetupIsRefusedWithItsMessage) {
    // Each act brings the mission into a wrong state and makes one call on it. An act whose call
    // has no result of its own returns 0 or the field that must not have changed.
    struct Case {
        const char* name;
        std::function<std::int32_t(Mission&)> act;
        std::int32_t result;
        const char* logged;
    };
    const Case cases[] = {
        {"index past the targets", [](Mission& m) { m.setMissionTypeToSpecificTargetWithIndex(3); return 0; }, 0,
         "Invalid index: 3"},
        {"specific without index: update", [](Mission& m) { m.MissionTargetType = MissionTargetType::SpecificTarget; return m.updateProgress(5, true); }, 0,
         "Failed to update progress. Did you forgot to set specific target index?"},
        {"specific without index: set", [](Mission& m) { m.MissionTargetType = MissionTargetType::SpecificTarget; return m.setProgress(5, true); }, 0,
         "Failed to set progress. Did you forgot to set specific target index?"},
        {"specific without index: target", [](Mission& m) { m.MissionTargetType = MissionTargetType::SpecificTarget; return m.currentTarget(); }, 0,
         "Did you forgot to set specific target index? -1"},
        {"specific without index: load", [](Mission& m) { m.MissionTargetType = MissionTargetType::SpecificTarget; m.initMissionProgress(77 << 8); return m.progress; }, 0,
         "Set specificTargetIndex first."},
        {"unknown type", [](Mission& m) { m.MissionTargetType = static_cast<MissionTargetType>(7); return m.updateProgress(5, true); }, 0,
         "Unhandled MissionTargetType"},
        {"unknown type: target names it", [](Mission& m) { m.MissionTargetType = static_cast<MissionTargetType>(7); return m.currentTarget(); }, 0,
         "Unhandled MissionTargetType 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::LogCapture log;
        Mission m = Incremental({100, 250, 500}, 0, 0, 0);
        EXPECT_EQ(c.act(m), c.result);
        EXPECT_TRUE(log.Has(c.logged));
        // A refused call leaves no completion behind, and a specific-target mission without a
        // valid index still has -1. For the other target types the second check compares -1 with
        // itself.
        EXPECT_EQ(m.completion, 0);
        EXPECT_EQ(m.MissionTargetType == MissionTargetType::SpecificTarget ? m.specificTargetIndex : -1, -1);
    }
}

TEST(MissionProgress, NoTargetsNeverReadsPastTheList) {
    testing_support::LogCapture log;
    // A new mission has an empty target list, and the calls below normally pick from it. They
    // answer 0, false or an empty string instead.
    Mission m;
    EXPECT_EQ(m.currentTarget(), 0);
    EXPECT_EQ(m.previousTarget(), 0);
    EXPECT_EQ(m.updateProgress(10, true), 0);
    EXPECT_EQ(m.setProgress(10, true), 0);
    EXPECT_FALSE(m.claimMissionTarget());
    EXPECT_EQ(m.GetNextTarget(), 0);
    EXPECT_TRUE(log.Has("Mission has no targets"));
    EXPECT_EQ(m.GetNextTargetString(), "");
}

TEST(MissionClaims, IncrementalClaimsFollowCompletionsOneByOne) {
    Mission m = Incremental({100, 250, 500}, 500, 3, 0);
    // Each claim takes one completed stage, and isMissionClaimed turns true only with the third. A
    // fourth claim is refused and leaves the count at 3, so claims do not pass completions.
    for (std::int32_t claimed = 1; claimed <= 3; ++claimed) {
        SCOPED_TRACE(claimed);
        EXPECT_TRUE(m.isMissionReadyToBeClaimed());
        EXPECT_FALSE(m.isMissionClaimed());
        EXPECT_TRUE(m.claimMissionTarget());
        EXPECT_EQ(m.claim, claimed);
    }
    EXPECT_TRUE(m.isMissionClaimed());
    EXPECT_FALSE(m.claimMissionTarget());
    EXPECT_EQ(m.claim, 3);
}

TEST(MissionRecord, LoadKeepsTheSavedStagesWithinWhatTheMissionHas) {
    struct Case {
        std::int32_t saved;
        std::int32_t progress, completed, claimed;
    };
    // 99 unpacks to 9 claims and 9 completions, and both are cut to the 3 stages; progress is
    // taken as saved.
    const Case cases[] = {
        {(250 << 8) | 12, 250, 2, 1},
        {(500 << 8) | 33, 500, 3, 3},
        {(500 << 8) | 99, 500, 3, 3},  // more stages than the mission has
        {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        // Starts with other values on purpose: a load must overwrite all three fields, also with
        // the zeros of an empty slot.
        Mission m = Incremental({100, 250, 500}, 7, 1, 1);
        m.initMissionProgress(c.saved);
        EXPECT_EQ(m.progress, c.progress);
        EXPECT_EQ(m.completion, c.completed);
        EXPECT_EQ(m.claim, c.claimed);
    }
}

TEST(MissionRecord, StageTuningUsesTheThirdStageForLaterStages) {
    Mission m = Incremental({10, 20, 30, 40}, 0, 0, 0);
    m.TargetString1 = "ZIB";
    m.TargetString2 = "TOWN";
    m.TargetString3 = "SWEET";
    m.TargetSpacing1 = 1;
    m.TargetSpacing2 = 2;
    m.TargetSpacing3 = 3;
    // Only the second health spacing is changed, so 700 shows up at index 1 alone and the 660
    // elsewhere is the default.
    m.HealthSpacing2 = 700;
    // Indexes 0 and 1 have their own tuning, while 2, 3, 9 and -1 all take the third. An index
    // outside the stages is thus answered and not refused.
    const std::int32_t indexes[] = {0, 1, 2, 3, 9, -1};
    const char* words[] = {"ZIB", "TOWN", "SWEET", "SWEET", "SWEET", "SWEET"};
    const std::int32_t spacings[] = {1, 2, 3, 3, 3, 3};
    const std::int32_t health[] = {660, 700, 660, 660, 660, 660};
    const std::int32_t minSpeed[] = {1, 2, 3, 3, 3, 3};
    const std::int32_t maxSpeed[] = {2, 3, 5, 5, 5, 5};
    for (std::size_t i = 0; i < std::size(indexes); ++i) {
        SCOPED_TRACE(indexes[i]);
        EXPECT_EQ(m.GetTargetString(indexes[i]), words[i]);
        EXPECT_EQ(m.GetTargetSpacing(indexes[i]), spacings[i]);
        EXPECT_EQ(m.GetHealthSpacing(indexes[i]), health[i]);
        EXPECT_EQ(m.GetMinSpeed(indexes[i]), minSpeed[i]);
        EXPECT_EQ(m.GetMaxSpeed(indexes[i]), maxSpeed[i]);
    }
    // The next target is the one at the completion count, and the last one once all are done: 3
    // gives 40 and so does 4. The word follows the tuning rule instead, so the fourth stage uses
    // the third word.
    const std::int32_t completions[] = {0, 1, 3, 4};
    const std::int32_t nextTargets[] = {10, 20, 40, 40};
    const char* nextWords[] = {"ZIB", "TOWN", "SWEET", "SWEET"};
    for (std::size_t i = 0; i < std::size(completions); ++i) {
        SCOPED_TRACE(completions[i]);
        m.completion = completions[i];
        EXPECT_EQ(m.GetNextTarget(), nextTargets[i]);
        EXPECT_EQ(m.GetNextTargetString(), nextWords[i]);
    }
}

TEST(MissionRecord, ReplacementMissionKeepsRewardsPacingAndProgress) {
    Mission source = Incremental({1}, 0, 0, 0);
    source.SaveValueInt = Varnel::UserDataHandling::IntValues::Mission_Progress_5;
    source.MissionGoal = Brivo::Enums::MissionGoal::Collect_Letters;
    source.TargetString2 = "NEW";
    source.TargetSpacing3 = 9;
    source.MissionDifficultyModifier = 1.5F;
    source.HelpsWithFixes = true;
    // The pacing values differ from the defaults (1 against 660, 4 against 1), so a copy of them
    // would show below.
    source.HealthSpacing1 = 1;
    source.MinSpeed1 = 4;
    source.Flags = Brivo::MissionFlags::DontLoopPredefinedBlocks;
    source.MissionRewards = {{{{Brivo::Enums::GLOBALTYPE::Currency_Coins, 5}}}};
    Mission kept = Incremental({100, 250}, 90, 1, 1);
    kept.MissionClaimRewards = {{{{Brivo::Enums::GLOBALTYPE::Currency_Coins, 50}}}};
    kept.CopyAllValuesExceptRewards(source);
    // What the mission asks for is taken over, and the save slot with it, so the changed mission
    // now points at the source's slot.
    EXPECT_EQ(kept.SaveValueInt, source.SaveValueInt);
    EXPECT_EQ(kept.MissionGoal, source.MissionGoal);
    EXPECT_EQ(kept.TargetString2, "NEW");
    EXPECT_EQ(kept.TargetSpacing3, 9);
    EXPECT_FLOAT_EQ(kept.MissionDifficultyModifier, 1.5F);
    EXPECT_TRUE(kept.HelpsWithFixes);
    // From here on come the fields that must stay: health spacing, speed, flags, both reward
    // lists, targets and progress. The source's 5 coins may not appear, and the claim group with
    // 50 coins must remain.
    EXPECT_EQ(kept.HealthSpacing1, 660);
    EXPECT_EQ(kept.MinSpeed1, 1);
    EXPECT_EQ(kept.Flags, Brivo::MissionFlags::None);
    EXPECT_TRUE(kept.MissionRewards.empty());
    EXPECT_EQ(kept.MissionClaimRewards.size(), 1u);
    EXPECT_EQ(kept.targetMax, (std::vector<std::int32_t>{100, 250}));
    EXPECT_EQ(kept.progress, 90);
    EXPECT_EQ(kept.completion, 1);
}

}  // namespace
