// The level side of the data facade: stunt and power-up levels with their prices, the global
// power-up flags, the super-hero count and the sites.
#include <algorithm>

#include "core/logging/Log.h"
#include "playerdata/tables/ThemeInfoAsset.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/DataHandlerLookups.h"
#include "playerdata/host/PlayerDataHost.h"

namespace Brivo {

using DataHandlerLookups::Tuning;

using Varnel::UserDataHandling::IntValueFlag;
using Varnel::UserDataHandling::IntValues;
using Stunt = CharacterInfoAsset::Stunt;

namespace {

// The first entry of the type wins. The result points into the caller's vector, so it is valid
// only while that vector lives and is not changed; null means no such stunt.
const Stunt* FindStunt(const std::vector<Stunt>& stunts, StuntType type) {
    for (const Stunt& stunt : stunts)
        if (stunt.StuntType == type) return &stunt;
    return nullptr;
}

// A stunt without a level list counts as having 0 levels, so a check against this count also keeps
// callers from dereferencing a null StuntLevels.
std::int32_t LevelCount(const Stunt& stunt) { return stunt.StuntLevels ? stunt.StuntLevels->Length() : 0; }

// The predicate lets callers search by collectable type or by power-up type with the same loop. A
// null info is accepted, so the result of a failed character lookup can be passed straight in.
template <class Match>
const CharacterInfoAsset::CharacterPowerUps* FindPowerUp(const CharacterInfoAsset::CharacterInfo* info, Match match) {
    if (!info) return nullptr;
    for (const auto& powerUp : info->PowerUps)
        if (match(powerUp)) return &powerUp;
    return nullptr;
}

const ThemeInfoAsset::SiteInfo* FindSite(Enums::Site site) {
    const ThemeInfoAsset* themes = Varnel::PlayerDataHost::Get().Themes();
    if (!themes) {
        Varnel::Log::WriteError("no theme asset for site " + Enums::ToString(site));
        return nullptr;
    }
    const auto& sites = themes->SiteInfos;
    // The site's enum value is its index in SiteInfos, so the asset's order must follow the enum.
    // A negative value turns into a huge unsigned index and fails the same bounds check.
    const auto index = static_cast<std::size_t>(site);
    if (index >= sites.size()) {
        Varnel::Log::WriteError("unknown site " + std::to_string(static_cast<int>(site)));
        return nullptr;
    }
    return &sites[index];
}

}  // namespace

// -- Stunts

std::int32_t DataHandler::GetCharacterStuntLevel(Character character, StuntType stuntType) const {
    const CharacterInfoAsset::CharacterInfo* info = FindCharacter(SourceCharacter(character));
    const Stunt* stunt = info ? FindStunt(info->Stunts, stuntType) : nullptr;
    if (!stunt || stunt->StuntSaveValue == IntValues::None) {
        Varnel::Log::WriteError("Stunt save value was not set!");
        return 0;
    }
    return userData->getInt(stunt->StuntSaveValue);
}

// Level 0 means locked. A stunt that is not found or has no save slot also reads as level 0, so it
// counts as locked, with an error in the log.
bool DataHandler::IsCharacterStuntUnlocked(Character character, StuntType stuntType) const {
    return GetCharacterStuntLevel(character, stuntType) > 0;
}

std::int32_t DataHandler::GetCharacterUnlockedStuntCount(Character character) const {
    const CharacterInfoAsset::CharacterInfo* info = FindCharacter(character);
    if (!info) return 0;
    std::int32_t count = 0;
    for (const Stunt& stunt : info->Stunts)
        if (IsCharacterStuntUnlocked(character, stunt.StuntType)) ++count;
    return count;
}

std::int32_t DataHandler::GetUnlockedStuntCount(Character character) const {
    // The source is resolved before counting, so that the stunt list that is walked belongs to the
    // same character as the levels; None has no stunts to count.
    const Character source = SourceCharacter(character);
    return source == Character::None ? 0 : GetCharacterUnlockedStuntCount(source);
}

// Buys one level of the stunt. The price of going from level n to n + 1 stands in entry n, so the
// last entry has no upgrade to sell: with 3 entries, level 0 pays entry 0's price and becomes 1,
// while level 2 is refused. If an entry is at its last level or can't be paid for, the search goes
// on to any later entry of the same type.
bool DataHandler::TryUpgradeStunt(Character character, StuntType stuntType) {
    const CharacterInfoAsset::CharacterInfo* info = FindCharacter(SourceCharacter(character));
    if (!info) return false;
    const std::vector<Stunt>& stunts = info->Stunts;
    for (std::size_t i = 0; i < stunts.size(); ++i) {
        const Stunt& stunt = stunts[i];
        if (stunt.StuntType != stuntType || stunt.StuntSaveValue == IntValues::None) continue;
        const std::int32_t level = userData->getInt(stunt.StuntSaveValue);
        // A level outside the list (a bad save) has no next level to buy.
        if (level < 0 || level >= LevelCount(stunt) - 1) continue;
        // A price below 0 is free, never a gift of coins.
        const std::int32_t price = std::max((*stunt.StuntLevels)[level].UpgradePrice, 0);
        // Both fields are set before the payment, so they describe the last stunt whose upgrade
        // was tried, even when the coins did not suffice.
        StuntLevelIndex = static_cast<std::int32_t>(i);
        CharacterStunt = stunts;
        // Payment comes first and the level is raised only if it succeeds, so a level is never
        // granted without its price being taken.
        if (TrySpendCoins(price)) {
            userData->setInt(stunt.StuntSaveValue, level + 1);
            return true;
        }
    }
    return false;
}

std::int32_t DataHandler::UnlockAllFreeStuntsForCharacter(Character character) {
    const CharacterInfoAsset::CharacterInfo* info = FindCharacter(SourceCharacter(character));
    if (!info) return 0;
    std::int32_t unlocked = 0;
    // A copy of the list: the upgrade remembers it in CharacterStunt.
    const std::vector<Stunt> stunts = info->Stunts;
    for (const Stunt& stunt : stunts) {
        // A stunt counts as free when its first price is 0 or below. The level count is tested
        // first because entry 0 can be read only if the list exists and is not empty.
        if (LevelCount(stunt) < 1 || (*stunt.StuntLevels)[0].UpgradePrice > 0) continue;
        // Without this check, a repeated run would go on to upgrade stunts that are already
        // unlocked, at the price of their current level. With it, a second run leaves them alone.
        if (IsCharacterStuntUnlocked(character, stunt.StuntType)) continue;
        if (TryUpgradeStunt(character, stunt.StuntType)) ++unlocked;
    }
    return unlocked;
}

std::int32_t DataHandler::UnlockAllFreeStunts() {
    const CharacterInfoAsset* infos = Varnel::PlayerDataHost::Get().Characters();
    if (!infos || !userData) return 0;
    // The characters are gathered before the first unlock, so the loop that changes levels does
    // not walk the asset's own list. Characters that share a source are counted once, since the
    // second finds the stunts already unlocked.
    std::vector<Character> characters;
    for (const auto& info : infos->Characters) characters.push_back(info.Character);
    std::int32_t unlocked = 0;
    for (Character character : characters) unlocked += UnlockAllFreeStuntsForCharacter(character);
    return unlocked;
}

bool DataHandler::IsStuntsUnlocked() const {
    const std::int32_t first = Tuning().FirstStuntMission;
    // The selected index counts from 0 while the completed missions are a count, hence the - 1:
    // with a first stunt mission of 5, either 5 completed missions or a selected index of 4 is
    // enough.
    return CompletedMissions() >= first || userData->getInt(IntValues::SelectedMissionIndex) >= first - 1;
}

// Unlike IsStuntsUnlocked, this ignores the selected mission; short of the required completions,
// only a stunt already performed makes it true.
bool DataHandler::IsStuntsAvailable() const {
    return CompletedMissions() >= Tuning().FirstStuntMission || userData->getStat(Enums::RUNTIMESTAT::StuntsPerformed) > 0;
}

// -- Power-ups

std::int32_t DataHandler::GetCharacterPowerUpLevel(Character character, Enums::LaneObjectType collectableType) const {
    const auto* powerUp = FindPowerUp(FindCharacter(SourceCharacter(character)),
                                      [&](const CharacterPowerUps& p) { return p.CollectableType == collectableType; });
    // A power-up that was not found is passed on as None, so that the shared reader logs the error
    // and returns 0 for both overloads.
    return GetPowerUpLevelWithSaveIntValue(powerUp ? powerUp->PowerUpSaveValue : IntValues::None);
}

std::int32_t DataHandler::GetCharacterPowerUpLevel(Character character, Enums::GLOBALTYPE powerUpType) const {
    const auto* powerUp = FindPowerUp(FindCharacter(SourceCharacter(character)),
                                      [&](const CharacterPowerUps& p) { return p.PowerUp == powerUpType; });
    return GetPowerUpLevelWithSaveIntValue(powerUp ? powerUp->PowerUpSaveValue : IntValues::None);
}

std::int32_t DataHandler::GetPowerUpLevelWithSaveIntValue(IntValues slot) const {
    if (slot == IntValues::None) {
        Varnel::Log::WriteError("Something went wrong. Character or powerup was not found. " +
                                Varnel::UserDataHandling::ToString(slot));
        return 0;
    }
    return userData->getInt(slot);
}

float DataHandler::GetCharacterPowerUpCurrentDuration(Character character, Enums::GLOBALTYPE powerUpType) const {
    const auto* powerUp = FindPowerUp(FindCharacter(SourceCharacter(character)),
                                      [&](const CharacterPowerUps& p) { return p.PowerUp == powerUpType; });
    if (!powerUp) return 0;
    // The saved level is used directly as the index into PowerUpLevels, so level 0 already has a
    // duration, the one in entry 0. With 3 entries, levels 0 to 2 are valid; others are logged and
    // give 0.
    const std::int32_t level = userData->getInt(powerUp->PowerUpSaveValue);
    if (level < 0 || level >= static_cast<std::int32_t>(powerUp->PowerUpLevels.size())) {
        Varnel::Log::WriteError("power-up level " + std::to_string(level) + " of " + Enums::ToString(powerUpType) +
                                " is outside its " + std::to_string(powerUp->PowerUpLevels.size()) + " levels");
        return 0;
    }
    return powerUp->PowerUpLevels[static_cast<std::size_t>(level)].Duration;
}

// Returns -1 when there is nothing to buy, which callers must tell apart from a price of 0. The
// price of the next level stands in the current level's entry: with 3 entries, level 1 returns
// entry 1's price and level 2 returns -1. The character is looked up as passed, without
// SourceCharacter.
std::int32_t DataHandler::GetCharacterPowerUpNextLevelPrice(Character character, Enums::GLOBALTYPE powerUpType) const {
    const auto* powerUp = FindPowerUp(FindCharacter(character),
                                      [&](const CharacterPowerUps& p) { return p.PowerUp == powerUpType; });
    if (!powerUp) return -1;
    const std::int32_t level = userData->getInt(powerUp->PowerUpSaveValue);
    if (level < 0 || level >= static_cast<std::int32_t>(powerUp->PowerUpLevels.size()) - 1) return -1;
    return powerUp->PowerUpLevels[static_cast<std::size_t>(level)].Price;
}

// Applies the same level limits and price entry as GetCharacterPowerUpNextLevelPrice, so the price
// shown there is the one charged here.
bool DataHandler::TryUpgradePowerUp(Character character, Enums::GLOBALTYPE powerUpType) {
    const auto* powerUp = FindPowerUp(FindCharacter(character),
                                      [&](const CharacterPowerUps& p) { return p.PowerUp == powerUpType; });
    if (!powerUp) return false;
    const std::int32_t level = userData->getInt(powerUp->PowerUpSaveValue);
    if (level < 0 || level >= static_cast<std::int32_t>(powerUp->PowerUpLevels.size()) - 1) return false;
    const std::int32_t price = powerUp->PowerUpLevels[static_cast<std::size_t>(level)].Price;
    // These checks must stay ahead of the payment: without a save slot the tokens would be gone
    // with nowhere to store the new level.
    if (powerUp->PriceCurrency == Enums::GLOBALTYPE::None || powerUp->PowerUpSaveValue == IntValues::None || price < 0)
        return false;
    // The spend picks the token slot from PriceCurrency; a currency that is not a power-up token
    // is logged there and refused, and the level stays.
    if (!TrySpendPowerUpTokens(powerUp->PriceCurrency, price)) return false;
    userData->setInt(powerUp->PowerUpSaveValue, level + 1);
    return true;
}

// Unknown types are logged and give None, which callers have to test before they read or write a
// flag.
IntValueFlag DataHandler::GetPowerUpDataSaveValue(Enums::GLOBALTYPE powerUp) {
    switch (powerUp) {
        case Enums::GLOBALTYPE::Skill_SuperPowers: return IntValueFlag::PowerUp_SuperPowers_Unlocked;
        case Enums::GLOBALTYPE::Skill_DoubleCoins: return IntValueFlag::PowerUp_DoubleCoins_Unlocked;
        case Enums::GLOBALTYPE::Skill_Magnet: return IntValueFlag::PowerUp_Magnet_Unlocked;
        case Enums::GLOBALTYPE::Skill_Pogostick: return IntValueFlag::PowerUp_Pogostick_Unlocked;
        default:
            Varnel::Log::WriteError("Unknown powerUpType " + std::to_string(static_cast<int>(powerUp)));
            return IntValueFlag::None;
    }
}

bool DataHandler::IsPowerUpUnlocked(Enums::GLOBALTYPE powerUp) const {
    const IntValueFlag flag = GetPowerUpDataSaveValue(powerUp);
    return flag != IntValueFlag::None && userData->getIntFlag(flag);
}

void DataHandler::UnlockPowerUp(Enums::GLOBALTYPE powerUp) {
    // An unknown type sets nothing: flag 0 belongs to no power-up.
    const IntValueFlag flag = GetPowerUpDataSaveValue(powerUp);
    if (flag != IntValueFlag::None) userData->setIntFlag(flag, true);
}

bool DataHandler::IsSuperHeroUnlocked() const { return userData->getIntFlag(IntValueFlag::PowerUp_SuperHero_Unlocked); }
void DataHandler::IncreaseSuperHeroCount() { userData->modifyInt(IntValues::SuperHero_Count, 1); }
std::int32_t DataHandler::GetSuperHeroCount() const { return userData->getInt(IntValues::SuperHero_Count); }

// -- Sites

bool DataHandler::IsSiteUnlocked(Enums::Site site) const {
    const ThemeInfoAsset::SiteInfo* info = FindSite(site);
    if (!info) return false;
    // A site without an unlock flag is open from the start, which is why UnlockSite has nothing to
    // write for it.
    return info->UnlockValue == IntValueFlag::None || userData->getIntFlag(info->UnlockValue);
}

void DataHandler::UnlockSite(Enums::Site site) {
    const ThemeInfoAsset::SiteInfo* info = FindSite(site);
    if (info && info->UnlockValue != IntValueFlag::None) userData->setIntFlag(info->UnlockValue, true);
}

}  // namespace Brivo
