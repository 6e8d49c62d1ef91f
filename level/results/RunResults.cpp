/*
 * Gathers a snapshot of the run from three sources that may each be absent: the level manager, the
 * current mission and the run statistics. A missing source leaves its fields at their defaults.
 */
#include "level/results/RunResults.h"

#include "core/enums/RUNTIMESTAT.h"
#include "level/LevelManager.h"
#include "level/tools/GameUtil.h"
#include "playerdata/data/Mission.h"
#include "playerdata/data/RuntimeStatisticsBase.h"
#include "playerdata/data/RuntimeStatisticsData.h"

namespace Brivo {
namespace {

const RuntimeStatisticsData* RunStats() {
    return RuntimeStatisticsData::ThisRun();
}

// The word card type takes its value from the completion passed in, while the other handled types
// read a counter from the run statistics.
std::int32_t MissionValueOf(Enums::MissionType type, std::int32_t completion) {
    using Enums::RUNTIMESTAT;
    switch (type) {
        case Enums::MissionType::Run: return Varnel::RuntimeStatisticsBase::Get(RUNTIMESTAT::MissionDistanceRan);
        case Enums::MissionType::Collect_Cup: return Varnel::RuntimeStatisticsBase::Get(RUNTIMESTAT::CountMissionItemCollected);
        case Enums::MissionType::Collect_WordCard: return completion;
        case Enums::MissionType::Get_StarPoint: return Varnel::RuntimeStatisticsBase::Get(RUNTIMESTAT::StuntsPerformed);
        case Enums::MissionType::Get_BreakPoint: return Varnel::RuntimeStatisticsBase::Get(RUNTIMESTAT::CountBreakPoints);
        default: return 0;
    }
}

}  // namespace

RunResults RunResults::Collect() {
    RunResults results;
    if (const LevelManager* level = LevelManager::Instance()) {
        results.run = level->GetInstanceID();
        results.coins = level->currentLevelGetCoinNum;
        results.skinFragments = level->currentLevelGetSkinFragmentNum;
    }
    // This has to come before the statistics block, which passes the completion on: with a
    // completion of 3, a Collect_WordCard run gets a missionValue of 3. Without statistics,
    // missionValue stays 0 even if a completion was read here.
    if (const Mission* mission = GameUtil::GetCurrentMission()) results.missionCompletion = mission->completion;
    if (const RuntimeStatisticsData* stats = RunStats()) {
        results.starsGained = stats->StarsGained;
        results.missionIndex = stats->CurrentMissionIndex;
        results.missionType = stats->MissionType;
        results.missionValue = MissionValueOf(stats->MissionType, results.missionCompletion);
    }
    return results;
}

}  // namespace Brivo
