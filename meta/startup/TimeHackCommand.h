#pragma once
#include "framework/command/TaskCommand.h"

namespace Brivo {

// Synchronises the game clock, retrying every 3 s until network time is known.
class TimeHackCommand : public MorvaneUtils::TaskCommand {
protected:
    void OnExecute() override;

private:
    void Sync();
};

}  // namespace Brivo
