// The runtime kit's file write: the file holds exactly the new bytes afterwards, the write happens
// on the writer thread, and its report (success, or the error naming the file) comes once, on the
// main thread, in a later frame.
#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/platform/Files.h"
#include "meta/app/RuntimeKit.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

using Brivo::RuntimeKit;

// Drives RuntimeKit::WriteBytesFilesAsync against a temporary folder and checks the content, the
// threads, the order and the failure reports. The fixture supplies a path, a callback that fills a
// Report, and a helper that writes, waits for the disk and runs one frame, since a report is
// handed over only when the main loop turns. Tests that look at the moments in between take those
// steps by hand. This function turns text into the byte vector the write takes, zero bytes
// included.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Filled by the callback from Into. The calls are counted, so a report that came twice shows as 2;
// the other fields hold the latest report.
struct Report {
    int calls = 0;
    bool ok = false;
    std::string error;
    std::thread::id thread;
};

class RuntimeKitWrite : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        engine::Loop::ResetForTests();
        // Inline writes would run on the calling thread and leave nothing to observe about the
        // writer thread.
        engine::Files::SetAsyncWritesInline(false);
    }
    void TearDown() override {
        // The hook comes off first, because it may refer to locals of the test body that has just
        // ended. The wait and the frame then clear what is still queued, so no report is left for
        // the next test.
        engine::Files::SetWriteStageHookForTests({});
        engine::Files::WaitForAsyncWrites();
        engine::Loop::RunFrame();
    }
    std::string Path(const std::string& name) const { return folder_ / name; }
    // The callback keeps a reference, so the Report must outlive the frame that delivers the
    // answer.
    static RuntimeKit::WriteDone Into(Report& report) {
        return [&report](bool ok, const std::string& error) {
            ++report.calls;
            report.ok = ok;
            report.error = error;
            report.thread = std::this_thread::get_id();
        };
    }
    // Writes, waits for the disk and runs the frame that hands the report over.
    Report WriteAndSettle(const std::string& path, const std::string& text) {
        Report report;
        RuntimeKit::WriteBytesFilesAsync(path, Bytes(text), Into(report));
        engine::Files::WaitForAsyncWrites();
        engine::Loop::RunFrame();
        return report;
    }

    testing_support::TempFolder folder_;
};

TEST_F(RuntimeKitWrite, TheFileHoldsExactlyTheNewBytes) {
    // An empty optional means no file exists before the write. The last case passes its length, 4,
    // because its literal starts with a zero byte and would otherwise become an empty string.
    const struct {
        const char* name;
        std::optional<std::string> before;
        std::string bytes;
    } cases[] = {
        {"a new file", std::nullopt, "fresh"},
        {"a longer old file loses its tail", std::string("a much longer old content"), "short"},
        {"a shorter old file", std::string("old"), "a longer new content"},
        {"no bytes empty the file", std::string("something"), ""},
        {"bytes that are not text", std::nullopt, std::string("\0\xff\x01\n", 4)},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Path("file" + std::to_string(n++) + ".bin");
        if (c.before) {
            ASSERT_TRUE(engine::Files::WriteAllText(path, *c.before));
        }
        const Report report = WriteAndSettle(path, c.bytes);
        EXPECT_EQ(report.calls, 1);
        EXPECT_TRUE(report.ok) << report.error;
        // Whole strings are compared, so a leftover tail of a longer old file fails here.
        EXPECT_EQ(engine::Files::ReadAllText(path), c.bytes);
    }
}

TEST_F(RuntimeKitWrite, TheWriteRunsOffTheMainThreadAndReportsOnItInALaterFrame) {
    // The writer thread waits at its first step until the test lets it go on.
    std::mutex mutex;
    // Serves both directions: the writer announces that it has arrived, the test announces the
    // release.
    std::condition_variable changed;
    bool release = false;
    std::optional<std::thread::id> writer;
    engine::Files::SetWriteStageHookForTests([&](engine::Files::WriteStage stage) {
        if (stage != engine::Files::WriteStage::Opened) return;
        std::unique_lock lock(mutex);
        writer = std::this_thread::get_id();
        changed.notify_all();
        // The wait gives up the mutex while it sleeps, so the test can read writer and set
        // release.
        changed.wait(lock, [&] { return release; });
    });
    const std::string path = Path("save.bin");
    Report report;
    RuntimeKit::WriteBytesFilesAsync(path, Bytes("content"), Into(report));
    {
        std::unique_lock lock(mutex);
        // Holds the test until the writer is inside the hook. A write on the calling thread would
        // never get this far: it would wait in the hook for a release that is only set further
        // down.
        changed.wait(lock, [&] { return writer.has_value(); });
    }
    EXPECT_NE(*writer, std::this_thread::get_id()) << "the call returned while its write was still open";
    engine::Loop::RunFrame();
    EXPECT_EQ(report.calls, 0) << "no report before the write ended";
    {
        std::lock_guard lock(mutex);
        // Set under the mutex, so the change cannot fall between the writer's look at the flag and
        // its going to sleep.
        release = true;
    }
    changed.notify_all();
    engine::Files::WaitForAsyncWrites();
    EXPECT_EQ(report.calls, 0) << "the report waits for the main thread";
    engine::Loop::RunFrame();
    EXPECT_EQ(report.calls, 1);
    EXPECT_TRUE(report.ok) << report.error;
    EXPECT_EQ(report.thread, std::this_thread::get_id());
    EXPECT_EQ(engine::Files::ReadAllText(path), "content");
}

TEST_F(RuntimeKitWrite, AFailedWriteReportsFailureNamingTheFileAndLeavesTheOldContent) {
    const std::string folder = Path("a folder");
    ASSERT_TRUE(engine::Files::CreateDirectory(folder));
    // The second case aims its write at this folder; the file inside shows afterwards that the
    // folder was neither replaced nor emptied.
    ASSERT_TRUE(engine::Files::WriteAllText(folder + "/inside.txt", "kept"));
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"a missing folder", Path("missing/file.bin")},
        {"a folder in the file's place", folder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Report report = WriteAndSettle(c.path, "new");
        EXPECT_EQ(report.calls, 1);
        EXPECT_FALSE(report.ok);
        EXPECT_NE(report.error.find(c.path), std::string::npos) << report.error;
    }
    EXPECT_TRUE(engine::Files::DirectoryExists(folder));
    EXPECT_EQ(engine::Files::ReadAllText(folder + "/inside.txt"), "kept");
    // The failed write must not have created the missing parent folder on its way.
    EXPECT_FALSE(engine::Files::Exists(Path("missing")));
}

TEST_F(RuntimeKitWrite, WritesOfOneFileLandInTheOrderTheyWereAskedFor) {
    const std::string path = Path("order.bin");
    std::vector<std::string> reported;
    // The three writes are queued with no wait between them. The first text is the longest, so a
    // later write that did not shorten the file would leave a tail behind "third".
    for (const char* text : {"first, the longest of them", "second", "third"})
        RuntimeKit::WriteBytesFilesAsync(path, Bytes(text), [&reported, text](bool ok, const std::string&) {
            if (ok) reported.push_back(text);
        });
    engine::Files::WaitForAsyncWrites();
    engine::Loop::RunFrame();
    EXPECT_EQ(reported, (std::vector<std::string>{"first, the longest of them", "second", "third"}));
    EXPECT_EQ(engine::Files::ReadAllText(path), "third");
}

}  // namespace
