#pragma once
// What a routine can wait for. All are small value types: one object may be kept (for instance in
// a cache by duration) and awaited by any number of routines, since awaiting copies it.
// Frame rule: a wait that starts in frame N is first checked in frame N + 1, in the Routines phase
// (end-of-frame waits: in the EndOfFrame phase of the same frame). Time waits count the frames after
// the one they started in; a paused routine's time waits do not count.
#include <functional>

#include "engine/routines/Routine.h"

namespace engine {

// The next frame (same as `co_await nullptr`).
struct WaitForNextFrame {
    detail::WaitAwaiter ToRoutineAwaiter() const { return detail::WaitAwaiter(detail::Wait::Of(detail::WaitKind::NextFrame)); }
};

// Scaled seconds: frozen while the time scale is 0.
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    detail::WaitAwaiter ToRoutineAwaiter() const {
        return detail::WaitAwaiter(detail::Wait::Seconds(detail::WaitKind::ScaledSeconds, seconds));
    }
};

// Unscaled (real) seconds: runs on at time scale 0.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    detail::WaitAwaiter ToRoutineAwaiter() const {
        return detail::WaitAwaiter(detail::Wait::Seconds(detail::WaitKind::RealSeconds, seconds));
    }
};

// Until the condition answers true: asked at the co_await (true: no wait at all), then once per frame.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    detail::WaitAwaiter ToRoutineAwaiter() const {
        return detail::WaitAwaiter(detail::Wait::Until(condition));
    }
};

// While the condition answers true (the negation of WaitUntil).
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    detail::WaitAwaiter ToRoutineAwaiter() const {
        auto c = condition;
        return detail::WaitAwaiter(detail::Wait::Until([c] { return !c(); }));
    }
};

// The end of this frame, after drawing and before deferred destruction.
struct WaitForEndOfFrame {
    detail::WaitAwaiter ToRoutineAwaiter() const { return detail::WaitAwaiter(detail::Wait::Of(detail::WaitKind::EndOfFrame)); }
};

}  // namespace engine
