/*
 * Looks up mission data by using a goal's numeric value as its index into infos. The goal-based
 * getters go through Find, which does the bounds check and logging, and turn its null answer into
 * None. Description text takes two steps, from goal to mission type and from type to translated
 * string, so a goal outside the table ends in an empty string.
 */
#include "playerdata/tables/MissionDetailsSO.h"

#include "core/loc/Loc.h"
#include "core/logging/Log.h"

namespace Brivo {

const MissionDetailsSO::MissionInfo* MissionDetailsSO::Find(Enums::MissionGoal goal) const {
    const auto g = static_cast<std::int32_t>(goal);
    // The value is kept signed so that a negative goal fails the first test instead of wrapping to
    // a large index. With 5 entries, values 0 to 4 return a pointer into infos and 5 is logged.
    // The pointer lasts only until infos is resized or reassigned.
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

ResLoadImages MissionDetailsSO::GetMissionIcon(Enums::MissionGoal goal) const {
    const MissionInfo* info = Find(goal);
    return info ? info->MissionIcon : ResLoadImages::None;
}

Enums::Theme MissionDetailsSO::GetTargetTheme(Enums::MissionGoal goal) const {
    const MissionInfo* info = Find(goal);
    return info ? info->TargetTheme : Enums::Theme::None;
}

Enums::Site MissionDetailsSO::GetTargetSite(Enums::MissionGoal goal) const {
    const MissionInfo* info = Find(goal);
    return info ? info->TargetSite : Enums::Site::None;
}

std::string MissionDetailsSO::GetMissionTypeDescription(Enums::MissionGoal goal) const {
    return GetMissionTypeDescriptionWithType(GetMissionType(goal));
}

std::string MissionDetailsSO::GetMissionTypeDescriptionWithType(Enums::MissionType missionType) {
    using Varnel::Loc;
    switch (missionType) {
        case Enums::MissionType::Run: return Loc::getString(Loc::ID::txt_reach_distance);
        case Enums::MissionType::Collect_Cup: return Loc::getString(Loc::ID::txt_collect_tokens);
        case Enums::MissionType::Collect_WordCard: return Loc::getString(Loc::ID::txt_collect_letters);
        // Both point types share one task text.
        case Enums::MissionType::Get_StarPoint:
        case Enums::MissionType::Get_BreakPoint: return Loc::getString(Loc::ID::txt_perform_stunts);
        default: return {};
    }
}

}  // namespace Brivo
