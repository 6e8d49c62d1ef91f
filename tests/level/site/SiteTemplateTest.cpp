// The site's block picker over the real level streams: which list each block falls into, the list
// loads with their difficulty budgets and cap, the choice by speed window, the site-change choice
// under a restriction mask, the weights, and the empty cases that must answer none and say why.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "app/root/Main.h"
#include "playerdata/tables/MissionsAsset.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "tests/level/blocks/BlockTestKit.h"

namespace {

using namespace blocktest;
using Brivo::BlockFlags;
using Brivo::SiteTemplate;

// Builds small block groups from short definitions, runs the site's block picker on them and
// compares the resulting index lists and log lines. The path under test starts with
// CategorizeBlocks, which sorts blocks into lists by index; LoadBlocksToBeUsed then fills
// BlocksAvailable from them, and GetNextBlock takes one entry out and loads again when nothing
// fits. Level blocks go by an index from 0 up, transition blocks by a negative one. Tests that
// compare one shuffled load with another seed the streams first. The tests of predefined blocks
// add a running mission.
constexpr Site kHome = Site::MiniScene_MiniTown;
constexpr Site kA = Site::MiniScene_SweetTown;
constexpr Site kB = Site::MiniScene_FossilMuseum;

class SitePicker : public LevelFixture {
protected:
    // Sorts the blocks and then resets the run values, so the returned site is ready to load.
    // Leaving transitions out still assigns an empty group, which matters because CategorizeBlocks
    // rebuilds nothing on a site without a transition group.
    SiteTemplate MakeSite(const std::vector<BlockDef>& levelBlocks, const std::vector<BlockDef>& transitions = {}) {
        SiteTemplate site;
        site.site = kHome;
        site.levelBlockGroupSo = Group(kHome, levelBlocks);
        site.TransitionBlocks = Group(kHome, transitions);
        site.CategorizeBlocks();
        site.ResetRunValues();
        return site;
    }
};

// -- Categorisation

struct TransitionCase {
    const char* name;
    BlockDef def;
    // At most one of these is true per row. The row with none true is a level block type placed
    // among the transitions, which ends up in no list.
    bool forced, optional, ending, checkpoint, stunt, stuntLanesOnly;
};

class TransitionCategories : public SitePicker, public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(TransitionCategories, EachTypeLandsInItsOwnList) {
    const TransitionCase& c = GetParam();
    // Index 1, so that a wrong "index 0" cannot pass.
    SiteTemplate site = MakeSite({{}}, {{BlockType::Junction_Right, BlockDifficulty::Easy, 0, 0, kB, false, BlockFlags::None, false}, c.def});
    const std::vector<std::uint8_t> one{1};
    EXPECT_EQ(site.ForcedSiteChangeIndexes, c.forced ? one : std::vector<std::uint8_t>{});
    EXPECT_EQ(site.OptionalSiteChangeIndexes, c.optional ? one : std::vector<std::uint8_t>{});
    EXPECT_EQ(site.AllTransitionBlockIndexes, c.forced || c.optional ? one : std::vector<std::uint8_t>{});
    // Endings of both groups share one signed list, so a transition block is stored as -1 minus
    // its index: index 1 becomes -2, and index 0 becomes -1, since 0 would mean the first level
    // block.
    EXPECT_EQ(site.EndingBlockIndexes, c.ending ? std::vector<std::int8_t>{-2} : std::vector<std::int8_t>{});
    EXPECT_EQ(site.CheckpointBlockIndex, c.checkpoint ? 1 : -1);
    EXPECT_EQ(site.StuntBlockIndexes, c.stunt ? one : std::vector<std::uint8_t>{});
    EXPECT_EQ(site.StuntLanesOnly, c.stuntLanesOnly ? 1 : -1);
    const auto& t = site.TransitionBlocks->Blocks[1];
    EXPECT_EQ(t.MyIndex, -2);
    EXPECT_EQ(t.TransitionBlock, c.def.type != BlockType::FreeRunCheckpoint && c.def.type != BlockType::Stunt);
    // The unused junction at index 0 is in no list but still gets its run-time index.
    EXPECT_EQ(site.TransitionBlocks->Blocks[0].MyIndex, -1);
    if (c.forced || c.optional) {
        EXPECT_EQ(site.TransitionsToSites, std::vector<Site>{kA});
        EXPECT_EQ(c.forced ? site.TransitionsToSitesForced : site.TransitionsToSitesOptional, std::vector<Site>{kA});
    } else {
        // Blocks made by T carry A as their target whatever their type, so an empty list shows
        // that checkpoints, stunts and endings add no reachable site.
        EXPECT_TRUE(site.TransitionsToSites.empty());
    }
}

BlockDef T(BlockType type, bool endOfRoad = false, BlockFlags flags = BlockFlags::None) {
    return {type, BlockDifficulty::Easy, 0, 0, kA, endOfRoad, flags};
}

// HighLaneEntrance appears twice: plain it is optional, with endOfRoad it is forced. A junction to
// one side is optional and one to both sides is forced, and the StuntLanesOnly flag moves a stunt
// out of the stunt list to an index of its own.
INSTANTIATE_TEST_SUITE_P(
    Types, TransitionCategories,
    ::testing::Values(TransitionCase{"JunctionRight", T(BlockType::Junction_Right), false, true, false, false, false, false},
                      TransitionCase{"JunctionLeft", T(BlockType::Junction_Left), false, true, false, false, false, false},
                      TransitionCase{"HighEntrance", T(BlockType::HighLaneEntrance), false, true, false, false, false, false},
                      TransitionCase{"HighEntranceEndOfRoad", T(BlockType::HighLaneEntrance, true), true, false, false, false, false, false},
                      TransitionCase{"LowEntranceEndOfRoad", T(BlockType::LowLaneEntrance, true), true, false, false, false, false, false},
                      TransitionCase{"Teleport", T(BlockType::TeleportTransition), false, true, false, false, false, false},
                      TransitionCase{"TwoSidedJunction", T(BlockType::Junction_LeftAndRight), true, false, false, false, false, false},
                      TransitionCase{"SiteEntrance", T(BlockType::SiteEntrance), true, false, false, false, false, false},
                      TransitionCase{"Ending", T(BlockType::EndingBlock), false, false, true, false, false, false},
                      TransitionCase{"Checkpoint", T(BlockType::FreeRunCheckpoint), false, false, false, true, false, false},
                      TransitionCase{"Stunt", T(BlockType::Stunt), false, false, false, false, true, false},
                      TransitionCase{"StuntLanesOnly", T(BlockType::Stunt, false, BlockFlags::StuntLanesOnly), false, false, false,
                                     false, false, true},
                      TransitionCase{"LevelTypeInTransitions", T(BlockType::Default), false, false, false, false, false, false}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(SitePicker, LevelGroupListsOnlyChoosableBlocksAndLogsStrangers) {
    SiteTemplate site = MakeSite({{BlockType::Default},
                                  {BlockType::StartingBlock},
                                  {BlockType::Corridor},
                                  {BlockType::Junction_Right},
                                  {BlockType::Plug},
                                  {BlockType::Default, BlockDifficulty::Easy, 0, 0, Site::None, false, BlockFlags::None, false},
                                  {BlockType::EndingBlock},
                                  {BlockType::StartingBlock}},
                                 {{BlockType::Default}});
    // Index 3 does not belong in this group and is logged, 5 is marked unused, and 1, 6 and 7 go
    // to the starting and ending lists, which leaves 0, 2 and 4.
    EXPECT_EQ(site.AllLevelBlockIndexes, (std::vector<std::uint8_t>{0, 2, 4}));
    EXPECT_EQ(site.StartingBlockIndexes, (std::vector<std::uint8_t>{1, 7}));
    EXPECT_EQ(site.EndingBlockIndexes, (std::vector<std::int8_t>{6}));
    EXPECT_EQ(site.levelBlockGroupSo->Blocks[5].MyIndex, 5);
    const auto name = [](int id) { return Brivo::Enums::ToString(static_cast<Brivo::BlockIdentifier>(id)); };
    EXPECT_TRUE(log.Has("unhandled blockType Junction_Right index 3 identifier " + name(4))) << log.All();
    EXPECT_TRUE(log.Has("Unhandled BlockType Default site MiniScene_MiniTowntransition blocks index 0 " + name(1)));
}

TEST_F(SitePicker, WithoutTransitionGroupNothingIsRebuilt) {
    SiteTemplate site;
    site.levelBlockGroupSo = Group(kHome, {{BlockType::Default}});
    // A marker that sorting a single block could not produce. It survives because CategorizeBlocks
    // leaves even the level lists alone when TransitionBlocks is not set.
    site.AllLevelBlockIndexes = {9};
    site.CategorizeBlocks();
    EXPECT_EQ(site.AllLevelBlockIndexes, std::vector<std::uint8_t>{9});
}

// -- List loads

TEST_F(SitePicker, EveryChosenBlockEntersTheListTwice) {
    SiteTemplate site = MakeSite({{}, {}, {}, {}});
    // The second argument lets moving blocks in and the third accepts a load that finds nothing;
    // neither matters with four plain blocks.
    site.LoadBlocksToBeUsed(0, true, false);
    ASSERT_EQ(site.BlocksAvailable.size(), 8u);
    std::map<int, int> seen;
    for (auto r : site.BlocksAvailable) ++seen[r];
    EXPECT_EQ(seen, (std::map<int, int>{{0, 2}, {1, 2}, {2, 2}, {3, 2}}));
}

TEST_F(SitePicker, DifficultyBudgetCapsEachClassPerLoad) {
    // Two more than the budget of 200, so two hard blocks must be left out. The easy block lands
    // at index 202, which still fits the byte-sized index lists.
    std::vector<BlockDef> blocks(202, BlockDef{BlockType::Default, BlockDifficulty::Hard});
    blocks.push_back({BlockType::Default, BlockDifficulty::Easy});
    SiteTemplate site = MakeSite(blocks);
    site.LoadBlocksToBeUsed(0, true, false);
    // 200 hard ones (twice each) and the easy one: the easy class has its own budget.
    EXPECT_EQ(site.BlocksAvailable.size(), 402u);
    EXPECT_EQ(std::count(site.BlocksAvailable.begin(), site.BlocksAvailable.end(), 202), 2);
    EXPECT_EQ(site.BlocksAllowedPerDifficulty[static_cast<int>(BlockDifficulty::Hard)], 0);
    // The counter holds what is left of the budget, and a block costs 1 although it enters the
    // list twice: 200 - 1 = 199.
    EXPECT_EQ(site.BlocksAllowedPerDifficulty[static_cast<int>(BlockDifficulty::Easy)], 199);
}

TEST_F(SitePicker, MovingBlocksStayOutWhenNotAllowed) {
    SiteTemplate site = MakeSite({{BlockType::Default, BlockDifficulty::Easy, 0, 0, Site::None, false, BlockFlags::ContainsMoving}, {}});
    site.LoadBlocksToBeUsed(0, false, false);
    EXPECT_EQ(site.BlocksAvailable, (std::vector<std::int16_t>{1, 1}));
}

TEST_F(SitePicker, ListCapKeepsTheFrontOfTheShuffledList) {
    for (int cap : {0, 5}) {
        SCOPED_TRACE(cap);
        registry->GeneralConfigs->siteValues.maxBlocksInAvailableList = cap;
        SiteTemplate site = MakeSite({{}, {}, {}, {}});
        // Both loads start from the same seed, so they shuffle alike and the capped list can be
        // compared with the front of the full one. A cap of 0 means no cap, and that round
        // compares all eight entries.
        Seed(77);
        site.LoadBlocksToBeUsed(0, true, false);
        const auto capped = site.BlocksAvailable;
        registry->GeneralConfigs->siteValues.maxBlocksInAvailableList = 0;
        Seed(77);
        site.LoadBlocksToBeUsed(0, true, false);
        ASSERT_EQ(capped.size(), cap == 0 ? 8u : 5u);
        EXPECT_TRUE(std::equal(capped.begin(), capped.end(), site.BlocksAvailable.begin()));
    }
}

TEST_F(SitePicker, SameSeedSameListOtherSeedOtherList) {
    std::vector<BlockDef> blocks(12);
    SiteTemplate site = MakeSite(blocks);
    const auto load = [&](std::uint32_t seed) {
        Seed(seed);
        site.LoadBlocksToBeUsed(0, true, false);
        std::vector<int> out(site.BlocksAvailable.begin(), site.BlocksAvailable.end());
        // The Mirrored flags are part of the compared result, so a load must reproduce them from
        // the seed as well: 24 list entries, then 12 flags.
        for (const auto& b : site.levelBlockGroupSo->Blocks) out.push_back(b.Mirrored);
        return out;
    };
    EXPECT_EQ(load(5), load(5));
    EXPECT_NE(load(5), load(6));
}

TEST_F(SitePicker, ShuffleIsAPermutation) {
    std::vector<std::int16_t> list{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    SiteTemplate::shuffleAvailableBlocks(list, 2);
    auto sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::int16_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_NE(list, sorted);
}

// -- Choice by speed window

struct WindowCase {
    // Both ends belong to the window, and a maxSpeed of 0 means no upper limit: {2, 0} takes speed
    // 9, while {2, 3} takes 3 and refuses 4.
    std::uint8_t minSpeed, maxSpeed, speed;
    bool fits;
};

class SpeedWindows : public SitePicker, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(SpeedWindows, OnlyBlocksOfTheWindowAreHandedOutWithoutComplaint) {
    const WindowCase& c = GetParam();
    SiteTemplate site = MakeSite({{BlockType::Default, BlockDifficulty::Easy, c.minSpeed, c.maxSpeed}});
    const auto block = site.GetNextBlock(0, c.speed);
    // A block outside its window is still handed out after the refills, with the complaint.
    ASSERT_NE(block, nullptr);
    // A block comes back in both cases, so the log is what tells a fitting one from a forced one.
    // to_string takes the byte as an int and writes speed 4 as the digit 4.
    EXPECT_EQ(log.Has("no block found MiniScene_MiniTown speed " + std::to_string(c.speed)), !c.fits);
}

INSTANTIATE_TEST_SUITE_P(Windows, SpeedWindows,
                         ::testing::Values(WindowCase{2, 0, 1, false}, WindowCase{2, 0, 2, true}, WindowCase{2, 0, 9, true},
                                           WindowCase{2, 3, 3, true}, WindowCase{2, 3, 4, false}, WindowCase{0, 0, 0, true}));

TEST_F(SitePicker, TheFittingBlockNearestTheEndGoesFirst) {
    SiteTemplate site = MakeSite({{}, {}, {BlockType::Default, BlockDifficulty::Easy, 5, 0}});
    // Written by hand in place of a load, so the order is known. The search goes from the end: 2
    // needs speed 5 and is passed over at speed 1, then 1 fits and is taken out, and 2 stays in
    // the list for later.
    site.BlocksAvailable = {0, 1, 2};
    const auto block = site.GetNextBlock(0, 1);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->MyIndex, 1);
    EXPECT_EQ(site.BlocksAvailable, (std::vector<std::int16_t>{0, 2}));
}

TEST_F(SitePicker, AHandedOutTemplateIsTheGroupsOwnAndOutlivesAGroupSwap) {
    SiteTemplate site = MakeSite({{}});
    auto block = site.GetNextBlock(0, 0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block.get(), &site.levelBlockGroupSo->Blocks[0]);
    // The site lets go of the old group here. The block handed out lies inside that group, so its
    // pointer must share ownership of it, or the next read could touch freed memory.
    site.levelBlockGroupSo = Group(kHome, {{}});
    EXPECT_EQ(block->BlockIdentifier, static_cast<Brivo::BlockIdentifier>(1));
}

// An empty block list is reported with the site and the speed step and answered with none; nothing
// is indexed.
TEST_F(SitePicker, NothingToHandOutIsNoneWithTheSiteAndSpeedNamed) {
    struct Case {
        const char* name;
        std::vector<BlockDef> level;
    };
    // Each case leaves AllLevelBlockIndexes empty in its own way: no blocks, a block sorted into
    // the starting list, and a block marked unused.
    for (const Case& c : {Case{"no level blocks", {}}, Case{"only a starting block", {{BlockType::StartingBlock}}},
                          Case{"only unused blocks", {{BlockType::Default, BlockDifficulty::Easy, 0, 0, Site::None, false, BlockFlags::None, false}}}}) {
        SCOPED_TRACE(c.name);
        log.Clear();
        SiteTemplate site = MakeSite(c.level);
        EXPECT_EQ(site.GetNextBlock(0, 3), nullptr);
        EXPECT_TRUE(log.Has("No level blocks to load for site MiniScene_MiniTown"));
        EXPECT_TRUE(log.Has("no block found MiniScene_MiniTown speed 3: the site has no level blocks to hand out"));
    }
}

TEST_F(SitePicker, AnEmptyLoadForcesOneBlockUnlessNoneIsAllowed) {
    // Every block moving and moving ones refused: the load finds nothing.
    SiteTemplate site = MakeSite({{BlockType::Default, BlockDifficulty::Easy, 0, 0, Site::None, false, BlockFlags::ContainsMoving}});
    site.LoadBlocksToBeUsed(0, false, true);
    EXPECT_TRUE(site.BlocksAvailable.empty());
    site.LoadBlocksToBeUsed(0, false, false);
    // The forced block is entered once and not twice, and the refusal of moving blocks does not
    // hold for it. With a single level block the random index can be nothing but 0.
    EXPECT_EQ(site.BlocksAvailable, std::vector<std::int16_t>{0});
    EXPECT_TRUE(log.Has("No blocks loaded. Forcing block from random index 0 site MiniScene_MiniTown"));
}

// -- Starting blocks and site changes

TEST_F(SitePicker, StartingBlockByPositionFallsBackToTheFirst) {
    SiteTemplate none = MakeSite({{}});
    EXPECT_EQ(none.GetSiteStartingBlock(0), nullptr);
    SiteTemplate site = MakeSite({{}, {BlockType::StartingBlock}, {BlockType::StartingBlock}});
    // The position counts within the starting blocks, which lie at indexes 1 and 2: position 1
    // gives index 2, while position 5 is past the end and gives the first, index 1.
    const auto second = site.GetSiteStartingBlock(1);
    const auto past = site.GetSiteStartingBlock(5);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(past, nullptr);
    EXPECT_EQ(second->MyIndex, 2);
    EXPECT_EQ(past->MyIndex, 1);
    EXPECT_TRUE(past->DontPool);
}

TEST_F(SitePicker, SiteChangeHonoursTheMaskAndZeroMeansEverySite) {
    const auto bit = [](Site s) { return 1 << static_cast<int>(s); };
    // One block with two routes, to A and to B. A mask that lacks either target rules out the
    // whole block, so A's bit alone finds nothing while both bits together find it.
    SiteTemplate site = MakeSite({{}}, {{BlockType::Junction_LeftAndRight, BlockDifficulty::Easy, 0, 0, kA, false, BlockFlags::None, true, kB}});
    struct Case {
        const char* name;
        int mask;
        bool found;
    };
    for (const Case& c : {Case{"no restriction", 0, true}, Case{"both allowed", bit(kA) | bit(kB), true},
                          Case{"second route refused", bit(kA), false}, Case{"first route refused", bit(kB), false},
                          Case{"any", -1, true}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(site.GetSiteChangeTemplate(2, site.ForcedSiteChangeIndexes, c.mask) != nullptr, c.found);
    }
    EXPECT_EQ(site.GetSiteChangeTemplate(2, {}, 0), nullptr);
}

TEST_F(SitePicker, SiteChangeTriesEveryEntryOnceFromARandomStart) {
    SiteTemplate site = MakeSite({{}}, {T(BlockType::SiteEntrance), {BlockType::SiteEntrance, BlockDifficulty::Easy, 0, 0, kB}});
    const int onlyB = 1 << static_cast<int>(kB);
    // A search that begins at the entrance to A must go on to the one to B; one that begins at B
    // succeeds at once. Giving up after the first refusal would return null for the seeds that
    // start at A.
    for (std::uint32_t seed = 0; seed < 8; ++seed) {
        Seed(seed);
        const auto t = site.GetSiteChangeTemplate(2, site.ForcedSiteChangeIndexes, onlyB);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->TargetSite, kB);
    }
}

// -- A mission's predefined blocks

class PredefinedBlocks : public SitePicker {
protected:
    // Makes mission 0 the running one: the statistics give the mode and the index, the registry's
    // table the mission itself. The table must have its entry before mission() is called, which
    // indexes it.
    void SetUp() override {
        SitePicker::SetUp();
        root = engine::SceneObject::Create("Main")->AddComponent<Brivo::Main>();
        ASSERT_TRUE(root->runtimeStatisticsDataValues);
        root->runtimeStatisticsDataValues->PlayMode = Brivo::PLAYMODE::mission;
        root->runtimeStatisticsDataValues->MissionType = Brivo::Enums::MissionType::Run;
        root->runtimeStatisticsDataValues->CurrentMissionIndex = 0;
        registry->missionsAsset = std::make_shared<Brivo::MissionsAsset>();
        registry->missionsAsset->Missions.resize(1);
        // Level blocks have identifiers 1..3, the transition block 1 as well: the level group wins.
        mission().PredefinedBlocks = {Id(3), Id(1), Id(77), Id(3)};
    }
    Brivo::Mission& mission() { return registry->missionsAsset->Missions[0]; }
    static Brivo::BlockIdentifier Id(int n) { return static_cast<Brivo::BlockIdentifier>(n); }
    Brivo::Main* root = nullptr;
};

TEST_F(PredefinedBlocks, ComeInTheAuthoredOrderWhateverTheSpeedAndRepeat) {
    // The third block accepts speed 9 alone, yet it is handed out at speed 1 below, because
    // predefined blocks are not matched against speed windows.
    SiteTemplate site = MakeSite({{}, {}, {BlockType::Default, BlockDifficulty::Easy, 9, 9}}, {T(BlockType::SiteEntrance)});
    site.predefinedBlocksUsed = Brivo::UsingPredefinedBlocks::Yes;
    site.LoadBlocksToBeUsed(0, true, true);
    // The unknown identifier is skipped; no shuffle, no budget.
    EXPECT_EQ(site.BlocksAvailable, (std::vector<std::int16_t>{2, 0, 2}));
    std::vector<int> handed;
    // Six calls empty the three-entry list twice over, so the fourth has to load it again from the
    // mission.
    for (int i = 0; i < 6; ++i) handed.push_back(site.GetNextBlock(0, 1)->MyIndex);
    EXPECT_EQ(handed, (std::vector<int>{2, 0, 2, 2, 0, 2}));
    EXPECT_EQ(site.predefinedBlocksUsed, Brivo::UsingPredefinedBlocks::Yes);
}

TEST_F(PredefinedBlocks, AMissionThatDoesNotLoopFallsBackToTheLevelBlocks) {
    struct Case {
        const char* name;
        Brivo::MissionFlags flags;
        std::int32_t completion;
    };
    for (const Case& c : {Case{"no looping", Brivo::MissionFlags::DontLoopPredefinedBlocks, 0}, Case{"completed before", Brivo::MissionFlags::None, 1}}) {
        SCOPED_TRACE(c.name);
        mission().Flags = c.flags;
        mission().completion = 0;
        SiteTemplate site = MakeSite({{}, {}, {}}, {T(BlockType::SiteEntrance)});
        site.predefinedBlocksUsed = Brivo::UsingPredefinedBlocks::Yes;
        site.LoadBlocksToBeUsed(0, true, true);
        // Raised after the load, so that the predefined list is in use first and the fallback
        // comes at the refill. Three calls empty that list, since identifier 77 matches no block.
        mission().completion = c.completion;
        for (int i = 0; i < 3; ++i) site.GetNextBlock(0, 0);
        ASSERT_TRUE(site.BlocksAvailable.empty());
        ASSERT_NE(site.GetNextBlock(0, 0), nullptr);
        EXPECT_EQ(site.predefinedBlocksUsed, Brivo::UsingPredefinedBlocks::StoppedUsing);
        // The level list: each of the three blocks twice, one handed out.
        EXPECT_EQ(site.BlocksAvailable.size(), 5u);
    }
}

// -- Weights

TEST_F(SitePicker, WeightsAccumulateAndDropWhenChosen) {
    SiteTemplate::RandomWeight w(100, 0);
    w.Chosen();
    EXPECT_FLOAT_EQ(w.WeightAccumulated, -100);
    // Called for its effect: each call adds 100 to the accumulated weight, from -100 to 0 here and
    // on to 100 in the next line.
    w.GetAddedWeight();
    EXPECT_FLOAT_EQ(w.GetAddedWeight(), 100);

    SiteTemplate site;
    site.ResetRunValues();
    ASSERT_TRUE(site.WeightPickByRandom && site.WeightOptionalTransition && site.WeightForcedTransition);
    EXPECT_FLOAT_EQ(site.WeightPickByRandom->WeightAccumulated, 300);
    EXPECT_FLOAT_EQ(site.WeightForcedTransition->WeightMultOnChoose, 0.25f);
    // Keeps the pointer to show that a second reset works on the same weight object and does not
    // replace it, so other holders of the weight still see the current one.
    auto shared = site.WeightForcedTransition;
    site.ResetRunValues();
    EXPECT_EQ(site.WeightForcedTransition, shared);
}

}  // namespace
