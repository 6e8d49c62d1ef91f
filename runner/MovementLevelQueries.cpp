/*
 * Answers the movers' questions about the level by reading its current state on each call, and
 * passes run distance on to the HUD and the energy controller. The queries change nothing;
 * MissionDistanceRan is the one function here with effects.
 */
#include "runner/MovementLevelQueries.h"

#include <limits>

#include "framework/event/EventKit.h"
#include "level/EnergyController.h"
#include "level/LevelManager.h"
#include "playerdata/data/DataHandler.h"
#include "core/messages/UIMessage.h"
#include "runner/GeneralRunner.h"
#include "runner/MainCharacterController.h"

namespace Brivo::MovementLevelQueries {

namespace {

// Null when the level has no player or the player has no runner; the callers take that as no stunt
// and no layer change.
const GeneralRunner* DefaultRunner(const LevelManager& level) {
    const MainCharacterController* player = level.MainCharacterController.Get();
    return player ? player->generalRunner.Get() : nullptr;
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
    // Negative once z is past the last active block: a block at 120 gives 30 for z = 90 and -5 for
    // z = 125.
    return level.LastActiveBlockPosZ() - z;
}

bool EnergyPaused(const LevelManager& level) {
    const EnergyController* energy = level.energyController.Get();
    return energy && energy->paused;
}

bool DefaultRunnerStuntInProgress(const LevelManager& level) {
    const GeneralRunner* runner = DefaultRunner(level);
    return runner && runner->StuntInProgress();
}

void MissionDistanceRan(float ran, std::int32_t missionIndex) {
    // Published before the null checks, so the HUD is told even without a level or energy
    // controller. The cast drops the fraction: 7.9 goes out as 7, while the energy below uses the
    // full value.
    MorvaneEvent::EventKit::Publish(UIMessage::ChaseChange(static_cast<std::int32_t>(ran)));
    const LevelManager* level = LevelManager::Instance();
    EnergyController* energy = level ? level->energyController.Get() : nullptr;
    const DataHandler* data = DataHandler::instance.Get();
    if (!energy || !data) return;
    const std::int32_t target = data->GetMissionTargetValue(missionIndex);
    // The share of the target just run: 5 metres of 500 adjust the energy by 0.01. The test also
    // keeps a zero target out of the division.
    if (target > 0) energy->AdjustEnergy(EnergyType::Mission_Run, ran / static_cast<float>(target));
}

}  // namespace Brivo::MovementLevelQueries
