#pragma once
// What the movers read of the level, the default runner and the run's energy, kept apart so the
// frame protocol stays readable and the neighbours' names sit in one place.
#include <cstdint>

namespace Brivo {

class LevelManager;

namespace MovementLevelQueries {

// Metres of activated track ahead of z; infinite while the level turns at a junction, waits to
// enter one, or the default runner is in a stunt area without a stunt or changes height layer.
float RoadAhead(const LevelManager& level, float z);
// The level's energy controller is paused (a revive or the end of the run is pending).
bool EnergyPaused(const LevelManager& level);
bool DefaultRunnerStuntInProgress(const LevelManager& level);
// A mission of the Run type: the HUD's chase distance and the mission energy follow `ran` metres.
void MissionDistanceRan(float ran, std::int32_t missionIndex);

}  // namespace MovementLevelQueries

}  // namespace Brivo
