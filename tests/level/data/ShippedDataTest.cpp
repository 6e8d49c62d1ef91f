// The shipped tuning and data assets as the game reads them: complete tables for every value the
// look-ups index, values a run can use; and a broken file of each kind fails with its name.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/RuntimeAnimatorController.h"
#include "app/root/RegisterAppRootComponents.h"
#include "engine/assets/ContentCheck.h"
#include "playerdata/tables/AccessoriesAsset.h"
#include "playerdata/tables/CharacterInfoAsset.h"
#include "playerdata/tables/CurrenciesAsset.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "playerdata/tables/MissionFixesAsset.h"
#include "playerdata/tables/MissionsAsset.h"
#include "playerdata/tables/ThemeInfoAsset.h"
#include "level/data/TutorialAsset.h"
#include "tests/app/resources/support/AssetTestSupport.h"

namespace {

using namespace Brivo;
// The game's enumerations, not the global ones the runner headers bring in.
namespace Enums = Brivo::Enums;

// Each test loads the real content through Load and then runs the game's own look-ups on it. The
// inherited log collects their messages, so a final check for zero errors also catches entries
// that a look-up reported but no assertion named.
class ShippedData : public apptest::AssetTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, and the switch to the game's content follows it. Any
        // load in a test depends on both.
        AssetTest::SetUp();
        UseGameContent();
        // The character models carry the attachment markers, a component of the app root's.
        Brivo::RegisterAppRootComponents();
    }
    // Loads an asset by its name below ScriptObjectAssets and reports the key with the loader's
    // error. It returns a value, so it can't use ASSERT and may hand back null after a failure.
    // Each caller therefore has to assert the pointer before using it.
    template <class T>
    std::shared_ptr<T> Load(const std::string& key) {
        std::string error;
        auto asset = engine::AssetStore::Load<T>("ScriptObjectAssets/" + key, &error);
        EXPECT_TRUE(asset) << key << ": " << error;
        return asset;
    }
};

TEST_F(ShippedData, TheTuningHasARunsValues) {
    auto tuning = Load<GeneralConfigsAsset>("GeneralConfigs.asset");
    ASSERT_TRUE(tuning);
    // The constructor leaves the lane width at 0, so this fails if the file doesn't set it.
    EXPECT_GT(tuning->LaneWidth, 0);
    EXPECT_GT(tuning->LayerHeight, 0);
    // The speed step divides by the number of steps minus one, so 2 is the smallest usable value.
    EXPECT_GE(tuning->SpeedIncreaseSteps, 2);
    EXPECT_GT(tuning->RunSpeedIncreaseDistance, 0);
    EXPECT_GT(tuning->FullHitThreshold, 0);
    EXPECT_GT(tuning->MaxPower, 0);
    EXPECT_GT(tuning->siteValues.maxBlocksInAvailableList, 0);
    // The loop starts at 1 because group 0 is None and has no entry. It runs up to COUNT, so a
    // group added to the enum without an entry in the file fails here.
    for (int g = 1; g < static_cast<int>(POWERUPSPAWNGROUP::COUNT); ++g) {
        SCOPED_TRACE(g);
        const auto settings = tuning->GetPowerupSpawnGroupSettings(static_cast<POWERUPSPAWNGROUP>(g));
        ASSERT_TRUE(settings);
        EXPECT_EQ(settings->GroupType, static_cast<POWERUPSPAWNGROUP>(g)) << "entry g - 1 belongs to group g";
        // The distance must be larger than its variance. With a distance of 100 and a variance of
        // 120, a spread to the low side would end at -20.
        EXPECT_GT(settings->PowerupSpawnDistance, settings->PowerupSpawnDistanceVariance);
    }
    for (int c = 1; c < static_cast<int>(Brivo::Enums::Character::COUNT); ++c) {
        SCOPED_TRACE(c);
        const auto i = static_cast<std::size_t>(c - 1);
        // Asserted before the indexing below, because operator[] on a vector doesn't check its
        // bounds.
        ASSERT_LT(i, tuning->characterUnlocks.unlockValues.size());
        // The unlock look-ups go by position, so the order in the file is part of the data. Two
        // swapped entries would give two characters each other's price without any error.
        EXPECT_EQ(tuning->characterUnlocks.unlockValues[i].characterType, static_cast<Brivo::Enums::Character>(c));
        ASSERT_LT(i, tuning->destructionRange.destructionRanges.size());
        EXPECT_EQ(tuning->destructionRange.destructionRanges[i].character, static_cast<Brivo::Enums::Character>(c));
    }
    for (int s = 1; s <= 5; ++s) {
        SCOPED_TRACE(s);
        // Site s is in slot s - 1. Unlike operator[], at() throws when the list is too short, and
        // the test framework reports that as a failure.
        const auto& site = tuning->siteValues.sites.at(static_cast<std::size_t>(s - 1));
        EXPECT_EQ(site.site, static_cast<Brivo::Enums::Site>(s));
        EXPECT_GT(site.distance, 0);
    }
    EXPECT_GT(tuning->stuntVehicleSettings.stuntJumpCurve.Evaluate(0.5f), 0.5f);
    // A missing vehicle comes back as a record of type None, so comparing the type is what proves
    // that the scooter has an entry.
    EXPECT_EQ(tuning->stuntVehicleSettings.GetVehicleInfo(VehicleType::Scooter).vehicleType, VehicleType::Scooter);
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

TEST_F(ShippedData, EveryCharacterAccessoryAndSiteHasItsEntry) {
    auto characters = Load<CharacterInfoAsset>("CharacterInfoAsset.asset");
    auto tuning = Load<GeneralConfigsAsset>("GeneralConfigs.asset");
    auto accessories = Load<AccessoriesAsset>("AccessoriesAsset.asset");
    auto themes = Load<ThemeInfoAsset>("ThemeInfoAsset.asset");
    // All four pointers are checked together because the loops below mix them, for instance when a
    // character's stunts are looked up in the tuning.
    ASSERT_TRUE(characters && tuning && accessories && themes);
    ASSERT_EQ(characters->Characters.size(), 5u);
    // Rig types count from 0, so the list has COUNT entries. The accessory list further down has
    // COUNT - 1, because None has no record there.
    ASSERT_EQ(characters->animationClipInfos.size(), static_cast<std::size_t>(Brivo::Enums::CharacterRigType::COUNT));
    for (int c = 1; c <= 5; ++c) {
        const auto character = static_cast<Brivo::Enums::Character>(c);
        SCOPED_TRACE(Brivo::Enums::ToString(character));
        const auto& info = characters->Characters[static_cast<std::size_t>(c - 1)];
        EXPECT_EQ(info.Character, character);
        // This goes through the look-up, which follows a copied character to its source. A copy
        // may therefore have an empty list of its own and still pass.
        EXPECT_FALSE(characters->GetCharacterStunts(character).empty());
        // Here the character's own list is walked, so each stunt it declares needs a price list in
        // the tuning. An empty list simply has nothing to check.
        for (const auto& stunt : info.Stunts) EXPECT_TRUE(tuning->FindStuntPrices(stunt.StuntType)) << static_cast<int>(stunt.StuntType);
        ASSERT_TRUE(info.characterModelAsset);
        // The id is zero-based, so id 2 asks for the third trigger. This also proves that each
        // model has at least three triggers for the scooter.
        EXPECT_EQ(info.characterModelAsset->GetStuntTrigger(VehicleType::Scooter, 2), "Stunt_3");
        EXPECT_GT(info.characterModelAsset->hitZModifier, 0);
        // None in this list would be an accessory without a record, so it must not appear among
        // the usable ones.
        for (AccessoryType a : info.UsableAccessories) EXPECT_GT(a, AccessoryType::None);
        for (int k = 1; k < static_cast<int>(Brivo::Enums::AnimationClipType::COUNT); ++k)
            EXPECT_FALSE(characters->GetAnimationClip(character, static_cast<Brivo::Enums::AnimationClipType>(k)).empty()) << k;
        // Zero is allowed, since a character may be free. Only a negative price is wrong.
        EXPECT_GE(CharacterInfoAsset::GetCharacterUnlockPrice(character, *tuning), 0);
    }
    ASSERT_EQ(accessories->Accessories.size(), static_cast<std::size_t>(AccessoryType::COUNT) - 1);
    for (std::size_t k = 0; k < accessories->Accessories.size(); ++k)
        EXPECT_EQ(accessories->Accessories[k].AccessoryType, static_cast<AccessoryType>(k + 1)) << k;
    ASSERT_EQ(themes->SiteInfos.size(), 6u);
    // Sites are stored at their own value, with site 0 in slot 0. That differs from the tuning's
    // site list, which starts at site 1.
    for (std::size_t s = 0; s < themes->SiteInfos.size(); ++s) EXPECT_EQ(themes->SiteInfos[s].Site, static_cast<Brivo::Enums::Site>(s));
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

// The runner times its slide by the clip this table names, so a name the rig's controller lacks
// makes the slide last no time at all.
TEST_F(ShippedData, EveryRigClipIsAClipOfThatRigsController) {
    auto characters = Load<CharacterInfoAsset>("CharacterInfoAsset.asset");
    ASSERT_TRUE(characters);
    // The rigs are paired with their controllers by hand. A new rig type needs a line here as
    // well, or its clips are never compared with a controller.
    const std::pair<Enums::CharacterRigType, const char*> rigs[] = {
        {Enums::CharacterRigType::Brennic, "Animation/Brennic/MainCharacter.controller"},
        {Enums::CharacterRigType::Human, "Animation/Human/MainCharacter.overrideController"},
        {Enums::CharacterRigType::Human2, "Animation/Human2/MainCharacter.overrideController"}};
    for (const auto& [rig, key] : rigs) {
        SCOPED_TRACE(key);
        std::string error;
        auto controller = engine::AssetStore::Load<engine::RuntimeAnimatorController>(key, &error);
        ASSERT_TRUE(controller) << error;
        const auto infos = characters->GetAnimationClipInfos(rig);
        // Clip type 0 has no entry, hence COUNT - 1. The exact count matters because the loop
        // below would pass without checking anything if the list were empty.
        ASSERT_EQ(infos.animClipInfos.size(), static_cast<std::size_t>(Enums::AnimationClipType::COUNT) - 1);
        // The length is looked up by the clip's name, so a name that is misspelled in the table
        // shows up as a length that isn't above 0.
        for (const auto& clip : infos.animClipInfos)
            EXPECT_GT(controller->GetClipLength(clip.animationClip), 0.0f) << clip.animationClip;
    }
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

TEST_F(ShippedData, EveryChestOpensAndEveryTierHasACurrency) {
    auto currencies = Load<CurrenciesAsset>("CurrenciesAsset.asset");
    ASSERT_TRUE(currencies);
    for (int t = 1; t < static_cast<int>(Tier::COUNT); ++t) {
        // The seed is the tier number, so each run draws the same values and a failure can be
        // repeated.
        engine::MT19937 random(static_cast<std::uint32_t>(t));
        // One draw is made for each tier. A type of None would mean that the tier has no currency
        // to give.
        EXPECT_NE(currencies->RandomizeResourcesFromTier(static_cast<Tier>(t), random).Type, Brivo::Enums::GLOBALTYPE::None) << t;
    }
    ASSERT_FALSE(currencies->Chests.empty());
    for (const auto& chest : currencies->Chests) {
        SCOPED_TRACE(Brivo::Enums::ToString(chest.ChestType));
        EXPECT_LE(chest.ChestRandomRewards.RandomRewards.size(), 3u);
        // The number of random rewards is drawn between these two, so a minimum above the maximum
        // would leave no valid range.
        EXPECT_LE(chest.ChestRandomRewards.RandomMinCount, chest.ChestRandomRewards.RandomMaxCount);
        // Each chest starts from the same seed, so its rewards don't depend on how many chests
        // were opened before it.
        engine::MT19937 random(3);
        std::vector<Structs::Value> rewards;
        currencies->CreateChestRewardsToList(chest.ChestType, rewards, random);
        EXPECT_FALSE(rewards.empty());
        // A reward with an amount of 0 would look like a prize and give the player nothing, so a
        // list that isn't empty is not enough.
        for (const auto& v : rewards) EXPECT_GT(v.Amount, 0);
    }
    auto fixes = Load<MissionFixesAsset>("MissionFixesAsset.asset");
    ASSERT_TRUE(fixes);
    EXPECT_FALSE(fixes->RepairableLevels.empty());
    auto tutorial = Load<TutorialAsset>("TutorialAsset.asset");
    ASSERT_TRUE(tutorial);
    EXPECT_FALSE(tutorial->tutorialStates.empty());
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

TEST_F(ShippedData, ABrokenFileOfEachKindFailsWithItsName) {
    struct Case {
        const char* type;
        const char* body;  // members after "$type"
    };
    // The cases cover different kinds of damage: a value of the wrong type, a curve key without
    // all its members, a member name the asset doesn't know, a null, and a reference to an asset
    // that doesn't exist. An unknown name counts as an error because the intended member would
    // otherwise silently keep its default.
    for (const Case& c : {
             Case{"GeneralConfigsAsset", R"("SpeedIncreaseSteps": "five")"},
             Case{"GeneralConfigsAsset", R"("stuntVehicleSettings": {"stuntJumpCurve": {"keys": [{"time": 0}]}})"},
             Case{"GeneralConfigsAsset", R"("LaneWidht": 2.5)"},
             Case{"CharacterInfoAsset", R"("Characters": [{"Stunts": 3}])"},
             Case{"AccessoriesAsset", R"("Accessories": {"AccessoryType": 1})"},
             Case{"CharacterModelAsset", R"("BodyPartCollections": [{"MeshesList": ["Meshes/None.mesh"]}])"},
             Case{"CharacterModelAsset", R"("stuntClipOverrides": [{"stuntTriggers": "Stunt_1"}])"},
             Case{"CharacterInfoAsset", R"("Characters": [{"characterModelAsset": "ScriptObjectAssets/Missing.asset"}])"},
             Case{"CurrenciesAsset", R"("Chests": [{"ChestPredefinedRewards": [{"Type": "coins"}]}])"},
             Case{"ThemeInfoAsset", R"("SiteInfos": [{"Theme": true}])"},
             Case{"MissionDetailsSO", R"("infos": [[]])"},
             Case{"MissionFixesAsset", R"("RepairableLevels": [{"Costs": 1}])"},
             Case{"TutorialAsset", R"("tutorialStates": [{"requiredCount": "2"}])"},
             Case{"MissionsAsset", R"("Missions": [{"MissionGoal": []}])"},
             Case{"PadBundleGroupSort", R"("padLoadNameList": [1])"},
             Case{"RoleAttributeIllustrateFrameScaleDetail", R"("frameBgMaxWidth": null)"},
             Case{"GlobalTypeInfoAsset", R"("infos": [{"flags": "all"}])"},
             Case{"LaneObjectInfoAsset", R"("infos": [{"PowerUp": 2}])"},
         }) {
        SCOPED_TRACE(std::string(c.type) + " " + c.body);
        const std::string key = std::string("ScriptObjectAssets/Broken") + c.type + ".asset";
        // The body is wrapped into a whole object, for example {"$type": "ThemeInfoAsset",
        // "SiteInfos": [{"Theme": true}]}. The content object is local to the loop, so its file is
        // there for the check and each case starts with a new one.
        apptest::TempContent content{{key, std::string(R"({"$type": ")") + c.type + "\", " + c.body + "}"}};
        // Replaces the game content chosen in SetUp, so the key is now looked up in the temporary
        // folder.
        engine::AssetStore::SetContentRoot(content.root());
        const std::string error = engine::ContentCheck::CheckFile(key);
        // The error must contain the file's key. An empty text, meaning that the file was
        // accepted, doesn't contain it either, so this one check covers both a missing error and
        // one that doesn't say which file is broken.
        EXPECT_NE(error.find(key), std::string::npos) << error;
    }
}

// A level that can be won: every stage has a target that grows, letter stages spell a word of
// their target's length, and each stage pays something.
TEST_F(ShippedData, EveryMissionHasWinnableStagesWithRewards) {
    auto missions = Load<MissionsAsset>("MissionsAsset.asset");
    ASSERT_TRUE(missions);
    ASSERT_FALSE(missions->Missions.empty());
    for (std::size_t i = 0; i < missions->Missions.size(); ++i) {
        SCOPED_TRACE(i);
        Mission& m = missions->Missions[i];
        // Each mission needs the same number of stages, the one the asset declares. It is an
        // ASSERT because the checks that follow go through the stages by index.
        ASSERT_EQ(static_cast<std::int32_t>(m.targetMax.size()), missions->targetCountPerMission);
        for (std::size_t s = 0; s < m.targetMax.size(); ++s) {
            // The first target must be above 0 and each later one above the target before it.
            // Targets of 5, 10, 15 pass, but 5, 10, 10 fail at stage 2, because that stage would
            // already be complete when it starts.
            EXPECT_GT(m.targetMax[s], s == 0 ? 0 : m.targetMax[s - 1]) << "stage " << s;
            if (m.MissionGoal == Enums::MissionGoal::Collect_Letters) {
                // For a target of 6 the word must have 6 letters. With a shorter word the count
                // could never be reached by collecting its letters once.
                EXPECT_EQ(static_cast<std::int32_t>(m.GetTargetString(static_cast<std::int32_t>(s)).size()), m.targetMax[s]);
            }
        }
        // Rewards are matched to stages by position, so a missing entry would leave the last stage
        // without a reward.
        ASSERT_EQ(m.MissionRewards.size(), m.targetMax.size());
        for (const auto& stage : m.MissionRewards) {
            // Asserted first because front() on an empty list is undefined. Only the first reward
            // of a stage is checked for its value; any further ones are not looked at.
            ASSERT_FALSE(stage.TargetRewards.empty());
            EXPECT_GT(stage.TargetRewards.front().RewardValue, 0);
        }
    }
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

}  // namespace
