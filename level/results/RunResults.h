#pragma once
// What a run produced, as the game around the run reads it at the run's end: its pick-ups, whether
// it gained its stars and how far it took its mission. The run fills it; the result screen reads
// nothing of the run but this.
#include <cstdint>

#include "core/enums/MissionType.h"
#include "engine/core/Object.h"

namespace Brivo {

struct RunResults {
    // The level manager whose run this is; 0 outside a run (no level in play).
    engine::InstanceId run = 0;
    // Coins and skin fragments picked up on the way.
    std::int32_t coins = 0;
    std::int32_t skinFragments = 0;
    // The run won its mission and gained its stars.
    bool starsGained = false;
    // The run's mission: its index in the missions table (0 without run statistics) and its type.
    std::int32_t missionIndex = 0;
    Enums::MissionType missionType = Enums::MissionType::None;
    // The completion count of the mission in play; 0 outside a mission run or without one.
    std::int32_t missionCompletion = 0;
    // The level result the run records, by its mission type: the distance ran, the cups, the word's
    // completion, the stunts or the break points; 0 for any other type.
    std::int32_t missionValue = 0;

    bool HasRun() const { return run != 0; }

    // The results of the run in play as they stand now.
    static RunResults Collect();
};

}  // namespace Brivo
