// Spending coins and tokens for unlocks and upgrades: nothing is taken unless the whole amount is
// there, so a refused purchase changes nothing.
#include "app/logging/Log.h"
#include "playerdata/data/DataHandler.h"

namespace Brivo {

using Varnel::UserDataHandling::IntValues;

namespace {

// Checks the balance first, then takes the amount from that one slot. A negative amount has to be
// refused, since negating it would credit the slot: -5 would add 5. An amount of 0 passes as long
// as the balance is not below 0, which is how free unlocks go through.
bool TrySpend(UserData& data, IntValues slot, std::int32_t amount) {
    if (amount < 0 || data.getInt(slot) < amount) return false;
    data.modifyInt(slot, -amount);
    return true;
}

}  // namespace

bool DataHandler::TrySpendCoins(std::int32_t amount) {
    // The spent total grows only after the coins are taken, so a refused purchase leaves both
    // slots as they were.
    if (!TrySpend(*userData, IntValues::Coins, amount)) return false;
    userData->modifyInt(IntValues::TotalCoinsSpent, amount);
    return true;
}

bool DataHandler::TrySpendCharactTokens(std::int32_t amount) {
    return TrySpend(*userData, IntValues::Character_Token, amount);
}

bool DataHandler::TrySpendPowerUpTokens(Enums::GLOBALTYPE tokenType, std::int32_t amount) {
    // None is only a starting value: each case replaces it and the default returns before the
    // spend, so TrySpend is never called with it.
    IntValues slot = IntValues::None;
    switch (tokenType) {
        case Enums::GLOBALTYPE::Currency_PowerUpToken: slot = IntValues::PowerUp_Token; break;
        case Enums::GLOBALTYPE::Currency_TokenDoubleCoins: slot = IntValues::Currency_TokenDoubleCoins; break;
        case Enums::GLOBALTYPE::Currency_TokenMagnet: slot = IntValues::Currency_TokenMagnet; break;
        case Enums::GLOBALTYPE::Currency_TokenFirstPerson: slot = IntValues::Currency_TokenFirstPerson; break;
        case Enums::GLOBALTYPE::Currency_TokenPogoStick: slot = IntValues::Currency_TokenPogoStick; break;
        default:
            Varnel::Log::WriteError("TrySpendPowerUpTokens: " + Enums::ToString(tokenType) + " is no power-up token");
            return false;
    }
    return TrySpend(*userData, slot, amount);
}

}  // namespace Brivo
