#include "meta/startup/LoadArchiveCommand.h"

#include "engine/core/Log.h"
#include "framework/archive/Archive.h"
#include "framework/common/Errors.h"
#include "framework/timer/TimerManager.h"
#include "meta/app/App.h"
#include "meta/app/GameStartIn.h"
#include "meta/clock/Timer.h"
#include "meta/shipping/IAPShipping.h"

namespace Brivo {

void LoadArchiveCommand::OnExecute() {
    MorvaneUtils::TimerManager::Instance()->WaitFrameToDo(1, [this] { Load(); });
}

void LoadArchiveCommand::Load() {
    engine::Log::Info("用户名：" + App::SDKUserID);
    MorvaneArchive::Archive::Initialize({.DateTimeNow = Timer::Now(), .User = App::SDKUserID});
    MorvaneArchive::Archive::Save();
    IAPShipping::Instance()->ChangeToArchiveLoaded();
    GameStartIn* gameStart = GameStartIn::Instance();
    if (!gameStart) throw MorvaneUtils::FrameworkError("首个场景缺少GameStartIn");
    gameStart->Init();
    NoticeComplete();
}

}  // namespace Brivo
