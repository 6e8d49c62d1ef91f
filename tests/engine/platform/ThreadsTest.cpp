/*
 * Checks the two threading helpers: a gate that holds waiters until it is set, and a worker that
 * runs a body on a reused thread. Gates drive most of the worker tests, holding a body at a known
 * point so that joining, destroying and running side by side can be observed. Bodies that may
 * outlive their worker hold their gates through shared pointers.
 */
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
            // The limit keeps a broken gate from hanging the joins below; it shows as a count
            // under 3.
            if (gate.WaitOne(10s)) ++passed;
        });
    // Gives the waiters time to arrive. One that comes late still passes, because the gate stays
    // set.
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
    // The callback captures a local by reference, so it has to be removed before the test returns;
    // the counter is atomic because the log call can come from the worker's thread.
    engine::Log::RemoveCallback(id);
    EXPECT_EQ(exceptions.load(), 1);
}

TEST(WorkerThread, DestroyingARunningWorkerDoesNotWait) {
    auto release = std::make_shared<ManualResetEvent>();
    auto done = std::make_shared<ManualResetEvent>();
    {
        // The body is still blocked when the scope ends, and the gate is set only afterwards, so a
        // destructor that waited would never return.
        WorkerThread worker("stuck", [release, done] {
            release->WaitOne();
            done->Set();
        });
    }
    release->Set();
    EXPECT_TRUE(done->WaitOne(10s)) << "the detached body still runs to its end";
}

TEST(WorkerThread, WorkersOneAfterAnotherShareAThreadAndOnesAtOnceRunTogether) {
    // One after another, as the mesh combiner starts one per block: no new thread each time.
    std::thread::id first;
    for (int i = 0; i < 20; ++i) {
        std::thread::id ran;
        // A true Join means the body has finished, so ran is written and no longer in use when it
        // is read.
        WorkerThread worker("combine", [&ran] { ran = std::this_thread::get_id(); });
        ASSERT_TRUE(worker.Join(10s));
        if (i == 0) first = ran;
        EXPECT_EQ(ran, first) << "worker " << i << " got a thread of its own";
        EXPECT_NE(ran, std::this_thread::get_id());
    }
    // At once: each waits for the other, which only works if both run.
    auto a = std::make_shared<ManualResetEvent>(), b = std::make_shared<ManualResetEvent>();
    WorkerThread left("left", [a, b] {
        a->Set();
        b->WaitOne();
    });
    WorkerThread right("right", [a, b] {
        if (a->WaitOne(10s)) b->Set();
    });
    EXPECT_TRUE(right.Join(10s));
    EXPECT_TRUE(left.Join(10s));
}

}  // namespace
