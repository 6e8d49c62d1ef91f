#include "engine/platform/WorkerThread.h"

#include <pthread.h>

#include <condition_variable>
#include <deque>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Job {
    std::string name;
    std::function<void()> body;
    std::shared_ptr<ManualResetEvent> finished;
};

// Threads park here between bodies. Never destroyed and never joined: a stuck body must not hold
// up exit, and the parked threads end with the process.
class Pool {
public:
    void Submit(Job job) {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
        // Every queued body needs a thread that is free; short of one, a new thread.
        if (queue_.size() > free_) {
            ++free_;
            std::thread([this] { Run(); }).detach();
        }
        wake_.notify_one();
    }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return !queue_.empty(); });
            Job job = std::move(queue_.front());
            queue_.pop_front();
            --free_;
            lock.unlock();
            pthread_setname_np(pthread_self(), job.name.substr(0, 15).c_str());
            try {
                job.body();
            } catch (...) {
                Log::Exception(std::current_exception());
            }
            job.body = nullptr;  // what it holds goes before the owner hears it finished
            lock.lock();
            // Free again before the owner hears of it, so a worker it starts next finds this thread.
            ++free_;
            job.finished->Set();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    std::size_t free_ = 0;  // threads not running a body
};

Pool& Threads() {
    static Pool* pool = new Pool();
    return *pool;
}

}  // namespace

WorkerThread::WorkerThread(std::string name, std::function<void()> body)
    : name_(std::move(name)), finished_(std::make_shared<ManualResetEvent>()) {
    // The event is shared so a detached body can still signal after this object is gone.
    Threads().Submit({name_, std::move(body), finished_});
}

WorkerThread::~WorkerThread() { Detach(); }

WorkerThread& WorkerThread::operator=(WorkerThread&& other) noexcept {
    if (this != &other) {
        Detach();
        name_ = std::move(other.name_);
        finished_ = std::move(other.finished_);
    }
    return *this;
}

bool WorkerThread::IsRunning() const { return finished_ && !finished_->IsSet(); }

bool WorkerThread::Join(std::chrono::milliseconds timeout) {
    if (!finished_) return true;
    if (!finished_->WaitOne(timeout)) return false;
    finished_.reset();
    return true;
}

void WorkerThread::Join() {
    if (finished_) finished_->WaitOne();
    finished_.reset();
}

void WorkerThread::Detach() { finished_.reset(); }

}  // namespace engine
