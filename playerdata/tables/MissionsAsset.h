#pragma once
// The ordered missions, as far as the asset registry reads them (each mission's goal).
#include <cstdint>
#include <string>
#include <vector>

#include "playerdata/tables/SerializedDataAsset.h"
#include "playerdata/data/Mission.h"

namespace Brivo {

class MissionsAsset : public Varnel::SerializedDataAsset {
public:
    std::int32_t targetCountPerMission = 3;
    std::string missionAssetsPath;
    std::vector<Mission> Missions;

    // The unlock (a character, an accessory or a site) that claiming stage `claimCount` of the
    // mission pays, its first such reward; an empty reward when the stage pays none or is out of range.
    Mission::Reward CheckMissionRewardsForSiteUnlock(std::int32_t missionIndex, std::int32_t claimCount) const;
};

}  // namespace Brivo
