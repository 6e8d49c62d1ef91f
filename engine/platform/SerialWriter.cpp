/*
 * Push queues jobs under a mutex and a single worker thread runs them outside it, so callers can
 * queue more while a job runs.
 */
#include "engine/platform/SerialWriter.h"

#include <pthread.h>

namespace engine {

SerialWriter::~SerialWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void SerialWriter::Push(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        queue_.push_back(std::move(job));
        // Counts jobs queued or running; queue_ alone would look idle while the last job still
        // runs.
        ++pending_;
    }
    wake_.notify_all();
}

void SerialWriter::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return pending_ == 0; });
}

void SerialWriter::Run() {
    // Linux limits thread names to 15 bytes plus the terminator and refuses longer ones.
    if (!threadName_.empty()) pthread_setname_np(pthread_self(), threadName_.substr(0, 15).c_str());
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Stopping ends the loop only once the queue is drained.
            if (queue_.empty()) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        job();
        {
            std::lock_guard lock(mutex_);
            --pending_;
        }
        idle_.notify_all();
    }
}

}  // namespace engine
