/*
 * Builds the fixture shared by the character, stunt, power-up and site tests. SetUp starts a game
 * on a temporary folder and lets FillCatalogue put newly made tables into that game's registry.
 * Tests then change the tables through registry or SetUnlock, change the save through data(), and
 * check what handler() answers. A character's value is its index plus one in both the unlock rules
 * and the character records, and several helpers rely on that order. Restart repeats the whole
 * start, so table edits made before it are gone afterwards.
 */
#pragma once
// A player-data start-up with a small authored catalogue in the asset registry: five characters
// (2 to 5 locked, 5 a copy of 2, 4 always wearing the crown), three accessories, stunts and
// power-ups with short level lists, and sites with and without an unlock flag.
#include <memory>

#include "core/tools/Tools.h"
#include "playerdata/tables/AccessoriesAsset.h"
#include "playerdata/tables/ThemeInfoAsset.h"
#include "tests/playerdata/LogCapture.h"
#include "tests/playerdata/PlayerDataHarness.h"

namespace chars_test {

using Brivo::AccessoryType;
using Brivo::StuntType;
using Brivo::Enums::Character;
using Brivo::Enums::GLOBALTYPE;
using Brivo::Enums::UnlockType;
using Varnel::UserDataHandling::IntValueFlag;
using Varnel::UserDataHandling::IntValues;

constexpr auto kFreeStunt = static_cast<StuntType>(1);  // levels priced 0, 100, 200
constexpr auto kPaidStunt = static_cast<StuntType>(2);  // levels priced 50, 80
// Authored with IntValues::None as its save slot, so there is nowhere to store a level for it.
constexpr auto kNoSlotStunt = static_cast<StuntType>(3);

// The level slots of character 2's stunts and power-ups (character 5 copies character 2).
constexpr IntValues kFreeStuntSlot = IntValues::Corvell_ReservedPowerUpLevel_2;
constexpr IntValues kPaidStuntSlot = IntValues::Corvell_FirstPersonLevel;
constexpr IntValues kMagnetSlot = IntValues::Corvell_MagnetLevel;
// Character 5's own slot. Its magnet upgrades are written here, while its level and duration are
// read from kMagnetSlot.
constexpr IntValues kCopyMagnetSlot = IntValues::DidevEduVido_MagnetLevel;

// Entry i holds the price of going from level i to i + 1, and the score grows by 10 per entry.
// Prices {0, 100, 200} give {0, 10}, {100, 20}, {200, 30}: 0 coins unlock level 1, 100 buy level
// 2, and the 200 is not charged because level 2 is the last.
inline std::shared_ptr<Brivo::CharacterStuntLevel> Levels(StuntType type, std::initializer_list<std::int32_t> prices) {
    auto levels = std::make_shared<Brivo::CharacterStuntLevel>();
    levels->StuntType = type;
    std::int32_t score = 0;
    for (std::int32_t price : prices) levels->stuntLevels.push_back({price, score += 10});
    return levels;
}

// Prices rise by 3 per level, so durations {5, 7.5, 10} are priced 3, 6 and 9. The first duration
// belongs to level 0, so a magnet already works before its first upgrade.
inline Brivo::CharacterInfoAsset::CharacterPowerUps Magnet(IntValues slot, std::vector<float> durations) {
    Brivo::CharacterInfoAsset::CharacterPowerUps p;
    p.PowerUp = GLOBALTYPE::Skill_Magnet;
    p.PriceCurrency = GLOBALTYPE::Currency_TokenMagnet;
    p.CollectableType = Brivo::Enums::LaneObjectType::Collectable_Magnet;
    p.PowerUpSaveValue = slot;
    std::int32_t price = 0;
    for (float d : durations) p.PowerUpLevels.push_back({price += 3, d});
    return p;
}

// The catalogue into a registry: the test host's tables or the game's registry, which name their
// tables alike.
template <class Registry>
void FillCatalogue(Registry& registry) {
    registry.GeneralConfigs = std::make_shared<Brivo::GeneralConfigsAsset>();
    auto& unlocks = registry.GeneralConfigs->characterUnlocks.unlockValues;
    unlocks.resize(5);
    for (int c = 0; c < 5; ++c) unlocks[static_cast<std::size_t>(c)].characterType = static_cast<Character>(c + 1);
    // The stunt gate tests count from this number: three completed missions open the stunts.
    registry.GeneralConfigs->FirstStuntMission = 3;

    auto characters = std::make_shared<Brivo::CharacterInfoAsset>();
    // Indexed like the characters: Yolvar, Roduredo, DiroVude, ZuzirOreRo, RudiVe. The flag and
    // slot names differ from these, so Character_CorvellUnlocked is the flag of Roduredo. Yolvar
    // has no flag and counts as unlocked.
    const IntValueFlag flags[] = {IntValueFlag::None, IntValueFlag::Character_CorvellUnlocked,
                                  IntValueFlag::Character_VakBadassUnlocked, IntValueFlag::Character_VivuRuzUnlocked,
                                  IntValueFlag::Character_DidevEduVidoUnlocked};
    const IntValues accessorySlots[] = {IntValues::Zibbat_AccessoryEquipped, IntValues::Corvell_AccessoryEquipped,
                                        IntValues::VekBadass_AccessoryEquipped, IntValues::VivuRuz_AccessoryEquipped,
                                        IntValues::DidevEduVido_AccessoryEquipped};
    for (int c = 0; c < 5; ++c) {
        Brivo::CharacterInfoAsset::CharacterInfo info;
        // Role ids run from 1001 to 1005, the character's value plus 1000.
        info.characterID = static_cast<std::uint32_t>(1001 + c);
        info.Character = static_cast<Character>(c + 1);
        info.UnlockSaveValue = flags[c];
        info.AccessoryEquippedSaveValue = accessorySlots[c];
        characters->Characters.push_back(info);
    }
    // The reference is taken only after the loop, because a later push_back could move the records
    // and leave it dangling.
    auto& second = characters->Characters[1];
    second.Stunts = {{kFreeStunt, {}, {}, GLOBALTYPE::None, kFreeStuntSlot, Levels(kFreeStunt, {0, 100, 200})},
                     {kPaidStunt, {}, {}, GLOBALTYPE::None, kPaidStuntSlot, Levels(kPaidStunt, {50, 80})},
                     {kNoSlotStunt, {}, {}, GLOBALTYPE::None, IntValues::None, Levels(kNoSlotStunt, {0, 10})}};
    second.PowerUps = {Magnet(kMagnetSlot, {5, 7.5f, 10})};
    characters->Characters[3].defaultAccessory = AccessoryType::Crown;
    // The copy gets a magnet list of its own but no stunts, so tests can tell values taken from
    // the source from values of its own.
    auto& copy = characters->Characters[4];
    copy.CopyValuesFrom = Character::Roduredo;
    copy.PowerUps = {Magnet(kCopyMagnetSlot, {1, 2})};
    registry.characterInfoAsset = characters;

    registry.accessoriesAsset = std::make_shared<Brivo::AccessoriesAsset>();
    auto accessory = [](AccessoryType t, IntValueFlag flag, UnlockType unlock, std::int32_t price) {
        Brivo::AccessoriesAsset::Accessory a;
        a.AccessoryType = t;
        a.UnlockSaveValue = flag;
        a.UnlockType = unlock;
        a.UnlockPrice = price;
        return a;
    };
    // One accessory per unlock rule. The price is read by rule: 300 coins for the cape, 4
    // completed missions for the gas mask, 3600 seconds since the install date for the crown.
    registry.accessoriesAsset->Accessories = {
        accessory(AccessoryType::Cape, IntValueFlag::Accessory_CapeUnlocked, UnlockType::Coins, 300),
        accessory(AccessoryType::Light_Helmet, IntValueFlag::Accessory_LightHelmetUnlocked, UnlockType::Tokens, 1),
        accessory(AccessoryType::Sunglasses, IntValueFlag::Accessory_SunglassesUnlocked, UnlockType::MysteryUnlock, 0),
        accessory(AccessoryType::Gas_Mask, IntValueFlag::Accessory_GasMaskUnlocked, UnlockType::CompleteMissions, 4),
        accessory(AccessoryType::Crown, IntValueFlag::Accessory_CrownUnlocked, UnlockType::TimeInSeconds, 3600),
    };

    registry.themeInfoAsset = std::make_shared<Brivo::ThemeInfoAsset>();
    auto& sites = registry.themeInfoAsset->SiteInfos;
    sites.resize(3);
    sites[1].UnlockValue = IntValueFlag::None;
    sites[2].UnlockValue = IntValueFlag::Site_SweetTown_Unlocked;
}

class Catalogue : public ::testing::Test {
protected:
    // The tables are filled after the database has started, and registry is fetched again because
    // each start makes a new Game.
    void SetUp() override {
        game = std::make_unique<testing_support::Game>(folder.path());
        ASSERT_TRUE(game->StartDatabase());
        registry = game->registry;
        FillCatalogue(*registry);
    }
    void TearDown() override { game.reset(); }
    // A fresh folder-less start for the next case of a table.
    void Restart() {
        // The old game must be gone before SetUp builds the next one on the same folder path. The
        // log is not replaced, so a message from an earlier case can still satisfy log.Has.
        game.reset();
        SetUp();
    }

    // Needs a character whose rule exists, since value - 1 is used as the index unchecked. Both
    // price fields are set so that they can't disagree.
    void SetUnlock(Character c, UnlockType type, std::int32_t price) {
        auto& entry = registry->GeneralConfigs->characterUnlocks.unlockValues[static_cast<std::size_t>(c) - 1];
        entry.UnlockType = type;
        entry.UnlockPrice = price;
        entry.UnlockPriceRuntime = price;
    }
    Brivo::DataHandler& handler() { return *game->handler; }
    Brivo::UserData& data() { return game->data(); }

    testing_support::LogCapture log;
    // Declared before game, so it is destroyed after it.
    testing_support::TempFolder folder;
    std::unique_ptr<testing_support::Game> game;
    testing_support::Tables* registry = nullptr;
};

}  // namespace chars_test
