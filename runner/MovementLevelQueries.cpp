#include "runner/MovementLevelQueries.h"

#include <limits>

#include "framework/event/EventKit.h"
#include "level/LevelManager.h"
#include "meta/messages/UIMessage.h"
#include "runner/MainCharacterController.h"

namespace Brivo::MovementLevelQueries {

float RoadAhead(const LevelManager& level, float z) {
    const MainCharacterController* player = level.MainCharacterController.Get();
    const bool heightChange = player && player->IsLaneHeightChangeOngoing();
    if (level.RotatingWithJunction || level.WaitingToEnterJunction() || heightChange)
        return std::numeric_limits<float>::infinity();
    return level.LastActiveBlockPosZ() - z;
}

bool EnergyPaused(const LevelManager&) { return false; }

bool DefaultRunnerStuntInProgress(const LevelManager&) { return false; }

void MissionDistanceRan(float ran, std::int32_t) {
    MorvaneEvent::EventKit::Publish(UIMessage::ChaseChange(static_cast<std::int32_t>(ran)));
}

}  // namespace Brivo::MovementLevelQueries
