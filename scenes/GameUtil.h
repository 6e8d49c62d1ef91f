#pragma once
// The legacy game utilities, as far as the application root needs them: the handle of the legacy
// slow-motion routine, which runs on the shared scheduler.
#include "engine/routines/RoutineHandle.h"

namespace Brivo {

class GameUtil {
public:
    static inline engine::RoutineHandle SlowMotionHandle;
};

}  // namespace Brivo
