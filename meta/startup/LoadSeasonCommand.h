#pragma once
// A start-up step with nothing to do yet: it completes at once.
#include "framework/command/TaskCommand.h"

namespace Brivo {

class LoadSeasonCommand : public MorvaneUtils::TaskCommand {
protected:
    void OnExecute() override { NoticeComplete(); }
};

}  // namespace Brivo
