#pragma once
// The "level" event of a run. Each report carries the whole seconds of game time since the run
// started (LevelEvent::instance.level_time, written when a run starts), the condition, the selected
// mission and the current mission's completion. The two mission values belong to the player data
// and the mission services, which install themselves with SetMissionSource; until then both are 0.
#include <functional>
#include <string>

#include "sdk/core/KVItems.h"

namespace Harlo {

struct LevelEvent {
    enum class ConditionType { show = 0, start = 1, pause = 2, win = 3, revive = 4, die = 5, fail = 6, quit = 7 };
    static std::string ConditionName(ConditionType condition);

    struct MissionSource {
        std::function<int()> selectedMissionIndex;
        std::function<int()> currentMissionCompletion;
    };
    static void SetMissionSource(MissionSource source);

    ConditionType level_status = ConditionType::show;
    std::string level_id;
    float level_time = 0.0f;
    std::string level_star;
    float level_broke = 0.0f;

    static void Send(ConditionType condition);
    // Whole seconds, halves to the even neighbour.
    static std::int32_t RoundSeconds(double seconds);

    static inline Pellon::KVItems item;
    // Its level_time holds the current run's start time in seconds of game time.
    static LevelEvent instance;
};

}  // namespace Harlo
