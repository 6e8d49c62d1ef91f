// The asynchronous half of Files: one writer thread, first in first out.
#include <atomic>

#include "engine/loop/Loop.h"
#include "engine/platform/Files.h"
#include "engine/platform/SerialWriter.h"

namespace engine {
namespace {

struct WriteJob {
    std::string path;
    std::vector<std::uint8_t> bytes;
    // The callback may be empty, and Finish then posts nothing to the main thread.
    Files::WriteCallback done;
};

// Callback and result are moved into the posted closure, so they outlive the job; job.done must
// not be used again after this call.
void Finish(WriteJob& job, FileResult result) {
    if (job.done) Loop::CallOnMainThread([done = std::move(job.done), result = std::move(result)] { done(result); });
}

SerialWriter& TheWriter() {
    static SerialWriter writer("");
    return writer;
}

std::atomic<bool> writeInline{false};

void Submit(WriteJob job) {
    if (writeInline.load()) {
        // Earlier threaded writes of the same path must land first.
        TheWriter().WaitIdle();
        // The write finishes before Submit returns, so a caller can read the file at once, while
        // its callback still waits in the main-thread queue.
        FileResult result = Files::WriteAllBytes(job.path, job.bytes);
        Finish(job, std::move(result));
        return;
    }
    // The closure owns path and bytes, so the caller's copies may go at once. It is mutable
    // because Finish moves the callback out of the job.
    TheWriter().Push([job = std::move(job)]() mutable { Finish(job, Files::WriteAllBytes(job.path, job.bytes)); });
}

}  // namespace

void Files::WriteAllTextAsync(const std::string& path, std::string text, WriteCallback done) {
    // The text's bytes are copied unchanged with no terminator, so both entry points can share one
    // job type.
    Submit({path, std::vector<std::uint8_t>(text.begin(), text.end()), std::move(done)});
}

void Files::WriteAllBytesAsync(const std::string& path, std::vector<std::uint8_t> bytes, WriteCallback done) {
    Submit({path, std::move(bytes), std::move(done)});
}

void Files::WaitForAsyncWrites() { TheWriter().WaitIdle(); }

void Files::SetAsyncWritesInline(bool inlineWrites) { writeInline.store(inlineWrites); }

bool Files::asyncWritesInline() { return writeInline.load(); }

}  // namespace engine
