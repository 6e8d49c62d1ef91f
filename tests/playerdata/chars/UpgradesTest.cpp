/*
 * Checks levels, prices and unlock gates for stunts, power-ups and sites on the shared catalogue.
 * A level is an index into the authored list and also the index of the price for the next step, so
 * the last entry can be reached but not left. The tests set coins, tokens and levels in the save,
 * ask the handler to unlock or upgrade, and then compare the slot and the balance. Character 5
 * shows which answers come from its source, character 2, and which from its own records.
 */
#include <gtest/gtest.h>

#include "tests/playerdata/chars/CharacterCatalogue.h"

namespace {

using namespace chars_test;
using Brivo::Enums::LaneObjectType;

using Stunts = Catalogue;

// Coins go 250, 150, 100: the free unlock costs nothing, then level 2 of the free stunt costs 100
// and level 1 of the paid one 50. Both refused steps leave the balance alone.
TEST_F(Stunts, AFreeStuntUnlocksAtLoadAndUpgradesUpToItsLastLevel) {
    data().setInt(IntValues::Coins, 250);
    handler().SafetyCheckStuntUnlocks();
    EXPECT_EQ(handler().GetCharacterStuntLevel(Character::Roduredo, kFreeStunt), 1) << "free, so unlocked for 0 coins";
    EXPECT_EQ(handler().GetCharacterStuntLevel(Character::Roduredo, kPaidStunt), 0) << "priced, so still locked";
    EXPECT_EQ(data().getInt(IntValues::Coins), 250);
    EXPECT_EQ(handler().UnlockAllFreeStunts(), 0) << "a second check unlocks nothing more";

    struct Step {
        StuntType stunt;
        bool upgrades;
        std::int32_t level, coins;
    };
    // Each step starts from the level and coins the one before it left, so the order matters.
    const Step steps[] = {
        {kFreeStunt, true, 2, 150},   // level 1 -> 2 costs StuntLevels[1] = 100
        {kFreeStunt, false, 2, 150},  // 2 is the last level: refused without spending
        {kPaidStunt, true, 1, 100},   // 0 -> 1 costs 50
        {kPaidStunt, false, 1, 100},  // two levels: 1 is the last
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(static_cast<int>(s.stunt));
        EXPECT_EQ(handler().TryUpgradeStunt(Character::Roduredo, s.stunt), s.upgrades);
        EXPECT_EQ(handler().GetCharacterStuntLevel(Character::Roduredo, s.stunt), s.level);
        EXPECT_EQ(data().getInt(IntValues::Coins), s.coins);
    }
    // The free and the paid stunt. The third has no slot and so never reaches a level.
    EXPECT_EQ(handler().GetCharacterUnlockedStuntCount(Character::Roduredo), 2);
}

TEST_F(Stunts, ShortCoinsAndBadLevelsBuyNothing) {
    struct Case {
        std::int32_t coins, level;
        bool upgrades;
        std::int32_t levelAfter;
    };
    // 49 is one coin short of the price and 50 meets it exactly. Levels -2 and 7 lie outside the
    // two-entry list, so they buy nothing even with 500 coins, and they stay in the slot as they
    // are instead of being clamped.
    for (const Case& c : {Case{49, 0, false, 0}, Case{50, 0, true, 1}, Case{500, -2, false, -2}, Case{500, 7, false, 7}}) {
        SCOPED_TRACE(c.level);
        data().setInt(IntValues::Coins, c.coins);
        // Written into the array directly, so the value arrives without going through setInt.
        data().intValues[static_cast<int>(kPaidStuntSlot)] = c.level;  // as a save may hold it
        EXPECT_EQ(handler().TryUpgradeStunt(Character::Roduredo, kPaidStunt), c.upgrades);
        EXPECT_EQ(data().getInt(kPaidStuntSlot), c.levelAfter);
        EXPECT_EQ(data().getInt(IntValues::Coins), c.upgrades ? c.coins - 50 : c.coins);
    }
}

TEST_F(Stunts, ANegativeFirstPriceIsFreeAndGivesNoCoins) {
    // Characters[1] is character 2 and Stunts[0] its free stunt. If -40 were subtracted like any
    // price, the 10 coins would become 50.
    registry->characterInfoAsset->Characters[1].Stunts[0].StuntLevels->stuntLevels[0].UpgradePrice = -40;
    data().setInt(IntValues::Coins, 10);
    // Only one is unlocked, although kNoSlotStunt also starts at price 0: without a slot it can't
    // be.
    EXPECT_EQ(handler().UnlockAllFreeStunts(), 1);
    EXPECT_EQ(handler().GetCharacterStuntLevel(Character::Roduredo, kFreeStunt), 1);
    EXPECT_EQ(data().getInt(IntValues::Coins), 10);
    EXPECT_EQ(data().getInt(IntValues::TotalCoinsSpent), 0);
}

// Stunt calls for the copy read and write character 2's slots, so an unlock or upgrade made
// through either is seen by both.
TEST_F(Stunts, ACopyCharacterSharesItsSourcesLevels) {
    data().setInt(IntValues::Coins, 100);
    EXPECT_EQ(handler().UnlockAllFreeStuntsForCharacter(Character::RudiVe), 1);
    EXPECT_EQ(handler().GetCharacterStuntLevel(Character::Roduredo, kFreeStunt), 1);
    EXPECT_TRUE(handler().IsCharacterStuntUnlocked(Character::RudiVe, kFreeStunt));
    // Uses up the 100 coins, the price of going from level 1 to 2 in the source's list.
    EXPECT_TRUE(handler().TryUpgradeStunt(Character::RudiVe, kFreeStunt));
    EXPECT_EQ(handler().GetCharacterStuntLevel(Character::Roduredo, kFreeStunt), 2);
    // This count follows the source and finds its one unlocked stunt. The next one looks only at
    // the character's own list.
    EXPECT_EQ(handler().GetUnlockedStuntCount(Character::RudiVe), 1);
    EXPECT_EQ(handler().GetCharacterUnlockedStuntCount(Character::RudiVe), 0) << "its own list is empty";
}

TEST_F(Stunts, AStuntWithoutASlotReadsLevelZeroWithAMessage) {
    EXPECT_EQ(handler().GetCharacterStuntLevel(Character::Roduredo, kNoSlotStunt), 0);
    EXPECT_EQ(handler().GetCharacterStuntLevel(Character::Yolvar, kFreeStunt), 0) << "character 1 has no such stunt";
    // One message for the stunt without a slot and one for the character without the stunt.
    // Counted before the upgrade attempt below, so that anything it logs stays out.
    EXPECT_EQ(log.Count("Stunt save value was not set!"), 2);
    EXPECT_FALSE(handler().TryUpgradeStunt(Character::Roduredo, kNoSlotStunt));
}

// With FirstStuntMission at 3, unlocked needs 3 completed missions or a selected index of at least
// 2. Available needs the 3 completed missions or a stunt already performed; the selected index
// doesn't help. So {2, 2, 0} is unlocked but not available, and {0, 0, 1} the reverse.
TEST_F(Stunts, StuntsOpenWithTheMissions) {
    struct Case {
        std::int32_t completed, selected;
        std::int64_t performed;
        bool unlocked, available;
    };
    const Case cases[] = {
        {0, 0, 0, false, false}, {3, 0, 0, true, true},  {2, 2, 0, true, false},
        {2, 1, 0, false, false}, {0, 0, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.completed << " " << c.selected << " " << c.performed);
        data().setInt(IntValues::MissionsCompletedCount, c.completed);
        data().setInt(IntValues::SelectedMissionIndex, c.selected);
        data().setStat(Brivo::Enums::RUNTIMESTAT::StuntsPerformed, c.performed);
        EXPECT_EQ(handler().IsStuntsUnlocked(), c.unlocked);
        EXPECT_EQ(handler().IsStuntsAvailable(), c.available);
    }
}

using PowerUps = Catalogue;

TEST_F(PowerUps, LevelsPricesDurationsAndTheCap) {
    // Magnet of character 2: three levels, prices 3, 6, 9, durations 5, 7.5, 10.
    struct Case {
        std::int32_t level, tokens;
        float duration;
        // -1 means there is no next level to buy, which keeps it apart from a real price.
        std::int32_t nextPrice;
        bool upgrades;
        std::int32_t tokensAfter;
    };
    // At level 1 with 10 tokens the duration is 7.5 and the price 6, so the upgrade leaves 4
    // tokens and stores level 2. A level outside the list gives duration 0.
    const Case cases[] = {
        {0, 3, 5, 3, true, 0},   {0, 2, 5, 3, false, 2},    {1, 10, 7.5f, 6, true, 4},
        {2, 50, 10, -1, false, 50},  // the last level: no price, no upgrade
        {3, 50, 0, -1, false, 50},   // a bad save past the list
        {-1, 50, 0, -1, false, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        data().intValues[static_cast<int>(kMagnetSlot)] = c.level;  // as a save may hold it
        data().setInt(IntValues::Currency_TokenMagnet, c.tokens);
        // Duration and price are asked before the upgrade, which moves the level they depend on.
        EXPECT_FLOAT_EQ(handler().GetCharacterPowerUpCurrentDuration(Character::Roduredo, GLOBALTYPE::Skill_Magnet), c.duration);
        EXPECT_EQ(handler().GetCharacterPowerUpNextLevelPrice(Character::Roduredo, GLOBALTYPE::Skill_Magnet), c.nextPrice);
        EXPECT_EQ(handler().TryUpgradePowerUp(Character::Roduredo, GLOBALTYPE::Skill_Magnet), c.upgrades);
        EXPECT_EQ(data().getInt(kMagnetSlot), c.upgrades ? c.level + 1 : c.level);
        EXPECT_EQ(data().getInt(IntValues::Currency_TokenMagnet), c.tokensAfter);
    }
    // Levels index the list from 0, so with three entries level 3 is the first one outside.
    EXPECT_TRUE(log.Has("power-up level 3 of Skill_Magnet is outside its 3 levels"));
}

// Duration and level come from the source: level 2 in character 2's list gives 10, where the
// copy's own list holds only 1 and 2. Price and upgrade use the copy's own slot and list: its
// level 0 costs 3 tokens, and the upgrade writes 1 there.
TEST_F(PowerUps, ACopyRunsOnItsSourcesLevelsButPricesItsOwnList) {
    data().setInt(kMagnetSlot, 2);
    data().setInt(kCopyMagnetSlot, 0);
    data().setInt(IntValues::Currency_TokenMagnet, 10);
    EXPECT_FLOAT_EQ(handler().GetCharacterPowerUpCurrentDuration(Character::RudiVe, GLOBALTYPE::Skill_Magnet), 10);
    EXPECT_EQ(handler().GetCharacterPowerUpLevel(Character::RudiVe, GLOBALTYPE::Skill_Magnet), 2);
    // The second overload finds the power-up by its collectable instead of its skill, and must
    // agree with the first.
    EXPECT_EQ(handler().GetCharacterPowerUpLevel(Character::RudiVe, LaneObjectType::Collectable_Magnet), 2);
    EXPECT_EQ(handler().GetCharacterPowerUpNextLevelPrice(Character::RudiVe, GLOBALTYPE::Skill_Magnet), 3);
    EXPECT_TRUE(handler().TryUpgradePowerUp(Character::RudiVe, GLOBALTYPE::Skill_Magnet));
    EXPECT_EQ(data().getInt(kCopyMagnetSlot), 1);
    EXPECT_EQ(data().getInt(kMagnetSlot), 2);
}

// Character 1 has no power-ups at all, and character 2 has a magnet but no pogostick. Both must
// end in plain defaults: level 0, duration 0, price -1 and no upgrade.
TEST_F(PowerUps, AMissingPowerUpGivesLevelZeroAndNoUpgrade) {
    EXPECT_EQ(handler().GetCharacterPowerUpLevel(Character::Yolvar, GLOBALTYPE::Skill_Magnet), 0);
    EXPECT_TRUE(log.Has("Something went wrong. Character or powerup was not found. None"));
    EXPECT_EQ(handler().GetCharacterPowerUpLevel(Character::Roduredo, LaneObjectType::Collectable_Pogostick), 0);
    EXPECT_FLOAT_EQ(handler().GetCharacterPowerUpCurrentDuration(Character::Yolvar, GLOBALTYPE::Skill_Magnet), 0);
    EXPECT_EQ(handler().GetCharacterPowerUpNextLevelPrice(Character::Yolvar, GLOBALTYPE::Skill_Magnet), -1);
    EXPECT_FALSE(handler().TryUpgradePowerUp(Character::Yolvar, GLOBALTYPE::Skill_Magnet));
}

TEST_F(PowerUps, GlobalUnlockFlags) {
    struct Case {
        GLOBALTYPE type;
        IntValueFlag flag;
    };
    const Case cases[] = {{GLOBALTYPE::Skill_SuperPowers, IntValueFlag::PowerUp_SuperPowers_Unlocked},
                          {GLOBALTYPE::Skill_DoubleCoins, IntValueFlag::PowerUp_DoubleCoins_Unlocked},
                          {GLOBALTYPE::Skill_Magnet, IntValueFlag::PowerUp_Magnet_Unlocked},
                          {GLOBALTYPE::Skill_Pogostick, IntValueFlag::PowerUp_Pogostick_Unlocked}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(Brivo::DataHandler::GetPowerUpDataSaveValue(c.type), c.flag);
        // Asked just before this type's own unlock, so an earlier row that set the wrong flag
        // would show here.
        EXPECT_FALSE(handler().IsPowerUpUnlocked(c.type));
        handler().UnlockPowerUp(c.type);
        EXPECT_TRUE(handler().IsPowerUpUnlocked(c.type));
        EXPECT_TRUE(data().getIntFlag(c.flag));
    }
    // Taken after the loop, whose unlocks change the save.
    const std::int32_t generation = data().generationCount;
    EXPECT_FALSE(handler().IsPowerUpUnlocked(GLOBALTYPE::Currency_Coins));
    handler().UnlockPowerUp(GLOBALTYPE::Currency_Coins);
    EXPECT_TRUE(log.Has("Unknown powerUpType 150"));
    EXPECT_EQ(data().generationCount, generation) << "an unknown type sets no flag";

    EXPECT_FALSE(handler().IsSuperHeroUnlocked());
    data().setIntFlag(IntValueFlag::PowerUp_SuperHero_Unlocked, true);
    EXPECT_TRUE(handler().IsSuperHeroUnlocked());
    handler().IncreaseSuperHeroCount();
    handler().IncreaseSuperHeroCount();
    EXPECT_EQ(handler().GetSuperHeroCount(), 2);
}

using Sites = Catalogue;

TEST_F(Sites, ASiteWithoutAFlagIsAlwaysOpen) {
    using Brivo::Enums::Site;
    EXPECT_TRUE(handler().IsSiteUnlocked(Site::MiniScene_MiniTown));
    // This site's record carries an unlock flag, so it stays closed until UnlockSite sets that
    // flag.
    EXPECT_FALSE(handler().IsSiteUnlocked(Site::MiniScene_SweetTown));
    handler().UnlockSite(Site::MiniScene_SweetTown);
    EXPECT_TRUE(handler().IsSiteUnlocked(Site::MiniScene_SweetTown));
    EXPECT_TRUE(data().getIntFlag(IntValueFlag::Site_SweetTown_Unlocked));
    // Read after the valid unlock, so only the unknown site is measured.
    const std::int32_t generation = data().generationCount;
    handler().UnlockSite(Site::MiniScene_Plante);  // outside the theme asset's sites
    EXPECT_FALSE(handler().IsSiteUnlocked(Site::MiniScene_Plante));
    EXPECT_TRUE(log.Has("unknown site 5"));
    EXPECT_EQ(data().generationCount, generation);
}

}  // namespace
