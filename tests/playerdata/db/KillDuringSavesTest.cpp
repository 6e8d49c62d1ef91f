/*
 * Kills a saving process at random moments and checks that the database still holds one complete
 * save. Each round forks a child that saves in a loop and reports each finished step through a
 * pipe. The parent reads some reports, sends SIGKILL, then opens the file itself and compares the
 * stored step with the last one reported.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "engine/core/Log.h"
#include "playerdata/db/SaveDataHash.h"
#include "tests/playerdata/PlayerDataHarness.h"

namespace {

using namespace Varnel::Database;
using Varnel::UserDataHandling::IntValues;
using testing_support::Game;

// The child saves in a loop, one change per step (Coins = step), alternating the synchronous pause
// save and the queued save; after each save is written it reports the step through the pipe.
[[noreturn]] void SaveForever(const std::string& folder, int reportFd) {
    engine::Log::SetEchoToStderr(false);
    Game game(folder);
    game.Launch();
    game.Settle();
    Brivo::UserData& data = game.data();
    // Sent ahead of the steps, because each step makes one change: the generation stored with step
    // n must be start + n.
    const std::int32_t start = data.generationCount;
    if (write(reportFd, &start, sizeof start) != sizeof start) _exit(2);
    for (std::int32_t step = 1;; ++step) {
        data.setInt(IntValues::Coins, step);
        game.handler->savePlayerData(false, false, false, step % 2 == 0, true, false);
        game.Settle();
        // Exit code 3 is a save still due after Settle, 2 a failed pipe; the parent sees either as
        // a normal exit and stops at WIFSIGNALED. _exit skips the exit handlers and stream
        // flushing inherited from the test process.
        if (data.NeedsSave()) _exit(3);
        if (write(reportFd, &step, sizeof step) != sizeof step) _exit(2);
    }
}

TEST(KillDuringSaves, TheFileHoldsAWholeSaveTheLastCommittedOrTheOneBefore) {
    std::mt19937 random(2024);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        testing_support::TempFolder folder;
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveForever(folder.path(), fds[1]);
        }
        // If the parent kept a write end open, the draining loop after the kill would wait forever
        // instead of meeting end of file.
        close(fds[1]);
        std::int32_t start = 0;
        ASSERT_EQ(read(fds[0], &start, sizeof start), static_cast<ssize_t>(sizeof start));
        const int reportsBeforeKill = std::uniform_int_distribution<int>(3, 40)(random);
        std::int32_t last = 0;
        for (int i = 0; i < reportsBeforeKill; ++i)
            ASSERT_EQ(read(fds[0], &last, sizeof last), static_cast<ssize_t>(sizeof last));
        // Up to three milliseconds more, so the kill falls at different points of a save.
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own with " << status;
        // Reports sent before the kill are still in the pipe, and last must be the newest of them
        // for the comparison to hold.
        for (std::int32_t more; read(fds[0], &more, sizeof more) == static_cast<ssize_t>(sizeof more);) last = more;
        close(fds[0]);

        SQLite db;
        ASSERT_TRUE(db.open(folder / DatabaseBase::kFileName));
        std::vector<Row> rows;
        ASSERT_TRUE(db.executeSelect("SELECT version, generationCount, rawData, hash FROM SaveData;", nullptr, rows));
        db.close();
        ASSERT_EQ(rows.size(), 1u);
        const auto version = static_cast<std::int32_t>(std::get<std::int64_t>(rows[0][0]));
        const auto generation = static_cast<std::int32_t>(std::get<std::int64_t>(rows[0][1]));
        const auto& blob = std::get<std::vector<std::uint8_t>>(rows[0][2]);
        const auto& hash = std::get<std::vector<std::uint8_t>>(rows[0][3]);
        EXPECT_TRUE(SaveDataHash::CheckHash(version, blob, hash));
        Varnel::UserDataHandling::UserDataBase decoded;
        ASSERT_TRUE(decoded.LoadSave_v1(blob, 0));
        const std::int32_t coins = decoded.intValues[static_cast<int>(IntValues::Coins)];
        // With 17 as the last report, 18 is valid too: its save may have been committed before the
        // child could report it.
        EXPECT_TRUE(coins == last || coins == last + 1) << "stored step " << coins << ", last reported " << last;
        EXPECT_EQ(generation, start + coins);  // the row's generation belongs to its own bytes
    }
}

}  // namespace
