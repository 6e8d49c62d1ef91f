/*
 * Finds the unlock reward, if there is one, that a given claim stage of a mission pays.
 */
#include "playerdata/tables/MissionsAsset.h"

namespace Brivo {

Mission::Reward MissionsAsset::CheckMissionRewardsForSiteUnlock(std::int32_t missionIndex, std::int32_t claimCount) const {
    using Enums::GLOBALTYPE;
    if (missionIndex < 0 || static_cast<std::size_t>(missionIndex) >= Missions.size() || claimCount < 0 ||
        claimCount >= targetCountPerMission)
        return {};
    const auto& stages = Missions[static_cast<std::size_t>(missionIndex)].MissionRewards;
    // A mission may list fewer stages than targetCountPerMission. With a target count of 3 and two
    // stages listed, claimCount 2 passes the first check and stops here.
    if (static_cast<std::size_t>(claimCount) >= stages.size()) return {};
    for (const Mission::Reward& reward : stages[static_cast<std::size_t>(claimCount)].TargetRewards)
        if (reward.RewardType == GLOBALTYPE::Reward_UnlockCharacter || reward.RewardType == GLOBALTYPE::Reward_UnlockAccessory ||
            reward.RewardType == GLOBALTYPE::Reward_UnlockSite)
            return reward;
    return {};
}

}  // namespace Brivo
