#include "engine/platform/WorkerThread.h"

#include <pthread.h>

#include "engine/core/Log.h"

namespace engine {

WorkerThread::WorkerThread(std::string name, std::function<void()> body)
    : name_(std::move(name)), finished_(std::make_shared<ManualResetEvent>()) {
    // The event is shared so a detached body can still signal after this object is gone.
    thread_ = std::thread([finished = finished_, body = std::move(body), threadName = name_] {
        pthread_setname_np(pthread_self(), threadName.substr(0, 15).c_str());
        try {
            body();
        } catch (...) {
            Log::Exception(std::current_exception());
        }
        finished->Set();
    });
}

WorkerThread::~WorkerThread() { Detach(); }

WorkerThread& WorkerThread::operator=(WorkerThread&& other) noexcept {
    if (this != &other) {
        Detach();
        name_ = std::move(other.name_);
        finished_ = std::move(other.finished_);
        thread_ = std::move(other.thread_);
    }
    return *this;
}

bool WorkerThread::IsRunning() const { return thread_.joinable() && finished_ && !finished_->IsSet(); }

bool WorkerThread::Join(std::chrono::milliseconds timeout) {
    if (!thread_.joinable()) return true;
    if (!finished_->WaitOne(timeout)) return false;
    thread_.join();
    return true;
}

void WorkerThread::Join() {
    if (thread_.joinable()) thread_.join();
}

void WorkerThread::Detach() {
    if (!thread_.joinable()) return;
    if (finished_->IsSet()) {
        thread_.join();
    } else {
        thread_.detach();
    }
}

}  // namespace engine
