#pragma once
// Resumable per-frame routines (C++20 coroutines returning engine::Routine).
// Promises:
//  - Start runs the first step inside the call, up to the first wait; later steps run at most once
//    per frame in the Routines phase (after Update, before LateUpdate), end-of-frame waits in the
//    EndOfFrame phase before deferred destruction.
//  - Waits: next frame (WaitForNextFrame or `co_await nullptr`), scaled seconds (frozen at time
//    scale 0), real seconds, until / while a condition (polled per frame), end of frame, a child
//    routine (`co_await Child()`, started within), another running routine (`co_await handle`),
//    an AsyncOperation (`co_await sharedPtrToOp`), a Task<T> completed on the main thread.
//  - Handles (id + generation) are valid while the routine runs; kill, pause and resume by handle;
//    empty or stale handles are ignored. Several schedulers, one shared; StopAll of one scheduler
//    may be called from inside one of its routines.
//  - A component-owned routine ends without a further step once its owner or the owner's object is
//    destroyed (or marked so) or the object is inactive; a mere disable keeps it running.
//  - A throw from a step is logged as an exception and ends the routine.
#include "engine/core/AsyncOperation.h"
#include "engine/routines/ComponentRoutines.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/routines/Task.h"
#include "engine/routines/Waits.h"
