// Today's online time outlives the process whether or not the online reward panel was ever made:
// the archive step of the start-up puts the keeper in place, a quit or a move to the background
// stores the session's seconds, no second is stored twice, and a start-up that stopped stores none.
#include <functional>
#include <memory>
#include <string>

#include "app/loading/LoadingBase.h"
#include "app/root/MainBase.h"
#include "engine/loop/Loop.h"
#include "framework/command/TaskCommandQueue.h"
#include "meta/app/GameStartIn.h"
#include "meta/archive/OnlineTimeKeeper.h"
#include "meta/startup/LoadArchiveCommand.h"
#include "tests/meta/MetaTestSupport.h"
#include "ui/UIManger.h"

namespace {

using Brivo::ArchiveKit;

class OnlineTimeTest : public metatest::MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        NewProcessClock();
        UseScriptedChannel();
    }
    void TearDown() override {
        NewProcessClock();
        MetaTest::TearDown();
    }
    static void NewProcessClock() {
        Varnel::LoadingBase::ResetStaticsForTests();
        Varnel::MainBase::quitting = false;
        engine::Loop::ResetForTests();
        engine::Loop::SetFixedFrameTime(0.1);
        Brivo::OnlineTimeKeeper::ResetForTests();
    }
    // The start-up's archive step, alone.
    void LoadArchive() {
        engine::SceneObject::Create("GameStart")->AddComponent<Brivo::GameStartIn>();
        auto queue = std::make_shared<MorvaneUtils::TaskCommandQueue>();
        queue->Add(std::make_shared<Brivo::LoadArchiveCommand>());
        bool done = false;
        queue->Execute([&done] { done = true; });
        for (int i = 0; i < 5 && !done; ++i) Frames();
        ASSERT_TRUE(done);
    }
    // A process end without a quit (a kill), then a new process start.
    void Restart() {
        Reset();
        NewProcessClock();
    }
    double StoredOnlineTime() {
        engine::Files::WaitForAsyncWrites();
        const nlohmann::json stored = StoredJson(Brivo::App::SDKUserID);
        return stored.is_object() ? stored.value("OnlineTime", -1.0) : -1.0;
    }
};

TEST_F(OnlineTimeTest, TheSessionsSecondsAreStoredOnceByAQuitOrAMoveToTheBackground) {
    struct Case {
        const char* name;
        std::function<void()> session;  // runs with the archive loaded at 0.1 s a frame
        double stored;
    };
    const Case cases[] = {
        {"a quit", [] { Frames(50); engine::Loop::Quit(); }, 5.0},
        {"the background, then killed there", [] { Frames(30); engine::Loop::NotifyPause(true); }, 3.0},
        {"the background, back, then a quit",
         [] {
             Frames(30);
             engine::Loop::NotifyPause(true);
             engine::Loop::NotifyPause(false);
             Frames(20);
             engine::Loop::Quit();
         },
         5.0},
        {"the background twice, then killed",
         [] {
             Frames(10);
             engine::Loop::NotifyPause(true);
             engine::Loop::NotifyPause(false);
             Frames(10);
             engine::Loop::NotifyPause(true);
         },
         2.0},
        {"killed without a notice", [] { Frames(40); }, 0.0},
        // Nobody played in a start-up that stopped: the archive stays as it was.
        {"a start-up that stopped", [] { Frames(20); Varnel::LoadingBase::StopStartup("broken content", true); }, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        std::filesystem::remove(SavePath(Brivo::App::SDKUserID));
        LoadArchive();
        // The start-up's own frames count too.
        const double startFrames = engine::Time::realtimeSinceStartupAsDouble();
        c.session();
        ASSERT_FALSE(MorvaneUI::UIManger::HasInstance()) << "no UI at all, so no online reward panel";
        const double expected = c.stored > 0.0 ? c.stored + startFrames : 0.0;
        EXPECT_NEAR(StoredOnlineTime(), expected, 1e-3);
    }
}

TEST_F(OnlineTimeTest, TheStoredTimeCountsOnAfterTheNextStart) {
    LoadArchive();
    Frames(50);
    engine::Loop::Quit();
    const double first = StoredOnlineTime();
    ASSERT_GT(first, 4.9);

    Restart();
    LoadArchive();
    EXPECT_NEAR(ArchiveKit::OnlineTime(), first + engine::Time::realtimeSinceStartupAsDouble(), 1e-3);
    Frames(30);
    engine::Loop::Quit();
    EXPECT_NEAR(StoredOnlineTime(), first + engine::Time::realtimeSinceStartupAsDouble(), 1e-3);
}

TEST_F(OnlineTimeTest, ASecondArchiveOpenedInTheSameProcessAddsNothingTwice) {
    LoadArchive();
    Frames(20);
    engine::Loop::NotifyPause(true);
    const double paused = StoredOnlineTime();
    // A developer opening the archive again reads the stored time; the keeper does not add again
    // what it already stored.
    OpenArchive(Brivo::App::SDKUserID);
    Brivo::OnlineTimeKeeper::Attach();
    EXPECT_NEAR(ArchiveKit::OnlineTime(), paused, 1e-3);
    Frames(10);
    engine::Loop::Quit();
    EXPECT_NEAR(StoredOnlineTime(), paused + 1.0, 1e-3);
}

}  // namespace
