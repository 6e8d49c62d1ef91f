#pragma once
// Music and effect volumes (sliders), the vibration switch and the channel's privacy options. The
// values live in the meta archive and reach the audio system at once; every change is saved.
#include <memory>
#include <string>

#include "ui/UIPanel.h"

namespace engine {
class Button;
class Slider;
}

namespace MorvaneUIExport {
class SettingPanel;
}

namespace Brivo {

class SettingPanelMediator : public MorvaneUI::UIPanel {
public:
    SettingPanelMediator();
    ~SettingPanelMediator() override;

    MorvaneUIExport::SettingPanel* View() const { return _ui.get(); }

    void OnBtnClick(engine::Button* btn) override;
    void OnSliderChange(engine::Slider* slider, float value);

    // The volume as a whole percentage, cut towards zero (0.999 reads 99).
    static std::string VolumeText(float volume);

protected:
    void OnInitialize() override;
    void BeforeShow() override;
    void AfterHide() override;

private:
    void SwitchVibration();
    void ShowShake(bool isShake);

    std::unique_ptr<MorvaneUIExport::SettingPanel> _ui;
};

}  // namespace Brivo
