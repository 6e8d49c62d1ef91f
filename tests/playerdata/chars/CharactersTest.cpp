/*
 * Checks character selection, character and accessory unlocking, and what each character wears, on
 * the shared catalogue. Most tests set the save through data(), call the handler once per table
 * row, and compare both the answer and the balances or slots left behind. generationCount serves
 * as the sign of a changed save: it must stay equal when a call is refused. Tables whose rows
 * spend something restart the game for each row, while the others carry state from row to row or
 * reset it themselves.
 */
#include <gtest/gtest.h>

#include "tests/playerdata/chars/CharacterCatalogue.h"

namespace {

using namespace chars_test;

using Selection = Catalogue;

// Valid values are 1 to 5. The rows take 0 and 6 just outside the range, 9 and -1 further out, and
// 3 and 5 as values that must survive unchanged.
TEST_F(Selection, AStoredValueOutsideTheCharactersReadsAndWritesCharacterOne) {
    struct Case {
        std::int32_t stored;
        Character read;
    };
    for (const Case& c : {Case{0, Character::Yolvar}, Case{9, Character::Yolvar}, Case{6, Character::Yolvar},
                          Case{-1, Character::Yolvar}, Case{3, Character::DiroVude}, Case{5, Character::RudiVe}}) {
        SCOPED_TRACE(c.stored);
        data().setInt(IntValues::CurrentCharacter, c.stored);
        EXPECT_EQ(handler().SelectedCharacter(), c.read);
        // Checked after the getter, so that a repair made while reading counts: a stored 9 must
        // have become 1 by now.
        EXPECT_EQ(data().getInt(IntValues::CurrentCharacter), static_cast<int>(c.read)) << "repaired in the slot";
    }
}

TEST_F(Selection, SettingTheSameCharacterIsNoChangeOfTheSave) {
    handler().SelectedCharacter(Character::DiroVude);
    // Taken after the first selection, which may itself change the save. Only the repeated
    // selection is measured.
    const std::int32_t generation = data().generationCount;
    handler().SelectedCharacter(Character::DiroVude);
    EXPECT_EQ(data().generationCount, generation);
    handler().SelectedCharacter(Character::Roduredo);
    // Greater, not plus one: the test doesn't fix how many steps a single change adds.
    EXPECT_GT(data().generationCount, generation);
    EXPECT_EQ(handler().SelectedCharacter(), Character::Roduredo);
}

using CharacterUnlocks = Catalogue;

// A purchase has to take the price, set the flag and unlock free stunts together, or do nothing at
// all. With 25 tokens and a price of 20, the call returns true, leaves 5 tokens and raises the
// free stunt to level 1.
TEST_F(CharacterUnlocks, PurchasesSpendOnlyWhenTheyUnlock) {
    struct Case {
        const char* name;
        UnlockType type;
        std::int32_t price;
        std::int32_t coins, tokens, missions;
        std::int32_t installAgo;  // seconds since the install date
        bool owned;
        // The expected return value, which is not the same as being unlocked afterwards: an owned
        // character returns false here and still reads as unlocked.
        bool unlocks;
        std::int32_t coinsAfter, tokensAfter;
        std::int32_t freeStuntLevel;  // free stunts come at once except for coin purchases
    };
    // The price is coins, tokens, seconds or missions depending on the type. The mystery and
    // in-app rows hold 100 of everything at price 0, so their refusal can only come from the type.
    const Case cases[] = {
        {"coins enough", UnlockType::Coins, 500, 500, 0, 0, 0, false, true, 0, 0, 0},
        {"coins short", UnlockType::Coins, 500, 499, 0, 0, 0, false, false, 499, 0, 0},
        {"tokens (fragments) enough", UnlockType::Tokens, 20, 0, 25, 0, 0, false, true, 0, 5, 1},
        {"tokens (fragments) short", UnlockType::Tokens, 20, 100, 19, 0, 0, false, false, 100, 19, 0},
        {"time passed", UnlockType::TimeInSeconds, 600, 0, 0, 0, 700, false, true, 0, 0, 1},
        {"time not passed", UnlockType::TimeInSeconds, 600, 0, 0, 0, 10, false, false, 0, 0, 0},
        {"missions done", UnlockType::CompleteMissions, 4, 0, 0, 4, 0, false, true, 0, 0, 1},
        {"missions short", UnlockType::CompleteMissions, 4, 0, 0, 3, 0, false, false, 0, 0, 0},
        {"mystery", UnlockType::MysteryUnlock, 0, 100, 100, 100, 0, false, false, 100, 100, 0},
        {"in-app only", UnlockType::Only_IAP, 0, 100, 100, 100, 0, false, false, 100, 100, 0},
        {"already owned", UnlockType::Coins, 500, 900, 0, 0, 0, true, false, 900, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before SetUnlock, because the start replaces the tables and would drop the
        // rule.
        Restart();
        SetUnlock(Character::Roduredo, c.type, c.price);
        data().setInt(IntValues::Coins, c.coins);
        data().setInt(IntValues::Character_Token, c.tokens);
        data().setInt(IntValues::MissionsCompletedCount, c.missions);
        // Back-dated from the current clock. 700 seconds are past the 600 needed, and 10 leave
        // such a margin that a slow run doesn't tip the row over.
        data().setInt(IntValues::InstallDate, Varnel::Tools::getSecondsSinceEpoch() - c.installAgo);
        data().setIntFlag(IntValueFlag::Character_CorvellUnlocked, c.owned);
        // Read after the writes above, which may move the counter themselves.
        const std::int32_t generation = data().generationCount;

        EXPECT_EQ(handler().TryToUnlockCharacter(Character::Roduredo), c.unlocks);
        EXPECT_EQ(handler().IsCharacterUnlocked(Character::Roduredo), c.unlocks || c.owned);
        EXPECT_EQ(data().getInt(IntValues::Coins), c.coinsAfter);
        EXPECT_EQ(data().getInt(IntValues::Character_Token), c.tokensAfter);
        EXPECT_EQ(data().getInt(kFreeStuntSlot), c.freeStuntLevel);
        // The spending total must match the drop in the balance: 500 - 0 = 500 for a purchase, 499
        // - 499 = 0 for a refusal.
        EXPECT_EQ(data().getInt(IntValues::TotalCoinsSpent), c.coins - c.coinsAfter);
        if (c.unlocks)
            EXPECT_TRUE(data().NeedsSave()) << "the unlock is saved at the next save point";
        else
            EXPECT_EQ(data().generationCount, generation) << "a refused purchase changes nothing";
    }
}

TEST_F(CharacterUnlocks, ACharacterOutsideTheRecordsIsRefusedWithAnError) {
    // Price 0 makes character 2 affordable, so a bad value mistaken for it would show up as a
    // purchase.
    SetUnlock(Character::Roduredo, UnlockType::Coins, 0);
    data().setInt(IntValues::Coins, 50);
    const std::int32_t generation = data().generationCount;
    // 0 and 6 sit directly beside the valid range of 1 to 5, and 200 lies far outside it.
    for (int value : {0, 6, 9, 200}) {
        SCOPED_TRACE(value);
        const auto character = static_cast<Character>(value);
        EXPECT_FALSE(handler().TryToUnlockCharacter(character));
        EXPECT_FALSE(handler().IsCharacterUnlocked(character));
        EXPECT_FALSE(handler().TrySetCharacterEquippedAccessory(character, AccessoryType::None));
        EXPECT_EQ(handler().GetCharactersEquippedAccessory(character), AccessoryType::None);
        EXPECT_EQ(handler().GetUnlockedStuntCount(character), 0);
    }
    EXPECT_TRUE(log.Has("unknown character 9"));
    EXPECT_EQ(data().generationCount, generation);
    EXPECT_EQ(data().getInt(IntValues::Coins), 50);
}

TEST_F(CharacterUnlocks, AShortTuningTableRefusesTheCharactersItLacks) {
    // Keeps only the rules of characters 1 and 2. Character 3 still has its record, so the refusal
    // comes from the absent rule alone.
    registry->GeneralConfigs->characterUnlocks.unlockValues.resize(2);
    // After the shrink only characters 1 and 2 may be passed here, since the index is not checked.
    SetUnlock(Character::Roduredo, UnlockType::MysteryUnlock, 0);
    EXPECT_FALSE(handler().TryToUnlockCharacter(Character::DiroVude));
    EXPECT_TRUE(log.Has("no unlock rule for DiroVude"));
    EXPECT_FALSE(handler().IsCharacterUnlocked(Character::DiroVude));
}

// Counting and unlocking follow different rules. The count goes by each character's own flag,
// leaving out character 1 and single-run characters, whereas a copy is unlocked by its source's
// flag. So with only the copy's own flag set, the count is 1 and the copy is still locked.
TEST_F(CharacterUnlocks, TheSubscriptionUnlocksButIsNotCounted) {
    // Character 4 becomes single-run, which keeps it out of the count even when its flag is set.
    SetUnlock(Character::ZuzirOreRo, UnlockType::OnlySingleRun, 0);
    struct Case {
        const char* name;
        std::vector<IntValueFlag> flags;
        std::int32_t counted;
        bool secondUnlocked, copyUnlocked;
    };
    const Case cases[] = {
        {"none", {}, 0, false, false},
        {"the copy's source", {IntValueFlag::Character_CorvellUnlocked}, 1, true, true},
        {"the copy's own flag only", {IntValueFlag::Character_DidevEduVidoUnlocked}, 1, false, false},
        {"a single-run character", {IntValueFlag::Character_VivuRuzUnlocked}, 0, false, false},
        {"unlock-all subscription", {IntValueFlag::SubEnabled_UnlockAllCharacters}, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one game, so the flags of the previous row are cleared first.
        for (IntValueFlag f : {IntValueFlag::Character_CorvellUnlocked, IntValueFlag::Character_DidevEduVidoUnlocked,
                               IntValueFlag::Character_VivuRuzUnlocked, IntValueFlag::SubEnabled_UnlockAllCharacters})
            data().setIntFlag(f, false);
        for (IntValueFlag f : c.flags) data().setIntFlag(f, true);
        EXPECT_EQ(handler().GetUnlockedCharacterCount(), c.counted);
        EXPECT_TRUE(handler().IsCharacterUnlocked(Character::Yolvar));
        EXPECT_EQ(handler().IsCharacterUnlocked(Character::Roduredo), c.secondUnlocked);
        EXPECT_EQ(handler().IsCharacterUnlocked(Character::RudiVe), c.copyUnlocked) << "the copy follows its source";
    }
}

TEST_F(CharacterUnlocks, AMetaRoleIdUnlocksItsCharacter) {
    // 1003 is found through characterID and leads to character 3. The argument is not a Character
    // value.
    handler().UnlockCharacter(1003);
    EXPECT_TRUE(handler().IsCharacterUnlocked(Character::DiroVude));
    const std::int32_t generation = data().generationCount;
    handler().UnlockCharacter(42);
    EXPECT_TRUE(log.Has("no character has role id 42"));
    EXPECT_EQ(data().generationCount, generation);
}

using Accessories = Catalogue;

TEST_F(Accessories, UnlockRulesAndPrices) {
    struct Case {
        const char* name;
        AccessoryType accessory;
        std::int32_t coins, missions, installAgo;
        bool owned;
        // The two differ for None, which can't be bought but always reads as unlocked. An owned
        // accessory returns true without payment, unlike an owned character.
        bool result, unlockedAfter;
        std::int32_t coinsAfter;
    };
    // The crown row at exactly 3600 seconds shows that reaching the time is enough. The row at
    // 3500 leaves 100 seconds of margin for the run.
    const Case cases[] = {
        {"coins enough", AccessoryType::Cape, 300, 0, 0, false, true, true, 0},
        {"coins short", AccessoryType::Cape, 299, 0, 0, false, false, false, 299},
        {"coins, already owned: not paid again", AccessoryType::Cape, 1000, 0, 0, true, true, true, 1000},
        {"tokens are no accessory price", AccessoryType::Light_Helmet, 1000, 0, 0, false, false, false, 1000},
        {"mystery", AccessoryType::Sunglasses, 0, 0, 0, false, true, true, 0},
        {"missions done", AccessoryType::Gas_Mask, 0, 4, 0, false, true, true, 0},
        {"missions short", AccessoryType::Gas_Mask, 0, 3, 0, false, false, false, 0},
        {"time passed", AccessoryType::Crown, 0, 0, 3600, false, true, true, 0},
        {"time not passed", AccessoryType::Crown, 0, 0, 3500, false, false, false, 0},
        {"none", AccessoryType::None, 1000, 0, 0, false, false, true, 1000},
        {"count", AccessoryType::COUNT, 1000, 0, 0, false, false, false, 1000},
        {"no record", AccessoryType::Zib_Bet_X, 1000, 0, 0, false, false, false, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        data().setInt(IntValues::Coins, c.coins);
        data().setInt(IntValues::MissionsCompletedCount, c.missions);
        data().setInt(IntValues::InstallDate, Varnel::Tools::getSecondsSinceEpoch() - c.installAgo);
        // Sets the cape's flag whatever the row's accessory is, so owned is meaningful only for
        // cape rows.
        if (c.owned) data().setIntFlag(IntValueFlag::Accessory_CapeUnlocked, true);
        EXPECT_EQ(handler().TryUnlockAccessory(c.accessory), c.result);
        EXPECT_EQ(handler().IsAccessoryUnlocked(c.accessory), c.unlockedAfter);
        EXPECT_EQ(data().getInt(IntValues::Coins), c.coinsAfter);
    }
}

// The rows run in order on one save. "taken off" needs the cape put on two rows earlier, and the
// names checked at the end depend on what the rows leave worn.
TEST_F(Accessories, EquipNeedsBothUnlocked) {
    data().setIntFlag(IntValueFlag::Character_CorvellUnlocked, true);
    data().setIntFlag(IntValueFlag::Accessory_CapeUnlocked, true);
    struct Case {
        const char* name;
        Character character;
        AccessoryType accessory;
        bool result;
        AccessoryType worn;
    };
    // In the last row character 4 is still locked and shows its crown all the same, so the default
    // accessory doesn't depend on the unlock.
    const Case cases[] = {
        {"locked accessory", Character::Roduredo, AccessoryType::Light_Helmet, false, AccessoryType::None},
        {"locked character", Character::DiroVude, AccessoryType::Cape, false, AccessoryType::None},
        {"both unlocked", Character::Roduredo, AccessoryType::Cape, true, AccessoryType::Cape},
        {"character one", Character::Yolvar, AccessoryType::Cape, true, AccessoryType::Cape},
        {"taken off", Character::Roduredo, AccessoryType::None, true, AccessoryType::None},
        {"the default accessory wins", Character::ZuzirOreRo, AccessoryType::Cape, false, AccessoryType::Crown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(handler().TrySetCharacterEquippedAccessory(c.character, c.accessory), c.result);
        EXPECT_EQ(handler().GetCharactersEquippedAccessory(c.character), c.worn);
    }
    // The name is the character, then an underscore and the accessory worn. With nothing worn, the
    // bare character name remains.
    EXPECT_EQ(handler().GetCharacterString(Character::Yolvar), "Yolvar_Cape");
    EXPECT_EQ(handler().GetCharacterString(Character::Roduredo), "Roduredo");
    EXPECT_EQ(handler().GetCharacterString(Character::ZuzirOreRo), "ZuzirOreRo_Crown");
    // An accessory passed in is used as given: the gas mask is neither unlocked nor worn here.
    EXPECT_EQ(handler().GetCharacterString(Character::Roduredo, AccessoryType::Gas_Mask), "Roduredo_Gas_Mask");
}

TEST_F(Accessories, ALockedCharacterWearsNothingAndABadSlotReadsAsNone) {
    // Written straight to the slot, past the equip checks. The cape appears once the character is
    // unlocked, so reading None while locked must not erase the stored value.
    data().setInt(IntValues::Corvell_AccessoryEquipped, static_cast<int>(AccessoryType::Cape));
    EXPECT_EQ(handler().GetCharactersEquippedAccessory(Character::Roduredo), AccessoryType::None) << "locked";
    data().setIntFlag(IntValueFlag::Character_CorvellUnlocked, true);
    EXPECT_EQ(handler().GetCharactersEquippedAccessory(Character::Roduredo), AccessoryType::Cape);
    // Values that name no wearable accessory must read as None, not be cast and returned.
    for (std::int32_t bad : {12, 40, -3}) {
        SCOPED_TRACE(bad);
        data().setInt(IntValues::Corvell_AccessoryEquipped, bad);
        EXPECT_EQ(handler().GetCharactersEquippedAccessory(Character::Roduredo), AccessoryType::None);
    }
}

}  // namespace
