#pragma once
// Start-up step: opens the signed-in user's meta archive one frame after login, moves purchases
// paid so far into it and starts the game world, which delivers what is pending.
#include "framework/command/TaskCommand.h"

namespace Brivo {

class LoadArchiveCommand : public MorvaneUtils::TaskCommand {
protected:
    void OnExecute() override;

private:
    void Load();
};

}  // namespace Brivo
