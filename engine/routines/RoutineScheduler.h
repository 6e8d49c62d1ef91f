#pragma once
// Schedulers of resumable routines. Every routine belongs to one scheduler; several schedulers live
// side by side (stopping all routines of one leaves the others running) and one is shared.
// All schedulers are stepped together, in the order the routines were started: waits for frames,
// time, conditions, operations and other routines in the Routines phase, end-of-frame waits in the
// EndOfFrame phase (before the deferred destruction). Main thread only.
#include <cstddef>
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"

namespace engine {

class Component;

class RoutineScheduler {
public:
    RoutineScheduler();
    // Kills the routines still running on it.
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // The one shared scheduler.
    static RoutineScheduler& Shared();

    // Runs the routine's first step inside this call, up to its first wait, and answers its handle
    // (already invalid when the routine ended in that step). With an owner the routine ends, without
    // another step, once the owner or its object is destroyed or being destroyed, or the object has
    // left the active hierarchy (even if it is active again by the next step: a pooled object taken
    // again in the same frame starts afresh); disabling the owner alone does not end it. An owner
    // that already fails that test gets an error logged and nothing is started.
    // A throw from a step is logged as an exception and ends the routine (and the parents that do
    // not catch it when it comes from a child).
    RoutineHandle Start(Routine routine, Ref<Component> owner = {});

    // True when the handle named a running routine of this scheduler, which is now ended. A routine
    // that kills itself (or is killed by a routine it started) finishes the step it is in and takes
    // no further one.
    bool Kill(const RoutineHandle& handle);
    // Paused routines are not stepped and their time waits do not count. Empty or stale handles
    // are ignored (false).
    bool Pause(const RoutineHandle& handle);
    bool Resume(const RoutineHandle& handle);
    // Kills every routine of this scheduler (also from inside one of them); answers how many.
    std::size_t StopAll();
    std::size_t StopAllOwnedBy(const Component* owner);

    bool Owns(const RoutineHandle& handle) const;
    // The owner a running routine of this scheduler was started with (nullptr: none, or gone).
    Component* OwnerOf(const RoutineHandle& handle) const;
    std::size_t RunningCount() const;

    // Kills every routine of every scheduler (soft restart, tests).
    static std::size_t StopEverywhere();

private:
    std::uint32_t id_;
};

}  // namespace engine
