#pragma once
// A gate threads wait on: Set opens it for every waiter, present and future, until Reset closes it.
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace engine {

class ManualResetEvent {
public:
    explicit ManualResetEvent(bool initiallySet = false) : set_(initiallySet) {}
    ManualResetEvent(const ManualResetEvent&) = delete;
    ManualResetEvent& operator=(const ManualResetEvent&) = delete;

    void Set();
    void Reset();
    bool IsSet() const;
    // Waits until set; answers whether it was set (false: the time ran out). A negative timeout waits
    // without limit, zero only looks.
    bool WaitOne(std::chrono::milliseconds timeout);
    bool WaitOne(int timeoutMilliseconds) { return WaitOne(std::chrono::milliseconds(timeoutMilliseconds)); }
    void WaitOne();

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool set_;
};

}  // namespace engine
