#include "meta/startup/InitializeSoundsCommand.h"

#include "app/Log.h"
#include "framework/timer/TimerManager.h"
#include "meta/app/App.h"
#include "meta/app/AppCoreSource.h"
#include "meta/app/Blackboard.h"
#include "meta/archive/ArchiveKit.h"
#include "meta/sound/Sounds.h"

namespace Brivo {

void InitializeSoundsCommand::OnExecute() {
    MorvaneUtils::TimerManager::Instance()->WaitFrameToDo(1, [this] {
        Blackboard* board = App::Blackboard();
        std::shared_ptr<MorvaneAssetsGroup::AudioClipGrouping> group =
            board && board->CoreSource ? board->CoreSource->Sounds : nullptr;
        // Without the core resources the player still exists, silent, so callers need no test.
        if (!group) Varnel::Log::WriteError("sound effects without core resources: none will play");
        Sounds::Instance()->Initialize(group, ArchiveKit::SfxVolume());
        NoticeComplete();
    });
}

}  // namespace Brivo
