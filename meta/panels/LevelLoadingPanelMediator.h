#pragma once
// The screen shown while a run loads, as far as the scene flow opens it and the level's start-up
// closes it: the progress message that reports the level fully loaded closes it. Its content and the
// bar's approach come with the meta game's panels.
#include "ui/UIPanel.h"

namespace Brivo {

class LevelLoadingPanelMediator : public MorvaneUI::UIPanel {
public:
    MorvaneEvent::ProxyArray EventProxies() override;

protected:
    void OnInitialize() override {}
};

}  // namespace Brivo
