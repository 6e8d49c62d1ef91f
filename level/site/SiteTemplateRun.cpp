#include "level/site/SiteTemplateRun.h"

#include "app/resources/ResLoad.h"
#include "app/root/Main.h"
#include "level/LevelManager.h"
#include "level/data/GeneralConfigsAsset.h"
#include "playerdata/data/Mission.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "scenes/GameUtil.h"

namespace Brivo::SiteTemplateRun {

std::int32_t RandomInt(std::int32_t min, std::int32_t max, std::uint8_t stream) {
    return LevelManager::RandomInt(min, max, stream);
}

bool IsMissionRun() {
    const Main* root = Main::instance.Get();
    const RuntimeStatisticsData* stats = root ? root->runtimeStatisticsDataValues : nullptr;
    return stats && stats->PlayMode == PLAYMODE::mission;
}

Mission* CurrentMission() { return GameUtil::GetCurrentMission(); }

std::int32_t MaxBlocksInAvailableList() {
    const ResLoad* registry = ResLoad::instance.Get();
    if (!registry || !registry->generalConfigsAsset()) return 0;
    return registry->generalConfigsAsset()->siteValues.maxBlocksInAvailableList;
}

// The effect pools come with the level's effects; until the level offers CreateEffectPool a site's
// effects are made on first use.
void CreateEffectPool(const SiteTemplate::EffectForPooling&, std::uint8_t) {}

}  // namespace Brivo::SiteTemplateRun
