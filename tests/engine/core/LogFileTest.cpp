/*
 * Checks on real files which paths the log file accepts, how it rotates, and what becomes of links
 * in its way. Open returns an empty string when the file can be used and a reason when it cannot;
 * Append then adds lines, and the tests Close before they read the files back. The last test goes
 * through Log instead, where a refusal arrives as an error line at a callback.
 */
#include "engine/core/LogFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/Log.h"
#include "tests/engine/platform/TempFolder.h"

namespace {
namespace fs = std::filesystem;
using engine::Log;
using engine::LogFile;

std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LogFile, OnlyARegularFileOrNothingInItsPlaceIsWrittenTo) {
    testing_support::TempFolder dir;
    const fs::path log = dir / "brivo.log";
    const fs::path target = dir / "elsewhere.txt";
    struct Case {
        const char* name;
        std::function<void()> place;
        bool opens;
        std::string reason;
    } cases[] = {
        {"nothing", [] {}, true, ""},
        {"an earlier log", [&] { std::ofstream(log) << "[Log] earlier\n"; }, true, ""},
        {"a link to a file", [&] { fs::create_symlink(target, log); }, false, "symbolic link"},
        {"a link to nowhere", [&] { fs::create_symlink(dir / "nowhere", log); }, false, "symbolic link"},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0); }, false, "not a regular file"},
        {"a folder", [&] { fs::create_directory(log); }, false, "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Deletes a link itself, not what it points at, and copes with the folder case too.
        fs::remove_all(log);
        fs::remove(dir / "nowhere");
        std::ofstream(target) << "not the log's";
        c.place();
        // symlink_status does not follow links, so only a true regular file is read here. Opening
        // the FIFO for reading would block, as nothing writes to it.
        const std::string before = fs::is_regular_file(fs::symlink_status(log)) ? Read(log) : "";
        LogFile file;
        const std::string error = file.Open(log, {});
        EXPECT_EQ(error.empty(), c.opens) << error;
        // The empty reason of the opening cases is found in any string, so this check only bites
        // for the refusals.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // Runs after a refused Open as well, when it must leave the link's target alone.
        file.Append("[Log] now\n");
        file.Close();
        EXPECT_EQ(Read(target), "not the log's") << "a link is never followed";
        EXPECT_FALSE(fs::exists(dir / "nowhere")) << "nor made at its far end";
        if (c.opens) {
            EXPECT_EQ(Read(log), before + "[Log] now\n");
        }
    }
}

TEST(LogFile, ANewFileIsForTheOwnerOnly) {
    testing_support::TempFolder dir;
    LogFile file;
    ASSERT_EQ(file.Open(dir / "brivo.log", {}), "");
    // The mask keeps the special bits as well as read, write and execute, so the mode must be
    // exactly 0600.
    EXPECT_EQ(fs::status(dir / "brivo.log").permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST(LogFile, RotatesIntoNumberedCopiesAndDropsTheOldest) {
    testing_support::TempFolder dir;
    const fs::path log = dir / "brivo.log";
    // Ten lines of 20 bytes each, four lines to a file.
    std::ofstream(log) << std::string(79, 'x') << "\n";  // an earlier run's full file
    LogFile file;
    ASSERT_EQ(file.Open(log, {.maxBytes = 80, .files = 3}), "");
    for (int i = 0; i < 10; ++i) {
        char line[32];
        std::snprintf(line, sizeof line, "[Log] line %02d .....\n", i);
        ASSERT_EQ(std::string(line).size(), 20u);
        file.Append(line);
    }
    file.Close();
    EXPECT_EQ(Read(log), "[Log] line 08 .....\n[Log] line 09 .....\n");
    EXPECT_EQ(Read(dir / "brivo.log.1"),
              "[Log] line 04 .....\n[Log] line 05 .....\n[Log] line 06 .....\n[Log] line 07 .....\n");
    EXPECT_EQ(Read(dir / "brivo.log.2"),
              "[Log] line 00 .....\n[Log] line 01 .....\n[Log] line 02 .....\n[Log] line 03 .....\n");
    EXPECT_FALSE(fs::exists(dir / "brivo.log.3")) << "three files in all: the earlier run's went";
}

TEST(LogFile, AnOldCopyThatIsALinkIsReplacedNotWrittenThrough) {
    testing_support::TempFolder dir;
    const fs::path log = dir / "brivo.log";
    std::ofstream(dir / "elsewhere.txt") << "kept";
    fs::create_symlink(dir / "elsewhere.txt", dir / "brivo.log.1");
    LogFile file;
    // The first line has 12 bytes, over the limit of 10, yet goes whole into the empty file. The
    // second line then forces a rotation onto the name held by the link.
    ASSERT_EQ(file.Open(log, {.maxBytes = 10, .files = 2}), "");
    file.Append("[Log] first\n");
    file.Append("[Log] second\n");
    file.Close();
    EXPECT_EQ(Read(dir / "elsewhere.txt"), "kept");
    EXPECT_EQ(Read(dir / "brivo.log.1"), "[Log] first\n");
    EXPECT_FALSE(fs::is_symlink(dir / "brivo.log.1"));
    EXPECT_EQ(Read(log), "[Log] second\n");
}

TEST(LogFile, TheLogSaysWhenItsFileCannotBeUsed) {
    testing_support::TempFolder dir;
    const fs::path log = dir / "brivo.log";
    std::ofstream(dir / "elsewhere.txt") << "kept";
    fs::create_symlink(dir / "elsewhere.txt", log);
    std::string seen;
    // Registered before SetLogFile so that no error from the refusal is missed.
    const auto id = Log::AddCallback([&](const std::string& text, const std::string&, engine::LogType type) {
        if (type == engine::LogType::Error) seen += text;
    });
    EXPECT_FALSE(Log::SetLogFile(log));
    Log::Info("a line for the log");
    Log::SetLogFile("");
    // The callback refers to the local string, so it has to go before that string does.
    Log::RemoveCallback(id);
    EXPECT_NE(seen.find("The log file \"" + log.string() + "\" cannot be used"), std::string::npos) << seen;
    EXPECT_EQ(Read(dir / "elsewhere.txt"), "kept");
}

}  // namespace
