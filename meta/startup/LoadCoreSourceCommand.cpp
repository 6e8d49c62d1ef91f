/*
 * Requests the AppCoreSource asset and, in the completion callback, moves the result onto the
 * blackboard and completes the step.
 */
#include "meta/startup/LoadCoreSourceCommand.h"

#include "core/logging/Log.h"
#include "engine/assets/AssetStore.h"
#include "meta/app/App.h"
#include "meta/app/AppCoreSource.h"
#include "meta/app/Blackboard.h"

namespace Brivo {

// The handle is a member, held from the request until the command is destroyed.
LoadCoreSourceCommand::~LoadCoreSourceCommand() { handle_.Release(); }

void LoadCoreSourceCommand::OnExecute() {
    handle_ = engine::AssetStore::LoadAsync<AppCoreSource>(AppCoreSource::kAssetKey);
    handle_.OnCompleted([this](const engine::AssetHandle& handle) {
        std::shared_ptr<AppCoreSource> source = handle.Result<AppCoreSource>();
        if (!source)
            Varnel::Log::WriteError(std::string("core resources not loaded '") + AppCoreSource::kAssetKey + "': " + handle.error());
        // A failed load passes here too and stores a null pointer, so readers of CoreSource have
        // to test for null, as UIKit does.
        if (Blackboard* board = App::Blackboard())
            board->CoreSource = std::move(source);
        else
            Varnel::Log::WriteError("core resources loaded before the blackboard exists");
        NoticeComplete();
    });
}

}  // namespace Brivo
