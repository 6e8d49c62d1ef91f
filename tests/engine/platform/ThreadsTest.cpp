#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/ManualResetEvent.h"
#include "engine/platform/WorkerThread.h"

namespace {
using namespace std::chrono_literals;
using engine::ManualResetEvent;
using engine::WorkerThread;

TEST(ManualResetEvent, SetReleasesEveryWaiterUntilReset) {
    ManualResetEvent gate;
    EXPECT_FALSE(gate.WaitOne(0)) << "an unset gate answers not signalled at once";
    EXPECT_FALSE(gate.WaitOne(20ms));

    std::atomic<int> passed{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i)
        waiters.emplace_back([&] {
            if (gate.WaitOne(10s)) ++passed;
        });
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(passed.load(), 0);
    gate.Set();
    for (auto& t : waiters) t.join();
    EXPECT_EQ(passed.load(), 3);
    EXPECT_TRUE(gate.WaitOne(0)) << "it stays set for later waiters";

    gate.Reset();
    EXPECT_FALSE(gate.WaitOne(10ms));
    EXPECT_TRUE(ManualResetEvent(true).WaitOne(0));
}

TEST(WorkerThread, JoinWithTimeOutAnswersWhetherTheBodyFinished) {
    auto release = std::make_shared<ManualResetEvent>();
    WorkerThread worker("db-worker", [release] { release->WaitOne(); });
    EXPECT_TRUE(worker.IsRunning());
    EXPECT_FALSE(worker.Join(30ms)) << "a stuck worker does not block the caller past the time-out";
    release->Set();
    EXPECT_TRUE(worker.Join(10s));
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_TRUE(worker.Join(0ms)) << "joining again is harmless";
}

TEST(WorkerThread, ThrowInTheBodyIsLoggedAsException) {
    std::atomic<int> exceptions{0};
    const auto id = engine::Log::AddCallback([&](const std::string& text, const std::string&, engine::LogType type) {
        if (type == engine::LogType::Exception && text.find("worker broke") != std::string::npos) ++exceptions;
    });
    WorkerThread worker("thrower", [] { throw std::runtime_error("worker broke"); });
    EXPECT_TRUE(worker.Join(10s));
    engine::Log::RemoveCallback(id);
    EXPECT_EQ(exceptions.load(), 1);
}

TEST(WorkerThread, DestroyingARunningWorkerDoesNotWait) {
    auto release = std::make_shared<ManualResetEvent>();
    auto done = std::make_shared<ManualResetEvent>();
    {
        WorkerThread worker("stuck", [release, done] {
            release->WaitOne();
            done->Set();
        });
    }
    release->Set();
    EXPECT_TRUE(done->WaitOne(10s)) << "the detached body still runs to its end";
}

}  // namespace
