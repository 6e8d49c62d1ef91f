#pragma once
// The map of the missions, as far as the scene flow opens and closes it; its content comes with
// the meta game's panels.
#include "ui/UIPanel.h"

namespace Brivo {

class MapPanelMediator : public MorvaneUI::UIPanel {
protected:
    void OnInitialize() override {}
};

}  // namespace Brivo
