#pragma once
// A manual-reset event: Set wakes every waiter and stays set until Reset.
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace Varnel::Database {

class ManualResetEvent {
public:
    void Set() {
        {
            std::lock_guard lock(mutex_);
            signalled_ = true;
        }
        cv_.notify_all();
    }
    void Reset() {
        std::lock_guard lock(mutex_);
        signalled_ = false;
    }
    // True when the wait ended because the event is set.
    bool WaitOne(std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex_);
        return cv_.wait_for(lock, timeout, [this] { return signalled_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool signalled_ = false;
};

}  // namespace Varnel::Database
