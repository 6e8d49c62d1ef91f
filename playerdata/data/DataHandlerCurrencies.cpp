#include "app/logging/Log.h"
#include "app/resources/ResLoadBase.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/DataHandlerLookups.h"

namespace Brivo {

using Varnel::UserDataHandling::IntValues;
using Enums::GLOBALTYPE;

const GeneralConfigsAsset* DataHandler::Configs() {
    const Varnel::ResLoadBase* registry = Varnel::ResLoadBase::_instance.Get();
    return registry ? registry->GeneralConfigs.get() : nullptr;
}

void DataHandler::CoinsGiven(std::int32_t amount, bool) {
    if (amount <= 0) return;
    userData->modifyInt(IntValues::Coins, amount);
    userData->modifyInt(IntValues::TotalCoinsGained, amount);
}

void DataHandler::GiveCurrency(GLOBALTYPE type, std::int32_t amount, bool) {
    if (amount <= 0) return;
    if (const CurrenciesAsset* currencies = DataHandlerLookups::Currencies(); currencies && currencies->IsChest(type)) {
        AddNewChest(type);
        return;
    }
    const auto value = static_cast<std::int32_t>(type);
    IntValues slot = IntValues::None;
    if (value >= static_cast<std::int32_t>(GLOBALTYPE::Resource_Wood) &&
        value <= static_cast<std::int32_t>(GLOBALTYPE::Resource_Electronics))
        slot = static_cast<IntValues>(static_cast<std::int32_t>(IntValues::Resource_Wood) + value -
                                      static_cast<std::int32_t>(GLOBALTYPE::Resource_Wood));
    else if (value >= static_cast<std::int32_t>(GLOBALTYPE::Currency_TokenDoubleCoins) &&
             value <= static_cast<std::int32_t>(GLOBALTYPE::Currency_TokenPogoStick))
        slot = static_cast<IntValues>(static_cast<std::int32_t>(IntValues::Currency_TokenDoubleCoins) + value -
                                      static_cast<std::int32_t>(GLOBALTYPE::Currency_TokenDoubleCoins));
    else if (type == GLOBALTYPE::Currency_Coins)
        slot = IntValues::Coins;
    else if (type == GLOBALTYPE::Currency_Energy)
        slot = IntValues::Mission_Energy;
    else if (type == GLOBALTYPE::Currency_CharacterToken)
        slot = IntValues::Character_Token;
    else if (type == GLOBALTYPE::Currency_PowerUpToken)
        slot = IntValues::PowerUp_Token;
    if (slot == IntValues::None) {
        Varnel::Log::WriteError("Unknow resource type. " + Enums::ToString(type));
        return;
    }
    userData->modifyInt(slot, amount);
}

}  // namespace Brivo
