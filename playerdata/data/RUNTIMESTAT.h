#pragma once
// Run statistics: the same value indexes the run's counters and the saved 64-bit totals.
#include <cstdint>
#include <string>

namespace Brivo::Enums {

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
    MAX = 29,
};

// The member name, or the number when no member has the value.
std::string ToString(RUNTIMESTAT value);

}  // namespace Brivo::Enums
