#include "runner/MovementLevelQueries.h"

#include <limits>

#include "framework/event/EventKit.h"
#include "level/LevelManager.h"
#include "meta/messages/UIMessage.h"
#include "runner/GeneralRunner.h"
#include "runner/MainCharacterController.h"

namespace Brivo::MovementLevelQueries {

namespace {

const GeneralRunner* DefaultRunner(const LevelManager& level) {
    const MainCharacterController* player = level.MainCharacterController.Get();
    return player ? dynamic_cast<const GeneralRunner*>(player->generalRunner.Get()) : nullptr;
}

}  // namespace

float RoadAhead(const LevelManager& level, float z) {
    if (level.RotatingWithJunction || level.WaitingToEnterJunction()) return std::numeric_limits<float>::infinity();
    if (const GeneralRunner* runner = DefaultRunner(level)) {
        // A stunt area waiting for its jump, or a height-layer change, must not be held up.
        if ((runner->InStuntArea != ::Enums::InStuntAreaState::No && !runner->StuntInProgress()) ||
            runner->LaneHeightChangeInProgress)
            return std::numeric_limits<float>::infinity();
    }
    return level.LastActiveBlockPosZ() - z;
}

bool EnergyPaused(const LevelManager&) { return false; }

bool DefaultRunnerStuntInProgress(const LevelManager& level) {
    const GeneralRunner* runner = DefaultRunner(level);
    return runner && runner->StuntInProgress();
}

void MissionDistanceRan(float ran, std::int32_t) {
    MorvaneEvent::EventKit::Publish(UIMessage::ChaseChange(static_cast<std::int32_t>(ran)));
}

}  // namespace Brivo::MovementLevelQueries
