#pragma once
// Start-up step: the UI manager with its canvases fitted to the screen's shape; open panels follow
// language changes.
#include "framework/command/TaskCommand.h"

namespace Brivo {

class InitializeUICommand : public MorvaneUtils::TaskCommand {
public:
    void PreloadPanels() {}

protected:
    void OnExecute() override;
};

}  // namespace Brivo
