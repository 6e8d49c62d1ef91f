#pragma once
// Start-up step: one frame later, the sound-effect player with the core resources' clips and the
// archive's effect volume. Needs LoadCoreSourceCommand and LoadArchiveCommand before it.
#include "framework/command/TaskCommand.h"

namespace Brivo {

class InitializeSoundsCommand : public MorvaneUtils::TaskCommand {
protected:
    void OnExecute() override;
};

}  // namespace Brivo
