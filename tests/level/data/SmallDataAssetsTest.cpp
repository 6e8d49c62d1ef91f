// Chest rewards (merging, weights, unknown chests and tiers), the theme's asset keys built from
// indexes, mission goal texts and the tutorial's step counters.
#include <gtest/gtest.h>

#include <set>

#include "app/resources/ResLoad.h"
#include "engine/platform/MT19937.h"
#include "engine/scene/SceneObject.h"
#include "playerdata/tables/CurrenciesAsset.h"
#include "playerdata/tables/MissionDetailsSO.h"
#include "playerdata/tables/MissionsAsset.h"
#include "playerdata/tables/ThemeInfoAsset.h"
#include "level/data/TutorialAsset.h"
#include "tests/app/resources/support/AssetTestSupport.h"

namespace {

using Brivo::CurrenciesAsset;
using Brivo::Tier;
using Brivo::Enums::GLOBALTYPE;
using Brivo::Structs::Value;

// Pairs a type with its possible amounts. In each amount the first number is the weight and the
// second the quantity, so {1, 50} reads as 50 with weight 1.
CurrenciesAsset::Currency Currency(GLOBALTYPE type, std::vector<CurrenciesAsset::CurrencyAmount> amounts) {
    return {type, std::move(amounts)};
}

// Tier_1 holds only coins (50, weight 1); Tier_2 crystals (5); Tier_3 tokens (1 or 3).
CurrenciesAsset ThreeTiers() {
    CurrenciesAsset a;
    // The 3 tokens carry weight 0, so a Tier_3 draw gives 1 token and the tests can expect exact
    // sums, such as 2 tokens after two draws. The tiers stand in ascending order, and a later test
    // relies on Tier_3 being the last entry.
    a.CurrencyTiers = {{Tier::Tier_1, {Currency(GLOBALTYPE::Currency_Coins, {{1, 50}})}},
                       {Tier::Tier_2, {Currency(GLOBALTYPE::Currency_Crystal, {{1, 5}})}},
                       {Tier::Tier_3, {Currency(GLOBALTYPE::Currency_CharacterToken, {{1, 1}, {0, 3}})}}};
    return a;
}

// Builds a chest from its three reward sources: fixed values, draws from a named tier, and between
// min and max further draws whose tier is picked by weight. Passing 0 for both min and max turns
// the random part off, which keeps the outcome of the other two exact.
CurrenciesAsset::Chest Chest(GLOBALTYPE type, std::vector<Value> fixed, std::vector<CurrenciesAsset::ChestGuaranteedReward> sure,
                             int min, int max, std::vector<int> weights) {
    CurrenciesAsset::Chest c;
    c.ChestType = type;
    c.ChestPredefinedRewards = std::move(fixed);
    c.ChestGuaranteedRewards = std::move(sure);
    c.ChestRandomRewards.RandomMinCount = min;
    c.ChestRandomRewards.RandomMaxCount = max;
    // The position in the list picks the tier: weights[0] belongs to Tier_1, weights[1] to Tier_2,
    // so {0, 1, 0} leaves only Tier_2 with a weight. An empty list leaves the chest without random
    // tiers.
    for (std::size_t j = 0; j < weights.size(); ++j)
        c.ChestRandomRewards.RandomRewards.push_back({static_cast<Tier>(j + 1), weights[j]});
    return c;
}

// Runs each chest against a list that may already hold entries. A draw adds its amount to the
// first entry of its type and appends a new one when there is none, while predefined values are
// appended as they are. Entry order is part of the expectation, because the lists are compared
// element by element.
TEST(ChestRewards, DrawsMergeIntoEntriesOfTheSameTypeWhoeverPutThemThere) {
    struct Case {
        const char* name;
        CurrenciesAsset::Chest chest;
        std::vector<Value> given;
        std::vector<Value> expected;
    };
    // Worked sums: in the first case the predefined 100 coins and one Tier_1 draw of 50 make 150.
    // In the second the caller's 1 coin takes both draws, 1 + 2 * 50 = 101, while the predefined
    // 10 and 20 stay separate behind it and the 5 crystals come last. In the fourth the guarantees
    // are listed as 3, 2, 1, yet the result is ordered by tier.
    const std::vector<Case> cases = {
        {"tier draw merges into the predefined coins",
         Chest(GLOBALTYPE::Chest_Good, {{GLOBALTYPE::Currency_Coins, 100}}, {{Tier::Tier_1, 1}}, 0, 0, {1, 0, 0}),
         {},
         {{GLOBALTYPE::Currency_Coins, 150}}},
        {"predefined values are appended unmerged, draws merge into the caller's entry",
         Chest(GLOBALTYPE::Chest_Good, {{GLOBALTYPE::Currency_Coins, 10}, {GLOBALTYPE::Currency_Coins, 20}},
               {{Tier::Tier_1, 2}, {Tier::Tier_2, 1}}, 0, 0, {}),
         {{GLOBALTYPE::Currency_Coins, 1}},
         {{GLOBALTYPE::Currency_Coins, 101}, {GLOBALTYPE::Currency_Coins, 10}, {GLOBALTYPE::Currency_Coins, 20},
          {GLOBALTYPE::Currency_Crystal, 5}}},
        {"with every weight 0 each random draw goes to Tier_3",
         Chest(GLOBALTYPE::Chest_Best, {}, {}, 2, 2, {0, 0, 0}),
         {},
         {{GLOBALTYPE::Currency_CharacterToken, 2}}},
        {"tiers are drawn in order 1, 2, 3",
         Chest(GLOBALTYPE::Chest_Better, {}, {{Tier::Tier_3, 1}, {Tier::Tier_2, 1}, {Tier::Tier_1, 1}}, 0, 0, {}),
         {},
         {{GLOBALTYPE::Currency_Coins, 50}, {GLOBALTYPE::Currency_Crystal, 5}, {GLOBALTYPE::Currency_CharacterToken, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::LogCapture log;
        CurrenciesAsset a = ThreeTiers();
        a.Chests = {c.chest};
        engine::MT19937 random(7);
        std::vector<Value> rewards = c.given;
        // Comparing addresses shows that the call hands back the caller's own list and not a copy,
        // so the entries can be checked through either.
        EXPECT_EQ(&a.CreateChestRewardsToList(c.chest.ChestType, rewards, random), &rewards);
        EXPECT_EQ(rewards, c.expected);
        // Checked for each case, so the chest whose weights are all 0 must be handled without an
        // error as well.
        EXPECT_EQ(log.Errors(), 0) << log.All();
    }
}

// Recovers the hidden number of draws from the amount: each draw lands on Tier_2 and is worth 5
// crystals, so 15 crystals mean three draws.
TEST(ChestRewards, TheRandomCountStaysInItsRangeAndFollowsTheWeights) {
    CurrenciesAsset a = ThreeTiers();
    a.Chests = {Chest(GLOBALTYPE::Chest_Mystery, {}, {}, 1, 3, {0, 1, 0})};  // only Tier_2 weighs
    engine::MT19937 random(11);
    std::set<int> counts;
    for (int i = 0; i < 200; ++i) {
        // The list has to start empty in each round. Draws merge into existing entries, so a list
        // kept across rounds would add up and the division below would no longer give the count of
        // one chest.
        std::vector<Value> rewards;
        a.CreateChestRewardsToList(GLOBALTYPE::Chest_Mystery, rewards, random);
        ASSERT_EQ(rewards.size(), 1u);
        EXPECT_EQ(rewards[0].Type, GLOBALTYPE::Currency_Crystal);
        counts.insert(rewards[0].Amount / 5);
    }
    // Both ends of the range must turn up within the 200 rounds, so the maximum of 3 is inclusive.
    // The fixed seed makes the sequence repeatable.
    EXPECT_EQ(counts, (std::set<int>{1, 2, 3}));
}

// Walks through the failing look-ups, from a chest type that is not in the table to a tier without
// an entry and a currency without amounts. Each has a defined fallback result instead of a crash.
TEST(ChestRewards, UnknownChestsAndTiersAreReported) {
    testing_support::LogCapture log;
    CurrenciesAsset a = ThreeTiers();
    a.Chests = {Chest(GLOBALTYPE::Chest_Good, {}, {}, 0, 0, {})};
    // Starts with an entry so that the test can tell an untouched list from one that was cleared.
    std::vector<Value> rewards = {{GLOBALTYPE::Currency_Coins, 3}};
    a.CreateChestRewardsToList(GLOBALTYPE::Chest_Best, rewards);
    EXPECT_EQ(rewards, (std::vector<Value>{{GLOBALTYPE::Currency_Coins, 3}})) << "unchanged";
    EXPECT_EQ(log.Count("Unknow chestType: Chest_Best"), 1) << log.All();
    // What counts as a chest is decided by the table: Chest_Best is a valid enum value, but only
    // Chest_Good was added to Chests.
    EXPECT_TRUE(a.IsChest(GLOBALTYPE::Chest_Good));
    EXPECT_FALSE(a.IsChest(GLOBALTYPE::Chest_Best));

    // Removes the Tier_3 entry, the last of the three, so that the following look-ups have a tier
    // that exists in the enum but not in the data.
    a.CurrencyTiers.pop_back();
    engine::MT19937 random(1);
    EXPECT_EQ(a.RandomizeResourcesFromTier(Tier::Tier_3, random), Value());
    // Read before the index look-ups below, so the count of 1 belongs to the draw above alone.
    EXPECT_EQ(log.Count("Resource not found from CurrencyTiers!"), 1);
    // An index of -1 stands for a missing tier. It has to differ from 0, which is the valid index
    // of the only currency in Tier_1.
    EXPECT_EQ(a.RandomizeTierResourceIndex(Tier::Tier_3), -1);
    EXPECT_EQ(a.RandomizeTierResourceIndex(Tier::Tier_1), 0);

    // A currency without amounts gives 1 of itself.
    a.CurrencyTiers = {{Tier::Tier_1, {Currency(GLOBALTYPE::Resource_Wood, {})}}};
    EXPECT_EQ(a.RandomizeResourcesFromTier(Tier::Tier_1, random), Value(GLOBALTYPE::Resource_Wood, 1));
}

// Gives the key tests a small theme table. The key functions are static and receive no asset, so
// the table is placed on a ResLoad component in the scene before they are called.
class ThemeKeys : public apptest::AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        registry = engine::SceneObject::Create("Registry")->AddComponent<Brivo::ResLoad>();
        registry->themeInfoAsset = std::make_shared<Brivo::ThemeInfoAsset>();
        // Entry 0 keeps its default theme, and entries 1 to 5 get MiniScene, the folder name
        // expected in the terrain and prop keys.
        registry->themeInfoAsset->SiteInfos.resize(6);
        for (int s = 1; s <= 5; ++s) registry->themeInfoAsset->SiteInfos[static_cast<std::size_t>(s)].Theme = Brivo::Enums::Theme::MiniScene;
    }
    Brivo::ResLoad* registry = nullptr;
};

// Lane part keys use the site alone, terrain keys put the theme before the site, and prop keys
// choose between a Shared folder and the site's folder by object type.
TEST_F(ThemeKeys, KeysAreBuiltFromSiteThemeAndTheIndexPlusOne) {
    using Brivo::ThemeInfoAsset;
    using Brivo::Enums::LaneObjectType;
    using Brivo::Enums::Site;
    struct Case {
        std::string key, expected;
    };
    // The number is the index plus one, padded to two digits: 0 gives 01, 8 gives 09, and 9 gives
    // 10 without padding.
    for (const Case& c : {
             Case{ThemeInfoAsset::GetSiteLanePartPath(Site::MiniScene_SweetTown, 0), "Prefabs/LaneParts/MiniScene_SweetTown/01"},
             Case{ThemeInfoAsset::GetSiteLanePartPath(Site::MiniScene_SweetTown, 8), "Prefabs/LaneParts/MiniScene_SweetTown/09"},
             Case{ThemeInfoAsset::GetSiteLanePartPath(Site::MiniScene_SweetTown, 11), "Prefabs/LaneParts/MiniScene_SweetTown/12"},
             Case{ThemeInfoAsset::GetSiteTerrainPath(Site::MiniScene_Plante, 9), "Prefabs/Terrains/MiniScene/MiniScene_Plante/10"},
             Case{ThemeInfoAsset::GetSiteTerrainPath(Site::None, 4), "Prefabs/Terrains/None/05"},  // no site folder
             Case{ThemeInfoAsset::GetPropPath(Site::MiniScene_MiniTown, LaneObjectType::Shared_Props_02),
                  "Prefabs/LaneObjects/Props/MiniScene/Shared/Shared_Props_02"},
             Case{ThemeInfoAsset::GetPropPath(Site::MiniScene_MiniTown, LaneObjectType::S01_MT_Prop_03),
                  "Prefabs/LaneObjects/Props/MiniScene/MiniScene_MiniTown/S01_MT_Prop_03"},
         }) {
        EXPECT_EQ(c.key, c.expected);
    }
    // A negative index has to be caught before the plus one, which would turn -1 into 0. The
    // result is null and, as the last check shows, no error is logged.
    EXPECT_FALSE(ThemeInfoAsset::GetSiteLanePart(Site::MiniScene_SweetTown, -1)) << "a negative index loads nothing";
    EXPECT_FALSE(ThemeInfoAsset::GetSiteTerrain(Site::MiniScene_SweetTown, -1));
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

TEST(MissionDetails, GoalTextsAndLookUpsOutsideTheTable) {
    using Brivo::MissionDetailsSO;
    using Brivo::Enums::MissionGoal;
    using Brivo::Enums::MissionType;
    // None and COUNT frame the real mission types, and both give an empty text.
    for (MissionType t : {MissionType::None, MissionType::COUNT})
        EXPECT_EQ(MissionDetailsSO::GetMissionTypeDescriptionWithType(t), "") << static_cast<int>(t);

    testing_support::LogCapture log;
    MissionDetailsSO details;
    // With two entries the valid goals are 0 and 1, so 2 is the first value past the end and -1
    // covers the negative side.
    details.infos.resize(2);
    details.infos[1].TargetSite = Brivo::Enums::Site::MiniScene_Plante;
    details.infos[1].TargetTheme = Brivo::Enums::Theme::MiniScene;
    EXPECT_EQ(details.GetTargetSite(static_cast<MissionGoal>(1)), Brivo::Enums::Site::MiniScene_Plante);
    EXPECT_EQ(details.GetTargetTheme(static_cast<MissionGoal>(1)), Brivo::Enums::Theme::MiniScene);
    // Outside the table each getter returns the None of its own enum and logs the offending number
    // once.
    EXPECT_EQ(details.GetTargetSite(static_cast<MissionGoal>(2)), Brivo::Enums::Site::None);
    EXPECT_EQ(details.GetMissionIcon(static_cast<MissionGoal>(-1)), Brivo::ResLoadImages::None);
    EXPECT_EQ(log.Count("MissionGoal oob 2 "), 1) << log.All();
    EXPECT_EQ(log.Count("MissionGoal oob -1 "), 1);
    EXPECT_EQ(details.GetMissionTypeDescription(static_cast<MissionGoal>(0)), "") << "goal of type None";
}

// The unlock a stage pays is its first character, accessory or site reward, whatever comes before it.
TEST(MissionUnlocks, AStagesUnlockIsItsFirstCharacterAccessoryOrSiteReward) {
    using Reward = Brivo::Mission::Reward;
    Brivo::MissionsAsset asset;
    asset.targetCountPerMission = 3;
    Brivo::Mission mission;
    // Each inner list is one stage. Stage 0 holds two unlocks behind its coins, so the site reward
    // 3 wins over the character reward 2 by position.
    mission.MissionRewards = {
        {{{GLOBALTYPE::Currency_Coins, 100}, {GLOBALTYPE::Reward_UnlockSite, 3}, {GLOBALTYPE::Reward_UnlockCharacter, 2}}},
        {{{GLOBALTYPE::Currency_Coins, 200}}},
        {{{GLOBALTYPE::Reward_UnlockAccessory, 5}}},
    };
    asset.Missions = {mission};
    // Stage 1 pays only coins and therefore unlocks nothing. Stage 3, mission 1 and both negative
    // values lie outside the data and give the same empty reward, type None with value 0.
    struct Case {
        int mission, claim;
        GLOBALTYPE type;
        int value;
    } cases[] = {
        {0, 0, GLOBALTYPE::Reward_UnlockSite, 3}, {0, 1, GLOBALTYPE::None, 0},  {0, 2, GLOBALTYPE::Reward_UnlockAccessory, 5},
        {0, 3, GLOBALTYPE::None, 0},              {1, 0, GLOBALTYPE::None, 0},  {-1, 0, GLOBALTYPE::None, 0},
        {0, -1, GLOBALTYPE::None, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mission) + " stage " + std::to_string(c.claim));
        const Reward r = asset.CheckMissionRewardsForSiteUnlock(c.mission, c.claim);
        EXPECT_EQ(r.RewardType, c.type);
        EXPECT_EQ(r.RewardValue, c.value);
    }
}

// Checks that a trigger raises the counter of each state with the same id and trigger, and that a
// state counts as done once its counter reaches its required count.
TEST(Tutorial, CountsPerIdAndTriggerAndAMissingStateIsReported) {
    using Brivo::TutorialAsset;
    TutorialAsset t;
    const auto trigger = GLOBALTYPE::CollectableTutorialTrigger;
    // The last two numbers are the trigger count and the required count. The first state starts
    // with a count of 5, which Init has to clear, since otherwise it would already be done before
    // the first trigger.
    t.tutorialStates = {{1, 0, false, trigger, 5, 1}, {1, 1, true, trigger, 0, 2},
                        {1, 2, false, GLOBALTYPE::GloveTutorialTrigger, 0, 1}, {2, 0, false, trigger, 0, 1}};
    t.Init();
    EXPECT_EQ(t.TutorialDoneCount(1, trigger), 0);
    // After this call both matching states stand at 1: enough for step 0, which needs 1, but not
    // for step 1, which needs 2.
    t.IncreaseTutorialCount(1, trigger);
    EXPECT_EQ(t.TutorialDoneCount(1, trigger), 1) << "one of the two needs a second trigger";
    t.IncreaseTutorialCount(1, trigger);
    EXPECT_EQ(t.TutorialDoneCount(1, trigger), 2);
    EXPECT_EQ(t.TutorialDoneCount(2, trigger), 0) << "other ids do not count";
    // Two states match, and the first in table order is returned. Its counter reads 2 although it
    // needs only 1, so counting goes on after a step is done.
    EXPECT_EQ(t.FindTutorial(1, trigger).stepId, 0);
    EXPECT_EQ(t.FindTutorial(1, trigger).triggerCount, 2);

    testing_support::LogCapture log;
    // A failed look-up yields a zeroed state, so callers get id 0 and a required count of 0 along
    // with the log entry.
    const auto missing = t.FindTutorial(1, GLOBALTYPE::TutorialDoneTriggerStage0);
    EXPECT_EQ(missing.requiredCount, 0);
    EXPECT_EQ(missing.tutorialId, 0);
    EXPECT_EQ(log.Count("Tutorial not found TutorialDoneTriggerStage0"), 1) << log.All();
}

}  // namespace
