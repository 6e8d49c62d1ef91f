// A save loop killed at any moment leaves a whole archive: the old one or a newer one, never a mix.
// The loop runs in a child process (this test program started again with one test selected) and is
// killed at random moments or, through the write-stage hook, at each step of one write.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "tests/framework/archive/ArchiveFixture.h"

extern char** environ;

namespace ArchiveTests {
namespace {

using MorvaneArchive::Archive;
using MorvaneArchive::ArchiveVer1001;
using Stage = engine::Files::WriteStage;

constexpr const char* kFolderEnv = "BRIVO_ARCHIVE_CRASH_FOLDER";
constexpr const char* kDieAtEnv = "BRIVO_ARCHIVE_CRASH_DIE_AT";  // "<stage>:<write>", else killed from outside
constexpr const char* kReadyFdEnv = "BRIVO_ARCHIVE_CRASH_READY_FD";
constexpr const char* kUser = "crash_user";

// Every save changes the archive's size and contents together, so a file mixed from two saves or cut
// short cannot pass Check.
void Fill(ArchiveVer1001& r) {
    ++r.Coin;
    r.Diamond = 3 * r.Coin;
    r.LevelDatas.clear();
    const int levels = (r.Coin * 37) % 300;
    std::string prop = std::to_string(r.Coin);
    prop.insert(0, "p");  // not "p" + ...: that trips a false -Wrestrict in GCC 12 release builds
    for (int i = 0; i < levels; ++i) r.LevelDatas.push_back({.score = r.Coin + i, .star = i % 4, .mapId = i, .propValue = prop});
}

// The Coin of a whole archive; a failure otherwise.
int Check(const std::string& text) {
    const nlohmann::json j = nlohmann::json::parse(text);  // throws for a torn file
    const int coin = j.at("Coin").get<int>();
    EXPECT_EQ(j.at("__Version"), 1001);
    EXPECT_EQ(j.at("Diamond"), 3 * coin);
    const auto& levels = j.at("LevelDatas");
    EXPECT_EQ(levels.size(), static_cast<std::size_t>((coin * 37) % 300));
    for (std::size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(levels[i].at("score"), coin + static_cast<int>(i));
        EXPECT_EQ(levels[i].at("propValue"), "p" + std::to_string(coin));
    }
    return coin;
}

TEST(ArchiveCrashChild, SaveLoop) {
    const char* folder = std::getenv(kFolderEnv);
    if (!folder) GTEST_SKIP() << "runs only as the child of the crash tests";
    engine::Log::SetEchoToStderr(false);
    engine::AppInfo::SetPersistentDataPath(folder);
    engine::Loop::SetFixedFrameTime(1.0 / 60.0);

    int dieAtStage = -1, dieAtWrite = -1;
    const char* dieAt = std::getenv(kDieAtEnv);
    if (dieAt) std::sscanf(dieAt, "%d:%d", &dieAtStage, &dieAtWrite);
    std::atomic<int> opened{0};
    if (dieAt) {
        engine::Files::SetWriteStageHookForTests([&](Stage s) {
            if (s == Stage::Opened) ++opened;
            if (opened == dieAtWrite && static_cast<int>(s) == dieAtStage) ::raise(SIGKILL);
        });
    }

    MorvaneArchive::Binding::RegisterByName();
    Archive::Initialize({.User = kUser});
    ArchiveVer1001& record = *Archive::DataAs<ArchiveVer1001>();
    const int readyFd = std::atoi(std::getenv(kReadyFdEnv));
    ASSERT_EQ(::write(readyFd, "r", 1), 1);
    ::close(readyFd);

    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < giveUp) {
        Fill(record);
        Archive::Save();
        engine::Loop::RunFrame();
        if (dieAt) {
            // One whole write per save, so the write that dies is known.
            engine::Files::WaitForAsyncWrites();
            engine::Loop::RunFrame();
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));  // frames at a game's pace
        }
    }
    ::_exit(3);  // never killed: the parent is gone
}

class ArchiveCrashTest : public ArchiveFixture {
protected:
    // Starts the save loop on this test's folder and waits until it has opened the archive.
    pid_t StartChild(const std::string& dieAt) {
        int ready[2];
        if (::pipe(ready) != 0) return -1;
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        env.push_back(std::string(kFolderEnv) + "=" + folder.path());
        env.push_back(std::string(kReadyFdEnv) + "=" + std::to_string(ready[1]));
        if (!dieAt.empty()) env.push_back(std::string(kDieAtEnv) + "=" + dieAt);
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);

        char exe[4096];
        const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
        if (n <= 0) return -1;
        exe[n] = '\0';
        std::string filter = "--gtest_filter=ArchiveCrashChild.SaveLoop";
        char* argv[] = {exe, filter.data(), nullptr};

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, ready[0]);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t child = -1;
        const int spawned = ::posix_spawn(&child, exe, &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(ready[1]);
        if (spawned != 0) {
            ::close(ready[0]);
            return -1;
        }
        pollfd p{ready[0], POLLIN, 0};
        char byte = 0;
        const bool isReady = ::poll(&p, 1, 60000) == 1 && ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        if (!isReady) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            ADD_FAILURE() << "the child did not open the archive";
            return -1;
        }
        return child;
    }

    static bool DiedOfSigkill(pid_t child) {
        int status = 0;
        if (::waitpid(child, &status, 0) != child) return false;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    std::vector<std::string> AsideFiles() const {
        std::vector<std::string> out;
        for (const auto& name : FileNames())
            if (name.find(".corrupt-") != std::string::npos) out.push_back(name);
        return out;
    }
};

TEST_F(ArchiveCrashTest, KilledAtRandomMomentsTheSaveLoopAlwaysLeavesAWholeArchive) {
    std::mt19937 random(20240611);  // fixed: the same kill moments every run
    std::uniform_int_distribution<int> delayUs(0, 200000);
    int lastCoin = 0;
    int rounds = 0;
    for (int round = 0; round < 32; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t child = StartChild("");
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(child, SIGKILL);
        ASSERT_TRUE(DiedOfSigkill(child));

        const auto text = Stored(kUser);
        if (!text) {
            EXPECT_EQ(lastCoin, 0) << "the archive vanished";
            continue;
        }
        const int coin = Check(*text);
        EXPECT_GE(coin, lastCoin) << "an older archive came back";
        lastCoin = coin;
        ++rounds;
    }
    EXPECT_GT(rounds, 0) << "no round got as far as a stored archive";
    EXPECT_TRUE(AsideFiles().empty()) << "every start found a readable archive";

    // The last child's cut-short writes are cleared away when the archive is opened next.
    Open(kUser);
    EXPECT_EQ(Record()->Coin, lastCoin);
    EXPECT_EQ(FileNames(), std::vector<std::string>{"__morvane.archive.crash_user.bin"});
}

TEST_F(ArchiveCrashTest, AKillAtEachStepOfAWriteLeavesThePreviousArchive) {
    for (Stage stage : {Stage::Opened, Stage::HalfWritten, Stage::Written, Stage::Synced, Stage::Renamed}) {
        SCOPED_TRACE("stage " + std::to_string(static_cast<int>(stage)));
        std::filesystem::remove(SavePath(kUser));
        const pid_t child = StartChild(std::to_string(static_cast<int>(stage)) + ":3");
        ASSERT_GT(child, 0);
        ASSERT_TRUE(DiedOfSigkill(child));
        const auto text = Stored(kUser);
        ASSERT_TRUE(text);
        EXPECT_EQ(Check(*text), 2) << "the second save, the last one completed";

        Open(kUser);
        EXPECT_EQ(Record()->Coin, 2);
        EXPECT_EQ(FileNames(), std::vector<std::string>{"__morvane.archive.crash_user.bin"});
    }
}

}  // namespace
}  // namespace ArchiveTests
