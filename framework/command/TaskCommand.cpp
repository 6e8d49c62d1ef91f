#include "framework/command/TaskCommand.h"

#include <utility>

namespace MorvaneUtils {

void TaskCommand::Execute(std::function<void()> complete) {
    _complete = std::move(complete);
    OnExecute();
}

void TaskCommand::NoticeComplete() {
    if (!AutoRelease()) {
        if (_complete) _complete();
        return;
    }
    // Taken out before it runs: the completion may start the next step, which can report this
    // command again or replace what is stored here.
    std::function<void()> complete = std::move(_complete);
    _complete = nullptr;
    if (complete) complete();
}

}  // namespace MorvaneUtils
