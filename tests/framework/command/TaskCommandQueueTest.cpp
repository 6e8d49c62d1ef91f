/*
 * Checks that a queue runs its commands strictly one after another and reports progress and
 * completion in a fixed order. Steps, progress and completion all write to one shared log, so a
 * single comparison covers the whole sequence. A step either reports inside its own start or waits
 * until the test calls Finish. The queue starts the next command from inside the report of the one
 * before, so one call to Finish can run several commands, or pass on their exceptions, before it
 * returns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/command/TaskCommand.h"
#include "framework/common/Errors.h"
#include "framework/command/TaskCommandQueue.h"

namespace TaskCommandTests {

using MorvaneUtils::TaskCommand;
using MorvaneUtils::TaskCommandQueue;

using Log = std::vector<std::string>;

// Reports at once, inside OnExecute, or waits for Finish().
class Step : public TaskCommand {
public:
    Step(std::string name, Log& log, bool synchronous) : name_(std::move(name)), log_(log), synchronous_(synchronous) {}
    void Finish() {
        // Logged before the report, because NoticeComplete may run the following commands before
        // it returns. Logged afterwards, "a done" would appear behind "b start".
        log_.push_back(name_ + " done");
        NoticeComplete();
    }

protected:
    void OnExecute() override {
        log_.push_back(name_ + " start");
        if (synchronous_) Finish();
    }

private:
    std::string name_;
    // A reference to the fixture's log, which outlives the steps and queues made in a test body.
    Log& log_;
    bool synchronous_;
};

// Throws before it could report, so the queue does not count it as complete.
class Throwing : public TaskCommand {
protected:
    void OnExecute() override { throw std::runtime_error("step failed"); }
};

class TaskCommandQueueFixture : public ::testing::Test {
protected:
    // Returns the step so that a test can finish or release it later, while the queue already
    // holds it.
    std::shared_ptr<Step> Add(TaskCommandQueue& queue, const std::string& name, bool synchronous) {
        auto step = std::make_shared<Step>(name, log, synchronous);
        queue.Add(step);
        return step;
    }
    void Execute(TaskCommandQueue& queue) {
        queue.Execute([this] { log.push_back("complete"); },
                      [this](float p) { log.push_back("progress " + std::to_string(p).substr(0, 4)); });
    }
    Log log;
};

// With no commands there is no 0.00 report; progress goes straight to 1.00 and completion follows.
TEST_F(TaskCommandQueueFixture, EmptyQueueReportsOneAndCompletesInsideExecute) {
    TaskCommandQueue queue;
    Execute(queue);
    EXPECT_EQ(log, (Log{"progress 1.00", "complete"}));
}

TEST_F(TaskCommandQueueFixture, SynchronousCommandsFinishTheQueueBeforeExecuteReturns) {
    TaskCommandQueue queue;
    Add(queue, "a", true);
    Add(queue, "b", true);
    Add(queue, "c", true);
    Execute(queue);
    log.push_back("returned");
    // Progress is reported once before the first start and again after each command, as 0/3, 1/3,
    // 2/3 and 3/3. Completion comes after the last of these.
    EXPECT_EQ(log, (Log{"progress 0.00", "a start", "a done", "progress 0.33", "b start", "b done", "progress 0.66",
                        "c start", "c done", "progress 1.00", "complete", "returned"}));
}

TEST_F(TaskCommandQueueFixture, AsynchronousCommandStartsTheNextFromItsReport) {
    TaskCommandQueue queue;
    auto a = Add(queue, "a", false);
    Add(queue, "b", true);
    auto c = Add(queue, "c", false);
    Execute(queue);
    EXPECT_EQ(log, (Log{"progress 0.00", "a start"}));
    log.clear();
    a->Finish();
    // All of this happens inside a->Finish(): b starts and ends there, and c is started and left
    // waiting.
    EXPECT_EQ(log, (Log{"a done", "progress 0.33", "b start", "b done", "progress 0.66", "c start"}));
    log.clear();
    c->Finish();
    EXPECT_EQ(log, (Log{"c done", "progress 1.00", "complete"}));
    log.clear();
    // Used once: a second report changes nothing.
    c->Finish();
    EXPECT_EQ(log, (Log{"c done"}));
}

TEST_F(TaskCommandQueueFixture, CommandThatNeverReportsHoldsTheQueue) {
    TaskCommandQueue queue;
    Add(queue, "silent", false);
    Add(queue, "next", true);
    Execute(queue);
    EXPECT_EQ(log, (Log{"progress 0.00", "silent start"}));
    EXPECT_EQ(queue.CompleteTaskCount(), 0);
}

TEST_F(TaskCommandQueueFixture, CommandAddedWhileRunningRunsUncounted) {
    TaskCommandQueue queue;
    auto a = Add(queue, "a", false);
    Add(queue, "b", true);
    Execute(queue);
    Add(queue, "late", true);
    log.clear();
    a->Finish();
    // The total stays at the 2 commands present when Execute was called, so the late one brings
    // progress to 3/2 = 1.50. The queue does not complete at 1.00 because a command is still
    // waiting; a progress action has to cope with values above 1.
    EXPECT_EQ(log, (Log{"a done", "progress 0.50", "b start", "b done", "progress 1.00", "late start", "late done",
                        "progress 1.50", "complete"}));
    EXPECT_EQ(queue.TotalTaskCount(), 2);
}

TEST_F(TaskCommandQueueFixture, SecondExecuteOfAFinishedQueue) {
    TaskCommandQueue queue;
    Add(queue, "a", true);
    Execute(queue);
    log.clear();
    Execute(queue);
    // The finished command is not run again; the queue acts as an empty one.
    EXPECT_EQ(log, (Log{"progress 1.00", "complete"}));
    log.clear();
    // The first completion cleared the progress action; none is given now.
    queue.Execute([this] { log.push_back("complete"); });
    EXPECT_EQ(log, (Log{"complete"}));
}

// Releasing a step cuts its link to the queue. The step can still finish, but b is never started.
TEST_F(TaskCommandQueueFixture, ReleasedCommandNoLongerMovesTheQueue) {
    TaskCommandQueue queue;
    auto a = Add(queue, "a", false);
    Add(queue, "b", true);
    Execute(queue);
    a->Release();
    log.clear();
    a->Finish();
    EXPECT_EQ(log, (Log{"a done"}));
}

// Releasing the queue drops the progress and completion actions but keeps its links to the
// commands, so b still follows a.
TEST_F(TaskCommandQueueFixture, ReleasedQueueRunsItsCommandsButReportsNothing) {
    TaskCommandQueue queue;
    auto a = Add(queue, "a", false);
    Add(queue, "b", true);
    Execute(queue);
    queue.Release();
    log.clear();
    a->Finish();
    EXPECT_EQ(log, (Log{"a done", "b start", "b done"}));
}

// The inner queue counts as one command of the outer one. Its completion is the second of three,
// hence 0.66, and its own progress does not reach the log because no action was given to it.
TEST_F(TaskCommandQueueFixture, QueueIsOneStepOfAnotherQueue) {
    TaskCommandQueue outer;
    auto inner = std::make_shared<TaskCommandQueue>();
    Add(outer, "first", true);
    auto innerStep = std::make_shared<Step>("inner", log, false);
    inner->Add(innerStep);
    outer.Add(inner);
    Add(outer, "last", true);
    Execute(outer);
    EXPECT_EQ(log, (Log{"progress 0.00", "first start", "first done", "progress 0.33", "inner start"}));
    log.clear();
    innerStep->Finish();
    EXPECT_EQ(log, (Log{"inner done", "progress 0.66", "last start", "last done", "progress 1.00", "complete"}));
}

TEST_F(TaskCommandQueueFixture, ErrorOfACommandPassesToWhoeverStartedTheStep) {
    {
        TaskCommandQueue queue;
        queue.Add(std::make_shared<Throwing>());
        Add(queue, "never", true);
        EXPECT_THROW(Execute(queue), std::runtime_error);
        EXPECT_EQ(log, (Log{"progress 0.00"}));
    }
    log.clear();
    TaskCommandQueue queue;
    auto a = Add(queue, "a", false);
    queue.Add(std::make_shared<Throwing>());
    Add(queue, "never", true);
    Execute(queue);
    // The throwing command is started from inside a's report, so the exception comes out of Finish
    // and not out of Execute. Progress 0.33 is already logged by then, since a was counted before
    // the next start.
    EXPECT_THROW(a->Finish(), std::runtime_error);
    EXPECT_EQ(log, (Log{"progress 0.00", "a start", "a done", "progress 0.33"}));
}

// The test keeps the step alive after the queue is destroyed, so its late report must not reach
// the dead queue.
TEST_F(TaskCommandQueueFixture, ReportAfterTheQueueIsGoneDoesNothing) {
    std::shared_ptr<Step> a;
    {
        TaskCommandQueue queue;
        a = Add(queue, "a", false);
        Execute(queue);
    }
    log.clear();
    a->Finish();
    EXPECT_EQ(log, (Log{"a done"}));
}

TEST_F(TaskCommandQueueFixture, EmptyCommandIsRefused) {
    TaskCommandQueue queue;
    EXPECT_THROW(queue.Add(nullptr), MorvaneUtils::NullEntryError);
    Execute(queue);
    // The refused entry was not added, so the queue still behaves as an empty one.
    EXPECT_EQ(log, (Log{"progress 1.00", "complete"}));
}

}  // namespace TaskCommandTests
