/*
 * Extends the shared counters with the state of a game run and clears that state at two separate
 * moments: run bonus and distance targets together with the counters, mission fields through
 * ClearMissionStatistics.
 */
#include "playerdata/data/RuntimeStatisticsData.h"

#include "playerdata/host/PlayerDataHost.h"

namespace Brivo {

void RuntimeStatisticsData::SaveAndClearRuntimeStatistics(bool clear, bool negateFromSave) {
    RuntimeStatisticsBase::SaveAndClearRuntimeStatistics(clear, negateFromSave);
    if (!clear) return;
    // Reached only when clearing, so a save that keeps the counters keeps the bonus too.
    FreeRunDistanceTargetsCompleted = 0;
    CurrentRunBonus = {};
}

void RuntimeStatisticsData::ClearMissionStatistics() {
    StarsGained = false;
    CurrentMissionIndex = -1;
    MissionCompletionCountOnStart = -1;
    MissionType = Enums::MissionType::None;
}

RuntimeStatisticsData* RuntimeStatisticsData::ThisRun() {
    // The cast gives null both for a missing object and for one of another type.
    return dynamic_cast<RuntimeStatisticsData*>(Varnel::PlayerDataHost::Get().RunStatistics());
}

}  // namespace Brivo
