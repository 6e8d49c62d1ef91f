// The whole start-up in this process, on a platform whose quit takes its time (the engine keeps
// running frames after the game asked to quit): a save read that never finishes must stop the
// sequence there, so that no default player data is written in place of the save it could not read.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/loading/LoadingBase.h"
#include "engine/platform/AppInfo.h"
#include "game/CommandLine.h"
#include "game/GameHost.h"
#include "playerdata/db/DatabaseWorker.h"

namespace {

namespace fs = std::filesystem;

int SaveRowCount(const fs::path& database) {
    sqlite3* db = nullptr;
    int rows = -1;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM SaveData;", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            rows = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return rows;
}

TEST(StartupStop, StuckSaveReadEndsTheSequenceEvenWhileTheAppTakesItsTimeToQuit) {
    const fs::path dataDir = fs::temp_directory_path() / ("brivo-startup-stop-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    int quitRequests = 0;
    engine::AppInfo::SetQuitHook([&quitRequests](int) { ++quitRequests; });
    Varnel::Database::DatabaseWorker::HoldQueuedJobsForTests(Varnel::Database::ID::ReadSaveData);

    Brivo::CommandLine options;
    options.headless = true;
    options.dataDir = dataDir.string();
    options.contentDir = BRIVO_SOURCE_DIR "/content";
    // The read counts as stuck after 10 s and 600 frames; the database thread's pace decides how
    // many frames come before it, so the run is long enough for a slow machine.
    options.frames = 2400;
    const int exitCode = Brivo::GameHost(options).Run();

    Varnel::Database::DatabaseWorker::HoldQueuedJobsForTests(Varnel::Database::ID::None);
    engine::AppInfo::SetQuitHook({});
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(Varnel::LoadingBase::StopReason(), Varnel::LoadingBase::kSaveDataStuck);
    EXPECT_GE(quitRequests, 1);
    const auto& reached = Varnel::LoadingBase::ReachedMilestones();
    ASSERT_FALSE(reached.empty());
    EXPECT_EQ(reached.back(), Varnel::LoadingBase::LoadProgress::InitSceneLoadDone)
        << "the sequence goes no further than the save read";
    EXPECT_EQ(SaveRowCount(dataDir / "Lokset.sqlite"), 0) << "no default data saved";
    fs::remove_all(dataDir);
}

}  // namespace
