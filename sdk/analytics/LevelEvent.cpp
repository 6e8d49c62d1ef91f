/*
 * Reports the state of a level from two sources: the start time in the shared instance's
 * level_time and the callbacks given to SetMissionSource. Both should be in place before Send,
 * which reads them at that moment.
 */
#include "sdk/analytics/LevelEvent.h"

#include <cmath>

#include "engine/time/Time.h"
#include "sdk/analytics/SDKExtension.h"

namespace Harlo {
namespace {
LevelEvent::MissionSource& Source() {
    static LevelEvent::MissionSource source;
    return source;
}
}  // namespace

LevelEvent LevelEvent::instance;

std::string LevelEvent::ConditionName(ConditionType condition) {
    static const char* const kNames[] = {"show", "start", "pause", "win", "revive", "die", "fail", "quit"};
    const int n = static_cast<int>(condition);
    // The names follow the enum's values from 0 to 7, so both must change together. A value
    // outside them goes out as its number, such as "9".
    return n >= 0 && n < 8 ? kNames[n] : std::to_string(n);
}

void LevelEvent::SetMissionSource(MissionSource source) { Source() = std::move(source); }

// Rounds halves to the even neighbour: 2.5 gives 2, 3.5 gives 4 and 2.6 gives 3.
std::int32_t LevelEvent::RoundSeconds(double seconds) {
    double whole = std::floor(seconds);
    const double fraction = seconds - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    return static_cast<std::int32_t>(whole);
}

void LevelEvent::Send(ConditionType condition) {
    const MissionSource& source = Source();
    item = Pellon::KVItems();
    item.Set(std::string("level_time"), RoundSeconds(static_cast<double>(engine::Time::time()) - instance.level_time));
    item.Set(std::string("level_status"), ConditionName(condition));
    // Without a callback the level id, like the star count below, is sent as 0.
    item.Set(std::string("level_id"), std::int32_t{source.selectedMissionIndex ? source.selectedMissionIndex() : 0});
    item.Set(std::string("level_star"), std::int32_t{source.currentMissionCompletion ? source.currentMissionCompletion() : 0});
    SDKExtension::Report(PelT_Event::level, item);
}

}  // namespace Harlo
