#pragma once
// One asynchronous step: Execute starts the work, and the command reports the end of it through
// NoticeComplete, at once or later (a frame, a timer, an answer from a channel). There is no
// time-out, cancellation or error result: a command that never reports holds its queue for good.
// Main thread only.
#include <functional>

namespace MorvaneUtils {

class ITaskCommand {
public:
    virtual ~ITaskCommand() = default;
    virtual bool AutoRelease() const = 0;
    virtual void Execute(std::function<void()> complete) = 0;
    virtual void NoticeComplete() = 0;
    // Drops the stored completion without running it.
    virtual void Release() = 0;
};

}  // namespace MorvaneUtils
