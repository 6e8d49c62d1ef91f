#include "engine/platform/DataFolderLock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/platform/Files.h"
#include "tests/engine/platform/TempFolder.h"

namespace {
namespace fs = std::filesystem;
using engine::DataFolderLock;

TEST(DataFolderLock, TheFolderHasOneHolderAtATime) {
    testing_support::TempFolder dir;
    std::string error;
    auto first = DataFolderLock::Acquire(dir.path(), error);
    ASSERT_TRUE(first) << error;
    // flock belongs to the open file, so a second open in this process stands for a second copy.
    EXPECT_FALSE(DataFolderLock::Acquire(dir.path(), error));
    EXPECT_NE(error.find("the data folder \"" + dir.path() + "\" is in use by another copy of the game (process " +
                         std::to_string(::getpid()) + ")"),
              std::string::npos)
        << error;
    {
        const DataFolderLock moved = std::move(*first);
        first.reset();
        EXPECT_FALSE(DataFolderLock::Acquire(dir.path(), error)) << "a moved lock is still held";
    }
    EXPECT_TRUE(DataFolderLock::Acquire(dir.path(), error)) << "released when its holder goes: " << error;
}

// A lock file deleted while the game runs (a cleaner, a player tidying the folder) must not let a
// second copy in: the folder itself stays locked.
TEST(DataFolderLock, DeletingTheLockFileDoesNotLetASecondCopyIn) {
    testing_support::TempFolder dir;
    std::string error;
    auto first = DataFolderLock::Acquire(dir.path(), error);
    ASSERT_TRUE(first) << error;
    ASSERT_TRUE(fs::remove(dir / DataFolderLock::kFileName));
    EXPECT_FALSE(DataFolderLock::Acquire(dir.path(), error));
    EXPECT_NE(error.find("is in use by another copy of the game"), std::string::npos) << error;
    first.reset();
    EXPECT_TRUE(DataFolderLock::Acquire(dir.path(), error)) << error;
}

// A player whose saves are read-only still gets one copy at a time (the game then reports its
// failed saves), whether the lock file is left from an earlier start or cannot be made at all.
TEST(DataFolderLock, ReadOnlyFilesOrFolderStillHaveOneHolderAtATime) {
    struct Case {
        const char* name;
        bool lockFileExists;
    } cases[] = {{"read-only lock file and folder", true}, {"read-only folder without a lock file", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempFolder dir;
        const fs::path lock = dir / DataFolderLock::kFileName;
        if (c.lockFileExists) {
            std::ofstream(lock) << "1\n";
            fs::permissions(lock, fs::perms::owner_read);
        }
        fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
        std::string error;
        {
            auto first = DataFolderLock::Acquire(dir.path(), error);
            EXPECT_TRUE(first) << error;
            EXPECT_FALSE(DataFolderLock::Acquire(dir.path(), error));
            EXPECT_NE(error.find("is in use by another copy of the game"), std::string::npos) << error;
        }
        EXPECT_TRUE(DataFolderLock::Acquire(dir.path(), error)) << error;
        fs::permissions(dir.path(), fs::perms::owner_all);
    }
}

TEST(DataFolderLock, OnlyARegularLockFileIsUsed) {
    testing_support::TempFolder dir;
    const fs::path lock = dir / DataFolderLock::kFileName;
    const fs::path target = dir / "elsewhere.txt";
    struct Case {
        const char* name;
        std::function<void()> place;
        std::string folder;
        std::string reason;
    } cases[] = {
        {"a link", [&] { fs::create_symlink(target, lock); }, dir.path(), "symbolic link"},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); }, dir.path(), "not a regular file"},
        {"a folder", [&] { fs::create_directory(lock); }, dir.path(), "Is a directory"},
        {"no folder", [] {}, dir / "missing", "No such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(lock);
        std::ofstream(target) << "kept";
        c.place();
        std::string error;
        EXPECT_FALSE(DataFolderLock::Acquire(c.folder, error));
        EXPECT_NE(error.find("\"" + c.folder + "\""), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(*engine::Files::ReadAllText(target), "kept");
        EXPECT_FALSE(fs::exists(dir / "missing"));
    }
}

}  // namespace
