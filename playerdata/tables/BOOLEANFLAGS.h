#pragma once
#include <cstdint>

namespace Brivo {

// The switches of the tuning's flag word. Values are bits of the authored word and never change.
enum class BOOLEANFLAGS : std::int32_t {
    None = 0,
    ForcedAdsEnabled = 0x1,
    ForcedAdsOnGiveUp = 0x2,
    ObjectBatchingEnabled = 0x4,
    ObjectBatchingCombine = 0x8,
    ObjectBatchingColors = 0x10,
    MissionEnergyDisabled = 0x20,
    MissionEnergyDecreaseOnLossOnly = 0x40,
    TightEnergy = 0x80,
    ResetDailyMissionProgressShownEveryRun = 0x100,
    KeepBlockRandomizationListBetweenRuns = 0x200,
    CollectableCurvesScaleWithSpeed = 0x400,
    DisableMirroredBlocks = 0x800,
    CanPauseDuringStunt = 0x1000,
    HideNearMissText = 0x2000,
    ShowStuntFailText = 0x4000,
    ShowStuntFailScore = 0x8000,
    PerMissionHealthSpawnDistance = 0x10000,
    PerMissionMinMaxSpeed = 0x20000,
    ApplyMinSpeedImmediately = 0x40000,
    SimplifiedUIFlow = 0x80000,
    ForcedUpdate = 0x100000,
    ShowGameStartOfferWithoutAnyMissionsCompleted = 0x200000,
    DontSpawnExtraHealth = 0x400000,
    EnableDestructionRange = 0x800000,
    EnableInstakill = 0x1000000,
    NoRandomizeTransitionOrder = 0x2000000,
    UseOneStarMissions = 0x4000000,
    ShowLeaderboardOnApplicationStart = 0x8000000,
    SpeedPerStar = 0x10000000,
    ShowLeaderboardAfterMission = 0x20000000,
    ShowLeaderboardAfterFreeRun = 0x40000000,
};

// A mask of several switches, as the block builders test batching and combining together.
constexpr BOOLEANFLAGS operator|(BOOLEANFLAGS a, BOOLEANFLAGS b) {
    return static_cast<BOOLEANFLAGS>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

}  // namespace Brivo
