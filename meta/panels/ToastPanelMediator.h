#pragma once
// The short notices of the menu (it lives in the MainPanel package), as far as the scene flow opens and closes it; its content comes with
// the meta game's panels.
#include "ui/UIPanel.h"

namespace Brivo {

class ToastPanelMediator : public MorvaneUI::UIPanel {
protected:
    void OnInitialize() override {}
};

}  // namespace Brivo
