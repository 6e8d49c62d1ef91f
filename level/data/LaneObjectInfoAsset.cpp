/*
 * Looks up a lane object type by using its value as an index into infos; both public queries go
 * through Find, which also logs a miss.
 */
#include "level/data/LaneObjectInfoAsset.h"

#include "core/logging/Log.h"

namespace Brivo {

const LaneObjectInfoAsset::LaneObjectInfo* LaneObjectInfoAsset::Find(Enums::LaneObjectType type) const {
    const auto t = static_cast<std::int32_t>(type);
    // The test for negatives has to come before the cast to size_t, where -1 would become a huge
    // index.
    if (t >= 0 && t < static_cast<std::int32_t>(infos.size())) return &infos[static_cast<std::size_t>(t)];
    Varnel::Log::WriteError("LaneObjectType oob " + std::to_string(t) + " " + Enums::ToString(type));
    return nullptr;
}

Brivo::LaneObjectAssetType LaneObjectInfoAsset::GetLaneObjectAssetType(Enums::LaneObjectType type) const {
    const LaneObjectInfo* info = Find(type);
    return info ? info->LaneObjectAssetType : Brivo::LaneObjectAssetType::None;
}

bool LaneObjectInfoAsset::IsLaneObjectPowerUp(Enums::LaneObjectType type) const {
    const LaneObjectInfo* info = Find(type);
    return info && info->LaneObjectAssetType == Brivo::LaneObjectAssetType::Collectable && info->PowerUp;
}

}  // namespace Brivo
