/*
 * A flag under a mutex, with a condition variable that wakes the waiters once it turns true.
 */
#include "engine/platform/ManualResetEvent.h"

namespace engine {

void ManualResetEvent::Set() {
    {
        std::lock_guard lock(mutex_);
        set_ = true;
    }
    changed_.notify_all();
}

void ManualResetEvent::Reset() {
    std::lock_guard lock(mutex_);
    set_ = false;
}

bool ManualResetEvent::IsSet() const {
    std::lock_guard lock(mutex_);
    return set_;
}

bool ManualResetEvent::WaitOne(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    if (timeout.count() < 0) {
        // The predicate is tested before sleeping and after each wake-up, so an open gate returns
        // at once and spurious wake-ups are absorbed.
        changed_.wait(lock, [this] { return set_; });
        return true;
    }
    return changed_.wait_for(lock, timeout, [this] { return set_; });
}

void ManualResetEvent::WaitOne() { WaitOne(std::chrono::milliseconds(-1)); }

}  // namespace engine
