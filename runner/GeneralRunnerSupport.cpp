/*
 * Gives the runner code short calls into the level, the player data and the run context, so that
 * callers such as the teleport routine need not reach for those singletons themselves. Each source
 * is looked up again on every call, and the only state kept here is one set of default tuning
 * values. Where the level, statistics or player data can be absent, a null check picks a fallback;
 * the last functions are plain helpers for comparing floats and naming enum values.
 */
#include "runner/GeneralRunnerSupport.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "level/context/RunContext.h"
#include "level/context/RunAudio.h"
#include "playerdata/host/PlayerDataHost.h"
#include "playerdata/data/RuntimeStatisticsBase.h"
#include "level/LevelManager.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "playerdata/data/DataHandler.h"
#include "core/cameras/TargetFollower.h"
#include "level/context/RunHost.h"
#include "level/context/RunCameras.h"

namespace Brivo::GeneralRunnerSupport {

namespace {
Varnel::RuntimeStatisticsBase* RunStatistics() { return Varnel::PlayerDataHost::Get().RunStatistics(); }
}  // namespace

const GeneralConfigsAsset& Tuning() {
    if (const GeneralConfigsAsset* configs = DataHandler::Configs()) return *configs;
    // Built on the first call that finds no configs and kept until the program exits, so a
    // reference to it can be held across a coroutine's suspensions.
    static const GeneralConfigsAsset defaults;
    return defaults;
}

GeneralConfigsAsset* LiveTuning() {
    return Varnel::PlayerDataHost::Get().GeneralConfigs();
}

bool MenuIsLoading() {
    return RunContext::Current().Host().MenuIsLoading();
}

bool RunEnding() {
    const LevelManager* level = LevelManager::Instance();
    return level && level->RunEnding;
}

void AddStat(Enums::RUNTIMESTAT stat) {
    if (Varnel::RuntimeStatisticsBase* stats = RunStatistics()) stats->AddValue(stat, 1);
}

std::int32_t GetStat(Enums::RUNTIMESTAT stat) {
    const Varnel::RuntimeStatisticsBase* stats = RunStatistics();
    // A result of 0 can mean either no statistics or a count of zero.
    return stats ? stats->GetValue(stat) : 0;
}

void PlayEffectClip(AudioEffectClips clip, bool force) {
    RunContext::Current().Audio().playEffectClip(clip, force);
}

TargetFollower* RunningCameraDolly() { return RunContext::Current().Cameras().RunningDolly(); }

float Attribute(AttributeType type) {
    DataHandler* data = DataHandler::instance.Get();
    const float value = data ? data->GetCharacterAttributes(type) : 1.0f;
    // Zero, negative and NaN values all fail this test and become 1, while 0.25 passes unchanged.
    return value > 0 ? value : 1.0f;
}

float BottomY() { return LevelManager::GetLayerYPos(LAYER::Bottom); }

bool Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude: near 100 it is about 0.0001, so 100 and
    // 100.00005 match. The tiny floor lets 0 equal 0, which the strict comparison would otherwise
    // reject.
    return std::fabs(a - b) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8 * std::numeric_limits<float>::min());
}

std::string LaneName(::Enums::LANE lane) {
    switch (lane) {
        case ::Enums::LANE::Left: return "Left";
        case ::Enums::LANE::Middle: return "Middle";
        case ::Enums::LANE::Right: return "Right";
    }
    // Values without a case above come back as their number.
    return std::to_string(static_cast<int>(lane));
}

std::string StateName(BaseMovementController::MOVEMENTSTATE state) {
    using S = BaseMovementController::MOVEMENTSTATE;
    switch (state) {
        case S::Running: return "Running";
        case S::Jumping: return "Jumping";
        case S::Dropping: return "Dropping";
        case S::Sliding: return "Sliding";
        case S::QuickLanding: return "QuickLanding";
        case S::Rolling: return "Rolling";
        case S::FreeFalling: return "FreeFalling";
        case S::ClimbingRamp: return "ClimbingRamp";
        case S::Dead: return "Dead";
    }
    return std::to_string(static_cast<int>(state));
}

}  // namespace Brivo::GeneralRunnerSupport
