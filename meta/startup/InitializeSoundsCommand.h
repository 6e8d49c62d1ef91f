#pragma once
// Start-up step: one frame later, the sound-effect player with the core resources' clips and the
// archive's effect volume. Needs LoadCoreSourceCommand and LoadArchiveCommand before it; run
// without them it still completes, with a player that is silent (no core resources) or at full
// volume (no archive), and says so in the log.
#include "framework/command/TaskCommand.h"

namespace Brivo {

class InitializeSoundsCommand : public MorvaneUtils::TaskCommand {
protected:
    void OnExecute() override;
};

}  // namespace Brivo
