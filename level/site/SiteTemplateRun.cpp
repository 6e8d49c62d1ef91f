/*
 * Answers the block picker's questions by forwarding to the level, the run's statistics, the
 * current mission and the tuning. It stores nothing, so each call looks its source up again;
 * without statistics IsMissionRun is false.
 */
#include "level/site/SiteTemplateRun.h"

#include "playerdata/host/PlayerDataHost.h"
#include "level/LevelManager.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "playerdata/data/Mission.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "level/tools/GameUtil.h"

namespace Brivo::SiteTemplateRun {

std::int32_t RandomInt(std::int32_t min, std::int32_t max, std::uint8_t stream) {
    return LevelManager::RandomInt(min, max, stream);
}

bool IsMissionRun() {
    const RuntimeStatisticsData* stats = RuntimeStatisticsData::ThisRun();
    return stats && stats->PlayMode == PLAYMODE::mission;
}

Mission* CurrentMission() { return GameUtil::GetCurrentMission(); }

std::int32_t MaxBlocksInAvailableList() {
    const GeneralConfigsAsset* configs = Varnel::PlayerDataHost::Get().GeneralConfigs();
    if (!configs) return 0;
    return configs->siteValues.maxBlocksInAvailableList;
}

void CreateEffectPool(const SiteTemplate::EffectForPooling& effect, std::uint8_t stream) {
    LevelManager* level = LevelManager::Instance();
    if (!level) return;
    engine::SceneObject* holder = level->Effects.goEffects.Get();
    // Without a holder object the pool is requested with a null parent. The needed size is passed
    // twice, the second time narrowed to 16 bits, so it has to stay within 32767.
    auto job = level->CreateEffectPool(effect.Effect, effect.NeededPoolSize, holder ? holder->transform() : nullptr,
                                       static_cast<std::int16_t>(effect.NeededPoolSize));
    // A null job leaves nothing to give the stream to.
    if (job) job->SetRandomIndex(stream);
}

}  // namespace Brivo::SiteTemplateRun
