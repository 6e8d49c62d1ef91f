#pragma once
// The pause screen of a run, opened by the HUD after it stopped the game's time. Continue sets the
// time scale back to 1 (stopping a slow motion that ran) and closes; home gives the run up through
// the legacy menu command, which ends the run and loads the menu (the menu loading restores the
// time scale).
#include <memory>

#include "ui/UIPanel.h"

namespace engine {
class Button;
}

namespace MorvaneUIExport {
class PausePanel;
}

namespace Brivo {

class PausePanelMediator : public MorvaneUI::UIPanel {
public:
    PausePanelMediator();
    ~PausePanelMediator() override;

    // The view, built on initialisation; null before.
    MorvaneUIExport::PausePanel* View() const { return _ui.get(); }

    void OnBtnClick(engine::Button* btn) override;

protected:
    void OnInitialize() override;

private:
    std::unique_ptr<MorvaneUIExport::PausePanel> _ui;
};

}  // namespace Brivo
