/*
 * Waits one frame, then registers the archive bindings, opens the archive for App::SDKUserID,
 * saves it and tells the online-time and purchase code that it is there. The user id has to be set
 * before this step starts. The step completes only after GameStartIn's Init has returned.
 */
#include "meta/startup/LoadArchiveCommand.h"

#include "engine/core/Log.h"
#include "framework/archive/Archive.h"
#include "framework/archive/ArchiveUser.h"
#include "framework/common/Errors.h"
#include "framework/timer/TimerManager.h"
#include "meta/app/App.h"
#include "meta/app/GameStartIn.h"
#include "meta/archive/Binding.h"
#include "meta/archive/OnlineTimeKeeper.h"
#include "meta/clock/Timer.h"
#include "meta/shipping/IAPShipping.h"

namespace Brivo {

void LoadArchiveCommand::OnExecute() {
    MorvaneUtils::TimerManager::Instance()->WaitFrameToDo(1, [this] { Load(); });
}

void LoadArchiveCommand::Load() {
    // The user id is an account identifier: the log only ever shows it masked.
    engine::Log::Info("用户名：" + MorvaneArchive::ArchiveUser::Mask(App::SDKUserID));
    MorvaneArchive::Binding::RegisterByName();
    MorvaneArchive::Archive::Initialize({.DateTimeNow = Timer::Now(), .User = App::SDKUserID});
    MorvaneArchive::Archive::Save();
    OnlineTimeKeeper::Attach();
    IAPShipping::Instance()->ChangeToArchiveLoaded();
    GameStartIn* gameStart = GameStartIn::Instance();
    // Without a GameStartIn the step ends in this exception and NoticeComplete is not reached.
    if (!gameStart) throw MorvaneUtils::FrameworkError("首个场景缺少GameStartIn");
    gameStart->Init();
    NoticeComplete();
}

}  // namespace Brivo
