#pragma once
// The legacy game utilities, as far as the application root and the scene flow need them: the
// handle of the legacy slow-motion routine, which runs on the shared scheduler, and the mission of
// the current run.
#include "engine/routines/RoutineHandle.h"

namespace Brivo {

struct Mission;

class GameUtil {
public:
    static inline engine::RoutineHandle SlowMotionHandle;

    // The missions-asset entry at the run's CurrentMissionIndex while the run's MissionType is not
    // None; otherwise (or with an index outside the list) none.
    static Mission* GetCurrentMission();
};

}  // namespace Brivo
