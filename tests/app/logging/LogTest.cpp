/*
 * Exercises the game's log layer above the engine log: how lines are decorated, how many errors
 * are reported per session, how errors from worker threads reach the main thread, and what happens
 * to an error raised during a report. The layer keeps its switches, budget and callback in
 * statics, and looks for a settings or root component in the scene. Each test therefore sets the
 * statics, adds the component it needs, writes lines and reads the result back from a capture of
 * the log.
 */
#include <gtest/gtest.h>

#include <regex>
#include <thread>

#include "core/logging/Log.h"
#include "app/root/Main.h"
#include "engine/loop/Loop.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "playerdata/settings/Settings.h"
#include "tests/playerdata/LogCapture.h"

namespace {

using Varnel::Log;

class RunnerLog : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Loop::ResetForTests();
        // With a budget of 0 errors are still logged but not reported; a test that wants reports
        // sets its own number.
        Log::ExceptionsToLog.store(0);
        Log::ShowTimestamp.store(false);
        Log::ShowFrameNumber.store(false);
    }
    void TearDown() override {
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        Log::ExceptionsToLog.store(0);
        // The callback is static as well; one left behind would run on the errors of the next
        // test.
        Log::CallbackSetCustomMetadata = nullptr;
    }
    testing_support::LogCapture log;
};

TEST_F(RunnerLog, LinesAreDecoratedUntilTheSettingsSayOtherwise) {
    // Before the settings exist every line carries the time and the frame.
    const std::string early = Log::ModifyMessage("boom");
    // Both switches are off, and the time and frame are there all the same: as long as no settings
    // exist, the switches have no say. The frame has an "f" in front here, unlike the plain number
    // shown once the settings ask for it.
    EXPECT_TRUE(std::regex_match(early, std::regex(R"(\d\d:\d\d:\d\d\.\d\d\d f\d+       boom)"))) << early;
    auto features = std::make_shared<Varnel::FeatureOnOffAssetBase>();
    engine::SceneObject::Create("settings")->AddComponent<Varnel::Settings>(features);
    EXPECT_EQ(Log::ModifyMessage("boom"), "boom");
    Log::ShowFrameNumber.store(true);
    Log::FrameCount.store(1234);
    EXPECT_EQ(Log::ModifyMessage("boom"), "1234       boom");
}

// A debug line reads "<type>: <message>" under the decoration the settings ask for, the same on a
// line written from inside a log callback while an outer line is being written.
TEST_F(RunnerLog, DebugLinesCarryTheirTypeAndTheDecorationAskedFor) {
    struct Case {
        const char* what;
        bool settings;
        bool frame;
        const char* pattern;
    };
    const Case cases[] = {
        {"before the settings", false, false, R"(\d\d:\d\d:\d\d\.\d\d\d f\d+       Road: block (laid|inside) at 12)"},
        {"plain", true, false, R"(Road: block (laid|inside) at 12)"},
        {"with the frame", true, true, R"(77       Road: block (laid|inside) at 12)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The settings component of the round before must be gone, or a case meant to run without
        // settings would find it.
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        if (c.settings) engine::SceneObject::Create("settings")->AddComponent<Varnel::Settings>(std::make_shared<Varnel::FeatureOnOffAssetBase>());
        Log::ShowFrameNumber.store(c.frame);
        Log::FrameCount.store(77);
        std::vector<std::string> lines;
        bool nested = false;
        // The callback stores the outer line first and then writes a second one from inside
        // itself, so lines[0] is the outer line and lines[1] the nested one. The flag ends this
        // after one level; otherwise each line would bring forth another.
        const auto id = engine::Log::AddCallback([&](const std::string& text, const std::string&, engine::LogType) {
            lines.push_back(text);
            if (nested) return;
            nested = true;
            Log::WriteDebug("Road", "block inside at 12");
        });
        Log::WriteDebug("Road", "block laid at 12");
        // The callback refers to locals of this round, so it has to be removed before they go.
        engine::Log::RemoveCallback(id);
        ASSERT_EQ(lines.size(), 2u);
        for (const std::string& line : lines) EXPECT_TRUE(std::regex_match(line, std::regex(c.pattern))) << line;
        EXPECT_NE(lines[0].find("laid"), std::string::npos) << lines[0];
        EXPECT_NE(lines[1].find("inside"), std::string::npos) << "the line written from the callback: " << lines[1];
    }
    Log::ShowFrameNumber.store(false);
}

TEST_F(RunnerLog, ReportsStopOnceTheSessionBudgetIsSpent) {
    engine::SceneObject::Create("Main")->AddComponent<Brivo::Main>();
    Varnel::MainBase::SetCustomMetadataCallback();
    Log::ExceptionsToLog.store(10);
    // Eleven errors meet a budget of ten: "error 0" to "error 9" take one each, and "error 10"
    // finds it at 0. The counter stays at 0 and does not go negative.
    for (int i = 0; i < 11; ++i) Log::WriteError("error " + std::to_string(i));
    EXPECT_EQ(Log::ExceptionsToLog.load(), 0);
    EXPECT_EQ(log.Count("metadatas: "), 10);
    // The eleventh: one error line with the metadata appended, and no report.
    EXPECT_TRUE(log.Has("error 10\nblock: \npositions: \nmisc: t"));
    EXPECT_TRUE(log.Has("loading: ad1 mL0 gs1 q0 cu-"));  // the root starts in Init
    // rfind with position 0 can match at the very start alone, so this checks that the text begins
    // with "block: ".
    EXPECT_EQ(Varnel::MainBase::GetErrorReportingMetaDatasString().rfind("block: ", 0), 0u);
}

TEST_F(RunnerLog, WorkerThreadErrorsReachTheMainThreadInALaterFrame) {
    engine::SceneObject::Create("Main")->AddComponent<Brivo::Main>();
    std::thread worker([] { Log::WriteError("from the worker"); });
    // Once joined, the worker has certainly written its error. That the line is still absent is
    // then no matter of timing: it waits for the main thread's next frame.
    worker.join();
    EXPECT_FALSE(log.Has("Thread from the worker"));
    engine::Loop::RunFrame();
    EXPECT_TRUE(log.Has("Thread from the worker"));

    // Without a root the line goes straight to the engine log.
    engine::SceneManager::ResetAll();
    engine::Frame::FlushDestroyed();
    EXPECT_EQ(Varnel::MainBase::GetErrorReportingMetaDatasString(), "main null");
    std::thread orphan([] { Log::WriteError("no root"); });
    orphan.join();
    EXPECT_TRUE(log.Has("Thread no root"));
}

TEST_F(RunnerLog, AnErrorInsideAReportIsLoggedWithoutAReport) {
    engine::SceneObject::Create("Main")->AddComponent<Brivo::Main>();
    // The callback that gathers the report's metadata writes an error of its own, which would call
    // the callback again without end if nothing held it back.
    Log::CallbackSetCustomMetadata = [] { Log::WriteError("nested"); };
    // The budget is 0 here, yet the callback runs, which gives the first "nested". The second
    // error, with a budget of 5, gives the other one together with the single report, and just
    // that report is paid for: 5 becomes 4.
    Log::WriteError("outer");
    Log::ExceptionsToLog.store(5);
    Log::WriteError("second");
    EXPECT_TRUE(log.Has("outer"));
    // The nested error is kept in the log, once per report it interrupted, and is never itself reported.
    EXPECT_EQ(log.Count("nested"), 2);
    EXPECT_EQ(log.Count("metadatas: "), 1);
    EXPECT_EQ(Log::ExceptionsToLog.load(), 4);
    EXPECT_EQ(Log::ErrorLock.load(), 0);
    // The lock is already back at 0, so one more release has no partner and must be logged with
    // the value it found.
    Log::ReleaseLock();
    EXPECT_TRUE(log.Has("Release lock bad existing value 0"));
}

}  // namespace
