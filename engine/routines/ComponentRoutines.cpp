/*
 * Starts and stops routines on behalf of components, all through one shared scheduler that can
 * tell which component owns a routine.
 */
#include "engine/routines/ComponentRoutines.h"

#include "engine/core/Log.h"
#include "engine/scene/Component.h"

namespace engine {

RoutineScheduler& ComponentRoutineScheduler() {
    // Made on first use and never deleted, so static destructors running at exit can still reach
    // it.
    static RoutineScheduler* scheduler = new RoutineScheduler();
    return *scheduler;
}

RoutineHandle StartRoutine(Ref<Component> owner, Routine routine) {
    // Catches only a ref whose slot and generation are both 0; one whose component has gone passes
    // on to Start.
    if (owner.slot() == 0 && owner.generation() == 0) {
        Log::Error("StartRoutine: no owner component given");
        return {};
    }
    return ComponentRoutineScheduler().Start(std::move(routine), owner);
}

bool StopRoutine(Ref<Component> owner, const RoutineHandle& handle) {
    Component* c = owner.Get();
    if (!c || !handle.IsValid()) return false;
    // Only the routines this owner started: the scheduler is shared by every component.
    RoutineScheduler& scheduler = ComponentRoutineScheduler();
    if (scheduler.OwnerOf(handle) != c) return false;
    return scheduler.Kill(handle);
}

std::size_t StopAllRoutines(Ref<Component> owner) {
    Component* c = owner.Get();
    return c ? ComponentRoutineScheduler().StopAllOwnedBy(c) : 0;
}

}  // namespace engine
