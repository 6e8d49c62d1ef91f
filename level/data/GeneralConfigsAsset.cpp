/*
 * Finds a stunt's price list by a linear scan that passes over null entries; the result shares
 * ownership with the asset's own list.
 */
#include "level/data/GeneralConfigsAsset.h"

#include "app/logging/Log.h"

namespace Brivo {

std::shared_ptr<CharacterStuntLevel> GeneralConfigsAsset::FindStuntPrices(Brivo::StuntType type) const {
    for (const auto& prices : stuntPrices.stuntLevels)
        if (prices && prices->StuntType == type) return prices;
    Varnel::Log::WriteError("Stunt prices not found " + std::to_string(static_cast<int>(type)) + " " + Enums::ToString(type));
    return nullptr;
}

}  // namespace Brivo
