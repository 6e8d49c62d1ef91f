// Item assets: the stat growth laws, the look-ups over stats and skill groups, and the asset as the
// registry loads it, skills named by their keys.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/assets/DataAssetRegistry.h"
#include "runmodes/ItemAsset.h"
#include "runmodes/skills/GameSkill.h"
#include "tests/app/resources/support/AssetTestSupport.h"

namespace {

using Brivo::ItemAsset;
using Brivo::Enums::ITEMACTION;
using Brivo::Enums::STATTYPE;
using Varnel::Skills::LEVELINGTYPE;
using Varnel::Skills::LevelableFloat;

// One row of the growth table: the law, the cap on levels, the level asked for and the value that
// must come out.
struct GrowthCase {
    LEVELINGTYPE law;
    std::uint16_t maxLevel;
    int level;
    float expected;
};

class Growth : public ::testing::TestWithParam<GrowthCase> {};

// Base 10, growth 20 (percent, or an amount for Flat).
TEST_P(Growth, FollowsItsLawUpToTheCap) {
    const GrowthCase c = GetParam();
    const LevelableFloat f(10.0f, 20.0f, c.law, c.maxLevel);
    // A level above maxLevel counts as maxLevel. With a cap of 5, level 7 gives 10 + 5 x 20 = 110
    // for Flat and 10 + 10 x 1.2^5 = 34.8832 for Exponential.
    EXPECT_NEAR(f.GetValueAtLevel(c.level), c.expected, 1e-4f);
    // The same row is reached from one level below, so the rows for level 0 pass -1. If that were
    // raised to 0 before the step up, Flat would give level 1's 30 instead of 10.
    EXPECT_NEAR(f.GetValueAtNextLevel(c.level - 1), c.expected, 1e-4f);
}

// Percentage grows linearly from the base and does not compound: level 2 gives 10 + 2 x 2 = 14,
// where compounding would give 14.4.
INSTANTIATE_TEST_SUITE_P(
    Laws, Growth,
    ::testing::Values(GrowthCase{LEVELINGTYPE::Percentage, 5, 0, 10}, GrowthCase{LEVELINGTYPE::Percentage, 5, 1, 12},
                      GrowthCase{LEVELINGTYPE::Percentage, 5, 2, 14}, GrowthCase{LEVELINGTYPE::Percentage, 5, 7, 20},
                      GrowthCase{LEVELINGTYPE::Flat, 5, 0, 10}, GrowthCase{LEVELINGTYPE::Flat, 5, 1, 30},
                      GrowthCase{LEVELINGTYPE::Flat, 5, 2, 50}, GrowthCase{LEVELINGTYPE::Flat, 5, 7, 110},
                      // Exponential adds base x 1.2^n: level 0 is twice the base.
                      GrowthCase{LEVELINGTYPE::Exponential, 5, 0, 20}, GrowthCase{LEVELINGTYPE::Exponential, 5, 1, 22},
                      GrowthCase{LEVELINGTYPE::Exponential, 5, 2, 24.4f},
                      GrowthCase{LEVELINGTYPE::Exponential, 5, 7, 34.8832f},
                      // No levels: only the base (twice the base for Exponential) at any level.
                      GrowthCase{LEVELINGTYPE::Percentage, 0, 3, 10}, GrowthCase{LEVELINGTYPE::Flat, 0, 3, 10},
                      GrowthCase{LEVELINGTYPE::Exponential, 0, 3, 20},
                      // A negative level is used as it is.
                      GrowthCase{LEVELINGTYPE::Flat, 5, -1, -10}));

TEST(LevelableFloatTest, TheRuntimeAddendMovesTheBaseAndAnUnknownLawIsReportedWithTheBase) {
    testing_support::LogCapture log;
    LevelableFloat f(10.0f, 20.0f, LEVELINGTYPE::Flat, 5);
    // The addend joins the base, so level 1 gives (10 + 5) + 1 x 20 = 35. The same 15 is what
    // remains below when no growth law applies.
    f.runtimeValueFlat = 5.0f;
    f.runtimeValueMult = 3.0f;  // takes no part
    EXPECT_FLOAT_EQ(f.GetValueAtLevel(1), 35.0f);
    EXPECT_TRUE(f.AtMaxLevel(4));
    EXPECT_FALSE(f.AtMaxLevel(5));
    // The cast makes a law outside the three known ones. The value then falls back to the base
    // with its addend, 15 at level 2 too, and the log names the number.
    f.levelingType = static_cast<LEVELINGTYPE>(7);
    EXPECT_FLOAT_EQ(f.GetValueAtLevel(2), 15.0f);
    EXPECT_TRUE(log.Has("Unhandled LevelingType 7 7"));
}

TEST(ItemAssetLookups, TheFirstStatOfAKindCountsAndGroupsAreFoundInOrder) {
    ItemAsset item;
    // The second Duration has a base of 99, so a look-up that took the last match or added both up
    // would show at once.
    item.stats = {{STATTYPE::Duration, LevelableFloat(8, 1, LEVELINGTYPE::Flat, 10), 0},
                  {STATTYPE::Duration, LevelableFloat(99, 0, LEVELINGTYPE::Flat, 0), 0},
                  {STATTYPE::Speed, LevelableFloat(2, 50, LEVELINGTYPE::Percentage, 2), 0}};
    EXPECT_FLOAT_EQ(item.GetStatValues(STATTYPE::Duration).value.BaseValue(), 8.0f);
    // Level 3 of a flat growth of 1 gives 8 + 3 x 1 = 11.
    EXPECT_FLOAT_EQ(item.TryGetStatFlatValue(STATTYPE::Duration, 3), 11.0f);
    // Level 9 is cut to this stat's cap of 2: 2 + 2 x (50 percent of 2) = 4.
    EXPECT_FLOAT_EQ(item.TryGetStatFlatValue(STATTYPE::Speed, 9), 4.0f);
    // A kind the item lacks gives an entry marked None, not an error. The flat look-up turns that
    // into 0, which a caller cannot tell from a stat whose value is 0, so statType is the one to
    // check.
    const auto none = item.GetStatValues(STATTYPE::Knockback);
    EXPECT_EQ(none.statType, STATTYPE::None);
    EXPECT_EQ(none.value.maxLevel, 0);
    EXPECT_FLOAT_EQ(item.TryGetStatFlatValue(STATTYPE::Knockback, 3), 0.0f);

    item.SkillGroups.resize(4);
    item.SkillGroups[0].Action = ITEMACTION::OnAttack;
    item.SkillGroups[1].Action = ITEMACTION::OnActivate;
    item.SkillGroups[2].Action = ITEMACTION::OnAttack;
    item.SkillGroups[3].Action = ITEMACTION::OnActivate;
    std::vector<int> found;
    // The second argument is the index to start from, itself included, so the walk goes on from i
    // + 1. After the last match at 3 it asks from 4, which equals the number of groups and must
    // give -1 to end the loop.
    for (int i = item.GetSkillGroupIndex(ITEMACTION::OnActivate, 0); i >= 0; i = item.GetSkillGroupIndex(ITEMACTION::OnActivate, i + 1))
        found.push_back(i);
    EXPECT_EQ(found, (std::vector<int>{1, 3}));
    EXPECT_EQ(item.GetSkillGroupIndex(ITEMACTION::OnActivate, 4), -1);
    EXPECT_EQ(item.GetSkillGroupIndex(ITEMACTION::OnDeath, 0), -1);
}

// A timed skill as content authors it.
class TimedSkill : public Varnel::Skills::GameSkill {
public:
    // Public, so that the registration in the fixture can take a pointer to the member.
    float Duration = 0.0f;
    UPDATE_STATUS DoExecution(Varnel::Skills::SkillGroupActivation&, std::uint8_t) override { return UPDATE_STATUS::Done; }
};

// Loads item assets from files written by each test. The types have to be registered before the
// first load, because the files name them by their "$type" text.
class ItemAssetFile : public apptest::AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        Brivo::RegisterItemAsset();
        engine::RegisterDataAsset<TimedSkill>("TimedSkill").Field("Duration", &TimedSkill::Duration).Field(
            "skillType", &TimedSkill::skillType);
        // Asset keys are paths below this root, so the store finds what the test writes into its
        // own temporary folder.
        engine::AssetStore::SetContentRoot(content.root());
    }
    assettest::TempContent content{};
};

TEST_F(ItemAssetFile, LoadsStatsAndGroupsWithTheirSkillsByKey) {
    // The skill is a file of its own. The item's group refers to it by this key, and loading the
    // item brings it in.
    content.Write("ScriptObjectAssets/Skills/Magnet.asset", R"({"$type": "TimedSkill", "Duration": 7.5, "skillType": 2})");
    content.Write("ScriptObjectAssets/Items/Skill_Magnet.asset", R"({
        "$type": "ItemAsset", "globalType": 101, "txtName": "magnet",
        "stats": [{"statType": 7, "value": {"value": 8, "levelingValue": 1, "levelingType": 1, "maxLevel": 10}}],
        "SkillGroups": [{"Action": 2, "skillGroupFlags": 2, "Skills": ["ScriptObjectAssets/Skills/Magnet.asset"]}]})");
    std::string error;
    auto item = engine::AssetStore::Load<ItemAsset>("ScriptObjectAssets/Items/Skill_Magnet.asset", &error);
    ASSERT_TRUE(item) << error;
    EXPECT_EQ(item->globalType, Brivo::Enums::GLOBALTYPE::Skill_Magnet);
    // The file's numbers arrive as a Duration that grows flat: 8 + 2 x 1 = 10 at level 2.
    EXPECT_FLOAT_EQ(item->TryGetStatFlatValue(STATTYPE::Duration, 2), 10.0f);
    ASSERT_EQ(item->SkillGroups.size(), 1u);
    const auto& group = item->SkillGroups[0];
    EXPECT_EQ(group.Action, ITEMACTION::OnActivate);
    // The file does not give this field, so -1 is the default that loading leaves in place.
    EXPECT_EQ(group.GlobalTypeFlags, -1);
    EXPECT_TRUE(group.Has(Varnel::Skills::SkillGroup::SkillGroupFlags::KeepEarlierSkillGroupActivation));
    ASSERT_EQ(group.Skills.size(), 1u);
    // Groups hold skills by their base type. The cast proves that the registered type was built,
    // so its own field can be read.
    const auto* skill = dynamic_cast<const TimedSkill*>(group.Skills[0].get());
    ASSERT_TRUE(skill);
    EXPECT_FLOAT_EQ(skill->Duration, 7.5f);
    EXPECT_EQ(skill->skillType, Brivo::Enums::SKILLTYPE::Magnet);
}

TEST_F(ItemAssetFile, ABrokenGroupFailsWithTheFilesName) {
    // Two ways to break a group: a key with no file behind it, and a number where the list of
    // skills belongs.
    content.Write("ScriptObjectAssets/Items/Skill_Magnet.asset",
                  R"({"$type": "ItemAsset", "SkillGroups": [{"Action": 2, "Skills": ["ScriptObjectAssets/Skills/Missing.asset"]}]})");
    content.Write("ScriptObjectAssets/Items/Skill_Pogostick.asset", R"({"$type": "ItemAsset", "SkillGroups": [{"Skills": 3}]})");
    for (const char* key : {"ScriptObjectAssets/Items/Skill_Magnet.asset", "ScriptObjectAssets/Items/Skill_Pogostick.asset"}) {
        SCOPED_TRACE(key);
        std::string error;
        EXPECT_FALSE(engine::AssetStore::Load<ItemAsset>(key, &error));
        // The error has to name the item that was asked for, even when the cause lies in a skill
        // it refers to.
        EXPECT_NE(error.find(key), std::string::npos) << error;
    }
}

}  // namespace
