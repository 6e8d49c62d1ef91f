#pragma once
// The global tuning values that the player data's start-up and session steps read. Filled from the
// global tuning asset once it is loaded; until then every value is 0 or empty.
#include <cstdint>
#include <vector>

#include "playerdata/data/IntValueFlag.h"
#include "playerdata/data/IntValues.h"

namespace Brivo {

struct DataHandlerTuning {
    std::int32_t MissionEnergyStartValue = 0;
    std::int32_t MissionEnergyMax = 0;
    std::int32_t MissionEnergyRecoveryInterval = 0;  // seconds
    std::int32_t freeSpinsAmount = 0;                // the wheel of fortune's free spins
    // The slot counting the days on which offers are forced (None: no such slot).
    Varnel::UserDataHandling::IntValues offersForcedDaysSaveValue = Varnel::UserDataHandling::IntValues::None;
    // The non-consumable flag of each special offer, in the tuning's order.
    std::vector<Varnel::UserDataHandling::IntValueFlag> specialOfferFlags;
};

}  // namespace Brivo
