// The asynchronous half of Files: one writer thread, first in first out.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/loop/Loop.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

struct WriteJob {
    std::string path;
    std::vector<std::uint8_t> bytes;
    Files::WriteCallback done;
};

void Finish(WriteJob& job, FileResult result) {
    if (job.done) Loop::CallOnMainThread([done = std::move(job.done), result = std::move(result)] { done(result); });
}

class Writer {
public:
    ~Writer() {
        // Writes asked for before exit still reach the disk.
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    void Push(WriteJob job) {
        {
            std::lock_guard lock(mutex_);
            if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
            queue_.push_back(std::move(job));
            ++pending_;
        }
        wake_.notify_all();
    }

    void WaitIdle() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return pending_ == 0; });
    }

private:
    void Run() {
        for (;;) {
            WriteJob job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                if (queue_.empty()) return;
                job = std::move(queue_.front());
                queue_.pop_front();
            }
            Finish(job, Files::WriteAllBytes(job.path, job.bytes));
            {
                std::lock_guard lock(mutex_);
                --pending_;
            }
            idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<WriteJob> queue_;
    std::size_t pending_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

Writer& TheWriter() {
    static Writer writer;
    return writer;
}

std::atomic<bool> writeInline{false};

void Submit(WriteJob job) {
    if (writeInline.load()) {
        // Earlier threaded writes of the same path must land first.
        TheWriter().WaitIdle();
        FileResult result = Files::WriteAllBytes(job.path, job.bytes);
        Finish(job, std::move(result));
        return;
    }
    TheWriter().Push(std::move(job));
}

}  // namespace

void Files::WriteAllTextAsync(const std::string& path, std::string text, WriteCallback done) {
    Submit({path, std::vector<std::uint8_t>(text.begin(), text.end()), std::move(done)});
}

void Files::WriteAllBytesAsync(const std::string& path, std::vector<std::uint8_t> bytes, WriteCallback done) {
    Submit({path, std::move(bytes), std::move(done)});
}

void Files::WaitForAsyncWrites() { TheWriter().WaitIdle(); }

void Files::SetAsyncWritesInline(bool inlineWrites) { writeInline.store(inlineWrites); }

bool Files::asyncWritesInline() { return writeInline.load(); }

}  // namespace engine
