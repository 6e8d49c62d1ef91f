#pragma once
// Feeds the run's "level" analytics event with the level played: the selected mission index of the
// player data and the current mission's completion. Installed once when the application root
// wakes, before any run can report.
namespace Brivo {

class LevelEventSource {
public:
    static void Install();
};

}  // namespace Brivo
