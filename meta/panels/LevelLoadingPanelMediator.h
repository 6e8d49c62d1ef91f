#pragma once
// The screen shown while a run loads: the chosen level's banner and task name over a bar 940 units
// long. Each LevelLoadingProcess message names a target fraction and a time; the bar covers half of
// the remaining gap in half of the remaining time, step after step, and settles once the gap is at
// most 0.01. Settling on exactly 1 closes the panel. The run's start (GameStartMessage) closes it
// too, so a start-up that never reports 1 does not leave the screen over the run.
#include <memory>

#include "engine/tween/Tween.h"
#include "meta/views/LevelingPanel.h"
#include "ui/UIPanel.h"

namespace Brivo {

class LevelLoadingPanelMediator : public MorvaneUI::UIPanel {
public:
    static constexpr float maxWidth = 940;

    MorvaneEvent::ProxyArray EventProxies() override;

    // A new target: the approach restarts from where the bar is.
    void SetBarProcess(float target, float d);
    // The bar's fraction, read back from the width of `fill`.
    float CurrentProcess() const;

    const MorvaneUIExport::LevelingPanel* View() const { return _ui.get(); }

protected:
    void OnInitialize() override;
    void BeforeShow() override;
    void AfterHide() override;

private:
    void Step();
    void ShowSelectedLevel();

    std::unique_ptr<MorvaneUIExport::LevelingPanel> _ui;
    float targetProcess = 0;
    float curTargetProcess = 0;
    float duration = 0;
    engine::Tween fillTween;
};

}  // namespace Brivo
