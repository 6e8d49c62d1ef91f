// The data handler's coins, tokens and generic currencies.
#include <string>

#include "core/enums/EnumNames.h"
#include "core/logging/Log.h"
#include "playerdata/tables/CurrenciesAsset.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/host/PlayerDataHost.h"

namespace Brivo {

using Enums::GLOBALTYPE;
using Varnel::UserDataHandling::IntValues;

namespace {

// A negative price would pay the player and take back the lifetime counters: refused.
bool NegativePrice(const char* operation, std::int32_t amount) {
    // Zero passes, so a free purchase goes through the spend methods like any other.
    if (amount >= 0) return false;
    Varnel::Log::WriteError(std::string(operation) + ": negative amount " + std::to_string(amount) + " refused");
    return true;
}

}  // namespace

std::int32_t DataHandler::CurrentCoinAmount() const { return userData->getInt(IntValues::Coins); }

// Coins given here also count towards TotalCoinsGained and are announced to the host; GiveCurrency
// writes the coin slot directly and does neither. The unnamed bool has no effect.
void DataHandler::CoinsGiven(std::int32_t amount, bool) {
    if (amount <= 0) return;
    userData->modifyInt(IntValues::Coins, amount);
    userData->modifyInt(IntValues::TotalCoinsGained, amount);
    Varnel::PlayerDataHost::Get().CoinPickedUp();
}

// No save slot is written here: a positive amount notifies the host once, whatever its size.
void DataHandler::CharSkinFragmentGiven(std::int32_t amount) {
    if (amount <= 0) return;
    Varnel::PlayerDataHost::Get().SkinFragmentPickedUp();
}

// A refused spend leaves the save unchanged. Too few coins are reported to the host through
// NotEnoughCoins, while a negative amount is just logged.
bool DataHandler::TrySpendCoins(std::int32_t amount) {
    if (NegativePrice("TrySpendCoins", amount)) return false;
    const Varnel::PlayerDataHost& host = Varnel::PlayerDataHost::Get();
    if (userData->getInt(IntValues::Coins) < amount) {
        Varnel::Log::WriteDebug("DataHandler", std::string("SDK： HasNoAds  ") + (HasNoAds() ? "True" : "False"));
        host.NotEnoughCoins();
        return false;
    }
    // Reached after the balance check, so the host hears of a paid offer only when the coins are
    // there.
    host.StuntOfferPaid();
    userData->modifyInt(IntValues::Coins, -amount);
    // The balance and the lifetime counter move together: 500 coins less 120 leaves 380, and
    // TotalCoinsSpent rises by 120.
    userData->modifyInt(IntValues::TotalCoinsSpent, amount);
    host.UpdateCoinsText(true);
    return true;
}

std::int32_t DataHandler::CurrentCharacterTokenAmount() const { return userData->getInt(IntValues::Character_Token); }

void DataHandler::CharacterTokensGiven(std::int32_t amount) {
    if (amount > 0) userData->modifyInt(IntValues::Character_Token, amount);
}

bool DataHandler::TrySpendCharacterTokens(std::int32_t amount) { return TrySpendCharactTokens(amount); }

// Too few tokens give a plain false, without the host message that TrySpendCoins sends for coins.
bool DataHandler::TrySpendCharactTokens(std::int32_t amount) {
    if (NegativePrice("TrySpendCharactTokens", amount)) return false;
    if (userData->getInt(IntValues::Character_Token) < amount) return false;
    userData->modifyInt(IntValues::Character_Token, -amount);
    return true;
}

// The slot comes from CurrencySaveValue, so each token type is paid from its own balance, and a
// type without a slot is refused.
bool DataHandler::TrySpendPowerUpTokens(GLOBALTYPE tokenType, std::int32_t amount) {
    if (NegativePrice("TrySpendPowerUpTokens", amount)) return false;
    const IntValues slot = CurrencySaveValue(tokenType);
    if (slot == IntValues::None || userData->getInt(slot) < amount) return false;
    userData->modifyInt(slot, -amount);
    return true;
}

// The single place that ties a currency type to its save slot. A new currency needs a case here,
// or it reads as zero, cannot be paid with and is dropped by GiveCurrency. Chests and unlock
// rewards have no case, so GiveCurrency sorts them out before it asks.
IntValues DataHandler::CurrencySaveValue(GLOBALTYPE type) {
    switch (type) {
        case GLOBALTYPE::Resource_Wood: return IntValues::Resource_Wood;
        case GLOBALTYPE::Resource_Wire: return IntValues::Resource_Wire;
        case GLOBALTYPE::Resource_Bricks: return IntValues::Resource_Bricks;
        case GLOBALTYPE::Resource_Metal: return IntValues::Resource_Metal;
        case GLOBALTYPE::Resource_Electronics: return IntValues::Resource_Electronics;
        case GLOBALTYPE::Currency_Coins: return IntValues::Coins;
        case GLOBALTYPE::Currency_Energy: return IntValues::Mission_Energy;
        case GLOBALTYPE::Currency_CharacterToken: return IntValues::Character_Token;
        case GLOBALTYPE::Currency_PowerUpToken: return IntValues::PowerUp_Token;
        case GLOBALTYPE::Currency_TokenDoubleCoins: return IntValues::Currency_TokenDoubleCoins;
        case GLOBALTYPE::Currency_TokenMagnet: return IntValues::Currency_TokenMagnet;
        case GLOBALTYPE::Currency_TokenFirstPerson: return IntValues::Currency_TokenFirstPerson;
        case GLOBALTYPE::Currency_TokenPogoStick: return IntValues::Currency_TokenPogoStick;
        default:
            Varnel::Log::WriteError("Unknow resource type. " + Enums::ToString(type));
            return IntValues::None;
    }
}

// A type without a slot counts as an empty balance, so any positive price in it is refused.
std::int32_t DataHandler::GetResourceAmount(GLOBALTYPE type) const {
    const IntValues slot = CurrencySaveValue(type);
    return slot == IntValues::None ? 0 : userData->getInt(slot);
}

// An amount of zero passes for every type, even one without a slot, because 0 >= 0 holds.
bool DataHandler::CheckIfEnoughResource(const Structs::Value& value) const {
    return GetResourceAmount(value.Type) >= value.Amount;
}

bool DataHandler::CheckIfEnoughResources(const std::vector<Structs::Value>& values) const {
    for (const Structs::Value& value : values)
        if (!CheckIfEnoughResource(value)) return false;
    // An empty list is affordable, so TrySpendCurrencies succeeds on it and takes nothing.
    return true;
}

bool DataHandler::TrySpendCurrency(const Structs::Value& value) {
    // Coins take their own path for the sake of the TotalCoinsSpent counter and the host calls,
    // which the generic path below lacks. TrySpendCoins also checks for a negative price itself.
    if (value.Type == GLOBALTYPE::Currency_Coins) return TrySpendCoins(value.Amount);
    if (NegativePrice("TrySpendCurrency", value.Amount)) return false;
    const IntValues slot = CurrencySaveValue(value.Type);
    if (slot == IntValues::None || userData->getInt(slot) < value.Amount) return false;
    userData->modifyInt(slot, -value.Amount);
    return true;
}

bool DataHandler::TrySpendCurrencies(const std::vector<Structs::Value>& values) {
    // Every entry is checked before anything is taken, so a refused spend changes nothing.
    for (const Structs::Value& value : values)
        if (NegativePrice("TrySpendCurrencies", value.Amount)) return false;
    if (!CheckIfEnoughResources(values)) return false;
    for (const Structs::Value& value : values) {
        const IntValues slot = CurrencySaveValue(value.Type);
        // After the check above, an entry without a slot can get here only with an amount of zero,
        // so skipping it loses nothing.
        if (slot == IntValues::None) continue;
        userData->modifyInt(slot, -value.Amount);
        // The coin slot is changed directly here, so the lifetime counter has to be raised by
        // hand; the host is not told to refresh its coin text.
        if (value.Type == GLOBALTYPE::Currency_Coins) userData->modifyInt(IntValues::TotalCoinsSpent, value.Amount);
    }
    return true;
}

void DataHandler::PurchaseCurrency(const Structs::Value& cost, const Structs::Value& bought) {
    // The goods are given only after the cost was taken; a refused cost changes neither balance.
    if (TrySpendCurrency(cost)) GiveCurrency(bought.Type, bought.Amount, true);
}

// Common entry for rewards of every kind. Unlock types go to their unlock methods, chest types to
// the chest slot or counts, and the rest are added to a save slot. An amount of zero or less does
// nothing, whatever the type.
void DataHandler::GiveCurrency(GLOBALTYPE type, std::int32_t amount, bool updateUI) {
    if (amount <= 0) return;
    switch (type) {
        // The amount names what is unlocked.
        case GLOBALTYPE::Reward_UnlockCharacter: TryToUnlockCharacter(static_cast<Enums::Character>(amount)); return;
        case GLOBALTYPE::Reward_UnlockAccessory: TryUnlockAccessory(static_cast<AccessoryType>(amount)); return;
        case GLOBALTYPE::Reward_UnlockSite: UnlockSite(static_cast<Enums::Site>(amount)); return;
        case GLOBALTYPE::Reward_UnlockPowerUp: UnlockPowerUp(static_cast<GLOBALTYPE>(amount)); return;
        default: break;
    }
    const Varnel::PlayerDataHost& host = Varnel::PlayerDataHost::Get();
    // Must come before CurrencySaveValue, which knows no chest types and would log them as
    // unknown. Without the currencies asset a chest type does fall through to it and is dropped.
    if (const CurrenciesAsset* currencies = host.Currencies(); currencies && currencies->IsChest(type)) {
        AddNewChest(type);  // one chest, whatever the amount
        return;
    }
    const IntValues slot = CurrencySaveValue(type);
    if (slot == IntValues::None) return;
    // The maximum energy is not applied here: bought energy may go past it.
    userData->modifyInt(slot, amount);
    // Chest, calendar and mission payouts pass false here, while PurchaseCurrency passes true to
    // show the new balance at once.
    if (!updateUI) return;
    if (type == GLOBALTYPE::Currency_Coins) host.UpdateCoinsText(true);
    else if (type == GLOBALTYPE::Currency_Energy) host.UpdateEnergyText();
    else if (type == GLOBALTYPE::Currency_CharacterToken) host.UpdateCharacterTokensText();
}

}  // namespace Brivo
