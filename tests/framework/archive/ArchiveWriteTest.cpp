// Buffered writing: one write per frame, writes in flight, notices that store at once, failures.
#include <chrono>
#include <filesystem>
#include <future>

#include "framework/archive/ArchiveStorage.h"
#include "tests/framework/archive/ArchiveFixture.h"

namespace ArchiveTests {
namespace {

using MorvaneArchive::Archive;

class ArchiveWriteTest : public ArchiveFixture {};

TEST_F(ArchiveWriteTest, ThreeSavesInOneFrameGiveOneWriteOfTheThird) {
    Open("p");
    for (int coin : {1, 2, 3}) {
        Record()->Coin = coin;
        Archive::Save();
    }
    EXPECT_EQ(writes, 0) << "a save only serialises";
    Frames(2);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(StoredJson("p")["Coin"], 3);
    Frames(2);
    EXPECT_EQ(writes, 1) << "nothing pending, nothing written";
    EXPECT_EQ(FileNames(), std::vector<std::string>{"__morvane.archive.p.bin"});
}

TEST_F(ArchiveWriteTest, PauseQuitAndDestructionStoreTheLastSaveWithoutAnotherFrame) {
    const struct {
        const char* name;
        std::function<void()> notice;
    } notices[] = {
        {"pause", [] { engine::Loop::NotifyPause(true); }},
        {"quit", [] { engine::Loop::Quit(); }},
        {"destroyed", [] { engine::SceneObject::DestroyImmediate(Runtime()->gameObject()); }},
    };
    for (const auto& n : notices) {
        SCOPED_TRACE(n.name);
        Open("p");
        Record()->Coin = 4;
        Archive::Save();  // only buffered
        n.notice();
        EXPECT_EQ(StoredJson("p")["Coin"], 4);
        engine::Loop::ResetForTests();  // a quit is told once
        engine::Loop::SetFixedFrameTime(0.1);

        Open("p");
        Record()->Coin = 5;
        Archive::Save();
        Frames(1);  // written to a temporary file, not yet renamed
        n.notice();
        EXPECT_EQ(StoredJson("p")["Coin"], 5);
        Frames(1);
        EXPECT_EQ(StoredJson("p")["Coin"], 5) << "the completion of the older write changed nothing";
        engine::Loop::ResetForTests();
        engine::Loop::SetFixedFrameTime(0.1);
    }
    EXPECT_TRUE(LoggedTexts(engine::LogType::Error).empty());
}

// Two writes in flight at once within one millisecond: each needs a temporary file of its own, or
// the older write's clean-up would delete the newer one's text.
TEST_F(ArchiveWriteTest, WritesInFlightTogetherNeverShareATemporaryFile) {
    engine::Files::SetAsyncWritesInline(false);
    engine::Loop::SetFixedFrameTime(0.0001);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> held{false};
    engine::Files::SetWriteStageHookForTests([&](engine::Files::WriteStage s) {
        if (s == engine::Files::WriteStage::Opened && !held.exchange(true))
            released.wait_for(std::chrono::seconds(10));
    });

    Open("p");
    Record()->Coin = 1;
    Archive::Save();
    Frames(1);  // the first write is held on the writer thread
    Record()->Coin = 2;
    Archive::Save();
    Frames(1);  // the second waits for the first
    release.set_value();
    engine::Files::WaitForAsyncWrites();
    Frames(1);
    EXPECT_EQ(StoredJson("p")["Coin"], 1) << "the first write replaced the file";
    Frames(1);  // now the waiting save goes
    engine::Files::WaitForAsyncWrites();
    Frames(1);

    EXPECT_EQ(StoredJson("p")["Coin"], 2);
    EXPECT_TRUE(LoggedTexts(engine::LogType::Error).empty());
    EXPECT_EQ(FileNames(), std::vector<std::string>{"__morvane.archive.p.bin"});
}

TEST_F(ArchiveWriteTest, SavingEveryFrameStillReplacesTheFile) {
    engine::Files::SetAsyncWritesInline(false);
    Open("p");
    int storedWhileSaving = 0;
    for (int frame = 1; frame <= 100; ++frame) {
        Record()->Coin = frame;
        Archive::Save();
        Frames(1);
        // A newer save is pending whenever a write completes; the file must move on all the same.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (const auto text = Stored("p")) storedWhileSaving = nlohmann::json::parse(*text)["Coin"].get<int>();
    }
    EXPECT_GT(storedWhileSaving, 0) << "the file was replaced while saves kept coming";
    engine::Files::WaitForAsyncWrites();
    Frames(2);
    engine::Files::WaitForAsyncWrites();
    Frames(2);
    EXPECT_EQ(StoredJson("p")["Coin"], 100);
}

TEST_F(ArchiveWriteTest, AFailedWriteIsReportedAndItsTextStoredByTheNextFlush) {
    Open("player_one");
    std::filesystem::create_directory(SavePath("player_one"));  // the rename over it must fail
    const std::size_t failedBefore = MorvaneArchive::ArchiveStorage::FailedWrites();
    Record()->Coin = 11;
    Archive::Save();
    Frames(2);
    const auto errors = LoggedTexts(engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    // It names the archive file (the user masked) and counts for the run's summary.
    EXPECT_NE(errors[0].find("[Archive] The archive " + engine::AppInfo::persistentDataPath() + "/__morvane.archive.pl****ne.bin could not be written"),
              std::string::npos)
        << errors[0];
    EXPECT_EQ(errors[0].find("player_one"), std::string::npos) << errors[0];
    EXPECT_EQ(MorvaneArchive::ArchiveStorage::FailedWrites(), failedBefore + 1);

    std::filesystem::remove(SavePath("player_one"));
    engine::Loop::NotifyPause(true);
    EXPECT_EQ(StoredJson("player_one")["Coin"], 11);
    EXPECT_EQ(FileNames(), std::vector<std::string>{"__morvane.archive.player_one.bin"});
}

TEST_F(ArchiveWriteTest, TemporariesLeftByCutShortWritesAreRemovedWhenTheArchiveOpens) {
    const std::vector<std::string> leftovers = {
        "__morvane.archive.p.1700000000000.tmp",
        ".__morvane.archive.p.bin.tmp-999999-0",
        ".__morvane.archive.p.1700000000000.tmp.tmp-999999-3",
    };
    const std::vector<std::string> others = {
        "__morvane.archive.p-2.1700000000000.tmp",  // another user's
        "__morvane.archive.p.bin.corrupt-20230101-000000-1",
        "__morvane.archive.p.notes.tmp",
        "notes.tmp",
    };
    for (const auto& name : leftovers) ASSERT_TRUE(engine::Files::WriteAllText(folder / name, "x"));
    for (const auto& name : others) ASSERT_TRUE(engine::Files::WriteAllText(folder / name, "x"));
    Open("p");
    std::vector<std::string> expected = others;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FileNames(), expected);
}

}  // namespace
}  // namespace ArchiveTests
