/*
 * Tests the job queue frame by frame: jobs with scripted answers go in, one Update call plays one
 * frame, and the recorded step names show what ran and in which order. Time comes from a fake
 * stopwatch that the jobs advance themselves, so budgets give exact step counts. Further tests
 * cover failures, coroutines pushed by a job, and the release of finished jobs. The global
 * allocation operators are replaced as well, so that the last test can count allocations while the
 * queue steps.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/logging/Log.h"
#include "core/jobs/JobQueue.h"
#include "engine/core/Stopwatch.h"
#include "engine/loop/Loop.h"
#include "tests/playerdata/LogCapture.h"

// Counts every allocation of the program while armed, to show that stepping allocates nothing.
namespace {
// Atomic because the operators below serve all threads of the program. Both have constant initial
// values, so allocations made before main already find them ready.
std::atomic<bool> countAllocations{false};
std::atomic<int> allocations{0};
// Out of line, so the compiler does not pair an inlined free with the operator new it sees.
[[gnu::noinline]] void Release(void* p) noexcept { std::free(p); }
}  // namespace

// The default array form of new ends up here too. A request for 0 bytes is raised to 1, because
// malloc(0) may return null, which would be mistaken for exhausted memory.
void* operator new(std::size_t size) {
    if (countAllocations.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Both forms of delete must be replaced along with new: the memory comes from malloc and has to go
// back through free.
void operator delete(void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }

namespace JobQueueTests {

using Varnel::JobQueue;
using Status = JobQueue::UPDATE_STATUS;

// Stopwatch time that only moves when a job spends it.
class FakeClock {
public:
    // The time source captures this, so the clock must stay at its address while installed, and
    // the destructor has to take the source out again.
    FakeClock() {
        engine::Stopwatch::SetTimeSource([this] { return ticks_; });
    }
    ~FakeClock() { engine::Stopwatch::SetTimeSource({}); }
    // One millisecond is 10,000 ticks, so 0.5 ms adds 5,000. The start value below is then 500
    // seconds.
    void AdvanceMs(double ms) { ticks_ += static_cast<std::int64_t>(ms * 10'000.0); }

private:
    std::int64_t ticks_ = 5'000'000'000;  // about 8 minutes after boot
};

// A job whose steps follow a script; every step is recorded as the job's name.
class ScriptedJob : public JobQueue::JobBase {
public:
    using Step = std::function<Status(JobQueue&, int call)>;
    // The trace is kept by reference and must outlive the steps of the job.
    ScriptedJob(std::string name, std::vector<std::string>& trace, Step step)
        : name_(std::move(name)), trace_(trace), step_(std::move(step)) {}
    // The name is recorded before the script runs, so a step that throws would still show in the
    // trace. The script gets a zero-based call number.
    Status Update(JobQueue& queue) override {
        trace_.push_back(name_);
        return step_(queue, calls_++);
    }

private:
    std::string name_;
    std::vector<std::string>& trace_;
    Step step_;
    int calls_ = 0;
};

// Costs `ms` of stopwatch time per step and finishes after `steps` steps.
ScriptedJob::Step Costly(FakeClock& clock, double ms, int steps, Status meanwhile = Status::CallAgain) {
    // The time is spent before the answer is given, so the queue's next deadline test already sees
    // it. With steps = 2, call 0 returns meanwhile and call 1 returns Done. The clock is captured
    // by reference.
    return [&clock, ms, steps, meanwhile](JobQueue&, int call) {
        clock.AdvanceMs(ms);
        return call + 1 >= steps ? Status::Done : meanwhile;
    };
}

// Spends no time. With CallAgain such a job would never reach a deadline on the fake clock, so it
// suits the answers that end a step or a frame.
ScriptedJob::Step Returns(Status status) {
    return [status](JobQueue&, int) { return status; };
}

class ThrowingJob : public JobQueue::JobBase {
public:
    // State and Index are set before the throw because the queue's error message prints them.
    Status Update(JobQueue&) override {
        State = 3;
        Index = 7;
        throw std::runtime_error("boom");
    }
};

class JobQueueFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Loop::ResetForTests();
        Varnel::Log::ExceptionsToLog.store(0);
    }
    std::shared_ptr<ScriptedJob> Job(const std::string& name, ScriptedJob::Step step) {
        return std::make_shared<ScriptedJob>(name, trace, std::move(step));
    }
    // Runs one Update and returns the names of the steps made in it. Clearing first keeps frames
    // apart. The budget is in seconds.
    std::vector<std::string> Frame(float budget = 0.005f) {
        trace.clear();
        queue.Update(budget);
        return trace;
    }

    // Declared before the queue, so the fake time source is in place when the queue is built and
    // is removed after the queue is gone.
    FakeClock clock;
    JobQueue queue;
    std::vector<std::string> trace;
    using Trace = std::vector<std::string>;
};

TEST_F(JobQueueFixture, WaitingStatusesEndTheFrameAndTheSameJobRunsFirstNextFrame) {
    // One queue serves all three rounds, which works because each round ends with everything done.
    for (Status waiting : {Status::InQueue, Status::AsyncLoad, Status::YieldFrame}) {
        SCOPED_TRACE(static_cast<int>(waiting));
        auto first = Job("first", [waiting](JobQueue&, int call) { return call == 0 ? waiting : Status::Done; });
        queue.AddToQueue(first, false);
        queue.AddToQueue(Job("second", Returns(Status::Done)), false);

        EXPECT_EQ(Frame(1.0f), (Trace{"first"}));  // time left, yet the frame ends
        EXPECT_EQ(first->LastStatus, waiting);
        EXPECT_FALSE(first->IsFinished());
        EXPECT_EQ(Frame(1.0f), (Trace{"first", "second"}));
        EXPECT_TRUE(first->IsDone());
        EXPECT_TRUE(queue.AllDone());
    }
}

TEST_F(JobQueueFixture, CallAgainRunsUntilTheDeadlineEveryFrameAndBlocksWhatComesBehind) {
    queue.AddToQueue(Job("spinner", Costly(clock, 1.0, 1000)), false);
    queue.AddToQueue(Job("behind", Returns(Status::Done)), false);
    // Steps of 1 ms fill a 5 ms budget five times. After three frames the spinner has used 15 of
    // its 1000 steps, so the job behind it has not had a turn.
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(Frame(0.005f), Trace(5, "spinner"));
}

TEST_F(JobQueueFixture, TheBudgetGivesAtLeastOneStepAndIsCutToOneSecond) {
    struct Case {
        float budget;
        std::size_t steps;
    };
    // Steps cost 1 ms; the deadline is tested between steps only.
    for (const Case c : {Case{0.0f, 1}, Case{-0.5f, 1}, Case{0.0005f, 1}, Case{0.005f, 5}, Case{5.0f, 1000}}) {
        SCOPED_TRACE(c.budget);
        JobQueue fresh;
        fresh.AddToQueue(Job("long", Costly(clock, 1.0, 100000)), false);
        trace.clear();
        // The clock stands still until the first step, so this is also the time from which Update
        // counts its deadline.
        const double before = JobQueue::RealtimeNow();
        fresh.Update(c.budget);
        EXPECT_EQ(trace.size(), c.steps);
        // The field keeps the budget as passed, even 5.0 or -0.5; the cut to one second shows in
        // the deadline alone. A negative budget puts the deadline in the past, and one step still
        // runs.
        EXPECT_FLOAT_EQ(fresh.MaxTimeCurrentFrame, c.budget);
        EXPECT_NEAR(fresh.TimeLimitCurrentFrame - before, std::min(c.budget, 1.0f), 1e-6);
    }
}

TEST_F(JobQueueFixture, OneLongStepOverrunsTheBudgetAndFinishedJobsLetTheNextRunInTheSameFrame) {
    queue.AddToQueue(Job("slow", Costly(clock, 50.0, 1)), false);
    queue.AddToQueue(Job("quick", Costly(clock, 1.0, 1)), false);
    // The slow step takes 50 ms of a 5 ms budget. It is not interrupted, but the next job has to
    // wait for the following frame.
    EXPECT_EQ(Frame(0.005f), (Trace{"slow"}));
    EXPECT_EQ(Frame(0.005f), (Trace{"quick"}));

    queue.AddToQueue(Job("a", Costly(clock, 1.0, 1)), false);
    queue.AddToQueue(Job("b", Costly(clock, 1.0, 2)), false);
    queue.AddToQueue(Job("c", Costly(clock, 1.0, 1)), false);
    // The steps end at 1, 2, 3 and 4 ms. The last one still starts because 3 ms is below the 3.5
    // ms limit.
    EXPECT_EQ(Frame(0.0035f), (Trace{"a", "b", "b", "c"}));
}

TEST_F(JobQueueFixture, JobsInsertedAfterTheCurrentOneRunRightAfterItInTheirOrder) {
    bool releaseC = false;
    auto c = Job("C", [&](JobQueue& q, int call) {
        // Inserts on the first call alone; C is stepped three times and would otherwise queue A
        // and B again.
        if (call == 0) {
            q.AddToQueue(Job("A", Returns(Status::Done)), true);
            q.AddToQueue(Job("B", Returns(Status::Done)), true);
        }
        return releaseC ? Status::Done : Status::YieldFrame;
    });
    queue.AddToQueue(c, false);
    queue.AddToQueue(Job("D", Returns(Status::Done)), false);

    EXPECT_EQ(Frame(1.0f), (Trace{"C"}));
    EXPECT_EQ(Frame(1.0f), (Trace{"C"}));  // A and B wait while C has not finished
    // Inserted jobs are parked in a list of their own until the current job finishes, and only
    // then move in ahead of D.
    EXPECT_EQ(queue.ListJobsInsertAfterCurrent.size(), 2u);
    releaseC = true;
    EXPECT_EQ(Frame(1.0f), (Trace{"C", "A", "B", "D"}));

    // Appended during a step: behind everything already queued, still this frame.
    queue.AddToQueue(Job("E", [&](JobQueue& q, int) {
                         q.AddToQueue(Job("G", Returns(Status::Done)), false);
                         return Status::Done;
                     }),
                     false);
    queue.AddToQueue(Job("F", Returns(Status::Done)), false);
    EXPECT_EQ(Frame(1.0f), (Trace{"E", "F", "G"}));
}

TEST_F(JobQueueFixture, InsertedJobsWithNothingQueuedStartAtTheNextUpdate) {
    queue.AddToQueue(Job("late", Returns(Status::Done)), true);
    // Jobs parked for insertion count as open work, even with no current job they could follow.
    EXPECT_FALSE(queue.AllDone());
    EXPECT_EQ(Frame(), (Trace{"late"}));
    EXPECT_TRUE(queue.AllDone());
}

TEST_F(JobQueueFixture, TheListIsReleasedOnceTheLastJobFinishes) {
    auto first = Job("first", Returns(Status::Done));
    auto second = Job("second", [](JobQueue&, int call) { return call == 0 ? Status::YieldFrame : Status::Done; });
    queue.AddToQueue(first, false);
    queue.AddToQueue(second, false);
    Frame();
    // Finished jobs stay listed until the last one is done.
    EXPECT_EQ(queue.ListJobs.size(), 2u);
    // The index points at the job being worked on, here the second, while the finished first one
    // stays in front of it.
    EXPECT_EQ(queue.ListJobsIndex, 1);
    // One reference is held here and one by the list. The count falls to 1 when the list is
    // released.
    EXPECT_EQ(first.use_count(), 2);
    Frame();
    EXPECT_TRUE(queue.ListJobs.empty());
    EXPECT_EQ(queue.ListJobsIndex, 0);
    EXPECT_TRUE(queue.AllDone());
    EXPECT_EQ(first.use_count(), 1);
    EXPECT_TRUE(first->IsDone());
    EXPECT_TRUE(second->IsDone());

    EXPECT_TRUE(Frame().empty());  // an empty queue only sets its deadline
    EXPECT_NEAR(queue.TimeLimitCurrentFrame, JobQueue::RealtimeNow() + 0.005, 1e-6);
}

TEST_F(JobQueueFixture, AThrowingStepFailsItsJobOnceAndTheQueueGoesOn) {
    testing_support::LogCapture log;
    auto failing = std::make_shared<ThrowingJob>();
    // A job that has never been stepped reads as InQueue, so a poller does not take it for
    // finished.
    EXPECT_EQ(failing->LastStatus, Status::InQueue);
    auto next = Job("next", Returns(Status::Done));
    queue.AddToQueue(failing, false);
    queue.AddToQueue(next, false);

    EXPECT_EQ(Frame(1.0f), (Trace{"next"}));
    // Whoever polls sees a failure, not a success.
    EXPECT_FALSE(failing->IsDone());
    EXPECT_TRUE(failing->IsFailed());
    EXPECT_TRUE(failing->IsFinished());
    EXPECT_EQ(failing->LastStatus, Status::Failed);
    EXPECT_TRUE(next->IsDone());
    // The flag is true during a step, so it has to be taken back on the exception path too.
    EXPECT_FALSE(queue.ProcessAllOngoing);
    // The message holds the full type name with a dot as separator, the exception text and the two
    // fields the job set before it threw.
    EXPECT_EQ(log.Count("JobQueue JobQueueTests.ThrowingJob boom\nState 3 index 7\nstackTrace: "), 1) << log.All();

    Frame(1.0f);
    // Still one message after another frame: the failed job was not stepped a second time.
    EXPECT_EQ(log.Count("JobQueue "), 1);
}

TEST_F(JobQueueFixture, AJobThatReportsFailureEndsWithoutAnErrorOfTheQueue) {
    testing_support::LogCapture log;
    auto gaveUp = Job("gave up", Returns(Status::Failed));
    queue.AddToQueue(gaveUp, false);
    queue.AddToQueue(Job("next", Returns(Status::Done)), false);
    EXPECT_EQ(Frame(1.0f), (Trace{"gave up", "next"}));
    EXPECT_TRUE(gaveUp->IsFailed());
    // Returning Failed is an ordinary answer, so unlike a throw it leaves no message from the
    // queue.
    EXPECT_FALSE(log.Has("JobQueue"));
}

TEST_F(JobQueueFixture, ScratchCountersAreClearedBeforeEveryStep) {
    std::vector<int> seen;
    queue.AddToQueue(Job("nesting", [&](JobQueue& q, int call) {
                         // The sum is 0 only if both counters were cleared, barring opposite
                         // signs. Each step leaves 4 and 9 behind, so a missed reset would show as
                         // 13 in the next one.
                         seen.push_back(q.RecursiveCount + q.RecursiveIntData);
                         q.RecursiveCount = 4;
                         q.RecursiveIntData = 9;
                         EXPECT_TRUE(q.ProcessAllOngoing);
                         return call < 2 ? Status::CallAgain : Status::Done;
                     }),
                     false);
    Frame(1.0f);
    EXPECT_EQ(seen, (std::vector<int>{0, 0, 0}));
}

// The counter is a reference held in the coroutine frame, so the caller's variable must outlive
// the routine. It rises before each yield.
Varnel::FloatRoutine CountTo(int steps, int& advanced) {
    for (int i = 0; i < steps; ++i) {
        ++advanced;
        co_yield static_cast<float>(i);
    }
}

TEST_F(JobQueueFixture, APushedRoutineRunsInsteadOfJobsUntilItHasFinished) {
    int advanced = 0;
    queue.AddToQueue(Job("pusher", [&](JobQueue& q, int call) {
                         if (call == 0) {
                             // WaitUntilDone does not block. It hands the routine to the queue and
                             // returns 0 at once, so the step runs on to its own return.
                             EXPECT_EQ(q.WaitUntilDone(CountTo(2, advanced)), 0.0f);
                             return Status::CallAgain;
                         }
                         return Status::Done;
                     }),
                     false);
    queue.AddToQueue(Job("after", Returns(Status::Done)), false);

    EXPECT_EQ(Frame(1.0f), (Trace{"pusher"}));  // the frame ends after the pushing step
    // Two yields and the final resume take three frames, and no job is stepped in any of them.
    EXPECT_TRUE(Frame(1.0f).empty());
    EXPECT_TRUE(Frame(1.0f).empty());
    EXPECT_TRUE(Frame(1.0f).empty());  // the routine finished: still no job in that frame
    EXPECT_EQ(advanced, 2);
    EXPECT_TRUE(queue.MyRoutineStack.empty());
    EXPECT_EQ(Frame(1.0f), (Trace{"pusher", "after"}));
}

// The co_yield makes this a coroutine even for 0 steps, so the exception comes when the routine is
// resumed and not from the call itself.
Varnel::FloatRoutine ThrowAfter(int steps) {
    for (int i = 0; i < steps; ++i) co_yield static_cast<float>(i);
    throw std::runtime_error("routine broke");
}

TEST_F(JobQueueFixture, AThrowingRoutineFailsTheJobThatPushedItAndNobodyWaitsForever) {
    struct Case {
        const char* name;
        Status pusherAnswer;  // what the pushing step returns
    };
    // Whether the pusher still waits (CallAgain) or already answered Done, its poller must end up
    // seeing a failure, and the job must not step again as if its work had succeeded.
    for (const Case& c : {Case{"waiting pusher", Status::CallAgain}, Case{"pusher that answered Done", Status::Done}}) {
        SCOPED_TRACE(c.name);
        testing_support::LogCapture log;
        JobQueue q;
        int pusherSteps = 0;
        auto pusher = Job("pusher", [&](JobQueue& jq, int call) {
            ++pusherSteps;
            // Pushes on the first call alone. The throw comes in a later frame, after this step
            // has already returned its answer.
            if (call == 0) jq.WaitUntilDone(ThrowAfter(1));
            return c.pusherAnswer;
        });
        auto after = Job("after", Returns(Status::Done));
        q.AddToQueue(pusher, false);
        q.AddToQueue(after, false);
        int frames = 0;
        // The limit of 10 frames turns an endless wait into a failed expectation instead of a test
        // that never returns.
        while (!(pusher->IsFinished() && after->IsFinished()) && frames < 10) {
            q.Update(1.0f);
            ++frames;
        }
        EXPECT_LT(frames, 10) << "a wait hung";
        EXPECT_TRUE(pusher->IsFailed());
        EXPECT_FALSE(pusher->IsDone());
        EXPECT_TRUE(after->IsDone());
        EXPECT_EQ(pusherSteps, 1) << "a failed job does not step again";
        EXPECT_TRUE(q.MyRoutineStack.empty());
        // With a pushing job the message carries that job's type name. Without one, as at the end
        // of this test, "JobQueue routine " is followed directly by the exception text "routine
        // broke".
        EXPECT_EQ(log.Count("JobQueue routine of JobQueueTests.ScriptedJob routine broke"), 1) << log.All();
        trace.clear();
    }

    // A routine pushed outside any step has no job to fail: it is reported and the queue goes on.
    testing_support::LogCapture log;
    queue.WaitUntilDone(ThrowAfter(0));
    auto next = Job("next", Returns(Status::Done));
    queue.AddToQueue(next, false);
    // The first frame goes to the routine, so the job gets its step in the second.
    Frame(1.0f);
    Frame(1.0f);
    EXPECT_TRUE(next->IsDone());
    EXPECT_EQ(log.Count("JobQueue routine routine broke"), 1) << log.All();
}

TEST_F(JobQueueFixture, JobsPrintAsTheirFullTypeNameAndQueueInOneExpression) {
    EXPECT_EQ(ThrowingJob().ToString(), "JobQueueTests.ThrowingJob");
    // The temporary pointer is gone after this expression; the queue's own reference keeps the job
    // alive.
    queue.AddToQueue(std::make_shared<ThrowingJob>()->SetRandomIndex(3), false);
    EXPECT_EQ(queue.ListJobs.front()->RandomIndex, 3);
}

TEST_F(JobQueueFixture, SteadyStateSteppingAllocatesNothing) {
    // The jobs are created once and queued again in each round, since creating them would itself
    // allocate.
    std::vector<std::shared_ptr<ScriptedJob>> jobs;
    for (int i = 0; i < 11; ++i)
        jobs.push_back(std::make_shared<ScriptedJob>("job", trace, [](JobQueue&, int call) {
            // Done comes on calls 2, 5, 8 and so on, so a job takes three steps per round and can
            // be reused without resetting its counter.
            return call % 3 == 2 ? Status::Done : Status::CallAgain;
        }));
    // Three rounds of 11 jobs with 3 steps make 99 entries, so the trace does not grow while
    // allocations are counted.
    trace.reserve(1000);
    auto round = [&] {
        for (std::size_t i = 0; i < 10; ++i) queue.AddToQueue(jobs[i], false);
        // The eleventh job takes the insert route, so that list is warmed up and measured as well.
        queue.AddToQueue(jobs.back(), true);
        while (!queue.AllDone()) queue.Update(0.001f);
    };
    round();  // the lists reach their working size
    allocations.store(0);
    countAllocations.store(true);
    round();
    round();
    // Disarmed before the expectation, so that allocations of the test framework are not counted.
    countAllocations.store(false);
    EXPECT_EQ(allocations.load(), 0);
}

}  // namespace JobQueueTests
