#pragma once
// Per mission goal its mission type, target lane object, theme, site and icon; entry g belongs to the goal of
// value g.
#include <string>
#include <vector>

#include "core/resources/ResLoadImages.h"
#include "core/enums/LaneObjectType.h"
#include "core/enums/MissionGoal.h"
#include "core/enums/MissionType.h"
#include "core/enums/Site.h"
#include "core/enums/Theme.h"
#include "engine/assets/DataAsset.h"

namespace Brivo {

class MissionDetailsSO : public engine::DataAsset {
public:
    struct MissionInfo {
        Enums::MissionGoal MissionGoal = Enums::MissionGoal::None;
        Enums::MissionType MissionType = Enums::MissionType::None;
        Enums::LaneObjectType TargetLaneObject = Enums::LaneObjectType::None;
        ResLoadImages MissionIcon = ResLoadImages::None;
        Enums::Theme TargetTheme = Enums::Theme::None;
        Enums::Site TargetSite = Enums::Site::None;
    };

    std::vector<MissionInfo> infos;

    // Outside the table: "MissionGoal oob " + number + " " + name, and None.
    Enums::LaneObjectType GetTargetLaneObject(Enums::MissionGoal missionGoal) const;
    Enums::MissionType GetMissionType(Enums::MissionGoal missionGoal) const;
    ResLoadImages GetMissionIcon(Enums::MissionGoal missionGoal) const;
    Enums::Theme GetTargetTheme(Enums::MissionGoal missionGoal) const;
    Enums::Site GetTargetSite(Enums::MissionGoal missionGoal) const;
    // The translated task text of the goal's mission type.
    std::string GetMissionTypeDescription(Enums::MissionGoal missionGoal) const;
    // Empty for a type without a task text (None, COUNT).
    static std::string GetMissionTypeDescriptionWithType(Enums::MissionType missionType);

private:
    const MissionInfo* Find(Enums::MissionGoal missionGoal) const;
};

}  // namespace Brivo
