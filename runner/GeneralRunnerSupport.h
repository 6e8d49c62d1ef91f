#pragma once
// Small readers shared by the default runner's files: the tuning in use, the run's flags, the
// statistics, sounds and the running camera dolly. Each answers a neutral value outside a run.
#include <string>

#include "core/enums/AudioEffectClips.h"
#include "core/enums/RUNTIMESTAT.h"
#include "level/blocks/LAYER.h"
#include "core/enums/AttributeType.h"
#include "runner/BaseMovementController.h"
#include "core/enums/LANE.h"

namespace Brivo {

class GeneralConfigsAsset;
class TargetFollower;

namespace GeneralRunnerSupport {

// The registry's tuning, else the declared defaults.
const GeneralConfigsAsset& Tuning();
// The registry's tuning to keep a reference into; none outside the game.
GeneralConfigsAsset* LiveTuning();
bool MenuIsLoading();
bool RunEnding();
void AddStat(Enums::RUNTIMESTAT stat);
std::int32_t GetStat(Enums::RUNTIMESTAT stat);
void PlayEffectClip(AudioEffectClips clip, bool force);
TargetFollower* RunningCameraDolly();
// The character attribute; 1 when the player data has none to give (a missing table would
// otherwise make every jump flat and every lane change instant).
float Attribute(AttributeType type);
float BottomY();
bool Approximately(float a, float b);
std::string LaneName(::Enums::LANE lane);
std::string StateName(BaseMovementController::MOVEMENTSTATE state);

}  // namespace GeneralRunnerSupport

}  // namespace Brivo
