#pragma once
// One thread of its own that runs jobs first in first out, started on the first job. Jobs asked for
// before it is destroyed still run (the destructor drains the queue), so writes reach the disk at exit.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace engine {

class SerialWriter {
public:
    // `threadName` (at most 15 bytes) names the thread in debuggers and crash traces.
    explicit SerialWriter(std::string threadName) : threadName_(std::move(threadName)) {}
    ~SerialWriter();
    SerialWriter(const SerialWriter&) = delete;
    SerialWriter& operator=(const SerialWriter&) = delete;

    void Push(std::function<void()> job);
    // Returns once every job pushed so far has run.
    void WaitIdle();

private:
    void Run();

    std::string threadName_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> queue_;
    std::size_t pending_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
