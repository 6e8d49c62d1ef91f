/*
 * Searches a model's stunt entries in authored order and answers from the first one whose vehicle
 * matches.
 */
#include "playerdata/tables/CharacterModelAsset.h"

#include "core/logging/Log.h"

namespace Brivo {

const std::vector<std::string>* CharacterModelAsset::GetStuntClipOverrides(Brivo::VehicleType vehicleType) const {
    for (const StuntVehicleClips& clips : stuntClipOverrides)
        if (clips.vehicleType == vehicleType) return &clips.stuntClipOverrides;
    Varnel::Log::WriteError("Clip overrides not found for " + Enums::ToString(vehicleType));
    return nullptr;
}

std::string CharacterModelAsset::GetStuntTrigger(Brivo::VehicleType vehicleType, std::int32_t stuntId) const {
    for (const StuntVehicleClips& clips : stuntClipOverrides) {
        if (clips.vehicleType != vehicleType) continue;
        if (stuntId >= 0 && stuntId < static_cast<std::int32_t>(clips.stuntTriggers.size()))
            return clips.stuntTriggers[static_cast<std::size_t>(stuntId)];
        Varnel::Log::WriteError("Unable to get vehicle stunt trigger");
        // The first entry of the vehicle settles the answer: a later entry of the same vehicle is
        // not tried, even if its trigger list is longer.
        return {};
    }
    return {};
}

}  // namespace Brivo
