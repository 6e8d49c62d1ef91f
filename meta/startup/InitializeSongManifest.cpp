/*
 * Does no work of its own: a one-frame timer calls NoticeComplete on this object, which must still
 * exist then.
 */
#include "meta/startup/InitializeSongManifest.h"

#include "framework/timer/TimerManager.h"

namespace Brivo {

void InitializeSongManifest::OnExecute() {
    MorvaneUtils::TimerManager::Instance()->WaitFrameToDo(1, [this] { NoticeComplete(); });
}

}  // namespace Brivo
