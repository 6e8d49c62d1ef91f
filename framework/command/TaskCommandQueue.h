#pragma once
// Runs its commands strictly one after another and reports progress as the fraction of steps
// passed. A queue is itself a command, so it can be one step of another queue.
//   create -> Add each command -> Execute(complete, onProcessChanged)
// For N commands progress is reported N + 1 times (0/N .. N/N), the last just before the
// completion runs. Commands that report inside their own OnExecute finish the whole queue before
// Execute returns. A command added while the queue runs is still run, but is not counted, so
// progress then goes above 1. An exception from a command passes to whoever started that step.
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "framework/command/ITaskCommand.h"

namespace MorvaneUtils {

class TaskCommandQueue : public ITaskCommand {
public:
    TaskCommandQueue() = default;
    TaskCommandQueue(const TaskCommandQueue&) = delete;
    TaskCommandQueue& operator=(const TaskCommandQueue&) = delete;

    void Add(std::shared_ptr<ITaskCommand> command);

    bool AutoRelease() const override { return true; }
    void Execute(std::function<void()> complete) override;
    void Execute(std::function<void()> complete, std::function<void(float)> onProcessChanged);
    void NoticeComplete() override;
    // Drops both actions without running them; queued commands stay queued.
    void Release() override;

    int TotalTaskCount() const { return totalTaskCount_; }
    void SetTotalTaskCount(int count) { totalTaskCount_ = count; }
    int CompleteTaskCount() const { return completeTaskCount_; }
    void SetCompleteTaskCount(int count) { completeTaskCount_ = count; }

private:
    void ExecuteNext();

    std::deque<std::shared_ptr<ITaskCommand>> Queue;
    std::function<void()> _complete;
    std::function<void(float)> _onProcessChanged;
    int totalTaskCount_ = 0;
    int completeTaskCount_ = 0;
    // Started commands stay alive until the queue goes: a command may still be on the call stack
    // (inside its own NoticeComplete) when the next one starts.
    std::vector<std::shared_ptr<ITaskCommand>> started_;
    // A command that reports after its queue was destroyed finds this gone and does nothing.
    std::shared_ptr<TaskCommandQueue*> self_ = std::make_shared<TaskCommandQueue*>(this);
};

}  // namespace MorvaneUtils
