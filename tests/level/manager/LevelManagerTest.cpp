// The level manager's own rules: the level queue's frame budget, lane and layer positions from the
// tuning, the seeded streams, and the end of a run paying its stunt score once.
#include <gtest/gtest.h>

#include <cfloat>

#include "playerdata/data/RuntimeStatisticsBase.h"
#include "level/LevelManager.h"
#include "level/blocks/LAYER.h"
#include "level/data/FeatureOnOff.h"
#include "playerdata/settings/Settings.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "tests/support/RootEconomy.h"

namespace {

using Brivo::LAYER;
using Brivo::LevelManager;
using Brivo::Enums::RUNTIMESTAT;
using LANE = ::Enums::LANE;
using econtest::IntValues;

// The 1 ms is a fallback, not a floor: it replaces a remainder of zero or less, while a small
// positive remainder is kept, as 3 ms less 2.5 ms used gives 0.5 ms. At 1/60 s the fifth is about
// 3.33 ms, so 1 ms used leaves about 2.33 ms. A fifth no larger than FLT_EPSILON gives 0 before
// the 3 ms minimum can raise it.
TEST(LevelJobBudget, TakesAFifthOfTheFrameAtLeast3MsLessWhatWasUsedWith1MsLeftAtWorst) {
    struct Case {
        float frame, used, budget;
    };
    for (const Case& c : {
             Case{1.0f / 60, 0, 0.2f / 60},         // a fifth of the frame, above 3 ms
             Case{1.0f / 60, 0.001f, 0.2f / 60 - 0.001f},
             Case{0.01f, 0, 0.003f},                // a fifth is 2 ms: the 3 ms floor
             Case{0.01f, 0.0025f, 0.0005f},
             Case{0.01f, 0.003f, 0.001f},           // nothing left: still 1 ms
             Case{0.05f, 0.02f, 0.001f},            // more used than the budget
             Case{0.0f, 0, 0.0f},                   // a frame of no time: the queue does not run
             Case{FLT_EPSILON * 5, 0, 0.0f},        // a fifth of it is not above the epsilon
             Case{FLT_EPSILON * 6, 0, 0.003f},
         }) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << " used " << c.used);
        EXPECT_NEAR(LevelManager::JobQueueBudget(c.frame, c.used), c.budget, 1e-7f);
    }
}

class Manager : public econtest::RootEconomy {
protected:
    void SetUp() override {
        econtest::RootEconomy::SetUp();
        configs().LaneWidth = 2.5f;
        configs().LayerHeight = 4;
        level = engine::SceneObject::Create("LevelManager")->AddComponent<LevelManager>();
    }
    LevelManager* level = nullptr;
};

// An object two lanes wide is centred between two lanes, half a lane width (1.25) off the middle,
// and LANE::Middle then takes the right-hand pair. At width 3 it fills the road, so even the outer
// lanes give 0.
TEST_F(Manager, LanePositionsFollowTheObjectWidth) {
    struct Case {
        LANE lane;
        std::uint8_t width;
        float x;
    };
    for (const Case& c : {Case{LANE::Left, 0, -2.5f}, Case{LANE::Right, 1, 2.5f}, Case{LANE::Middle, 1, 0},
                          Case{LANE::Left, 2, -1.25f}, Case{LANE::Right, 2, 1.25f}, Case{LANE::Middle, 2, 1.25f},
                          Case{LANE::Left, 3, 0}, Case{LANE::Right, 3, 0}}) {
        SCOPED_TRACE(testing::Message() << "lane " << static_cast<int>(c.lane) << " width " << int(c.width));
        EXPECT_FLOAT_EQ(LevelManager::GetLaneXPos(c.lane, c.width), c.x);
    }
    // Width 4 is more than the three lanes: the call reports it and still answers, with the middle
    // of the road.
    EXPECT_FLOAT_EQ(LevelManager::GetLaneXPos(LANE::Right, 4), 0);
    EXPECT_TRUE(log.Has("Invalid objectWidth: 4"));

    // The border lies half a lane width out, at 1.25, and the border itself still belongs to the
    // middle lane on both sides.
    EXPECT_EQ(LevelManager::GetClosestLane(1.25f), LANE::Middle);
    EXPECT_EQ(LevelManager::GetClosestLane(-1.25f), LANE::Middle);
    EXPECT_EQ(LevelManager::GetClosestLane(-1.3f), LANE::Left);
    EXPECT_EQ(LevelManager::GetClosestLane(1.3f), LANE::Right);
}

TEST_F(Manager, LayersCountFromTheGroundAndTheFarOnesDoNot) {
    level->SetGroundYPos(8);
    struct Case {
        float y;
        LAYER layer;
    };
    // A layer begins half a layer height below its own level: with the ground at 8, Middle starts
    // at 8 + 2 = 10 and Top at 12 + 2 = 14. Heights beyond either end stay in Bottom or Top.
    for (const Case& c : {Case{-20, LAYER::Bottom}, Case{9.9f, LAYER::Bottom}, Case{10, LAYER::Middle},
                          Case{13.9f, LAYER::Middle}, Case{14, LAYER::Top}, Case{100, LAYER::Top}}) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(LevelManager::GetLayer(c.y), c.layer);
    }
    struct YCase {
        LAYER layer;
        float y, objectY;
    };
    // The two results differ by the ground height of 8 for Bottom, Middle and Top only, as Middle
    // is 12 in the level and 4 for an object. The other layers give the same value in both, with
    // no ground added.
    for (const YCase& c : {YCase{LAYER::Bottom, 8, 0}, YCase{LAYER::Middle, 12, 4}, YCase{LAYER::Top, 16, 8},
                           YCase{LAYER::LevelBelow, -32, -32}, YCase{LAYER::LevelAbove, 32, 32}, YCase{LAYER::H4, 16, 16},
                           YCase{LAYER::H5, 20, 20}, YCase{LAYER::Collectable_H4, 6.5f, 6.5f},
                           YCase{LAYER::Collectable_H5, 9, 9}}) {
        SCOPED_TRACE(static_cast<int>(c.layer));
        EXPECT_FLOAT_EQ(LevelManager::GetLayerYPos(c.layer), c.y);
        EXPECT_FLOAT_EQ(LevelManager::GetObjectYPos(c.layer), c.objectY);
    }
}

TEST_F(Manager, AGivenSeedFixesTheFiveStreamsAndNoneGivenIsDrawnOnce) {
    game->main->LevelGenerationSeed = 77;
    level->AwakeDelayed();
    for (std::uint8_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(int(i));
        // Stream i is seeded with the level seed plus i, so stream 3 runs on 80. Three draws in a
        // row must match, which also shows that the start-up took no number from the stream
        // beforehand.
        engine::MT19937 expected(77 + i);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(LevelManager::RandomInt(0, 1000000, i), expected.RandomInt(0, 1000000));
    }
    EXPECT_EQ(LevelManager::RandomInt(3, 9, 5), 3) << "no such stream: the lower bound";
    EXPECT_TRUE(log.Has("Level random stream 5 does not exist"));

    // Zero stands for no seed given. InitRandomGenerators then draws one and writes it back, so
    // the run can be repeated from the stored value.
    game->main->LevelGenerationSeed = 0;
    level->InitRandomGenerators();
    const std::uint32_t drawn = game->main->LevelGenerationSeed;
    EXPECT_NE(drawn, 0u) << "the seed made at level start is kept for the run";
    engine::MT19937 expected(drawn + 2);
    EXPECT_EQ(LevelManager::RandomInt(0, 1000000, 2), expected.RandomInt(0, 1000000));
}

TEST_F(Manager, ASeedMadeAtLevelStartStaysBelowTheFeatureSwitchesBound) {
    struct Case {
        std::uint32_t bound;
        // 64 bits wide because the limit for an unbounded seed, 2^32, does not fit in 32. A bound
        // of 1 leaves 0 as the one possible seed.
        std::uint64_t below;  // every seed drawn is under this
    };
    for (const Case& c : {Case{1000, 1000}, Case{1, 1}, Case{0, 1ull << 32}}) {
        SCOPED_TRACE(testing::Message() << "bound " << c.bound);
        auto features = std::make_shared<Brivo::FeatureOnOff>();
        features->LevelGenerationSeedMax = c.bound;
        engine::SceneObject* holder = engine::SceneObject::Create("settings");
        holder->AddComponent<Varnel::Settings>(features);
        // Back to zero, or the seed from the pass before would count as given and nothing would be
        // drawn.
        game->main->LevelGenerationSeed = 0;
        level->InitRandomGenerators();
        EXPECT_LT(game->main->LevelGenerationSeed, c.below);
        if (c.bound == 0) {
            EXPECT_GT(game->main->LevelGenerationSeed, 1000000u) << "the seconds themselves";
        }
        // Removed within the pass, so the next bound is not read beside an older settings object.
        engine::SceneObject::DestroyImmediate(holder);
    }
}

TEST_F(Manager, TheSiteTimerTriesAQuickOptionalChangeFirstAndHoldsTheRestBack) {
    configs().siteValues.sites.resize(2);
    configs().siteValues.sites[0].distance = 1000;
    configs().siteValues.sites[1].distance = 1500;
    configs().siteValues.sites[1].tryQuickOptionalSiteChangeFirst = true;
    configs().siteValues.sites[1].quickChangeDistance = 400;
    level->siteDistanceTimerOnHold = 7;
    level->SetSiteDistanceTimer(Brivo::Enums::Site::MiniScene_MiniTown, 180);
    // The distance already covered comes off the site's own: 1000 - 180 = 820.
    EXPECT_FLOAT_EQ(level->siteDistanceTimer, 820);
    EXPECT_FLOAT_EQ(level->siteDistanceTimerOnHold, 7) << "the held part is left as it was";
    level->SetSiteDistanceTimer(Brivo::Enums::Site::MiniScene_SweetTown, 180);
    // With the quick change first, the timer runs on 400 - 180 = 220 and the rest of the full
    // distance, 1500 - 400 = 1100, is held. The 180 is taken off once, from the running part.
    EXPECT_FLOAT_EQ(level->siteDistanceTimer, 220);
    EXPECT_FLOAT_EQ(level->siteDistanceTimerOnHold, 1100);
    level->SetSiteDistanceTimer(Brivo::Enums::Site::MiniScene_Plante, 0);
    EXPECT_FLOAT_EQ(level->siteDistanceTimer, 220) << "no values for the site: nothing changes";
    EXPECT_TRUE(log.Has("SetSiteDistanceTimer: no site values for MiniScene_Plante"));
}

TEST_F(Manager, TheBlockDifficultyStepsUpToVeryHardAndTakesOnlyRealValues) {
    using Brivo::Enums::BlockDifficulty;
    EXPECT_EQ(level->CurrentMaxBlockDifficulty(), BlockDifficulty::None);
    level->SetCurrentMaxBlockDifficulty(BlockDifficulty::Hard);
    level->TryIncreaseCurrentMaxBlockDifficultyByOneStep();
    EXPECT_EQ(level->CurrentMaxBlockDifficulty(), BlockDifficulty::VeryHard);
    level->TryIncreaseCurrentMaxBlockDifficultyByOneStep();
    EXPECT_EQ(level->CurrentMaxBlockDifficulty(), BlockDifficulty::VeryHard);
    // Neither marker is a difficulty to play at, so setting one leaves the current value alone
    // instead of clearing it.
    for (BlockDifficulty ignored : {BlockDifficulty::None, BlockDifficulty::COUNT}) {
        level->SetCurrentMaxBlockDifficulty(ignored);
        EXPECT_EQ(level->CurrentMaxBlockDifficulty(), BlockDifficulty::VeryHard);
    }
}

TEST_F(Manager, TheStuntScoreIsPaidOnceHoweverManyReportTheRunsEnd) {
    Varnel::RuntimeStatisticsBase::Set(RUNTIMESTAT::StuntScoreGained, 1250);
    data().setInt(IntValues::Coins, 0);
    level->reasonOfDeath = "Obstacle_Barrier";
    level->reasonOfDeathOffset = glm::vec3(-1.5f, 0, 2.7f);
    level->RunEnded();  // the run closes
    level->RunEnded();  // the menu command
    level->RunEnded();  // the mission win check
    // 1250 points pay 12 coins, a hundredth without the half; paying on each call would give 36.
    EXPECT_EQ(data().getInt(IntValues::Coins), 12);
    // The prefix up to the underscore goes, and x and z are rounded down, -1.5 to -2 and 2.7 to 2,
    // with y left out. The text must also survive the later calls without being wrapped again.
    EXPECT_EQ(level->reasonOfDeath, "[Barrier,-2,2]");
}

TEST_F(Manager, AFreeRunRaisesTheBestScoreOnlyWhenItBeatsIt) {
    for (const auto& [ran, best, after] : {std::tuple{300, 500, 500}, std::tuple{700, 500, 700}}) {
        SCOPED_TRACE(ran);
        game->main->runtimeStatisticsDataValues->PlayMode = Brivo::PLAYMODE::free_run;
        Varnel::RuntimeStatisticsBase::Set(RUNTIMESTAT::FreeRunDistanceRunned, ran);
        data().setInt(IntValues::BestScore_FreeRun, best);
        // Both passes end a run on the same level object, so the best score is compared on each
        // call and is not covered by the pay-once rule.
        level->RunEnded();
        EXPECT_EQ(data().getInt(IntValues::BestScore_FreeRun), after);
    }
}

}  // namespace
