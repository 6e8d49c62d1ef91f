#pragma once
// A daily mission: a short task on top of the mission record (targets, progress, completed and
// claimed stages), limited to a play mode, sites, accessories and power-ups, with its icon, text and
// rewards. Its progress lives in one packed integer slot like a level's.
#include <cstdint>
#include <string>
#include <vector>

#include "core/enums/GLOBALTYPE.h"
#include "core/enums/SiteFlags.h"
#include "playerdata/tables/AccessoryType.h"
#include "playerdata/data/IntValues.h"
#include "playerdata/data/Mission.h"
#include "playerdata/data/MissionBase.h"
#include "playerdata/data/RuntimeStatisticsData.h"

namespace Varnel::UserDataHandling {
class UserDataBase;
}

namespace Brivo {

class DailyMission : public MissionBase {
public:
    // A stage's rewards are those of a level's mission.
    using Reward = Mission::Reward;
    using Rewards = Mission::Rewards;

    // What the task counts, read by its type (a power-up, a distance, a count).
    std::int32_t DailyMissionTypeArg = 0;
    PLAYMODE PlayModeRestriction = PLAYMODE::None;
    Enums::SiteFlags SiteRestrictions = Enums::SiteFlags::None;
    std::vector<AccessoryType> NeededAccessories;
    std::vector<Enums::GLOBALTYPE> NeededPowerUps;
    // Sprite name of the task's icon.
    std::string DailyMissionIcon;
    std::string MissionDesc;
    // Group n belongs to stage n + 1.
    std::vector<Rewards> MissionRewards;
    // Progress is reported in steps of this size.
    std::int32_t ProgressInterval = 0;

    std::string GetMissionDescription() const { return MissionDesc; }

    // The record's progress into its slot and back; a slot value the record cannot hold (more
    // stages than it has, claims beyond its completions) is clamped, never trusted.
    void StoreProgress(Varnel::UserDataHandling::UserDataBase& data, Varnel::UserDataHandling::IntValues slot) const;
    void LoadProgress(const Varnel::UserDataHandling::UserDataBase& data, Varnel::UserDataHandling::IntValues slot);
};

}  // namespace Brivo
