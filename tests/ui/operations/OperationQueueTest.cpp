// The UI operation queue: strictly one operation after another, resumed by status changes.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "ui/UIOperationQueue.h"

namespace {

using MorvaneUI::OperationStatus;
using MorvaneUI::UIOperation;
using MorvaneUI::UIOperationHandler;
using MorvaneUI::UIOperationQueue;

class QueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::ResetAll();
        queue = engine::SceneObject::Create("Queue")->AddComponent<UIOperationQueue>();
        queue->Initialize();
        // The live count is shared by all operations in the process, so tests compare with this
        // starting value instead of zero.
        liveBefore = UIOperation::LiveCount();
    }
    void TearDown() override {
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
    }
    UIOperationQueue* queue = nullptr;
    std::size_t liveBefore = 0;
    std::vector<std::string> log;
};

TEST_F(QueueTest, PlainActionsRunInOrderWithinRunAndAreReleased) {
    // Enqueue returns the queue, so calls can be chained, and an action without a handler
    // parameter counts as finished when it returns.
    queue->Enqueue([&] { log.push_back("a"); }).Enqueue([&] { log.push_back("b"); }).Enqueue([&] { log.push_back("c"); });
    EXPECT_TRUE(log.empty()) << "enqueueing does not start processing";
    queue->Run();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(queue->Count(), 0u);
    EXPECT_EQ(UIOperation::LiveCount(), liveBefore);
}

TEST_F(QueueTest, AnUnfinishedOperationHoldsTheQueueUntilItReportsFinish) {
    UIOperationHandler held;
    queue->Enqueue([&](UIOperationHandler h) {
        log.push_back("slow");
        // The handler is copied out because the operation ends only when someone reports it
        // through this id; returning from the function leaves it Running.
        held = h;
    });
    queue->Enqueue([&] { log.push_back("next"); });
    queue->Run();
    EXPECT_EQ(log, std::vector<std::string>{"slow"});
    EXPECT_EQ(held.GetStatus(), OperationStatus::Running);
    queue->Run();
    EXPECT_EQ(log, std::vector<std::string>{"slow"}) << "a Running head stops the queue";

    // Reporting the finish resumes the queue by itself: "next" runs inside this call, with no
    // further Run.
    held.ToFinishStatus();
    EXPECT_EQ(log, (std::vector<std::string>{"slow", "next"}));
    EXPECT_FALSE(held.IsValid());
    EXPECT_EQ(held.GetStatus(), OperationStatus::Finish);
    EXPECT_EQ(queue->Count(), 0u);
}

TEST_F(QueueTest, ReportingRunningOnTheIdleHeadStartsProcessingThatStopsAtOnce) {
    // Ids are handed out in order: the head's id is the one after this probe's.
    const UIOperationHandler probe = UIOperation::Create(nullptr);
    probe.Release();
    // If the probe got id 5, the first operation enqueued below gets 6, so this handler already
    // points at it. No other operation may be created in between.
    const UIOperationHandler head(probe.Id + 1);
    queue->Enqueue([&](UIOperationHandler) { log.push_back("ran"); });
    queue->Enqueue([&] { log.push_back("second"); });
    head.ToRunningStatus();
    EXPECT_TRUE(log.empty()) << "the Running head is not run";
    // Both stay queued: the head counts as running although its function was never called, and the
    // second waits behind it.
    EXPECT_EQ(queue->Count(), 2u);
}

TEST_F(QueueTest, InterruptReleasesTheRunningAndTheQueuedOperations) {
    UIOperationHandler held;
    queue->Enqueue([&](UIOperationHandler h) { held = h; });
    queue->Enqueue([&] { log.push_back("never"); });
    queue->Run();
    ASSERT_TRUE(held.IsValid());
    queue->Interrupt();
    EXPECT_EQ(queue->Count(), 0u);
    EXPECT_FALSE(held.IsValid());
    // A late report on a released id is ignored, so an operation that ends after the interrupt
    // cannot start "never".
    held.ToFinishStatus();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(UIOperation::LiveCount(), liveBefore);
}

TEST_F(QueueTest, ReleasedAndUnknownIdsReadFinishedAndInvalid) {
    UIOperationHandler made = UIOperation::Create([](UIOperationHandler) {});
    EXPECT_EQ(made.GetStatus(), OperationStatus::Ready);
    EXPECT_TRUE(made.IsValid());
    made.Release();
    // Covers a released id, zero, and 1u << 30, which is 1073741824 and far beyond any id handed
    // out here. Run and ToRunningStatus must leave all three finished.
    for (const UIOperationHandler& h : {made, UIOperationHandler(0), UIOperationHandler(1u << 30)}) {
        EXPECT_EQ(h.GetStatus(), OperationStatus::Finish);
        EXPECT_FALSE(h.IsValid());
        h.Run();
        h.ToRunningStatus();
        EXPECT_EQ(h.GetStatus(), OperationStatus::Finish);
    }
    const UIOperationHandler next = UIOperation::Create(nullptr);
    EXPECT_GT(next.Id, made.Id) << "ids are never reused";
    next.Release();
}

TEST_F(QueueTest, AThrowingOperationLeavesTheQueueResumable) {
    UIOperationHandler held;
    queue->Enqueue([&](UIOperationHandler h) {
        // Stored before the throw, because this copy is the only means left to finish the
        // operation afterwards.
        held = h;
        throw std::runtime_error("broken step");
    });
    queue->Enqueue([&] { log.push_back("after"); });
    // The exception comes out of Run and the failed operation is not finished by it. Reporting its
    // finish then lets the queue go on to "after" without another Run.
    EXPECT_THROW(queue->Run(), std::runtime_error);
    held.ToFinishStatus();
    EXPECT_EQ(log, std::vector<std::string>{"after"});
}

}  // namespace
