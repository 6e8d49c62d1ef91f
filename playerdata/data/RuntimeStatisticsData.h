#pragma once
// The game's record of the current run on top of the shared per-run counters: play mode, the mission
// being played, the run bonus. One object lives as long as the app and is reused from run to run.
// A run's integer counters reach the saved totals when a level starts (then cleared), when a session
// closes (cleared only at quit) and are taken out again when a session opens, so a run that spans a
// pause is counted once.
#include <cstdint>
#include <vector>

#include "playerdata/data/RuntimeStatisticsBase.h"
#include "core/enums/MissionType.h"
#include "core/enums/RunBonusType.h"
#include "core/enums/Site.h"
#include "core/structs/Value.h"

namespace Brivo {

enum class PLAYMODE : std::uint8_t { None = 0, free_run = 1, mission = 2 };
enum class LevelStartType : std::uint8_t { RotateCameraAndRunToTargetSite = 0, TeleportToTargetSite = 1 };

class RuntimeStatisticsData : public Varnel::RuntimeStatisticsBase {
public:
    struct RunBonus {
        Enums::RunBonusType RunBounusType = Enums::RunBonusType::None;
        float RunBonusValue = 0;
    };

    PLAYMODE PlayMode = PLAYMODE::None;
    bool StarsGained = false;
    std::int32_t CurrentMissionIndex = -1;
    std::int32_t MissionCompletionCountOnStart = -1;
    Enums::MissionType MissionType = Enums::MissionType::None;
    std::int32_t GrindMissionSavedTargetValue = 0;
    std::int32_t FreeRunDistanceTargetsCompleted = 0;
    RunBonus CurrentRunBonus;
    std::int32_t PlayerLeaderboardScoreBeforeRun = 0;
    LevelStartType levelStartType = LevelStartType::RotateCameraAndRunToTargetSite;
    Enums::Site levelStartingSite = Enums::Site::MiniScene_MiniTown;

    void SaveAndClearRuntimeStatistics(bool clear, bool negateFromSave) override;
    void ClearMissionStatistics();

    // The root's record of the current run, which the player's data reaches as its run statistics;
    // null without a root or before it made one.
    static RuntimeStatisticsData* ThisRun();

    // -- The mission being played (RuntimeStatisticsDataMissions.cpp).
    // The rewards paid when the run completed a mission stage.
    std::vector<Structs::Value> MissionRewards;
    void SetupCurrentMission(std::int32_t missionIndex);
    // A negative index means the current mission; 0 outside a mission run.
    std::int32_t CurrentMissionTarget(std::int32_t missionIndex, bool previousTarget) const;
    std::int32_t CurrentMissionProgress(std::int32_t missionIndex, bool previousTarget) const;
};

}  // namespace Brivo
