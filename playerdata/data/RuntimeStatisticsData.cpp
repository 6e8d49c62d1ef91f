#include "playerdata/data/RuntimeStatisticsData.h"

namespace Brivo {

void RuntimeStatisticsData::SaveAndClearRuntimeStatistics(bool clear, bool negateFromSave) {
    RuntimeStatisticsBase::SaveAndClearRuntimeStatistics(clear, negateFromSave);
    if (!clear) return;
    FreeRunDistanceTargetsCompleted = 0;
    CurrentRunBonus = {};
}

void RuntimeStatisticsData::ClearMissionStatistics() {
    StarsGained = false;
    CurrentMissionIndex = -1;
    MissionCompletionCountOnStart = -1;
    MissionType = Enums::MissionType::None;
}

}  // namespace Brivo
