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
        Log::ExceptionsToLog.store(0);
        Log::ShowTimestamp.store(false);
        Log::ShowFrameNumber.store(false);
    }
    void TearDown() override {
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        Log::ExceptionsToLog.store(0);
        Log::CallbackSetCustomMetadata = nullptr;
    }
    testing_support::LogCapture log;
};

TEST_F(RunnerLog, LinesAreDecoratedUntilTheSettingsSayOtherwise) {
    // Before the settings exist every line carries the time and the frame.
    const std::string early = Log::ModifyMessage("boom");
    EXPECT_TRUE(std::regex_match(early, std::regex(R"(\d\d:\d\d:\d\d\.\d\d\d f\d+       boom)"))) << early;
    auto features = std::make_shared<Varnel::FeatureOnOffAssetBase>();
    engine::SceneObject::Create("settings")->AddComponent<Varnel::Settings>(features);
    EXPECT_EQ(Log::ModifyMessage("boom"), "boom");
    Log::ShowFrameNumber.store(true);
    Log::FrameCount.store(1234);
    EXPECT_EQ(Log::ModifyMessage("boom"), "1234       boom");
}

TEST_F(RunnerLog, ReportsStopOnceTheSessionBudgetIsSpent) {
    engine::SceneObject::Create("Main")->AddComponent<Brivo::Main>();
    Varnel::MainBase::SetCustomMetadataCallback();
    Log::ExceptionsToLog.store(10);
    for (int i = 0; i < 11; ++i) Log::WriteError("error " + std::to_string(i));
    EXPECT_EQ(Log::ExceptionsToLog.load(), 0);
    EXPECT_EQ(log.Count("metadatas: "), 10);
    // The eleventh: one error line with the metadata appended, and no report.
    EXPECT_TRUE(log.Has("error 10\nblock: \npositions: \nmisc: t"));
    EXPECT_TRUE(log.Has("loading: ad1 mL0 gs1 q0 cu-"));  // the root starts in Init
    EXPECT_EQ(Varnel::MainBase::GetErrorReportingMetaDatasString().rfind("block: ", 0), 0u);
}

TEST_F(RunnerLog, WorkerThreadErrorsReachTheMainThreadInALaterFrame) {
    engine::SceneObject::Create("Main")->AddComponent<Brivo::Main>();
    std::thread worker([] { Log::WriteError("from the worker"); });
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
    Log::CallbackSetCustomMetadata = [] { Log::WriteError("nested"); };
    Log::WriteError("outer");
    Log::ExceptionsToLog.store(5);
    Log::WriteError("second");
    EXPECT_TRUE(log.Has("outer"));
    // The nested error is kept in the log, once per report it interrupted, and is never itself reported.
    EXPECT_EQ(log.Count("nested"), 2);
    EXPECT_EQ(log.Count("metadatas: "), 1);
    EXPECT_EQ(Log::ExceptionsToLog.load(), 4);
    EXPECT_EQ(Log::ErrorLock.load(), 0);
    Log::ReleaseLock();
    EXPECT_TRUE(log.Has("Release lock bad existing value 0"));
}

}  // namespace
