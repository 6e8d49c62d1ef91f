#pragma once
// Start-up step: loads the core resources asynchronously into the blackboard. A failed load is
// logged and the step completes with the blackboard's core resources left empty, so that the
// queue behind it is not held for ever.
#include "engine/assets/AssetHandle.h"
#include "framework/command/TaskCommand.h"

namespace Brivo {

class LoadCoreSourceCommand : public MorvaneUtils::TaskCommand {
public:
    ~LoadCoreSourceCommand() override;

protected:
    void OnExecute() override;

private:
    engine::AssetHandle handle_;
};

}  // namespace Brivo
