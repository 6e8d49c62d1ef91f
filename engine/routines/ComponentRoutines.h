#pragma once
// Routines started on a component, the way gameplay code starts its own: they run on an engine
// scheduler of their own (so stopping the shared scheduler leaves them alone) and end with their
// owner (see RoutineScheduler::Start for the rule).
#include <cstddef>

#include "engine/core/Ref.h"
#include "engine/routines/RoutineScheduler.h"

namespace engine {

RoutineHandle StartRoutine(Ref<Component> owner, Routine routine);
// Kills the routine only when `owner` started it; true when it was running.
bool StopRoutine(Ref<Component> owner, const RoutineHandle& handle);
std::size_t StopAllRoutines(Ref<Component> owner);
// The scheduler behind the three calls above.
RoutineScheduler& ComponentRoutineScheduler();

}  // namespace engine
