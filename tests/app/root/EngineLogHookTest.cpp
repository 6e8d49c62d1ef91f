/*
 * Runs engine log messages through LoadingBase's hook and checks which become error reports, which
 * are logged a second time and how the report budget runs down. Log::ExceptionsToLog is that
 * budget: a reported error takes one from it, and exception capture goes off once it is spent.
 * Errors from the main thread are reported at once, while those from a worker wait for the next
 * Loop::RunFrame. The budget, the hook and the crash reporter's state are global, so the fixture
 * sets them before each test and undoes them afterwards.
 */
#include <gtest/gtest.h>

#include <thread>

#include "core/config/FeatureOnOffAssetBase.h"
#include "app/loading/LoadingBase.h"
#include "core/logging/Log.h"
#include "app/root/MainBase.h"
#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/platform/CrashReporter.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "playerdata/settings/Settings.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/playerdata/LogCapture.h"

namespace {

using Varnel::LoadingBase;
using Varnel::Log;

struct Report {
    std::string message;
    std::string stackTrace;
};

// A root that keeps the reports it is asked to send.
class RecordingRoot : public Varnel::MainBase {
public:
    std::vector<Report> reports;

protected:
    // Keeps the two texts the tests compare and does not call the base, so nothing is sent from
    // here.
    void SendErrorMessageToServerImpl(std::int32_t, const std::string& message, const std::string& stacktrace,
                                      const std::vector<std::string>&, const std::vector<std::string>&) override {
        reports.push_back({message, stacktrace});
    }
};

class EngineLogHook : public ::testing::Test {
protected:
    // Budget and root are in place before the hook goes in, so the first message through it
    // already has ten reports to spend and a root to receive them.
    void SetUp() override {
        engine::Loop::ResetForTests();
        engine::CrashReporter::ResetForTests();
        engine::CrashReporter::SetReportFolder(reports_ / "reports");
        Log::ExceptionsToLog.store(10);
        root_ = engine::SceneObject::Create("Main")->AddComponent<RecordingRoot>();
        LoadingBase::InstallLogHook();
        engine::CrashReporter::SetCaptureExceptions(true);
    }
    // The hook comes out first, so nothing logged while the scene is torn down can reach a root
    // that is going away.
    void TearDown() override {
        LoadingBase::RemoveLogHook();
        engine::CrashReporter::SetCaptureExceptions(false);
        engine::CrashReporter::ResetForTests();
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        Log::ExceptionsToLog.store(0);
    }
    testing_support::TempFolder reports_;
    testing_support::LogCapture log_;
    // Not owned: the component belongs to its scene object, so the pointer must not be used once
    // TearDown has reset the scenes.
    RecordingRoot* root_ = nullptr;
};

TEST_F(EngineLogHook, WarningsAndPlainLinesChangeNothing) {
    engine::Log::Warning("careful");
    engine::Log::Info("hello");
    EXPECT_EQ(Log::ExceptionsToLog.load(), 10);
    EXPECT_TRUE(root_->reports.empty());
}

TEST_F(EngineLogHook, TheBudgetOfTenReportsThenCaptureGoesOff) {
    for (int i = 1; i <= 10; ++i) {
        engine::Log::Error("boom " + std::to_string(i));
        // Capture is still on after errors 1 to 9 and off after the tenth, which is itself still
        // reported.
        EXPECT_EQ(engine::CrashReporter::captureExceptions(), i < 10) << i;
    }
    ASSERT_EQ(root_->reports.size(), 10u);
    EXPECT_EQ(root_->reports[0].message, "Error: boom 1");
    EXPECT_EQ(Log::ExceptionsToLog.load(), 0);
    // Each reported engine error was logged again as an exception, whose echo made no report.
    EXPECT_EQ(log_.Count("boom 3"), 2);
    log_.Clear();
    engine::Log::Error("boom 11");
    EXPECT_EQ(root_->reports.size(), 10u);
    EXPECT_EQ(log_.Count("boom 11"), 1);  // not re-logged as an exception
}

// Both types are reported with the type name in front but appear in the log once, where a reported
// Error appears twice.
TEST_F(EngineLogHook, AssertsAndExceptionsAreReportedButNotRelogged) {
    engine::Log::Write(engine::LogType::Assert, "assertion");
    engine::Log::Write(engine::LogType::Exception, "thrown");
    ASSERT_EQ(root_->reports.size(), 2u);
    EXPECT_EQ(root_->reports[0].message, "Assert: assertion");
    EXPECT_EQ(root_->reports[1].message, "Exception: thrown");
    EXPECT_EQ(log_.Count("assertion"), 1);
}

TEST_F(EngineLogHook, AnEmptyStackTraceIsReplacedByTheCurrentOne) {
    LoadingBase::HandleLog("no stack", "", engine::LogType::Error);
    ASSERT_EQ(root_->reports.size(), 1u);
    // rfind with position 0 can match only at the start, so this is a test for the prefix "null ".
    EXPECT_EQ(root_->reports[0].stackTrace.rfind("null ", 0), 0u) << root_->reports[0].stackTrace;
    LoadingBase::HandleLog("with stack", "at somewhere", engine::LogType::Error);
    EXPECT_EQ(root_->reports[1].stackTrace, "at somewhere");
}

TEST_F(EngineLogHook, RelogFollowsTheFeatureSwitchOnceSettingsExist) {
    auto features = std::make_shared<Varnel::FeatureOnOffAssetBase>();
    // The test shares this asset with Settings, so flipping the switch acts on the next error
    // without new setup. Off, "quiet" is still reported but logged once; on, "loud" is logged
    // twice.
    features->sendBuiltInErrorsToLudraCloudDiagnostics = false;
    engine::SceneObject::Create("settings")->AddComponent<Varnel::Settings>(features);
    engine::Log::Error("quiet");
    EXPECT_EQ(root_->reports.size(), 1u);
    EXPECT_EQ(log_.Count("quiet"), 1);
    features->sendBuiltInErrorsToLudraCloudDiagnostics = true;
    engine::Log::Error("loud");
    EXPECT_EQ(log_.Count("loud"), 2);
}

TEST_F(EngineLogHook, WorkerErrorsAreCountedWhenTheMainThreadSendsThem) {
    std::thread worker([] { engine::Log::Error("from worker"); });
    worker.join();
    EXPECT_TRUE(root_->reports.empty());
    // The worker has been joined, so the untouched 10 shows that queueing costs nothing; the frame
    // below sends the report and takes the budget to 9.
    EXPECT_EQ(Log::ExceptionsToLog.load(), 10);
    engine::Loop::RunFrame();
    ASSERT_EQ(root_->reports.size(), 1u);
    EXPECT_EQ(root_->reports[0].message, "Thread Error: from worker");
    EXPECT_EQ(Log::ExceptionsToLog.load(), 9);

    // Queued with budget left, but the budget is gone by the time the main thread handles it.
    std::thread late([] { engine::Log::Error("too late"); });
    late.join();
    Log::ExceptionsToLog.store(0);
    engine::Loop::RunFrame();
    EXPECT_EQ(root_->reports.size(), 1u);
    EXPECT_FALSE(engine::CrashReporter::captureExceptions());

    // Without budget a worker's error is not even queued.
    std::thread none([] { EXPECT_FALSE(LoadingBase::HandleLog_SendToServer("x", "", engine::LogType::Error)); });
    none.join();
}

TEST_F(EngineLogHook, AMessageWhileAReportRunsMakesNoReportAndReleasesNothing) {
    ASSERT_TRUE(Log::GetLock());
    engine::Log::Error("during a report");
    EXPECT_TRUE(root_->reports.empty());
    // The hook must not release a lock it failed to take, or the report in progress would lose its
    // guard.
    EXPECT_EQ(Log::ErrorLock.load(), 1);
    // Released by hand, since neither SetUp nor TearDown does it and a lock left held would stop
    // reports in later tests.
    Log::ReleaseLock();
    EXPECT_TRUE(log_.Has("during a report"));
    EXPECT_EQ(Log::ExceptionsToLog.load(), 10);
}

}  // namespace
