/*
 * Maps a mission goal to its target object and mission type by indexing infos with the goal's
 * value; Find logs an error for a goal outside the table.
 */
#include "level/data/MissionDetailsSO.h"

#include "app/logging/Log.h"

namespace Brivo {

const MissionDetailsSO::MissionInfo* MissionDetailsSO::Find(Enums::MissionGoal goal) const {
    const auto g = static_cast<std::int32_t>(goal);
    // The pointer goes into the vector itself, so it lasts only until infos is resized or
    // replaced.
    if (g >= 0 && g < static_cast<std::int32_t>(infos.size())) return &infos[static_cast<std::size_t>(g)];
    Varnel::Log::WriteError("MissionGoal oob " + std::to_string(g) + " " + Enums::ToString(goal));
    return nullptr;
}

Enums::LaneObjectType MissionDetailsSO::GetTargetLaneObject(Enums::MissionGoal goal) const {
    const MissionInfo* info = Find(goal);
    return info ? info->TargetLaneObject : Enums::LaneObjectType::None;
}

Enums::MissionType MissionDetailsSO::GetMissionType(Enums::MissionGoal goal) const {
    const MissionInfo* info = Find(goal);
    return info ? info->MissionType : Enums::MissionType::None;
}

}  // namespace Brivo
