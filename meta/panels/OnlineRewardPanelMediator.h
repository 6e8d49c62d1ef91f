#pragma once
// Stand-in until the panel is built: the class the binding table and the panels that open it name.
#include "ui/UIPanel.h"

namespace Brivo {

class OnlineRewardPanelMediator : public MorvaneUI::UIPanel {
protected:
    void OnInitialize() override {}
};

}  // namespace Brivo
