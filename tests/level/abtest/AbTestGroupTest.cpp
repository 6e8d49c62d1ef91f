// A/B groups: overrides reach a run-time copy and never the loaded tuning, relative speed overrides
// never compound, unknown override kinds are reported and change nothing, missions and site block
// groups are swapped in the registry, groups are taken by cumulative shares, and a group's missions
// survive the tuning's text round trip.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/config/FeatureOnOffAssetBase.h"
#include "playerdata/tables/SerializedDataAsset.h"
#include "engine/assets/AssetStore.h"
#include "level/blocks/BlockGroupSO.h"
#include "playerdata/tables/AbTestGroup.h"
#include "playerdata/tables/MissionsAsset.h"
#include "level/data/RegisterDataAssets.h"
#include "level/site/SiteTemplate.h"
#include "runner/BaseMovementObject.h"
#include "tests/support/RootEconomy.h"

namespace {

using econtest::IntValueFlag;
using econtest::IntValues;
using Brivo::AB_TEST_VALUES_COLOR;
using Brivo::AB_TEST_VALUES_FLOAT;
using Brivo::AB_TEST_VALUES_INT;
using Brivo::AbTestGroup;
using Brivo::GeneralConfigsAsset;
using Brivo::IAPAvailability;
using Brivo::MissionsAsset;

// The order of the list is the mission index. {"run", 10} becomes a mission whose TargetString1 is
// "run" and whose first target reward has the value 10, which are the two things the tests read
// back.
std::shared_ptr<MissionsAsset> MissionsNamed(std::initializer_list<std::pair<const char*, int>> goalAndReward) {
    auto missions = std::make_shared<MissionsAsset>();
    for (const auto& [goal, reward] : goalAndReward) {
        Brivo::Mission m;
        m.TargetString1 = goal;
        m.MissionRewards = {{{{Brivo::Enums::GLOBALTYPE::None, reward}}}};
        missions->Missions.push_back(m);
    }
    return missions;
}

// Gives each test a registry whose tuning holds known numbers. The tests change run-time copies of
// it and then look at the copy, the loaded asset or the registry.
class AbTest : public econtest::RootEconomy {
protected:
    void SetUp() override {
        econtest::RootEconomy::SetUp();
        Varnel::RegisterSerializedDataAsset();
        Varnel::RegisterFeatureOnOffAssetBase();
        Brivo::RegisterDataAssets();
        // This is the registry's own object and not a copy, so a change to loaded is also seen
        // through res->GeneralConfigs.
        loaded = res->GeneralConfigs;
        loaded->setName("GeneralConfigs");
        // The three modes have different speeds, so an override that lands in the wrong mode shows
        // up as a wrong number.
        loaded->BasicRunnerSettings.MovementSpeed = 20;
        loaded->BasicRunnerSettings.MaxMovementSpeed = 40;
        loaded->WallRunSettings.MovementSpeed = 16;
        loaded->WallRunSettings.MaxMovementSpeed = 30;
        loaded->SuperHeroSettings.MovementSpeed = 24;
        loaded->SuperHeroSettings.MaxMovementSpeed = 50;
        // These sizes set the valid indexes used below: colours 0 to 1, special offers 0 to 1 and
        // subscriptions 0 to 2.
        loaded->ObjectRandomizeColorPalette = {glm::vec4(1), glm::vec4(1)};
        loaded->shop.SpecialOffers.resize(2);
        loaded->shop.Subscriptions.resize(3);
    }

    std::shared_ptr<GeneralConfigsAsset> Copy() {
        auto copy = loaded->MakeRuntimeCopy();
        // EXPECT is used because gtest's ASSERT macros can't be used in a function that returns a
        // value.
        EXPECT_TRUE(copy && copy->RuntimeVersion);
        return copy;
    }

    std::shared_ptr<GeneralConfigsAsset> loaded;
};

TEST_F(AbTest, TheLoadedTuningRefusesAGroupAndARuntimeCopyTakesItWhileTheLoadedOneStays) {
    AbTestGroup group;
    group.groupName = "Fast";
    // The first value replaces the scale, while the second is a factor: a basic speed of 20
    // becomes 40.
    group.floats = {{AB_TEST_VALUES_FLOAT::CharacterScale, 1.3f}, {AB_TEST_VALUES_FLOAT::MovementSpeedMult_Basic, 2}};
    group.ints = {{AB_TEST_VALUES_INT::ChestTimerHours, 7}};

    // The refusal covers the whole group: no override is taken and the applied flag stays false.
    loaded->ApplyAbTestGroup(group, *res);
    EXPECT_TRUE(log.Has("Cannot apply ab test group to main asset"));
    EXPECT_FLOAT_EQ(loaded->CharacterScale, 1);
    EXPECT_FALSE(loaded->AbTestApplied);

    auto copy = Copy();
    copy->ApplyAbTestGroup(group, *res);
    EXPECT_FLOAT_EQ(copy->CharacterScale, 1.3f);
    EXPECT_FLOAT_EQ(copy->BasicRunnerSettings.MovementSpeed, 40);
    EXPECT_EQ(copy->ChestTimerInHours, 7);
    EXPECT_TRUE(copy->AbTestApplied);
    // The loaded asset and the registry's tuning are untouched.
    EXPECT_EQ(res->GeneralConfigs, loaded);
    EXPECT_FLOAT_EQ(loaded->CharacterScale, 1);
    EXPECT_FLOAT_EQ(loaded->BasicRunnerSettings.MovementSpeed, 20);
    // SetUp in this fixture does not set the chest timer; 3 is the value it had before the group's
    // 7 went to the copy.
    EXPECT_EQ(loaded->ChestTimerInHours, 3);
}

TEST_F(AbTest, ARelativeSpeedOverrideAppliedTwiceStaysAtItsFactor) {
    AbTestGroup group;
    // The same factor appears twice in the group, and the group is applied twice, so it is met
    // four times. The basic speed must still end at 20 * 1.5 = 30. Multiplying the current value
    // each time would give 101.25.
    group.floats = {{AB_TEST_VALUES_FLOAT::MovementSpeedMultEverything, 1.5f},
                    {AB_TEST_VALUES_FLOAT::MovementSpeedMultEverything, 1.5f}};
    auto copy = Copy();
    copy->ApplyAbTestGroup(group, *res);
    // A repeat inside one group is not what the warning is about. It comes from the second call on
    // the same copy.
    EXPECT_FALSE(log.Has("already applied"));
    copy->ApplyAbTestGroup(group, *res);
    EXPECT_TRUE(log.Has("Ab test already applied to instance. This may cause corruption"));
    const struct {
        const char* mode;
        // A reference, so the checks read the copy as it stands after both calls.
        const Brivo::BaseMovementObject::BaseMovementSettings& settings;
        float speed, max;
    } modes[] = {{"basic", copy->BasicRunnerSettings, 20, 40},
                 {"wall run", copy->WallRunSettings, 16, 30},
                 {"super hero", copy->SuperHeroSettings, 24, 50}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.mode);
        EXPECT_FLOAT_EQ(m.settings.MovementSpeed, m.speed * 1.5f);
        EXPECT_FLOAT_EQ(m.settings.MaxMovementSpeed, m.max * 1.5f);
    }
}

TEST_F(AbTest, EachOverrideReachesItsField) {
    using F = AB_TEST_VALUES_FLOAT;
    using I = AB_TEST_VALUES_INT;
    using GC = GeneralConfigsAsset;
    // One override and the way to read back the field it should reach. A new override kind needs a
    // row here to be covered.
    struct FloatCase {
        F type;
        float value;
        std::function<float(const GC&)> field;
    };
    // For the kind that sets every speed, only the wall run's maximum is read back.
    const FloatCase floats[] = {
        {F::MovementSpeedMult_Basic, 0.5f, [](const GC& c) { return c.BasicRunnerSettings.MovementSpeed; }},
        {F::MovementSpeedMultMax_Basic, 0.5f, [](const GC& c) { return c.BasicRunnerSettings.MaxMovementSpeed; }},
        {F::MovementSpeedMult_WallRun, 0.5f, [](const GC& c) { return c.WallRunSettings.MovementSpeed; }},
        {F::MovementSpeedMultMax_WallRun, 0.5f, [](const GC& c) { return c.WallRunSettings.MaxMovementSpeed; }},
        {F::MovementSpeedMult_SuperHero, 0.5f, [](const GC& c) { return c.SuperHeroSettings.MovementSpeed; }},
        {F::MovementSpeedMultMax_SuperHero, 0.5f, [](const GC& c) { return c.SuperHeroSettings.MaxMovementSpeed; }},
        {F::MovementSpeedAbs_Basic, 33, [](const GC& c) { return c.BasicRunnerSettings.MovementSpeed; }},
        {F::MovementSpeedAbsMax_Basic, 33, [](const GC& c) { return c.BasicRunnerSettings.MaxMovementSpeed; }},
        {F::MovementSpeedAbs_WallRun, 33, [](const GC& c) { return c.WallRunSettings.MovementSpeed; }},
        {F::MovementSpeedAbsMax_WallRun, 33, [](const GC& c) { return c.WallRunSettings.MaxMovementSpeed; }},
        {F::MovementSpeedAbs_SuperHero, 33, [](const GC& c) { return c.SuperHeroSettings.MovementSpeed; }},
        {F::MovementSpeedAbsMax_SuperHero, 33, [](const GC& c) { return c.SuperHeroSettings.MaxMovementSpeed; }},
        {F::MovementSpeedAbsEverything, 33, [](const GC& c) { return c.WallRunSettings.MaxMovementSpeed; }},
        {F::CharacterScale, 1.2f, [](const GC& c) { return c.CharacterScale; }},
        {F::JunctionRotationTime, 0.7f, [](const GC& c) { return c.JunctionRotationTime; }},
        {F::StuntBlockSpacing, 250, [](const GC& c) { return c.StuntBlockSpacing; }},
        {F::MissionWinFlashOnDuration, 0.4f, [](const GC& c) { return c.uiSettings.MissionWinFlashOnDuration; }},
        {F::MissionWinFlashOffDuration, 0.6f, [](const GC& c) { return c.uiSettings.MissionWinFlashOffDuration; }},
    };
    for (const FloatCase& c : floats) {
        SCOPED_TRACE(Brivo::Enums::ToString(c.type));
        // Each case gets a fresh copy, so no case sees the override of the one before it.
        auto copy = Copy();
        const float before = c.field(*copy);
        AbTestGroup group;
        group.floats = {{c.type, c.value}};
        copy->ApplyAbTestGroup(group, *res);
        // This relies on the order of the enum: kinds up to MovementSpeedMultEverything are
        // factors, later ones are plain values. With wall run at 16, the factor 0.5 must give 8,
        // while the absolute kind must give 33. A factor added after that marker would be checked
        // as a plain value.
        const bool relative = static_cast<int>(c.type) <= static_cast<int>(F::MovementSpeedMultEverything);
        EXPECT_FLOAT_EQ(c.field(*copy), relative ? before * c.value : c.value);
    }

    struct IntCase {
        I type;
        std::int32_t value;
        // The result is 64 bits wide so that integer fields of different widths, and enums cast to
        // int, can share one table.
        std::function<std::int64_t(const GC&)> field;
    };
    // For the offer and subscription kinds the number is an index into the shop list, not a value
    // to store: 1 means SpecialOffers[1] and 2 means Subscriptions[2].
    const IntCase ints[] = {
        {I::MissionEnergyMax, 9, [](const GC& c) { return c.MissionEnergyMax; }},
        {I::MissionEnergyRecoveryInterval, 1234, [](const GC& c) { return c.MissionEnergyRecoveryInterval; }},
        {I::ChestTimerHours, 8, [](const GC& c) { return c.ChestTimerInHours; }},
        {I::SpeedIncreaseSteps, 7, [](const GC& c) { return c.SpeedIncreaseSteps; }},
        {I::RunSpeedIncreaseDistance, 900, [](const GC& c) { return c.RunSpeedIncreaseDistance; }},
        {I::MaxBlocksAvailableInList, 12, [](const GC& c) { return c.siteValues.maxBlocksInAvailableList; }},
        {I::GameEndAdMultiplier, 3, [](const GC& c) { return c.gameEndAdMultiplier; }},
        {I::SingleRunBonusCoins, 500, [](const GC& c) { return c.singleRunBonusCoins; }},
        {I::MissionDefaultMinSpeed1, 11, [](const GC& c) { return c.missionSettings.defaultMinSpeed1; }},
        {I::MissionDefaultMaxSpeed1, 12, [](const GC& c) { return c.missionSettings.defaultMaxSpeed1; }},
        {I::MissionDefaultMinSpeed2, 13, [](const GC& c) { return c.missionSettings.defaultMinSpeed2; }},
        {I::MissionDefaultMaxSpeed2, 14, [](const GC& c) { return c.missionSettings.defaultMaxSpeed2; }},
        {I::MissionDefaultMinSpeed3, 15, [](const GC& c) { return c.missionSettings.defaultMinSpeed3; }},
        {I::MissionDefaultMaxSpeed3, 16, [](const GC& c) { return c.missionSettings.defaultMaxSpeed3; }},
        {I::SetAllCharacterPrices, 777, [](const GC& c) { return c.characterUnlocks.allCharacterOverridePrice; }},
        {I::MissionEnergyInitialAmount, 4, [](const GC& c) { return c.MissionEnergyStartValue; }},
        {I::RunCountForForcedAd, 6, [](const GC& c) { return c.RunCountForForcedAd; }},
        {I::SetOfferAvailableForHours, 1, [](const GC& c) { return static_cast<int>(c.shop.SpecialOffers[1].availability); }},
        {I::SetSubscriptionAvailable, 2, [](const GC& c) { return static_cast<int>(c.shop.Subscriptions[2].availability); }},
    };
    for (const IntCase& c : ints) {
        SCOPED_TRACE(Brivo::Enums::ToString(c.type));
        auto copy = Copy();
        AbTestGroup group;
        group.ints = {{c.type, c.value}};
        copy->ApplyAbTestGroup(group, *res);
        // The two shop kinds end up as an availability state, so the expected number comes from
        // the enum and not from the override.
        const std::int64_t expected = c.type == I::SetOfferAvailableForHours ? static_cast<int>(IAPAvailability::AvailableForHours)
                                      : c.type == I::SetSubscriptionAvailable ? static_cast<int>(IAPAvailability::Available)
                                                                              : c.value;
        EXPECT_EQ(c.field(*copy), expected);
    }
    // A player who never ran starts with the group's energy.
    EXPECT_EQ(data().getInt(IntValues::Mission_Energy), 4);
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

TEST_F(AbTest, OverridesThatCannotApplyChangeNothingAndOnlyAuthoringMistakesAreReported) {
    // Each case fills a fresh group with overrides that must leave the tuning as it was. The
    // message decides whether the log must hold that text or no errors at all.
    struct Case {
        const char* name;
        std::function<void(AbTestGroup&)> fill;
        const char* message;  // null: silent
    };
    const Case cases[] = {
        {"subscription index past the list", [](AbTestGroup& g) { g.ints = {{AB_TEST_VALUES_INT::SetSubscriptionUnAvailable, 5}}; }, nullptr},
        {"offer index below the list", [](AbTestGroup& g) { g.ints = {{AB_TEST_VALUES_INT::SetOfferAvailable, -1}}; }, nullptr},
        {"none and the end markers", [](AbTestGroup& g) {
             // The first and last enum entries are markers and not settings. They are skipped
             // without a report even when they carry a value.
             g.floats = {{AB_TEST_VALUES_FLOAT::None, 3}, {AB_TEST_VALUES_FLOAT::MAX, 3}};
             g.ints = {{AB_TEST_VALUES_INT::None, 3}, {AB_TEST_VALUES_INT::MAX, 3}};
         }, nullptr},
        {"unknown float kind", [](AbTestGroup& g) { g.floats = {{static_cast<AB_TEST_VALUES_FLOAT>(42), 3}}; }, "unknown float override 42"},
        {"unknown integer kind", [](AbTestGroup& g) { g.ints = {{static_cast<AB_TEST_VALUES_INT>(99), 3}}; }, "unknown integer override 99"},
        {"colour outside the palette", [](AbTestGroup& g) {
             // With two colours in the palette, index 2 is the first one past its end.
             g.colors = {{AB_TEST_VALUES_COLOR::ObjectRandomizeColorPalette, 2, {10, 20, 30, 40}}};
         }, "colour index 2 outside the palette of 2"},
        {"too few speed steps", [](AbTestGroup& g) { g.ints = {{AB_TEST_VALUES_INT::SpeedIncreaseSteps, 1}}; }, "SpeedIncreaseSteps 1 refused"},
        {"shop item of no list", [](AbTestGroup& g) {
             auto item = std::make_shared<Brivo::AbTestValue_ShopItem>();
             item->productType = static_cast<Brivo::ShopItemType>(4);
             g.shop = {item};
         }, "Unhandled ShopItemType 4 4 at index 0"},
        {"shop item past its list", [](AbTestGroup& g) {
             auto item = std::make_shared<Brivo::AbTestValue_ShopItem>();
             item->productType = Brivo::ShopItemType::Subscriptions;
             // The fixture has three subscriptions, so 3 is the first index past the list. Unlike
             // the availability overrides above, a shop item with a bad index is reported.
             item->index = 3;
             g.shop = {item};
         }, "ShopItem target index oob 3 type Subscriptions at index 0"},
        {"site outside the five", [](AbTestGroup& g) {
             // None has the number 0, which is why the message reads "0 None".
             g.blockOverrides = {{Brivo::Enums::Site::None, std::make_shared<Brivo::BlockGroupSO>(), nullptr}};
         }, "site oob 0 None"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is shared by all cases. Without clearing it, a message from an earlier case
        // could satisfy this one.
        log.Clear();
        auto copy = Copy();
        // Comparing the whole tuning as JSON catches a change to any field that is written out,
        // not just the one the override names.
        nlohmann::json before = copy->ToJson();
        AbTestGroup group;
        group.groupName = "G";
        c.fill(group);
        copy->ApplyAbTestGroup(group, *res);
        nlohmann::json after = copy->ToJson();
        // Applying a group sets this flag, so it would differ even when no override took effect.
        before.erase("AbTestApplied");
        after.erase("AbTestApplied");
        EXPECT_EQ(after, before);
        if (c.message) {
            EXPECT_TRUE(log.Has(c.message)) << log.All();
        } else {
            EXPECT_EQ(log.Errors(), 0) << log.All();
        }
    }
}

TEST_F(AbTest, ColoursFlagsOpponentsAndShopItemsAreReplaced) {
    auto copy = Copy();
    // One flag starts set and the other clear, so the group has to do both: clear
    // ForcedAdsOnGiveUp and set ForcedAdsEnabled. The exact comparison below also rules out stray
    // bits.
    copy->BooleanFlags = static_cast<int>(Brivo::BOOLEANFLAGS::ForcedAdsOnGiveUp);
    AbTestGroup group;
    // Colours are given as bytes and stored as fractions of 255: 255 becomes 1, 51 becomes 0.2 and
    // 102 becomes 0.4.
    group.colors = {{AB_TEST_VALUES_COLOR::ObjectRandomizeColorPalette, 1, {255, 0, 51, 102}}};
    group.flags = {{Brivo::BOOLEANFLAGS::ForcedAdsEnabled, true}, {Brivo::BOOLEANFLAGS::ForcedAdsOnGiveUp, false}};
    group.freeRunOpponents = {{"Rival", Brivo::ResLoadImages::None, 5000, 10}};
    auto item = std::make_shared<Brivo::AbTestValue_ShopItem>();
    item->productType = Brivo::ShopItemType::SpecialOffers;
    item->index = 1;
    item->shopItem.shopID = "offer.b";
    group.shop = {item};
    copy->ApplyAbTestGroup(group, *res);
    EXPECT_EQ(copy->ObjectRandomizeColorPalette[0], glm::vec4(1));
    EXPECT_EQ(copy->ObjectRandomizeColorPalette[1], glm::vec4(1, 0, 0.2f, 0.4f));
    EXPECT_EQ(copy->BooleanFlags, static_cast<int>(Brivo::BOOLEANFLAGS::ForcedAdsEnabled));
    ASSERT_EQ(copy->FreeRunOpponents.size(), 1u);
    EXPECT_EQ(copy->FreeRunOpponents[0].OpponentName, "Rival");
    EXPECT_EQ(copy->shop.SpecialOffers[1].shopID, "offer.b");
    // The neighbouring offer keeps its empty id, so only the item at the given index was replaced.
    EXPECT_EQ(copy->shop.SpecialOffers[0].shopID, "");
}

TEST_F(AbTest, MissionIndexesTakeGoalsAndRewardsFromTheBaseIntoANewCopy) {
    res->missionsAssetOriginal = MissionsNamed({{"run", 10}, {"jump", 20}, {"coins", 30}});
    // At the start the missions in use and the authored ones are the same object, so writing in
    // place would damage the authored list.
    res->missionsAsset = res->missionsAssetOriginal;
    struct Case {
        const char* name;
        // Each pair is a goal index and a reward index into the base missions. Its position in the
        // list is the mission slot it fills.
        std::vector<GeneralConfigsAsset::MissionIndexValues> indexes;
        std::vector<std::pair<std::string, int>> slots;
        const char* message;
    };
    // Slots beyond the list keep the base mission. {2, 0} puts the goal "coins" with the reward 10
    // in slot 0. In the second case slot 0 is refused and stays "run", yet slot 1 still takes the
    // goal "run" with the reward 20. In the third the goal "jump" is taken although its reward
    // index is refused, so slot 0 keeps its reward of 10.
    const Case cases[] = {
        {"goal 2 with rewards of 0", {{2, 0}}, {{"coins", 10}, {"jump", 20}, {"coins", 30}}, nullptr},
        {"a goal past the base", {{3, 0}, {0, 1}}, {{"run", 10}, {"run", 20}, {"coins", 30}}, "goalIndex oob 3 at position 0"},
        {"a reward past the base", {{1, 7}}, {{"jump", 10}, {"jump", 20}, {"coins", 30}}, "rewardIndex oob 7 at position 0"},
        {"a negative goal", {{-1, 0}}, {{"run", 10}, {"jump", 20}, {"coins", 30}}, "goalIndex oob -1 at position 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        AbTestGroup group;
        group.missionIndexes.missionIndexes = c.indexes;
        // The result goes into the registry, so the temporary tuning copy can be dropped. Each
        // case starts again from the authored missions: slot 1 is "jump" in the third case,
        // although the second had put "run" there.
        Copy()->ApplyAbTestGroup(group, *res);
        ASSERT_NE(res->missionsAsset, res->missionsAssetOriginal) << "a copy, not the authored missions";
        ASSERT_EQ(res->missionsAsset->Missions.size(), c.slots.size());
        for (std::size_t i = 0; i < c.slots.size(); ++i) {
            EXPECT_EQ(res->missionsAsset->Missions[i].TargetString1, c.slots[i].first) << i;
            EXPECT_EQ(res->missionsAsset->Missions[i].MissionRewards[0].TargetRewards[0].RewardValue, c.slots[i].second) << i;
        }
        if (c.message) {
            EXPECT_TRUE(log.Has(c.message)) << log.All();
        }
    }
    EXPECT_EQ(res->missionsAssetOriginal->Missions[0].TargetString1, "run") << "the authored missions stay";

    // A group's own missions are the base, and are put in use when there are no indexes.
    AbTestGroup own;
    own.missionsAsset = MissionsNamed({{"fly", 1}});
    Copy()->ApplyAbTestGroup(own, *res);
    // With no indexes to apply, the registry takes the group's own object and no copy is made.
    EXPECT_EQ(res->missionsAsset, own.missionsAsset);
}

TEST_F(AbTest, BlockOverridesKeepTheFirstOriginalAndReplaceTheSitesGroups) {
    auto site = std::make_shared<Brivo::SiteTemplate>();
    auto authored = std::make_shared<Brivo::BlockGroupSO>();
    auto transitions = std::make_shared<Brivo::BlockGroupSO>();
    // The registry holds this same site object, so both groups below act on it in turn and the
    // second meets what the first one left.
    site->levelBlockGroupSo = authored;
    site->TransitionBlocks = transitions;
    res->SiteTemplates[2] = site;
    auto first = std::make_shared<Brivo::BlockGroupSO>();
    auto second = std::make_shared<Brivo::BlockGroupSO>();

    AbTestGroup a;
    // The pointers are the level group and the transition group. A null one means the site keeps
    // what it has, and no original is recorded for it.
    a.blockOverrides = {{static_cast<Brivo::Enums::Site>(2), first, nullptr}};
    Copy()->ApplyAbTestGroup(a, *res);
    EXPECT_EQ(site->levelBlockGroupSo, first);
    EXPECT_EQ(site->LevelBlockGroupSoOriginal, authored);
    EXPECT_EQ(site->TransitionBlocks, transitions) << "no transition group given";
    EXPECT_FALSE(site->TransitionBlocksOriginal);

    AbTestGroup b;
    b.blockOverrides = {{static_cast<Brivo::Enums::Site>(2), second, second}};
    Copy()->ApplyAbTestGroup(b, *res);
    EXPECT_EQ(site->levelBlockGroupSo, second);
    // By now the site was using the first group's blocks. Saving an original on every override
    // would store those and lose the authored ones.
    EXPECT_EQ(site->LevelBlockGroupSoOriginal, authored) << "the first original is the one kept";
    // This is the first override of the transitions, so their authored group is recorded only now.
    EXPECT_EQ(site->TransitionBlocksOriginal, transitions);
}

TEST(AbTestGroups, GroupsAreTakenByCumulativeSharesAndTheRestIsTheControl) {
    std::vector<std::shared_ptr<AbTestGroup>> groups;
    // Shares add up to upper limits that are not included: 10, 30 and 60. Bucket 9 is the last of
    // group 0 and bucket 10 the first of group 1. From 60 on no group matches, which gives -1.
    for (int share : {10, 20, 30}) {
        groups.push_back(std::make_shared<AbTestGroup>());
        groups.back()->percentageOfUsers = share;
    }
    const std::pair<int, int> buckets[] = {{0, 0}, {9, 0}, {10, 1}, {29, 1}, {30, 2}, {59, 2}, {60, -1}, {99, -1}};
    for (const auto& [bucket, expected] : buckets) EXPECT_EQ(AbTestGroup::PickGroupIndex(groups, bucket), expected) << bucket;
    EXPECT_EQ(AbTestGroup::PickGroupIndex({}, 0), -1);
    // The user number is unsigned: the largest one lands in bucket 15, not a negative one.
    EXPECT_EQ(AbTestGroup::BucketOf(18446744073709551615ull), 15);
    EXPECT_EQ(AbTestGroup{}.percentageOfUsers, 50);
}

TEST(AbTestGroups, AnEmptyAndroidListFallsBackToTheGenericOne) {
    GeneralConfigsAsset c;
    c.AbTestGroups = {std::make_shared<AbTestGroup>()};
    c.AbTestGroupsIos = {std::make_shared<AbTestGroup>(), std::make_shared<AbTestGroup>()};
    // The addresses are compared because the function returns a reference to the list itself. The
    // iOS list has two groups here and still must not be chosen.
    EXPECT_EQ(&c.GetAbTestGroups(), &c.AbTestGroups);
    c.AbTestGroupsAndroid = {std::make_shared<AbTestGroup>()};
    EXPECT_EQ(&c.GetAbTestGroups(), &c.AbTestGroupsAndroid);
}

TEST_F(AbTest, AGroupsMissionsSurviveTheTuningsTextRoundTrip) {
    auto withText = std::make_shared<AbTestGroup>();
    withText->groupName = "text";
    // The accented letter takes two bytes in UTF-8, so this also checks that the missions' text
    // passes through the byte array unharmed.
    withText->missionsAsset = MissionsNamed({{"run", 10}, {"héllo", 20}});
    auto byReference = std::make_shared<AbTestGroup>();
    // With this flag set, the missions stay an asset reference and are not turned into bytes
    // inside the tuning.
    byReference->missionAssetNoInPlaceSerialize = true;
    byReference->missionsAsset = MissionsNamed({{"kept", 1}});
    auto without = std::make_shared<AbTestGroup>();
    loaded->AbTestGroups = {withText, without};
    loaded->AbTestGroupsIos = {byReference};

    // Moves each group's missions into its byte array and returns the pointers it took out.
    // Between this call and PostSerialize the loaded tuning is incomplete.
    const auto taken = loaded->PreSerialize();
    // There is one entry for each group, two generic and one for iOS, even for a group with no
    // missions. The restore goes by position, so no entry may be skipped.
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_FALSE(withText->missionsAsset);
    EXPECT_FALSE(withText->missionAssetBytes.empty());
    EXPECT_TRUE(without->missionAssetBytes.empty());
    EXPECT_TRUE(byReference->missionsAsset) << "kept as a reference";
    const std::string text = loaded->SerializeJson(false);
    // The same list has to come back once the text is written, or the loaded groups would stay
    // without their missions. The bytes were only needed for the text and are cleared.
    loaded->PostSerialize(taken);
    EXPECT_EQ(withText->missionsAsset, taken[0]);
    EXPECT_TRUE(withText->missionAssetBytes.empty());

    GeneralConfigsAsset read;
    // The span only points into the string, so text has to stay alive during the call.
    ASSERT_TRUE(read.Deserialize(read.SerializedVersion(), {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}))
        << log.All();
    ASSERT_EQ(read.AbTestGroups.size(), 2u);
    const auto& missions = read.AbTestGroups[0]->missionsAsset;
    ASSERT_TRUE(missions) << log.All();
    ASSERT_EQ(missions->Missions.size(), 2u);
    EXPECT_EQ(missions->Missions[1].TargetString1, "héllo");
    EXPECT_EQ(missions->Missions[1].MissionRewards[0].TargetRewards[0].RewardValue, 20);
    // After reading, the bytes have been turned back into missions and are dropped, so the data is
    // not held twice.
    EXPECT_TRUE(read.AbTestGroups[0]->missionAssetBytes.empty());
    EXPECT_FALSE(read.AbTestGroups[1]->missionsAsset);
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

TEST_F(AbTest, BrokenMissionsTextAndAShortRestoreListAreReported) {
    auto group = std::make_shared<AbTestGroup>();
    // The array is never closed, so parsing must fail. The text has 15 characters but 16 bytes,
    // because of the accented letter, and the logged length counts characters.
    const std::string broken = "{\"Missions\": [é";
    group->missionAssetBytes.assign(broken.begin(), broken.end());
    loaded->AbTestGroups = {group, std::make_shared<AbTestGroup>()};
    loaded->PostDeserialize({});
    EXPECT_FALSE(group->missionsAsset);
    // The bytes are cleared even when parsing fails, and the group is simply left without
    // missions.
    EXPECT_TRUE(group->missionAssetBytes.empty());
    EXPECT_TRUE(log.Has("Json parse failed. Length 15 error ")) << log.All();

    auto restored = std::make_shared<MissionsAsset>();
    // One entry for two groups: the first group still gets its missions back, and the message
    // gives the number of entries received.
    loaded->PostSerialize({restored});
    EXPECT_EQ(loaded->AbTestGroups[0]->missionsAsset, restored);
    EXPECT_TRUE(log.Has("invalid modifications given. Count 1"));
}

}  // namespace

namespace {

TEST_F(AbTest, EveryShippedGroupAppliesCleanlyToACopyOfTheShippedTuning) {
    engine::AssetStore::SetContentRoot(BRIVO_SOURCE_DIR "/content");
    std::string error;
    // The error text is filled in by the load and shown by the assertion below if nothing comes
    // back.
    auto shipped = engine::AssetStore::Load<GeneralConfigsAsset>("ScriptObjectAssets/GeneralConfigs.asset", &error);
    ASSERT_TRUE(shipped) << error;
    // Without groups the loop would check nothing. Without offers or subscriptions, overrides that
    // address them by index would be skipped in silence and the test would still pass.
    ASSERT_FALSE(shipped->GetAbTestGroups().empty());
    ASSERT_FALSE(shipped->shop.SpecialOffers.empty());
    ASSERT_FALSE(shipped->shop.Subscriptions.empty());
    int shares = 0;
    for (const auto& group : shipped->GetAbTestGroups()) {
        ASSERT_TRUE(group);
        SCOPED_TRACE(group->groupName);
        shares += group->percentageOfUsers;
        // Each group starts from a new copy of the shipped tuning, while the registry is shared,
        // so missions or blocks swapped by one group are still there for the next.
        auto copy = shipped->MakeRuntimeCopy();
        ASSERT_TRUE(copy);
        copy->ApplyAbTestGroup(*group, *res);
        EXPECT_TRUE(copy->AbTestApplied);
        // The shipped tuning has to stay unmarked, since every later copy is made from it.
        EXPECT_FALSE(shipped->AbTestApplied);
    }
    // Groups are taken by adding up the shares in order, so with 60, 30 and 20 the last group
    // would only get the buckets from 90 to 99, half of its share.
    EXPECT_LE(shares, 100) << "a group past 100 per cent is never taken";
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

}  // namespace
