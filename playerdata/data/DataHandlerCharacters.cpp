// The character side of the data facade: selection, unlocks, accessories and the strength
// attributes of the selected character.
#include <exception>

#include "core/config/OldNewConfigHelper.h"
#include "core/logging/Log.h"
#include "core/tools/Tools.h"
#include "framework/tables/TableHelper.h"
#include "playerdata/tables/AccessoriesAsset.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/host/PlayerDataHost.h"

namespace Brivo {

using Varnel::UserDataHandling::IntValueFlag;
using Varnel::UserDataHandling::IntValues;

namespace {

// Accessory n sits at position n - 1 of the asset, so a value of 0 gives index -1 and is logged as
// unknown; callers that allow None answer it before calling. The pointer leads into the asset's
// own list and must not be freed.
const AccessoriesAsset::Accessory* FindAccessory(AccessoryType accessory) {
    const AccessoriesAsset* accessories = Varnel::PlayerDataHost::Get().Accessories();
    const auto index = static_cast<int>(accessory) - 1;
    if (!accessories) {
        Varnel::Log::WriteError("no accessories asset for accessory " + Enums::ToString(accessory));
        return nullptr;
    }
    const auto& records = accessories->Accessories;
    if (index < 0 || index >= static_cast<int>(records.size())) {
        Varnel::Log::WriteError("unknown accessory " + std::to_string(static_cast<int>(accessory)));
        return nullptr;
    }
    return &records[static_cast<std::size_t>(index)];
}

// Whether the waiting time counted from the install date has passed.
bool InstallTimePassed(const UserData& data, std::int32_t seconds) {
    // The sum is done in 64 bits, since an install date plus a long wait can pass the 32-bit
    // range. Installed at 1000 with a wait of 600, the time has passed from 1600 on, where the
    // rest is 0.
    const std::int64_t left = static_cast<std::int64_t>(data.getInt(IntValues::InstallDate)) + seconds -
                              Varnel::Tools::getSecondsSinceEpoch();
    return left <= 0;
}

}  // namespace

// Character n is record n - 1, so value 1 reads position 0 and value 0 is refused. The pointer
// leads into the shared asset.
const CharacterInfoAsset::CharacterInfo* DataHandler::FindCharacter(Character c) const {
    const CharacterInfoAsset* infos = Varnel::PlayerDataHost::Get().Characters();
    if (!infos) {
        Varnel::Log::WriteError("no character infos for character " + Enums::ToString(c));
        return nullptr;
    }
    const auto& records = infos->Characters;
    const int index = static_cast<int>(c) - 1;
    if (index < 0 || index >= static_cast<int>(records.size())) {
        Varnel::Log::WriteError("unknown character " + std::to_string(static_cast<int>(c)));
        return nullptr;
    }
    return &records[static_cast<std::size_t>(index)];
}

// Follows CopyValuesFrom one step only: the source's own CopyValuesFrom is not looked at.
DataHandler::Character DataHandler::SourceCharacter(Character c) const {
    const CharacterInfoAsset::CharacterInfo* info = FindCharacter(c);
    if (!info) return Character::None;
    return info->CopyValuesFrom != Character::None ? info->CopyValuesFrom : c;
}

std::int32_t DataHandler::CompletedMissions() const { return userData->getInt(IntValues::MissionsCompletedCount); }

// Reading can write: a slot outside the range Yolvar to RudiVe is set to Yolvar on the spot, so
// the caller gets a character in range and the save is repaired with it.
DataHandler::Character DataHandler::SelectedCharacter() {
    const std::int32_t stored = userData->getInt(IntValues::CurrentCharacter);
    if (stored >= static_cast<int>(Character::Yolvar) && stored <= static_cast<int>(Character::RudiVe))
        return static_cast<Character>(stored);
    userData->setInt(IntValues::CurrentCharacter, static_cast<int>(Character::Yolvar));
    return Character::Yolvar;
}

// Neither range nor unlock is checked here; a value out of range is put right by the next read.
void DataHandler::SelectedCharacter(Character character) {
    // An unchanged selection is not a change of the save.
    if (userData->getInt(IntValues::CurrentCharacter) != static_cast<int>(character))
        userData->setInt(IntValues::CurrentCharacter, static_cast<int>(character));
}

// A character that copies another is unlocked when its source is, since the source's flag is read.
// Yolvar needs no flag, and the subscription flag opens the other known characters without setting
// their own flags.
bool DataHandler::IsCharacterUnlocked(Character character) const {
    const Character source = SourceCharacter(character);
    if (source == Character::None) return false;
    if (source == Character::Yolvar) return true;
    if (userData->getIntFlag(IntValueFlag::SubEnabled_UnlockAllCharacters)) return true;
    const CharacterInfoAsset::CharacterInfo* info = FindCharacter(source);
    return info && userData->getIntFlag(info->UnlockSaveValue);
}

// Grants the character without price or condition; a repeated call sets the same flag again.
void DataHandler::UnlockCharacter(std::int32_t roleId) {
    const Character character = Varnel::OldNewConfigHelper::GetCharacterTypeByID(roleId);
    if (character == Character::None) {
        Varnel::Log::WriteError("UnlockCharacter: no character has role id " + std::to_string(roleId));
        return;
    }
    if (const CharacterInfoAsset::CharacterInfo* info = FindCharacter(character))
        userData->setIntFlag(info->UnlockSaveValue, true);
}

// Payment is the last test before the flag is set, so a refused call costs nothing. A character
// already unlocked answers false, even if only the subscription unlocks it, so true means that
// this call did the unlocking.
bool DataHandler::TryToUnlockCharacter(Character character) {
    const CharacterInfoAsset::CharacterInfo* info = FindCharacter(character);
    const GeneralConfigsAsset* config = DataHandler::Configs();
    if (!info) return false;
    if (!config) {
        Varnel::Log::WriteError("TryToUnlockCharacter without the tuning " + Enums::ToString(character));
        return false;
    }
    if (IsCharacterUnlocked(character)) return false;
    const auto& unlocks = config->characterUnlocks.unlockValues;
    // Rules are counted from character 1: character 5 needs at least five entries, and with four
    // it is refused before its price is looked up.
    if (static_cast<int>(character) > static_cast<int>(unlocks.size())) {
        Varnel::Log::WriteError("TryToUnlockCharacter: the tuning has no unlock rule for " + Enums::ToString(character));
        return false;
    }
    // The unlock type gives the price its unit: tokens or coins to spend, seconds since the
    // install, or completed missions. Only tokens and coins are taken from the player.
    const std::int32_t price = CharacterInfoAsset::GetCharacterUnlockPrice(character, *config);
    switch (CharacterInfoAsset::GetCharacterUnlockType(character, *config)) {
        case Enums::UnlockType::Tokens:
            if (!TrySpendCharactTokens(price)) return false;
            break;
        case Enums::UnlockType::TimeInSeconds:
            if (!InstallTimePassed(*userData, price)) return false;
            break;
        case Enums::UnlockType::CompleteMissions:
            if (CompletedMissions() < price) return false;
            break;
        case Enums::UnlockType::Coins:
            if (!TrySpendCoins(price)) return false;
            // Its free stunts follow at the next load's safety check.
            userData->setIntFlag(info->UnlockSaveValue, true);
            return true;
        default: return false;
    }
    userData->setIntFlag(info->UnlockSaveValue, true);
    UnlockAllFreeStuntsForCharacter(character);
    return true;
}

// Counts the flags actually set, so characters open only through the subscription are left out, as
// are those of type OnlySingleRun. Without the tuning the answer is 0.
std::int32_t DataHandler::GetUnlockedCharacterCount() const {
    const GeneralConfigsAsset* config = DataHandler::Configs();
    std::int32_t count = 0;
    for (int c = static_cast<int>(Character::Roduredo); c <= static_cast<int>(Character::RudiVe); ++c) {
        const auto character = static_cast<Character>(c);
        const CharacterInfoAsset::CharacterInfo* info = FindCharacter(character);
        if (!info || !config) continue;
        if (CharacterInfoAsset::GetCharacterUnlockType(character, *config) == Enums::UnlockType::OnlySingleRun) continue;
        if (userData->getIntFlag(info->UnlockSaveValue)) ++count;
    }
    return count;
}

// Finds the attribute level of the selected character's role and reads the value from that level's
// table row. An unknown type, a level beyond the table or a caught exception answers 0.
float DataHandler::GetCharacterAttributes(AttributeType type) {
    const int t = static_cast<int>(type);
    try {
        const std::int32_t roleId = Varnel::OldNewConfigHelper::GetCharacterIDByType(SelectedCharacter());
        const std::int32_t level = Varnel::PlayerDataHost::Get().RoleAttributeLevel(type, roleId);
        if (t < 1 || t > 5) return 0;
        const auto& rows = Morvane::Excel2Json::Export::TableHelper::AllTables().attributes.Data;
        // Level 1 is row 0 and level 3 is row 2; a level of 0 or less also uses the first row.
        const std::int32_t row = level > 0 ? level - 1 : 0;
        if (row >= static_cast<std::int32_t>(rows.size())) {
            Varnel::Log::WriteError("GetCharacterAttributes: level " + std::to_string(level) +
                                    " has no row in the table attributes");
            return 0;
        }
        const auto& values = rows[static_cast<std::size_t>(row)];
        switch (type) {
            case AttributeType::JumpHeightAttribute: return values.JumpHeight;
            case AttributeType::DamageReductionAttribute: return values.DamageReduction;
            case AttributeType::LuckyAttribute: return values.Lucky;
            case AttributeType::HpAttribute: return static_cast<float>(values.Hp);
            // Types outside 1 to 5 have already been answered, so only a type in that range
            // without a case of its own arrives here.
            default: return values.Sensitivity;
        }
    } catch (const std::exception& e) {
        Varnel::Log::WriteError(std::string("GetCharacterAttributes: ") + e.what());
        return 0;
    }
}

std::string DataHandler::GetCharacterString(Character character) const {
    return GetCharacterString(character, GetCharactersEquippedAccessory(character));
}

// With None the character's name stands alone; otherwise the two names are joined by an
// underscore.
std::string DataHandler::GetCharacterString(Character character, AccessoryType accessory) const {
    std::string text = Enums::ToString(character);
    if (accessory != AccessoryType::None) text += "_" + Enums::ToString(accessory);
    return text;
}

// None counts as unlocked, which lets TrySetCharacterEquippedAccessory take an accessory off.
bool DataHandler::IsAccessoryUnlocked(AccessoryType accessory) const {
    if (accessory == AccessoryType::None) return true;
    const AccessoriesAsset::Accessory* record = FindAccessory(accessory);
    return record && userData->getIntFlag(record->UnlockSaveValue);
}

// True means the accessory is owned after the call, unlike TryToUnlockCharacter, which answers
// false for something already unlocked.
bool DataHandler::TryUnlockAccessory(AccessoryType accessory) {
    if (accessory == AccessoryType::None || accessory == AccessoryType::COUNT) return false;
    const AccessoriesAsset::Accessory* record = FindAccessory(accessory);
    if (!record) return false;
    // An accessory already owned stays owned and is not paid for again.
    if (userData->getIntFlag(record->UnlockSaveValue)) return true;
    switch (record->UnlockType) {
        case Enums::UnlockType::TimeInSeconds:
            if (!InstallTimePassed(*userData, record->UnlockPrice)) return false;
            break;
        case Enums::UnlockType::CompleteMissions:
            if (CompletedMissions() < record->UnlockPrice) return false;
            break;
        // This type has no price or condition to test; the call itself is the grant, so the caller
        // decides when it is due.
        case Enums::UnlockType::MysteryUnlock: break;
        case Enums::UnlockType::Coins:
            if (!TrySpendCoins(record->UnlockPrice)) return false;
            break;
        default: return false;
    }
    userData->setIntFlag(record->UnlockSaveValue, true);
    return true;
}

AccessoryType DataHandler::GetCharactersEquippedAccessory(Character character) const {
    const CharacterInfoAsset::CharacterInfo* info = FindCharacter(character);
    if (!info) return AccessoryType::None;
    // A default accessory wins over the slot and applies even while the character is locked; COUNT
    // in the record means no default.
    if (info->defaultAccessory != AccessoryType::None && info->defaultAccessory != AccessoryType::COUNT)
        return info->defaultAccessory;
    if (!IsCharacterUnlocked(character) || info->AccessoryEquippedSaveValue == IntValues::None) return AccessoryType::None;
    const std::int32_t stored = userData->getInt(info->AccessoryEquippedSaveValue);
    // A slot holding no accessory value reads as none rather than as a wrong enumeration value.
    if (stored <= 0 || stored >= static_cast<int>(AccessoryType::COUNT)) return AccessoryType::None;
    return static_cast<AccessoryType>(stored);
}

// Every test comes before the write, so a refusal leaves the slot as it was. COUNT marks the end
// of the values and is never stored.
bool DataHandler::TrySetCharacterEquippedAccessory(Character character, AccessoryType accessory) {
    if (accessory == AccessoryType::COUNT || !IsCharacterUnlocked(character) || !IsAccessoryUnlocked(accessory))
        return false;
    const CharacterInfoAsset::CharacterInfo* info = FindCharacter(character);
    if (!info || info->AccessoryEquippedSaveValue == IntValues::None) {
        Varnel::Log::WriteError("TrySetCharacterEquippedAccessory: " + Enums::ToString(character) +
                                " has no accessory slot");
        return false;
    }
    userData->setInt(info->AccessoryEquippedSaveValue, static_cast<int>(accessory));
    // Called for its side effect: a selection out of range in the save is reset to Yolvar.
    SelectedCharacter();
    return true;
}

}  // namespace Brivo
