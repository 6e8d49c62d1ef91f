#pragma once
// A named piece of work run off the main thread that can be joined with a time-out. A worker that
// does not finish in time is left running; the owner decides (interrupt its work, then Detach).
// Destroying a worker that still runs detaches it, so shut-down never blocks on a stuck worker.
// The threads are long-lived and shared: a body runs on a free thread when there is one, else on a
// new one, so workers started one after another (a combine per block) cost no new thread each.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/platform/ManualResetEvent.h"

namespace engine {

class WorkerThread {
public:
    WorkerThread() = default;
    WorkerThread(std::string name, std::function<void()> body);
    ~WorkerThread();
    WorkerThread(WorkerThread&&) noexcept = default;
    WorkerThread& operator=(WorkerThread&&) noexcept;

    bool IsRunning() const;
    // Answers true once the body has returned (or threw; the throw is logged as an exception).
    bool Join(std::chrono::milliseconds timeout);
    void Join();
    void Detach();
    const std::string& name() const { return name_; }

    static void Sleep(std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); }

private:
    std::string name_;
    std::shared_ptr<ManualResetEvent> finished_;
};

}  // namespace engine
