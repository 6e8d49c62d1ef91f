#pragma once
// What the reward operations of the data handler read besides the save slots: the tuning (its
// defaults until the asset is loaded), the currencies asset and the app's seeded generator.
#include "engine/platform/MT19937.h"
#include "playerdata/tables/CurrenciesAsset.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/host/PlayerDataHost.h"

namespace Brivo::DataHandlerLookups {

inline const GeneralConfigsAsset& Tuning() {
    if (const GeneralConfigsAsset* configs = DataHandler::Configs()) return *configs;
    static const GeneralConfigsAsset defaults;
    return defaults;
}

// Null without the game's registry or before the asset is loaded.
inline const CurrenciesAsset* Currencies() { return Varnel::PlayerDataHost::Get().Currencies(); }

// The app's generator, so seeded runs and tests draw the same scores; a default-seeded one before
// the app root exists.
inline engine::MT19937& AppRandom() {
    if (engine::MT19937* random = Varnel::PlayerDataHost::Get().AppRandom()) return *random;
    static engine::MT19937 fallback;
    return fallback;
}

}  // namespace Brivo::DataHandlerLookups
