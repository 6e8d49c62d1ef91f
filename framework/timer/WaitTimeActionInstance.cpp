#include "framework/timer/WaitTimeActionInstance.h"

#include <utility>

namespace MorvaneUtils {

void WaitTimeActionInstance::Invoke() {
    IsComplete = true;
    // Taken out first: the action may cancel its own instance while it runs.
    std::function<void()> action = std::move(Action);
    Action = nullptr;
    if (action) action();
}

void WaitTimeActionInstance::ClearAction() {
    Action = nullptr;
    IsClear = true;
}

bool WaitTimeActionInstance::CanInvoke() const {
    if (IsComplete) return false;
    return WaitType == MorvaneUtils::WaitType::Frame ? CurFrame >= WaitFrame : CurWaitTIme >= WaitTime;
}

}  // namespace MorvaneUtils
