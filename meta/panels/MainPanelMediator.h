#pragma once
// The menu's home screen, as far as the scene flow opens and closes it; its content comes with
// the meta game's panels.
#include "ui/UIPanel.h"

namespace Brivo {

class MainPanelMediator : public MorvaneUI::UIPanel {
protected:
    void OnInitialize() override {}
};

}  // namespace Brivo
