/*
 * Completes once Timer::Initialize reports success; a failure waits 3 s on the timer manager and
 * calls Sync again, with no limit on the tries.
 */
#include "meta/startup/TimeHackCommand.h"

#include "engine/core/Log.h"
#include "framework/timer/TimerManager.h"
#include "meta/clock/Timer.h"

namespace Brivo {

void TimeHackCommand::OnExecute() { Sync(); }

void TimeHackCommand::Sync() {
    Timer::Initialize(
        [this] {
            engine::Log::Info("对时成功");
            NoticeComplete();
        },
        [this](const std::string&) { MorvaneUtils::TimerManager::Instance()->WaitUpdateTimeToDo(3.0f, [this] { Sync(); }); });
}

}  // namespace Brivo
