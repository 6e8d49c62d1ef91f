// The smallest forms of the currency, unlock and chest paths that mission rewards go through: coins
// into their slot, characters, accessories and sites through their unlock flags, chests opened from
// the currencies asset. The full economy (spending, prices, chest slots, power-up levels) replaces
// this file.
#include <string>

#include "app/logging/Log.h"
#include "app/resources/ResLoad.h"
#include "level/data/AccessoriesAsset.h"
#include "level/data/CharacterInfoAsset.h"
#include "level/data/CurrenciesAsset.h"
#include "playerdata/data/DataHandler.h"

namespace Brivo {

using Enums::GLOBALTYPE;
using Varnel::UserDataHandling::IntValueFlag;
using Varnel::UserDataHandling::IntValues;

// Entry point for one reward, with the meaning of amount depending on type. For coins it is a
// quantity, and zero or less changes nothing. For the unlock types it is the number of the thing
// to unlock, so an amount of 3 with Reward_UnlockCharacter means character 3, not three
// characters. The unlock helpers' results are dropped, so a character or accessory already owned
// is passed over without any compensation.
void DataHandler::GiveCurrency(GLOBALTYPE type, std::int32_t amount, bool) {
    ResLoad* registry = ResLoad::instance.Get();
    switch (type) {
        case GLOBALTYPE::Currency_Coins:
            if (amount > 0) userData->modifyInt(IntValues::Coins, amount);
            return;
        case GLOBALTYPE::Reward_UnlockCharacter: TryToUnlockCharacter(static_cast<Enums::Character>(amount)); return;
        case GLOBALTYPE::Reward_UnlockAccessory: TryUnlockAccessory(static_cast<AccessoryType>(amount)); return;
        case GLOBALTYPE::Reward_UnlockSite: UnlockSite(static_cast<Enums::Site>(amount)); return;
        case GLOBALTYPE::Reward_UnlockPowerUp: UnlockPowerUp(static_cast<GLOBALTYPE>(amount)); return;
        default: break;
    }
    // Chest types are recognised through the currencies asset rather than a case label, so without
    // that asset a chest falls through to the error below.
    if (registry && registry->currenciesAsset && registry->currenciesAsset->IsChest(type)) {
        AddNewChest(type);
        return;
    }
    Varnel::Log::WriteError("Unknow resource type. " + Enums::ToString(type));
}

// Grants the rolled rewards before returning them, so the caller gets the list of what was given
// and must not grant it again. Without the currencies asset the list is empty and nothing is
// saved.
std::vector<Structs::Value> DataHandler::OpenChest(GLOBALTYPE type) {
    ResLoad* registry = ResLoad::instance.Get();
    if (!registry || !registry->currenciesAsset) return {};
    std::vector<Structs::Value> rewards = registry->currenciesAsset->CreateChestRewards(type);
    // A chest among the rewards goes through AddNewChest, which counts it as owned instead of
    // opening it, so this call does not recurse.
    for (const Structs::Value& reward : rewards) GiveCurrency(reward.Type, reward.Amount, false);
    return rewards;
}

void DataHandler::AddNewChest(GLOBALTYPE type) {
    // The range check must come before the cast below: a type outside Chest_Good to Chest_Best
    // would add to an unrelated saved integer.
    if (type < GLOBALTYPE::Chest_Good || type > GLOBALTYPE::Chest_Best) {
        Varnel::Log::WriteError("Unknown chest type " + std::to_string(static_cast<int>(type)));
        return;
    }
    // The counter is found by arithmetic, so the numbering of GLOBALTYPE and IntValues must stay
    // in step; renumbering either one moves the chest counts to other keys.
    userData->modifyInt(static_cast<IntValues>(static_cast<int>(type) + 73), 1);
}

bool DataHandler::IsCharacterUnlocked(Enums::Character character) const {
    // Character 1 needs no saved flag, and this test precedes the asset lookup, so it counts as
    // unlocked even with no assets loaded.
    if (character == Enums::Character{1} || userData->getIntFlag(IntValueFlag::SubEnabled_UnlockAllCharacters)) return true;
    ResLoad* registry = ResLoad::instance.Get();
    if (!registry || !registry->characterInfoAsset) return false;
    const auto info = registry->characterInfoAsset->GetCharacterInfo(character);
    return info.UnlockSaveValue != IntValueFlag::None && userData->getIntFlag(info.UnlockSaveValue);
}

// Returns true only when this call sets the flag. An owned character, a missing asset and a
// character without a save flag all give false, with nothing written.
bool DataHandler::TryToUnlockCharacter(Enums::Character character) {
    if (IsCharacterUnlocked(character)) return false;
    ResLoad* registry = ResLoad::instance.Get();
    if (!registry || !registry->characterInfoAsset) return false;
    const IntValueFlag flag = registry->characterInfoAsset->GetCharacterInfo(character).UnlockSaveValue;
    if (flag == IntValueFlag::None) return false;
    userData->setIntFlag(flag, true);
    return true;
}

bool DataHandler::IsAccessoryUnlocked(AccessoryType accessory) const {
    if (accessory == AccessoryType::None) return true;
    ResLoad* registry = ResLoad::instance.Get();
    const IntValueFlag flag =
        registry && registry->accessoriesAsset ? registry->accessoriesAsset->GetAccessoryUnlockSaveValue(accessory) : IntValueFlag::None;
    // An accessory with no save flag, or one looked up with no asset loaded, reads as locked.
    return flag != IntValueFlag::None && userData->getIntFlag(flag);
}

// Ownership is tested first, so a repeated unlock returns false quietly and the error is kept for
// accessories that have no flag. AccessoryType::None counts as unlocked and so also ends here.
bool DataHandler::TryUnlockAccessory(AccessoryType accessory) {
    if (IsAccessoryUnlocked(accessory)) return false;
    ResLoad* registry = ResLoad::instance.Get();
    const IntValueFlag flag =
        registry && registry->accessoriesAsset ? registry->accessoriesAsset->GetAccessoryUnlockSaveValue(accessory) : IntValueFlag::None;
    if (flag == IntValueFlag::None) {
        Varnel::Log::WriteError("Unknown accessory " + std::to_string(static_cast<int>(accessory)));
        return false;
    }
    userData->setIntFlag(flag, true);
    return true;
}

namespace {

// Turns a site into its unlock flag, or None when it lies outside the range between None and
// COUNT.
IntValueFlag SiteFlag(Enums::Site site) {
    if (site <= Enums::Site::None || site >= Enums::Site::COUNT) return IntValueFlag::None;
    // Site 1 gives Site_MiniTown_Unlocked itself and site 2 the flag right after it, so the site
    // flags must stay consecutive and in the order of Enums::Site.
    return static_cast<IntValueFlag>(static_cast<int>(IntValueFlag::Site_MiniTown_Unlocked) + static_cast<int>(site) - 1);
}

}  // namespace

bool DataHandler::IsSiteUnlocked(Enums::Site site) const {
    const IntValueFlag flag = SiteFlag(site);
    // A site without a flag counts as unlocked, unlike characters and accessories, where a missing
    // flag means locked.
    return flag == IntValueFlag::None || userData->getIntFlag(flag);
}

void DataHandler::UnlockSite(Enums::Site site) {
    const IntValueFlag flag = SiteFlag(site);
    if (flag == IntValueFlag::None) {
        Varnel::Log::WriteError("Unknown site " + std::to_string(static_cast<int>(site)));
        return;
    }
    userData->setIntFlag(flag, true);
}

bool DataHandler::IsPowerUpUnlocked(GLOBALTYPE powerUpType) const {
    Varnel::Log::WriteError("Unknown powerUpType " + std::to_string(static_cast<int>(powerUpType)));
    return false;
}

void DataHandler::UnlockPowerUp(GLOBALTYPE powerUpType) {
    Varnel::Log::WriteError("Unknown powerUpType " + std::to_string(static_cast<int>(powerUpType)));
}

}  // namespace Brivo
