#pragma once
// A start-up step with nothing to do yet: it completes one frame later.
#include "framework/command/TaskCommand.h"

namespace Brivo {

class InitializeSongManifest : public MorvaneUtils::TaskCommand {
protected:
    void OnExecute() override;
};

}  // namespace Brivo
