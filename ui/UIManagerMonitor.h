#pragma once
// Exposes the UI manager's registries for inspection. Nothing in the game adds it; reading a
// registry creates the manager when there is none yet.
#include "engine/scene/Component.h"
#include "ui/UIManger.h"

namespace MorvaneUI {

class UIManagerMonitor : public engine::Component {
public:
    const std::map<std::string, std::shared_ptr<UIPackage>>& UIPackages() const { return UIManger::UIPackages(); }
    const UIManagerImpl::PanelList& Panels() const { return UIManger::Panels(); }
    const std::map<CanvasLayer, std::vector<std::string>>& LayerPanels() const { return UIManger::LayerPanels(); }
};

}  // namespace MorvaneUI
