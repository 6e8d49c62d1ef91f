#include "meta/hud/LevelEventSource.h"

#include "playerdata/data/DataHandler.h"
#include "playerdata/data/Mission.h"
#include "level/tools/GameUtil.h"
#include "sdk/analytics/LevelEvent.h"

namespace Brivo {

void LevelEventSource::Install() {
    Harlo::LevelEvent::MissionSource source;
    // Read at each report: the selection and the mission change between runs.
    source.selectedMissionIndex = [] {
        const DataHandler* data = DataHandler::instance.Get();
        return data ? data->SelectedMissionIndex() : 0;
    };
    source.currentMissionCompletion = [] {
        const Mission* mission = GameUtil::GetCurrentMission();
        return mission ? mission->completion : 0;
    };
    Harlo::LevelEvent::SetMissionSource(std::move(source));
}

}  // namespace Brivo
