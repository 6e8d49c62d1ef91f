/*
 * Checks the file layer against real folders: whole-file replacement, reads, moves, listings and
 * writes handed to a writer thread. Tests work in a TempFolder of their own, prepare plain files
 * with Put, act through Files, then compare contents with ReadAllText and leftovers with Names.
 * Crash safety is tested by forking a child that kills itself at a chosen step while the parent
 * inspects the folder. The asynchronous tests share static state in Files and Loop, so their
 * fixture resets it around each test, and callbacks arrive while the test runs frames.
 */
#include "engine/platform/Files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <thread>

#include "engine/loop/Loop.h"
#include "tests/engine/platform/TempFolder.h"

namespace {
using engine::FileResult;
using engine::Files;
using testing_support::TempFolder;

// Writes through a plain stream, so fixtures do not depend on the code under test. The stream is a
// temporary that closes at the end of the statement, so the bytes are in the file on return.
void Put(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Sorts because directory iteration has no defined order, which lets callers compare with a fixed
// list. Hidden dot files are included, so a leftover temporary such as .prefs.json.tmp-1-0 shows
// up as an extra name.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Files, WriteReplacesWholeFileAndLeavesNoTemporary) {
    TempFolder dir;
    const std::string path = dir / "save.json";
    // The old content is longer than the new, 5000 bytes against 5, so overwriting in place
    // without truncating would leave a tail.
    Put(path, std::string(5000, 'x'));
    ::chmod(path.c_str(), 0640);

    ASSERT_TRUE(Files::WriteAllText(path, "short"));
    EXPECT_EQ(Files::ReadAllText(path), "short");
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"save.json"});
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u) << "replacing a file keeps its permissions";
}

// A child process dies at each step of a write; what it leaves must be the old file or the new one.
TEST(Files, ACrashAtAnyStepOfAWriteLeavesTheOldOrTheNewContent) {
    using Stage = Files::WriteStage;
    // The rename is the switch-over: a death at any earlier stage must show the old text, and one
    // at Renamed the new.
    const struct {
        Stage stage;
        bool expectNew;
    } cases[] = {
        {Stage::Opened, false}, {Stage::HalfWritten, false}, {Stage::Written, false},
        {Stage::Synced, false}, {Stage::Renamed, true},
    };
    // Both texts are large and differ in letter and length (100004 and 150004 bytes), so a
    // truncated or mixed file equals neither.
    const std::string oldText = "old " + std::string(100000, 'o');
    const std::string newText = "new " + std::string(150000, 'n');
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.stage));
        TempFolder dir;
        const std::string path = dir / "archive.json";
        ASSERT_TRUE(Files::WriteAllText(path, oldText));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The hook is set after the fork, so it lives in the child's copy of memory and the
            // parent's own writes stay unhooked. SIGKILL cannot be caught, so no cleanup code gets
            // to run, as in a real crash.
            Files::SetWriteStageHookForTests([stage = c.stage](Stage s) {
                if (s == stage) ::raise(SIGKILL);
            });
            // Should the hook never fire, _exit ends the child without running destructors, which
            // would delete the folder the parent still checks, and the normal exit then fails the
            // WIFSIGNALED check.
            Files::WriteAllText(path, newText);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child died at the step";
        EXPECT_EQ(Files::ReadAllText(path), c.expectNew ? newText : oldText);
        // The child's temporary carries a pid other than this process's, so it counts as stale
        // here; after the Renamed stage there is none left to remove.
        Files::RemoveStaleTemporaries(path);
        EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"archive.json"});
    }
}

TEST(Files, BytesRoundTripEveryValue) {
    TempFolder dir;
    std::vector<std::uint8_t> bytes;
    // 768 bytes, with each value from 0 to 255 three times since the cast wraps 256 back to 0.
    // That covers NUL, line ends and bytes that are not valid UTF-8.
    for (int i = 0; i < 256 * 3; ++i) bytes.push_back(static_cast<std::uint8_t>(i));
    ASSERT_TRUE(Files::WriteAllBytes(dir / "b.bin", bytes));
    EXPECT_EQ(Files::ReadAllBytes(dir / "b.bin"), bytes);
    const auto text = Files::ReadAllText(dir / "b.bin");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->size(), bytes.size()) << "text reads keep NUL bytes";
    EXPECT_EQ(Files::Size(dir / "b.bin"), bytes.size());
}

TEST(Files, FailedWriteKeepsTheOldContentAndSaysWhy) {
    TempFolder dir;
    std::filesystem::create_directory(dir / "folder");
    Put(dir / "folder/inside.txt", "kept");

    // The error must contain the mention text, which is part of the path except for the empty one,
    // where there is nothing to quote.
    struct Case {
        std::string path;
        std::string mention;
    } cases[] = {
        {dir / "missing/file.txt", "missing/file.txt"},
        {dir / "folder", "folder"},
        {"", "empty path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const FileResult r = Files::WriteAllText(c.path, "new");
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(c.mention), std::string::npos) << r.error;
    }
    EXPECT_EQ(Files::ReadAllText(dir / "folder/inside.txt"), "kept");
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"folder"}) << "no temporary is left behind";
}

TEST(Files, AWriteReplacesALinkInsteadOfWritingThroughIt) {
    TempFolder dir;
    std::filesystem::create_directory(dir / "elsewhere");
    // A newly created file is unlikely to get mode 0604 by default, so finding it on the replaced
    // path would show it was copied from the link's target.
    Put(dir / "elsewhere/secret.txt", "kept");
    ::chmod((dir / "elsewhere/secret.txt").c_str(), 0604);
    struct Case {
        const char* name;
        std::string linkTo;
    } cases[] = {
        {"a link to a file", dir / "elsewhere/secret.txt"},
        {"a link to a folder", dir / "elsewhere"},
        {"a link to nowhere", dir / "elsewhere/none.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir / "prefs.json";
        // Removes the entry itself without following a link, so each pass starts fresh; on the
        // first pass nothing is there and it returns false.
        std::filesystem::remove(path);
        std::filesystem::create_symlink(c.linkTo, path);
        ASSERT_TRUE(Files::WriteAllText(path, "new"));
        EXPECT_FALSE(std::filesystem::is_symlink(path));
        EXPECT_EQ(Files::ReadAllText(path), "new");
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_NE(st.st_mode & 0777, 0604u) << "the mode is not taken from what the link named";
        EXPECT_EQ(Files::ReadAllText(dir / "elsewhere/secret.txt"), "kept");
        EXPECT_FALSE(Files::Exists(dir / "elsewhere/none.txt"));
        EXPECT_EQ(Names(dir / "elsewhere"), std::vector<std::string>{"secret.txt"});
    }
}

// An output the player points at a pipe or a device is written into it, never replaced: as root, a
// replaced device node would be the system's own.
TEST(Files, OutputIntoAFifoOrADeviceGoesThroughIt) {
    TempFolder dir;
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    // Opening a FIFO for reading blocks until a writer opens it, hence the thread. The iterator
    // pair reads to end of file, which comes once the writer closes.
    std::thread reader([&] {
        std::ifstream in(fifo, std::ios::binary);
        received.assign(std::istreambuf_iterator<char>(in), {});
    });
    // The reader's open and the write meet in either order; retry until the reader is there.
    FileResult written = FileResult::Failure("not tried");
    // At most 2000 tries, 5 ms apart, about ten seconds. A try before the reader has opened the
    // FIFO is refused rather than blocked, so it can simply be repeated.
    for (int i = 0; i < 2000 && !written; ++i) {
        written = Files::WriteOutputText(fifo, "line 1\nline 2\n");
        if (!written) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    reader.join();
    EXPECT_TRUE(written) << written.error;
    EXPECT_EQ(received, "line 1\nline 2\n");
    struct stat st {};
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "still the FIFO";

    // Nobody reading: refused at once instead of waiting for a reader that never comes.
    const FileResult unread = Files::WriteOutputText(fifo, "x");
    EXPECT_FALSE(unread);
    EXPECT_NE(unread.error.find("no program reads that FIFO"), std::string::npos) << unread.error;

    // A null device of our own where we may make one (root), else the system's, which a user cannot replace.
    std::string null = "/dev/null";
    if (::geteuid() == 0) {
        null = dir / "null";
        ASSERT_EQ(::mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    }
    EXPECT_TRUE(Files::WriteOutputText(null, "gone\n"));
    ASSERT_EQ(::lstat(null.c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode)) << "still the device";

    // A regular file is replaced as by any other write; a folder is refused.
    EXPECT_TRUE(Files::WriteOutputText(dir / "trace.txt", "t\n"));
    EXPECT_EQ(*Files::ReadAllText(dir / "trace.txt"), "t\n");
    EXPECT_FALSE(Files::WriteOutputText(dir.path(), "t\n"));
}

TEST(Files, ReadsOfMissingFilesAndFoldersFailWithTheReason) {
    TempFolder dir;
    std::string error;
    EXPECT_FALSE(Files::ReadAllText(dir / "none.txt", &error));
    EXPECT_NE(error.find("none.txt"), std::string::npos);
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
    EXPECT_FALSE(Files::ReadAllBytes(dir.path(), &error));
    EXPECT_NE(error.find("folder"), std::string::npos) << error;
    EXPECT_FALSE(Files::Size(dir / "none.txt"));
}

TEST(Files, DeleteMoveAndCopy) {
    TempFolder dir;
    Put(dir / "a.txt", "A");
    Put(dir / "b.txt", "B");

    EXPECT_TRUE(Files::Delete(dir / "never-there.txt")) << "deleting a missing file is fine";
    EXPECT_FALSE(Files::Delete(dir.path())) << "Delete never removes a folder";

    EXPECT_FALSE(Files::Move(dir / "a.txt", dir / "b.txt"));
    EXPECT_EQ(Files::ReadAllText(dir / "b.txt"), "B") << "a refused move touches neither file";
    EXPECT_EQ(Files::ReadAllText(dir / "a.txt"), "A");
    EXPECT_TRUE(Files::Move(dir / "a.txt", dir / "b.txt", true));
    EXPECT_EQ(Files::ReadAllText(dir / "b.txt"), "A");
    EXPECT_FALSE(Files::Exists(dir / "a.txt"));
    EXPECT_FALSE(Files::Move(dir / "a.txt", dir / "c.txt")) << "the source is gone";

    // A copy onto itself is refused; opening the target for writing would first empty the source.
    EXPECT_FALSE(Files::Copy(dir / "b.txt", dir / "b.txt"));
    EXPECT_TRUE(Files::Copy(dir / "b.txt", dir / "c.txt"));
    EXPECT_EQ(Files::ReadAllText(dir / "c.txt"), "A");
    EXPECT_FALSE(Files::Copy(dir / "none.txt", dir / "d.txt"));
    EXPECT_FALSE(Files::Exists(dir / "d.txt"));

    ASSERT_TRUE(Files::CreateDirectory(dir / "f/g"));
    Put(dir / "f/g/x.txt", "x");
    EXPECT_TRUE(Files::Move(dir / "f", dir / "h"));
    EXPECT_EQ(Files::ReadAllText(dir / "h/g/x.txt"), "x");
    EXPECT_FALSE(Files::DeleteDirectory(dir / "h", false)) << "a folder with files needs recursive";
    EXPECT_TRUE(Files::DeleteDirectory(dir / "h", true));
    EXPECT_FALSE(Files::Exists(dir / "h"));
}

TEST(Files, FoldersAndListings) {
    TempFolder dir;
    ASSERT_TRUE(Files::CreateDirectory(dir / "a/b/c"));
    EXPECT_TRUE(Files::CreateDirectory(dir / "a/b")) << "an existing folder is fine";
    Put(dir / "top.txt", "");
    EXPECT_FALSE(Files::CreateDirectory(dir / "top.txt"));
    Put(dir / "a/one.txt", "1");
    Put(dir / "a/b/c/two.txt", "22");

    EXPECT_EQ(Files::ListFiles(dir.path(), false), std::vector<std::string>{dir / "top.txt"});
    EXPECT_EQ(Files::ListFiles(dir.path(), true),
              (std::vector<std::string>{dir / "a/b/c/two.txt", dir / "a/one.txt", dir / "top.txt"}));
    EXPECT_EQ(Files::ListDirectories(dir.path(), true),
              (std::vector<std::string>{dir / "a", dir / "a/b", dir / "a/b/c"}));
    EXPECT_TRUE(Files::ListFiles(dir / "nothing", true).empty());
    EXPECT_TRUE(Files::DirectoryExists(dir / "a/b"));
    EXPECT_FALSE(Files::FileExists(dir / "a/b"));
    EXPECT_TRUE(Files::FileExists(dir / "a/one.txt"));
}

TEST(Files, StaleTemporariesOfOtherProcessesAreRemoved) {
    TempFolder dir;
    const std::string target = dir / "prefs.json";
    Put(target, "{}");
    // Temporaries are named from the target, a pid and a number. Those of pids 1 and 99999999
    // belong to other processes and go; the one with this process's pid stays because a write may
    // still be using it, and .other.json belongs to another target. Hence the count of 2.
    Put(dir / ".prefs.json.tmp-1-0", "half");
    Put(dir / ".prefs.json.tmp-99999999-3", "half");
    const std::string own = dir / (".prefs.json.tmp-" + std::to_string(::getpid()) + "-7");
    Put(own, "in flight");
    Put(dir / ".other.json.tmp-1-0", "someone else's");

    EXPECT_EQ(Files::RemoveStaleTemporaries(target), 2u);
    EXPECT_EQ(Names(dir.path()),
              (std::vector<std::string>{".other.json.tmp-1-0", own.substr(dir.path().size() + 1), "prefs.json"}));
}

// Loop and the asynchronous side of Files keep process-wide state, so this fixture hands each test
// a reset loop and leaves none of its settings behind.
class FilesAsync : public ::testing::Test {
protected:
    void SetUp() override { engine::Loop::ResetForTests(); }
    void TearDown() override {
        // Waiting comes first, so no write is still under way when the writing mode changes and
        // the loop is reset.
        Files::WaitForAsyncWrites();
        Files::SetAsyncWritesInline(false);
        engine::Loop::ResetForTests();
    }

    // Runs frames until `done` or a generous limit; the writer thread needs real time.
    template <class Pred>
    void RunFramesUntil(Pred done) {
        // Gives up after 2000 frames with a pause of 1 ms each, at least two seconds, without
        // reporting a failure. The caller has to check its condition again afterwards.
        for (int i = 0; i < 2000 && !done(); ++i) {
            engine::Loop::RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

TEST_F(FilesAsync, WritesOfOnePathLandInOrderAndCompleteOnTheMainThread) {
    TempFolder dir;
    const std::string path = dir / "archive.json";
    std::vector<int> completed;
    bool offMainThread = false;
    bool outsideCompletions = false;
    // Each version has 100 dots more than the one before, so the final read shows whether version
    // 39 with its 3900 dots was the last to land.
    for (int i = 0; i < 40; ++i) {
        Files::WriteAllTextAsync(path, "version " + std::to_string(i) + std::string(i * 100, '.'),
                                 [&, i](const FileResult& r) {
                                     EXPECT_TRUE(r.ok) << r.error;
                                     offMainThread |= !engine::Loop::IsMainThread();
                                     outsideCompletions |= engine::Loop::currentPhase() != engine::FramePhase::Completions;
                                     completed.push_back(i);
                                 });
    }
    EXPECT_TRUE(completed.empty()) << "no completion runs inside the call";
    RunFramesUntil([&] { return completed.size() == 40; });

    std::vector<int> expected(40);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(completed, expected);
    EXPECT_FALSE(offMainThread);
    EXPECT_FALSE(outsideCompletions);
    EXPECT_EQ(Files::ReadAllText(path), "version 39" + std::string(3900, '.'));
}

TEST_F(FilesAsync, FailureReachesTheCallback) {
    TempFolder dir;
    std::optional<FileResult> result;
    Files::WriteAllTextAsync(dir / "no/such/folder/file", "x", [&](const FileResult& r) { result = r; });
    RunFramesUntil([&] { return result.has_value(); });
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->ok);
    EXPECT_NE(result->error.find("no/such/folder/file"), std::string::npos) << result->error;
}

TEST_F(FilesAsync, WaitForAsyncWritesPutsEverythingOnDisk) {
    TempFolder dir;
    auto name = [&](int i) { return dir / std::string("f").append(std::to_string(i)); };
    for (int i = 0; i < 20; ++i) Files::WriteAllTextAsync(name(i), std::to_string(i));
    Files::WaitForAsyncWrites();
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Files::ReadAllText(name(i)), std::to_string(i));
}

TEST_F(FilesAsync, InlineWritesStillCompleteInTheNextFrame) {
    TempFolder dir;
    // Inline mode finishes the write inside the call but still defers the callback, so code that
    // relies on not being called back within the call behaves alike in both modes. TearDown
    // switches it off again.
    Files::SetAsyncWritesInline(true);
    int calls = 0;
    Files::WriteAllTextAsync(dir / "x", "inline", [&](const FileResult&) { ++calls; });
    EXPECT_EQ(Files::ReadAllText(dir / "x"), "inline") << "written inside the call";
    EXPECT_EQ(calls, 0);
    engine::Loop::RunFrame();
    EXPECT_EQ(calls, 1) << "the callback comes in the very next frame, whatever the disk speed";
}

}  // namespace
