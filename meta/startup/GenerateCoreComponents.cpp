/*
 * Reports completion from a timer callback one frame later, so the command must outlive that
 * frame.
 */
#include "meta/startup/GenerateCoreComponents.h"

#include "framework/timer/TimerManager.h"

namespace Brivo {

void GenerateCoreComponents::OnExecute() {
    MorvaneUtils::TimerManager::Instance()->WaitFrameToDo(1, [this] { NoticeComplete(); });
}

}  // namespace Brivo
