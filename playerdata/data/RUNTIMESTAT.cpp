/*
 * Turns a run statistic into text, which the counters and the saved totals put into their
 * out-of-range log messages. A value with a member gives that member's name; other numbers fall
 * through the switch and come back as digits, so a bad index can still be read in the log.
 */
#include "playerdata/data/RUNTIMESTAT.h"

namespace Brivo::Enums {

// The switch has no default on purpose of coverage: compilers that check enum switches can then
// warn when a member is added to the enum without a case here.
std::string ToString(RUNTIMESTAT value) {
    switch (value) {
        case RUNTIMESTAT::None: return "None";
        case RUNTIMESTAT::CountRuns: return "CountRuns";
        case RUNTIMESTAT::FreeRunDistanceRunned: return "FreeRunDistanceRunned";
        case RUNTIMESTAT::SecondsRunned: return "SecondsRunned";
        case RUNTIMESTAT::CoinsCollected: return "CoinsCollected";
        case RUNTIMESTAT::CandiesCollected: return "CandiesCollected";
        case RUNTIMESTAT::CoinStreaksCollected: return "CoinStreaksCollected";
        case RUNTIMESTAT::CountJump: return "CountJump";
        case RUNTIMESTAT::CountSwipeLeft: return "CountSwipeLeft";
        case RUNTIMESTAT::CountSwipeRight: return "CountSwipeRight";
        case RUNTIMESTAT::CountSlide: return "CountSlide";
        case RUNTIMESTAT::CountPowerupsCollected: return "CountPowerupsCollected";
        case RUNTIMESTAT::CountMissionItemCollected: return "CountMissionItemCollected";
        case RUNTIMESTAT::SpeedIncreaseCount: return "SpeedIncreaseCount";
        case RUNTIMESTAT::JunctionsTaken: return "JunctionsTaken";
        case RUNTIMESTAT::CurrentBlockDifficulty: return "CurrentBlockDifficulty";
        case RUNTIMESTAT::CountPowerCollected: return "CountPowerCollected";
        case RUNTIMESTAT::CountEnergyCollected: return "CountEnergyCollected";
        case RUNTIMESTAT::MissionDistanceRan: return "MissionDistanceRan";
        case RUNTIMESTAT::KeepRunningUsed: return "KeepRunningUsed";
        case RUNTIMESTAT::GlovesUsed: return "GlovesUsed";
        case RUNTIMESTAT::StuntScoreGained: return "StuntScoreGained";
        case RUNTIMESTAT::StarsGained: return "StarsGained";
        case RUNTIMESTAT::NearMiss: return "NearMiss";
        case RUNTIMESTAT::StuntsPerformed: return "StuntsPerformed";
        case RUNTIMESTAT::CountCoinsCollected: return "CountCoinsCollected";
        case RUNTIMESTAT::CountLifeRemain: return "CountLifeRemain";
        case RUNTIMESTAT::CountEnergyBattery: return "CountEnergyBattery";
        case RUNTIMESTAT::CountBreakPoints: return "CountBreakPoints";
        // MAX is the bound of the counter arrays and not a counter itself, but an index one past
        // the last statistic still reads as a name in the log.
        case RUNTIMESTAT::MAX: return "MAX";
    }
    // Reached by a number cast to the enum without a matching member, for example 40 gives "40"
    // and -1 gives "-1".
    return std::to_string(static_cast<std::int32_t>(value));
}

}  // namespace Brivo::Enums
