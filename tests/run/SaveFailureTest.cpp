// Whole-game runs of the real executable whose saves cannot reach the disk: read-only files, a
// read-only folder, and a full disk (simulated with a file-size limit, SIGXFSZ ignored, so a write
// past the limit fails with EFBIG as a write to a full disk fails with ENOSPC). Each must say so,
// exit non-zero and leave what was stored before readable; the next healthy start goes on from it.
#include <gtest/gtest.h>
#include <grp.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/run/GameRun.h"

namespace {

namespace fs = std::filesystem;

// Permissions do not stop root: when the tests run as root, the game runs as this user instead.
constexpr uid_t kUnprivileged = 65534;

struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

struct ChildSettings {
    bool unprivileged = false;
    std::optional<rlim_t> fileSizeLimit;
};

RunResult RunBrivo(const std::vector<std::string>& args, const ChildSettings& settings) {
    std::vector<std::string> all{BRIVO_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (::pipe(out) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        ::close(out[0]);
        ::close(out[1]);
        if (settings.fileSizeLimit) {
            ::signal(SIGXFSZ, SIG_IGN);  // kept across exec: the write fails instead of killing the game
            const rlimit limit{*settings.fileSizeLimit, *settings.fileSizeLimit};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
        }
        if (settings.unprivileged &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kUnprivileged) != 0 || ::setuid(kUnprivileged) != 0))
            ::_exit(126);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    RunResult r;
    char buf[4096];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) r.output.append(buf, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Opened for writing, so that closing it removes the journal files it made: a -wal left by the test
// would let the game write in a read-only folder.
std::string SaveRows(const fs::path& database) { return brivo_test::SaveRows(database, true); }

bool Exec(const fs::path& database, const char* sql) {
    sqlite3* db = nullptr;
    const bool ok = sqlite3_open(database.c_str(), &db) == SQLITE_OK &&
                    sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

int LaunchCount(const std::string& output) {
    const std::string mark = "launch count ";
    const std::size_t at = output.find(mark);
    return at == std::string::npos ? -1 : std::stoi(output.substr(at + mark.size()));
}

void SetMode(const fs::path& path, fs::perms mode) { fs::permissions(path, mode, fs::perm_options::replace); }

class SaveFailure : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = fs::temp_directory_path() / ("brivo-savefail-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        settings.unprivileged = ::geteuid() == 0;
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dataDir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dataDir, ec);
    }

    RunResult Run(const ChildSettings& child) {
        return RunBrivo({"--headless", "--frames", "1200", "--data-dir", dataDir.string()}, child);
    }

    fs::path Database() const { return dataDir / "Lokset.sqlite"; }

    void FreshFolder() {
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        GiveToGame(dataDir);
    }

    void GiveToGame(const fs::path& path) {
        if (settings.unprivileged && fs::exists(path)) {
            EXPECT_EQ(::chown(path.c_str(), kUnprivileged, kUnprivileged), 0) << path;
        }
    }

    std::string Stored() {
        const std::string rows = SaveRows(Database());
        EXPECT_FALSE(fs::exists(Database().string() + "-wal"));
        return rows;
    }

    fs::path dataDir;
    ChildSettings settings;
};

TEST_F(SaveFailure, ASaveThatCannotBeStoredIsReportedAndWhatWasStoredStays) {
    struct Case {
        std::string name;
        std::function<void(const fs::path&)> fault;  // done to the data folder before the run
        std::optional<rlim_t> fileSizeLimit;
        std::string message;  // in the output, after the file name
        bool startUpStops;
    };
    const std::vector<Case> cases = {
        {"read-only files",
         [](const fs::path& folder) {
             for (const auto& entry : fs::directory_iterator(folder))
                 if (entry.is_regular_file()) SetMode(entry.path(), fs::perms::owner_read);
         },
         std::nullopt, " failed (UpdateSaveData): attempt to write a readonly database (Permission denied)", false},
        {"read-only folder",
         [](const fs::path& folder) { SetMode(folder, fs::perms::owner_read | fs::perms::owner_exec); }, std::nullopt,
         " could not be opened (attempt to write a readonly database (the folder " + dataDir.string() +
             "/: Permission denied)): start-up stops",
         true},
        // Not even the journal's index fits: the file cannot be read in its journal mode.
        {"full disk", [](const fs::path&) {}, rlim_t{0}, " could not be opened (disk I/O error (File too large)): start-up stops",
         true},
        // Pages larger than what still fits: everything stored reads, nothing new can be written.
        {"full disk after the start",
         [](const fs::path& folder) {
             ASSERT_TRUE(Exec(folder / "Lokset.sqlite", "PRAGMA journal_mode=DELETE; PRAGMA page_size=65536; VACUUM; "
                                            "PRAGMA journal_mode=WAL;"));
         },
         rlim_t{40000}, " failed (UpdateSaveData): disk I/O error (File too large)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshFolder();
        const RunResult seed = Run(settings);
        ASSERT_EQ(seed.exitCode, 0) << seed.output;
        ASSERT_EQ(LaunchCount(seed.output), 1) << seed.output;
        ASSERT_FALSE(fs::exists(dataDir / "Lokset.sqlite-wal")) << "a clean quit checkpoints and closes the database";
        const std::string stored = Stored();
        ASSERT_NE(stored.find("1|"), std::string::npos) << stored;

        std::vector<std::pair<fs::path, fs::perms>> modes{{dataDir, fs::status(dataDir).permissions()}};
        for (const auto& entry : fs::directory_iterator(dataDir)) modes.emplace_back(entry.path(), entry.status().permissions());
        c.fault(dataDir);
        ChildSettings faulty = settings;
        faulty.fileSizeLimit = c.fileSizeLimit;
        const RunResult r = Run(faulty);
        for (const auto& [path, mode] : modes) {
            std::error_code gone;  // journal files the run removed
            fs::permissions(path, mode, fs::perm_options::replace, gone);
        }

        EXPECT_NE(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find(Database().string() + c.message), std::string::npos) << r.output;
        if (c.startUpStops) {
            EXPECT_NE(r.output.find("brivo: start-up stopped: The local database " + Database().string()),
                      std::string::npos)
                << r.output;
        } else {
            EXPECT_NE(r.output.find("brivo: saves failed: "), std::string::npos) << r.output;
        }
        EXPECT_EQ(r.output.find("start-up milestones: LoadDatabase1 LoadDatabase2") != std::string::npos,
                  !c.startUpStops)
            << r.output;
        EXPECT_EQ(Stored(), stored) << "nothing stored was lost or half-written";

        const RunResult next = Run(settings);
        EXPECT_EQ(next.exitCode, 0) << next.output;
        EXPECT_EQ(LaunchCount(next.output), 2) << "the stored launch goes on: " << next.output;
        EXPECT_EQ(next.output.find("saves failed"), std::string::npos) << next.output;
    }
}

TEST_F(SaveFailure, ALostOrDamagedJournalAfterACleanQuitLosesNothing) {
    struct Case {
        std::string name;
        std::function<void(const fs::path&)> damage;
    };
    const Case cases[] = {
        {"deleted", [](const fs::path& wal) { fs::remove(wal); }},
        {"damaged", [](const fs::path& wal) { std::ofstream(wal, std::ios::binary) << std::string(5000, '\x5a'); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshFolder();
        for (int launch = 1; launch <= 2; ++launch) {
            const RunResult r = Run(settings);
            ASSERT_EQ(r.exitCode, 0) << r.output;
            ASSERT_EQ(LaunchCount(r.output), launch) << r.output;
        }
        EXPECT_FALSE(fs::exists(dataDir / "Lokset.sqlite-wal"));
        EXPECT_FALSE(fs::exists(dataDir / "Lokset.sqlite-shm"));
        const std::string stored = Stored();
        c.damage(dataDir / "Lokset.sqlite-wal");
        GiveToGame(dataDir / "Lokset.sqlite-wal");

        const RunResult next = Run(settings);
        EXPECT_EQ(next.exitCode, 0) << next.output;
        EXPECT_EQ(LaunchCount(next.output), 3) << next.output;
    }
}

}  // namespace
