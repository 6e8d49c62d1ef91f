// Character and accessory look-ups: stunts of copied characters, stunt prices and scores by level,
// unlock prices from the tuning, power-ups by type and by collectable, rig clips, accessory flags.
#include <gtest/gtest.h>

#include "playerdata/tables/AccessoriesAsset.h"
#include "playerdata/tables/CharacterInfoAsset.h"
#include "playerdata/tables/CharacterModelAsset.h"
#include "tests/playerdata/LogCapture.h"

namespace {

using Brivo::AccessoriesAsset;
using Brivo::AccessoryType;
using Brivo::CharacterInfoAsset;
using Brivo::StuntType;
using Brivo::Enums::Character;
using Brivo::Enums::GLOBALTYPE;
using Brivo::Enums::LaneObjectType;
using Brivo::Enums::UnlockType;
using IntValues = Varnel::UserDataHandling::IntValues;

// The numbers 4 and 5 are cast straight to the enum because the look-ups compare stunt types by
// value. The tests use 9 for a type that no character here owns.
constexpr auto kRoll = static_cast<StuntType>(4);
constexpr auto kSpin = static_cast<StuntType>(5);

// Yolvar has no stunts and copies Roduredo's; Roduredo has two with a shared three-level price list.
class Characters : public ::testing::Test {
protected:
    // The fixture is rebuilt for each test, so a test may change the asset without touching the
    // next one. The order inside matters in one place: Stunt() hands out the price list, and a
    // stunt that should have none gets it taken away afterwards.
    void SetUp() override {
        prices->StuntType = kRoll;
        // Each row is a price and then a score, and the level is the row index. At level 1 the
        // next upgrade costs 200 and the stunt scores 20. The two columns differ by a factor of
        // ten, so a look-up that reads the wrong column can't pass by accident.
        prices->stuntLevels = {{100, 10}, {200, 20}, {300, 30}};
        CharacterInfoAsset::CharacterInfo yolvar;
        yolvar.Character = Character::Yolvar;
        // This one field makes Yolvar a copy. It redirects the stunt list and the score, but not
        // the save slot, the upgrade price or the power-ups, and the tests below pin down which
        // look-up goes which way.
        yolvar.CopyValuesFrom = Character::Roduredo;
        yolvar.Stunts = {Stunt(kRoll, IntValues::Stunt_1_Level)};  // its own save slot, no prices
        // Stunt() has just attached the shared list, so it must be cleared here. A price of -1 for
        // Yolvar then proves that his own stunt was read, because Roduredo's would answer 100 at
        // level 0.
        yolvar.Stunts[0].StuntLevels = nullptr;
        CharacterInfoAsset::CharacterInfo roduredo;
        roduredo.Character = Character::Roduredo;
        roduredo.characterRigType = Brivo::Enums::CharacterRigType::Human;
        // Both stunts point to the same price object, but their save slots differ, so the slot is
        // what tells them apart in the assertions.
        roduredo.Stunts = {Stunt(kRoll, IntValues::Stunt_4_Level), Stunt(kSpin, IntValues::Stunt_5_Level)};
        // Each power-up ties a skill type to the lane object that grants it and to the save value
        // of its level. Magnet is at index 0 and double coins at index 1, the index that
        // GetPowerUpIndex must return.
        roduredo.PowerUps = {{GLOBALTYPE::Skill_Magnet, GLOBALTYPE::Currency_Coins, LaneObjectType::Collectable_Magnet,
                              IntValues::Corvell_MagnetLevel, {}},
                             {GLOBALTYPE::Skill_DoubleCoins, GLOBALTYPE::Currency_Coins,
                              LaneObjectType::Collectable_DoubleCoins, IntValues::Corvell_DoubleCoinsLevel, {}}};
        // Yolvar goes first and Roduredo second. The copy test relies on this when it takes
        // Characters[1] as the source of the copied stunts.
        asset.Characters = {yolvar, roduredo};
        // Three rigs with three clips each get names built from both numbers, such as rig1_clip3,
        // so a wrong rig and a wrong clip type each show up in the returned name. Rig types start
        // at 0, while clip types start at 1.
        for (int r = 0; r < 3; ++r) {
            CharacterInfoAsset::AnimationClipInfos rig;
            rig.rigType = static_cast<Brivo::Enums::CharacterRigType>(r);
            for (int k = 1; k <= 3; ++k) rig.animClipInfos.push_back({static_cast<Brivo::Enums::AnimationClipType>(k),
                                                                       "rig" + std::to_string(r) + "_clip" + std::to_string(k)});
            asset.animationClipInfos.push_back(rig);
        }
    }
    // Builds a stunt that shares the fixture's price list through the shared pointer instead of
    // owning one. A change to the list would therefore be seen by every stunt made here that still
    // holds it.
    CharacterInfoAsset::Stunt Stunt(StuntType type, IntValues slot) {
        CharacterInfoAsset::Stunt s;
        s.StuntType = type;
        s.StuntSaveValue = slot;
        s.StuntLevels = prices;
        return s;
    }

    // Created with the fixture object, before SetUp runs, so SetUp can fill it and Stunt() can
    // hand it out without a null check.
    std::shared_ptr<Brivo::CharacterStuntLevel> prices = std::make_shared<Brivo::CharacterStuntLevel>();
    CharacterInfoAsset asset;
};

TEST_F(Characters, ACopyUsesTheOriginalsStuntsButKeepsItsOwnSaveSlotsAndPrices) {
    EXPECT_TRUE(asset.IsCopy(Character::Yolvar));
    EXPECT_FALSE(asset.IsCopy(Character::Roduredo));
    // Comparing addresses is stricter than comparing contents: the look-up must return a reference
    // to Roduredo's own list, not a merged or duplicated one.
    EXPECT_EQ(&asset.GetCharacterStunts(Character::Yolvar), &asset.Characters[1].Stunts);
    // Yolvar has no spin himself, so this stunt and its slot Stunt_5_Level can only come from
    // Roduredo.
    EXPECT_EQ(asset.GetCharacterStunt(Character::Yolvar, kSpin).StuntSaveValue, IntValues::Stunt_5_Level);
    // The slot look-up goes the other way and stays with Yolvar. If it followed the copy it would
    // answer Stunt_4_Level, and both characters would share one saved level.
    EXPECT_EQ(asset.GetCharactersStuntLevelSaveValue(Character::Yolvar, kRoll), IntValues::Stunt_1_Level);
    EXPECT_EQ(asset.GetCharactersStuntLevelSaveValue(Character::Yolvar, kSpin), IntValues::None) << "no redirection";
    // An unknown stunt type gives a stunt whose type is None, so callers have to check the type of
    // what they get back.
    EXPECT_EQ(asset.GetCharacterStunt(Character::Roduredo, static_cast<StuntType>(9)).StuntType, StuntType::None);
    // The upgrade price reads the character's own stunt, whose price list is missing: -1.
    EXPECT_EQ(asset.GetCharacterStuntNextLevelUpgradePrice(Character::Yolvar, kRoll, 0), -1);
    // The score follows the copy to Roduredo's list.
    EXPECT_EQ(asset.GetCharacterStuntScore(Character::Yolvar, kRoll, 1), 20);
}

TEST_F(Characters, StuntPricesAndScoresByLevel) {
    struct Case {
        int level, price, score;
    };
    // A price exists for levels 0..2 (the next upgrade), a score for 1..2 (level 0 is not earned).
    for (const Case& c : {Case{-1, -1, -1}, Case{0, 100, -1}, Case{1, 200, 20}, Case{2, 300, 30}, Case{3, -1, -1}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(asset.GetCharacterStuntNextLevelUpgradePrice(Character::Roduredo, kRoll, c.level), c.price);
        EXPECT_EQ(asset.GetCharacterStuntScore(Character::Roduredo, kRoll, c.level), c.score);
    }
    // A stunt the character doesn't have gives the same -1 as a level outside the list, so the
    // result alone doesn't tell a caller which of the two happened.
    EXPECT_EQ(asset.GetCharacterStuntNextLevelUpgradePrice(Character::Roduredo, static_cast<StuntType>(9), 0), -1);
    EXPECT_EQ(asset.GetCharacterStuntScore(Character::Roduredo, static_cast<StuntType>(9), 1), -1);
}

TEST_F(Characters, UnlockPricesComeFromTheTuning) {
    struct Case {
        UnlockType type;
        int overridePrice;
        int expected;
    };
    // Price 5000, runtime price 70.
    for (const Case& c : {Case{UnlockType::CompleteMissions, 0, 70}, Case{UnlockType::CompleteMissions, 900, 70},
                          Case{UnlockType::Coins, -1, 5000}, Case{UnlockType::Coins, 0, 0}, Case{UnlockType::Tokens, 12, 12}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " override " << c.overridePrice);
        // A fresh tuning for each case keeps the override price of one case from leaking into the
        // next.
        Brivo::GeneralConfigsAsset tuning;
        // Only a negative override means none. Zero is a real price: with Coins, -1 leaves the
        // 5000 in force, but 0 makes the character free. CompleteMissions ignores the override and
        // takes the runtime price, so 900 still gives 70.
        tuning.characterUnlocks.allCharacterOverridePrice = c.overridePrice;
        tuning.characterUnlocks.unlockValues.resize(2);
        // Roduredo's entry is found by position, in the second slot. Its character field isn't
        // filled in here, so the look-ups can't depend on it.
        auto& entry = tuning.characterUnlocks.unlockValues[1];
        entry.UnlockType = c.type;
        entry.UnlockPrice = 5000;
        entry.UnlockPriceRuntime = 70;
        entry.GetIntoPoolAfterHours = 24;
        entry.GetIntoPoolTimerSaveValue = IntValues::Chest_Timer_Seconds;
        EXPECT_EQ(CharacterInfoAsset::GetCharacterUnlockPrice(Character::Roduredo, tuning), c.expected);
        EXPECT_EQ(CharacterInfoAsset::GetCharacterUnlockType(Character::Roduredo, tuning), c.type);
        EXPECT_EQ(CharacterInfoAsset::GetCharacterIntoPoolAfterHours(Character::Roduredo, tuning), 24);
        EXPECT_EQ(CharacterInfoAsset::GetCharacterIntoPoolTimerSaveValue(Character::Roduredo, tuning),
                  IntValues::Chest_Timer_Seconds);
    }
    testing_support::LogCapture log;
    // A default tuning has no unlock entries, so the position for RudiVe is past the end. The
    // answer must be a price of 0 with one message, not a read outside the list.
    EXPECT_EQ(CharacterInfoAsset::GetCharacterUnlockPrice(Character::RudiVe, Brivo::GeneralConfigsAsset()), 0)
        << "a tuning without the character";
    EXPECT_EQ(log.Count("characterUnlocks oob 5 RudiVe"), 1) << log.All();
}

TEST_F(Characters, PowerUpsByTypeAndByCollectable) {
    EXPECT_EQ(asset.GetPowerUpIndex(Character::Roduredo, GLOBALTYPE::Skill_DoubleCoins), 1);
    // A missing power-up gives -1, which callers must rule out before they use the result as an
    // index.
    EXPECT_EQ(asset.GetPowerUpIndex(Character::Roduredo, GLOBALTYPE::Skill_Pogostick), -1);
    EXPECT_EQ(asset.GetCharacterPowerUpSaveValue(Character::Roduredo, GLOBALTYPE::Skill_Magnet), IntValues::Corvell_MagnetLevel);
    // The save value look-up is overloaded: the line above asks by skill type, this one by the
    // object picked up in the lane. Both must end at the same power-up records.
    EXPECT_EQ(asset.GetCharacterPowerUpSaveValue(Character::Roduredo, LaneObjectType::Collectable_DoubleCoins),
              IntValues::Corvell_DoubleCoinsLevel);
    // Coins are collectable too, but no power-up here is tied to them, so the answer is the
    // neutral value None.
    EXPECT_EQ(asset.GetCharacterPowerUpSaveValue(Character::Roduredo, LaneObjectType::Collectable_Coin), IntValues::None);
    EXPECT_EQ(asset.GetCharacterPowerUpTypeWithLaneObject(Character::Roduredo, LaneObjectType::Collectable_Magnet),
              GLOBALTYPE::Skill_Magnet);
    EXPECT_EQ(asset.GetCharacterPowerUpTypeWithLaneObject(Character::Yolvar, LaneObjectType::Collectable_Magnet),
              GLOBALTYPE::None) << "power-ups are not copied";
}

TEST_F(Characters, ClipsComeFromTheCharactersRigByClipType) {
    // Yolvar's rig type is not set in the fixture, so this relies on the default being the rig
    // with value 0.
    EXPECT_EQ(asset.GetAnimationClip(Character::Yolvar, Brivo::Enums::AnimationClipType::Run_Loop), "rig0_clip1");
    EXPECT_EQ(asset.GetAnimationClip(Character::Roduredo, Brivo::Enums::AnimationClipType::Hit), "rig1_clip3");
    EXPECT_EQ(asset.GetAnimationClipInfos(Brivo::Enums::CharacterRigType::Human2).rigType,
              Brivo::Enums::CharacterRigType::Human2);
}

TEST(CharacterModel, StuntTriggersByVehicleAndStuntId) {
    Brivo::CharacterModelAsset model;
    // Two entries for one vehicle check that the first one wins. The clip and trigger lists are
    // separate, and the stunt id is a zero-based index into the triggers.
    model.stuntClipOverrides = {{Brivo::VehicleType::Scooter, {"clip_a", "clip_b"}, {"Stunt_1", "Stunt_2"}},
                                {Brivo::VehicleType::Scooter, {"shadowed"}, {"Shadowed"}}};
    struct Case {
        Brivo::VehicleType vehicle;
        int stuntId;
        const char* trigger;
        int messages;
    };
    // An id outside the list gives an empty trigger and one message, for 2 as well as for -1. A
    // vehicle without an entry gives an empty trigger too, but without this message.
    for (const Case& c : {Case{Brivo::VehicleType::Scooter, 0, "Stunt_1", 0}, Case{Brivo::VehicleType::Scooter, 1, "Stunt_2", 0},
                          Case{Brivo::VehicleType::Scooter, 2, "", 1},  // the trigger count itself is past the list
                          Case{Brivo::VehicleType::Scooter, -1, "", 1}, Case{Brivo::VehicleType::None, 0, "", 0}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.vehicle) << " " << c.stuntId);
        // The capture is created inside the loop so that each count covers a single case.
        testing_support::LogCapture log;
        EXPECT_EQ(model.GetStuntTrigger(c.vehicle, c.stuntId), c.trigger);
        EXPECT_EQ(log.Count("Unable to get vehicle stunt trigger"), c.messages);
    }
    testing_support::LogCapture log;
    // This has to be an ASSERT, because the next line dereferences the result.
    ASSERT_TRUE(model.GetStuntClipOverrides(Brivo::VehicleType::Scooter));
    EXPECT_EQ(model.GetStuntClipOverrides(Brivo::VehicleType::Scooter)->front(), "clip_a") << "the first entry of the vehicle";
    EXPECT_FALSE(model.GetStuntClipOverrides(Brivo::VehicleType::None));
    EXPECT_EQ(log.Count("Clip overrides not found for None"), 1) << log.All();
}

TEST(Accessories, FlagsNeedEveryBitAndNoneAnswersWithoutReading) {
    using Brivo::Enums::AccessoryAppearanceFlags;
    using Brivo::Enums::AccessoryMechanicFlags;
    AccessoriesAsset asset;
    asset.Accessories.resize(2);
    // Cape is in the first slot and Light_Helmet in the second, so the slot is the type's value
    // minus one, and None has no slot.
    asset.Accessories[0] = {AccessoryType::Cape, "Cape", Brivo::ResLoadImages::None,
                            Varnel::UserDataHandling::IntValueFlag::Accessory_CapeUnlocked, UnlockType::Coins, 2500,
                            AccessoryMechanicFlags::Glide, static_cast<AccessoryAppearanceFlags>(2 | 4)};
    asset.Accessories[1].AccessoryType = AccessoryType::Light_Helmet;
    // The helmet gets one appearance flag and no mechanic, so its mechanic flags stay at their
    // default.
    asset.Accessories[1].AppearanceFlags = AccessoryAppearanceFlags::HideAntenna;
    const auto both = static_cast<AccessoryAppearanceFlags>(2 | 4);
    struct Case {
        AccessoryType type;
        AccessoryMechanicFlags mechanic;
        bool hasMechanic;
        AccessoryAppearanceFlags look;
        bool hasLook;
    };
    for (const Case& c : {
             Case{AccessoryType::Cape, AccessoryMechanicFlags::Glide, true, both, true},
             Case{AccessoryType::Cape, static_cast<AccessoryMechanicFlags>(2 | 4), false, AccessoryAppearanceFlags::RemoveEyes, false},
             Case{AccessoryType::Light_Helmet, AccessoryMechanicFlags::None, true, both, false},  // only one of the two bits
             Case{AccessoryType::Light_Helmet, AccessoryMechanicFlags::Glide, false, AccessoryAppearanceFlags::HideAntenna, true},
             Case{AccessoryType::None, AccessoryMechanicFlags::None, false, AccessoryAppearanceFlags::None, false},
             // Past the list and the end marker: no record, not a read beyond it.
             Case{AccessoryType::Gas_Mask, AccessoryMechanicFlags::None, false, AccessoryAppearanceFlags::None, false},
             Case{AccessoryType::COUNT, AccessoryMechanicFlags::None, false, AccessoryAppearanceFlags::None, false},
         }) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // An empty mask is met by any existing record, so the helmet answers true for None.
        // Without a record the answer is false even for an empty mask, as with Gas_Mask, whose
        // slot is past the two entries.
        EXPECT_EQ(asset.HasAccessoryThisMechanic(c.type, c.mechanic), c.hasMechanic);
        EXPECT_EQ(asset.HasAppearanceFlag(c.type, c.look), c.hasLook);
    }
    testing_support::LogCapture log;
    EXPECT_EQ(asset.GetAccessoryUnlockSaveValue(AccessoryType::Cape), Varnel::UserDataHandling::IntValueFlag::Accessory_CapeUnlocked);
    EXPECT_EQ(asset.GetAccessoryUnlockPrice(AccessoryType::Cape), 2500);
    EXPECT_EQ(asset.GetAccessoryUnlockType(AccessoryType::Cape), UnlockType::Coins);
    EXPECT_EQ(asset.GetAccessoryName(AccessoryType::Cape), "Cape");
    // Checked before the invalid types are asked for, so it proves that the four look-ups of Cape
    // were quiet.
    EXPECT_EQ(log.Errors(), 0);
    EXPECT_EQ(asset.GetAccessoryUnlockSaveValue(AccessoryType::None), Varnel::UserDataHandling::IntValueFlag::None);
    EXPECT_EQ(asset.GetAccessoryUnlockPrice(AccessoryType::None), 0);
    EXPECT_EQ(asset.GetAccessoryName(AccessoryType::None), "");
    // There is no image for None, so the result must be tested before use.
    EXPECT_FALSE(asset.GetAccessoryImage(AccessoryType::None));
    EXPECT_EQ(asset.GetAccessoryUnlockSaveValue(AccessoryType::COUNT), Varnel::UserDataHandling::IntValueFlag::None);
    // The count covers the five calls with None and COUNT above, of which exactly two report. The
    // others return their neutral value without this message.
    EXPECT_EQ(log.Count("Invalid accessoryType"), 2) << log.All();
}

}  // namespace
