/*
 * Pins how a value or failure put into a TaskSource reaches a routine that awaits its task.
 * Completions made on a worker thread wait until the main thread runs a frame, while those made on
 * the main thread can be awaited at once. The tests join their worker before checking, so the
 * outcome does not depend on thread timing.
 */
#include <optional>
#include <stdexcept>
#include <thread>

#include "RoutineFixture.h"

namespace engine {
namespace {

using test::RoutineTest;

TEST_F(RoutineTest, AWorkerCompletesATaskOnTheMainThreadAndTheRoutineResumesThatFrame) {
    TaskSource<int> source;
    std::optional<int> got;
    std::int64_t at = -1;
    RoutineScheduler::Shared().Start(MakeRoutine([&, task = source.task()]() -> Routine {
        got = co_await task;
        at = Time::frameCount();
    }));
    std::thread worker([&] { source.PostResult(42); });
    worker.join();
    EXPECT_FALSE(source.isDone());  // nothing is delivered off the main thread
    RunFrames(1);
    EXPECT_EQ(got, 42);
    EXPECT_EQ(at, 1);  // completions drain before the Routines phase of the same frame
}

// Unlike PostResult, SetResult completes at once when called on the main thread, so it has to
// notice the worker thread and hand the value over to the next frame.
TEST_F(RoutineTest, SetResultOffTheMainThreadIsPostedToo) {
    TaskSource<std::string> source;
    std::thread worker([&] { source.SetResult("sprite"); });
    worker.join();
    EXPECT_FALSE(source.isDone());
    RunFrames(1);
    ASSERT_TRUE(source.task().isDone());
    EXPECT_EQ(source.task().result(), "sprite");
}

TEST_F(RoutineTest, ADoneTaskGivesItsValueWithoutAWaitAndAFailedOneRethrows) {
    TaskSource<void> ready;
    ready.SetResult();
    TaskSource<int> failing;
    std::vector<std::string> log;
    RoutineScheduler::Shared().Start(MakeRoutine([&]() -> Routine {
        const int now = co_await Task<int>::FromResult(7);
        log.push_back("from result " + std::to_string(now) + " @" + std::to_string(Time::frameCount()));
        co_await ready.task();
        log.push_back("void task @" + std::to_string(Time::frameCount()));
        try {
            // Still pending when Start returns. The failure is set after frame 1, so the exception
            // is thrown out of this co_await in frame 2.
            co_await failing.task();
        } catch (const std::runtime_error& e) {
            log.push_back(std::string("failed: ") + e.what() + " @" + std::to_string(Time::frameCount()));
        }
    }));
    EXPECT_EQ(log, (std::vector<std::string>{"from result 7 @0", "void task @0"}));
    RunFrames(1);
    failing.SetException(std::make_exception_ptr(std::runtime_error("no group")));
    failing.SetResult(3);  // the first completion wins
    RunFrames(1);
    EXPECT_EQ(log.back(), "failed: no group @2");
    EXPECT_TRUE(failing.task().IsFaulted());
    // The stored exception can be rethrown again after the routine has already received it.
    EXPECT_THROW(failing.task().result(), std::runtime_error);
}

TEST_F(RoutineTest, AwaitingAnEmptyTaskEndsTheRoutineWithALoggedError) {
    bool after = false;
    const RoutineHandle h = RoutineScheduler::Shared().Start(MakeRoutine([&]() -> Routine {
        // The await itself throws inside Start, so the routine ends there and the handle comes
        // back invalid.
        co_await Task<int>();
        after = true;
    }));
    EXPECT_FALSE(h.IsValid());
    EXPECT_FALSE(after);
    EXPECT_EQ(Count(LogType::Exception, "empty Task"), 1u);
    // Here the task has a source but no result yet, and asking for one throws instead of blocking.
    EXPECT_THROW(TaskSource<int>().task().result(), std::logic_error);
}

}  // namespace
}  // namespace engine
