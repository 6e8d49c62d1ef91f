#include "scenes/GameUtil.h"

#include "app/root/Main.h"
#include "app/resources/ResLoad.h"
#include "level/data/MissionsAsset.h"
#include "playerdata/data/RuntimeStatisticsData.h"

namespace Brivo {

Mission* GameUtil::GetCurrentMission() {
    Main* root = Main::instance.Get();
    const RuntimeStatisticsData* stats = root ? root->runtimeStatisticsDataValues : nullptr;
    if (!stats || stats->MissionType == Enums::MissionType::None) return nullptr;
    ResLoad* registry = ResLoad::instance.Get();
    if (!registry || !registry->missionsAsset) return nullptr;
    auto& missions = registry->missionsAsset->Missions;
    const std::int32_t index = stats->CurrentMissionIndex;
    if (index < 0 || index >= static_cast<std::int32_t>(missions.size())) return nullptr;
    return &missions[static_cast<std::size_t>(index)];
}

}  // namespace Brivo
