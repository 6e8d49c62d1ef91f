/*
 * Drives the queued commands by callback: a started command receives a completion that calls
 * ExecuteNext, which reports progress and then starts the next command or, with none left, runs
 * the queue's own completion. There is no loop, so commands that report at once nest one
 * ExecuteNext inside another.
 */
#include "framework/command/TaskCommandQueue.h"

#include <utility>

#include "framework/common/Errors.h"

namespace MorvaneUtils {

void TaskCommandQueue::Add(std::shared_ptr<ITaskCommand> command) {
    // Refused here rather than failing mid-run with the queue half done.
    if (!command) throw NullEntryError("TaskCommandQueue.Add: empty command");
    Queue.push_back(std::move(command));
}

void TaskCommandQueue::Execute(std::function<void()> complete) {
    // ExecuteNext counts before it reports, so -1 makes the first report zero: three commands give
    // 0/3, 1/3, 2/3 and 3/3.
    completeTaskCount_ = -1;
    totalTaskCount_ = static_cast<int>(Queue.size());
    _complete = std::move(complete);
    ExecuteNext();
}

void TaskCommandQueue::Execute(std::function<void()> complete, std::function<void(float)> onProcessChanged) {
    // Stored first, because Execute already makes the first progress report before it returns.
    _onProcessChanged = std::move(onProcessChanged);
    Execute(std::move(complete));
}

void TaskCommandQueue::NoticeComplete() {
    // Both actions are cleared before the completion runs, so actions stored by a new Execute
    // inside it are not wiped afterwards.
    std::function<void()> complete = std::move(_complete);
    _complete = nullptr;
    _onProcessChanged = nullptr;
    if (complete) complete();
}

void TaskCommandQueue::Release() {
    _complete = nullptr;
    _onProcessChanged = nullptr;
}

void TaskCommandQueue::ExecuteNext() {
    ++completeTaskCount_;
    if (_onProcessChanged)
        _onProcessChanged(totalTaskCount_ <= 0 ? 1.0f
                                               : static_cast<float>(completeTaskCount_) /
                                                     static_cast<float>(totalTaskCount_));
    if (Queue.empty()) {
        NoticeComplete();
        return;
    }
    std::shared_ptr<ITaskCommand> command = std::move(Queue.front());
    Queue.pop_front();
    started_.push_back(command);
    std::weak_ptr<TaskCommandQueue*> self = self_;
    command->Execute([self] {
        if (auto queue = self.lock()) (*queue)->ExecuteNext();
    });
}

}  // namespace MorvaneUtils
