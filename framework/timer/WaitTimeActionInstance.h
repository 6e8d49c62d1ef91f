#pragma once
// One delayed action of the timer service, handed back to the caller as the handle to cancel it.
// A completed instance keeps its counts; cancelling it then changes nothing visible.
#include <functional>

#include "framework/timer/WaitType.h"

namespace MorvaneUtils {

class WaitTimeActionInstance {
public:
    WaitTimeActionInstance(std::function<void()> action, float waitTime, MorvaneUtils::WaitType type)
        : Action(std::move(action)), WaitTime(waitTime), WaitType(type) {}
    WaitTimeActionInstance(std::function<void()> action, int frame, MorvaneUtils::WaitType type)
        : Action(std::move(action)), WaitFrame(frame), WaitType(type) {}

    // Marks the wait complete and runs the action once.
    void Invoke();
    // Cancels the action; the instance still completes, running nothing, when its wait ends.
    void ClearAction();

    void AddWaitTime(float seconds) { CurWaitTIme += seconds; }
    void AddFrame(int frames) { CurFrame += frames; }
    bool CanInvoke() const;

    std::function<void()> Action;
    float WaitTime = 0.0f;
    int WaitFrame = 0;
    MorvaneUtils::WaitType WaitType;
    float CurWaitTIme = 0.0f;
    int CurFrame = 0;
    bool IsComplete = false;
    bool IsClear = false;
};

}  // namespace MorvaneUtils
