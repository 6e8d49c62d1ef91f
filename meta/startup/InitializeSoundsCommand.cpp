#include "meta/startup/InitializeSoundsCommand.h"

#include "core/logging/Log.h"
#include "framework/common/Errors.h"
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
        float volume = 1.0f;
        try {
            volume = ArchiveKit::SfxVolume();
        } catch (const MorvaneUtils::FrameworkError& e) {
            // Out of order: better full volume than a start-up that never completes.
            Varnel::Log::WriteError(std::string("sound effects before the archive, at full volume: ") + e.what());
        }
        Sounds::Instance()->Initialize(group, volume);
        NoticeComplete();
    });
}

}  // namespace Brivo
