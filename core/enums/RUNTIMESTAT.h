/*
 * Gives each run statistic a fixed slot number and a printable name. As the numbers also index
 * saved totals, renumbering a member would make existing saves read another statistic's total.
 */
#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo::Enums {

// The index of each per-run statistic; the same value indexes the saved 64-bit totals.
enum class RUNTIMESTAT : std::int32_t {
    None = 0,
    CountRuns = 1,
    FreeRunDistanceRunned = 2,
    SecondsRunned = 3,
    CoinsCollected = 4,
    CandiesCollected = 5,
    CoinStreaksCollected = 6,
    CountJump = 7,
    CountSwipeLeft = 8,
    CountSwipeRight = 9,
    CountSlide = 10,
    CountPowerupsCollected = 11,
    CountMissionItemCollected = 12,
    SpeedIncreaseCount = 13,
    JunctionsTaken = 14,
    CurrentBlockDifficulty = 15,
    CountPowerCollected = 16,
    CountEnergyCollected = 17,
    MissionDistanceRan = 18,
    KeepRunningUsed = 19,
    GlovesUsed = 20,
    StuntScoreGained = 21,
    StarsGained = 22,
    NearMiss = 23,
    StuntsPerformed = 24,
    CountCoinsCollected = 25,
    CountLifeRemain = 26,
    CountEnergyBattery = 27,
    CountBreakPoints = 28,
    // Slots run from 0 to 28, so MAX entries hold them all; a new statistic takes 29, and MAX and
    // the range below move to 30.
    MAX = 29,
};

template <>
struct EnumRange<RUNTIMESTAT> : EnumRangeOf<0, 29> {};

}  // namespace Brivo::Enums
