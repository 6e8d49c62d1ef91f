/*
 * Keeps the sliders, labels and vibration images in step with the values held by ArchiveKit.
 * OnInitialize builds the view and connects its controls; BeforeShow then loads the stored values
 * into them each time the panel opens. From there the changes flow the other way: OnSliderChange
 * and SwitchVibration take what the player did, update the screen and write to the archive. Both
 * handlers receive the control that fired and compare it with the view's nodes, so the view must
 * exist before they do anything.
 */
#include "meta/panels/SettingPanelMediator.h"

#include <exception>
#include <string>

#include "scenes/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "meta/abtest/ABTest.h"
#include "meta/ads/AdManager.h"
#include "meta/archive/ArchiveKit.h"
#include "meta/views/SettingPanel.h"
#include "sdk/core/PellonSdk.h"
#include "ui/UIManger.h"

namespace Brivo {

SettingPanelMediator::SettingPanelMediator() = default;
SettingPanelMediator::~SettingPanelMediator() = default;

// The cast drops the fraction, so 0.756 becomes 75.6 and reads "75"; no percent sign is added.
std::string SettingPanelMediator::VolumeText(float volume) { return std::to_string(static_cast<int>(volume * 100.0f)); }

void SettingPanelMediator::OnInitialize() {
    MorvaneUI::UIObject* view = ViewObject();
    if (!view) {
        engine::Log::Error("SettingPanel: no node list on the panel's template");
        return;
    }
    try {
        view->CreateView(_ui);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("SettingPanel: ") + e.what());
        // Dropping the view makes the _ui checks in BeforeShow and the two handlers skip the
        // controls.
        _ui.reset();
        return;
    }
    // The listeners keep a Ref and ask it again at each event, so an event that finds no panel
    // does nothing.
    engine::Ref<SettingPanelMediator> self = this;
    for (engine::Button* button : {_ui->BtnClose.Get(), _ui->BtnPrivacyPolicy.Get(), _ui->BtnVibrationSwitch.Get()}) {
        if (!button) continue;
        engine::Ref<engine::Button> pressed = button;
        button->onClick().AddListener([self, pressed] {
            if (SettingPanelMediator* panel = self.Get()) panel->OnBtnClick(pressed.Get());
        });
    }
    for (engine::Slider* slider : {_ui->SliderMusicVolume.Get(), _ui->SliderSoundVolume.Get()}) {
        if (!slider) continue;
        engine::Ref<engine::Slider> moved = slider;
        slider->onValueChanged().AddListener([self, moved](float value) {
            if (SettingPanelMediator* panel = self.Get()) panel->OnSliderChange(moved.Get(), value);
        });
    }
}

void SettingPanelMediator::BeforeShow() {
    UIPanel::BeforeShow();
    if (_ui) {
        // Both volumes are read before either slider moves, because moving one runs a handler that
        // writes to the archive.
        const float music = ArchiveKit::BgmVolume();
        const float sound = ArchiveKit::SfxVolume();
        // Setting a slider to a new value runs its change handler as a drag would: the stored
        // volume reaches the audio and is saved again.
        if (engine::Text* text = _ui->TxtMusicVolume.Get()) text->setText(VolumeText(music));
        // The label is written separately because a slider that already holds this value need not
        // report a change, and then OnSliderChange would not write it.
        if (engine::Slider* slider = _ui->SliderMusicVolume.Get()) slider->setValue(music);
        if (engine::Text* text = _ui->TxtSoundVolume.Get()) text->setText(VolumeText(sound));
        if (engine::Slider* slider = _ui->SliderSoundVolume.Get()) slider->setValue(sound);
        ShowShake(ArchiveKit::IsShake());
    }
    // The banner stays when the panel closes: the screen below shows it too.
    if (ABTest::rc_showbanner == "1") AdManager::ShowBanner();
}

void SettingPanelMediator::AfterHide() { UIPanel::AfterHide(); }

void SettingPanelMediator::OnBtnClick(engine::Button* btn) {
    UIPanel::OnBtnClick(btn);
    if (!btn || !_ui) return;
    if (btn == _ui->BtnClose.Get()) {
        MorvaneUI::UIManger::ClosePanel<SettingPanelMediator>();
    } else if (btn == _ui->BtnPrivacyPolicy.Get()) {
        engine::Log::Info("打开隐私政策");
        Pellon::PellonSdk::Instance()->ShowPrivacy();
    } else if (btn == _ui->BtnVibrationSwitch.Get()) {
        SwitchVibration();
    }
}

void SettingPanelMediator::OnSliderChange(engine::Slider* slider, float value) {
    if (!slider || !_ui) return;
    Varnel::AudioSystem* audio = Varnel::AudioSystem::instance.Get();
    if (slider == _ui->SliderMusicVolume.Get()) {
        if (engine::Text* text = _ui->TxtMusicVolume.Get()) text->setText(VolumeText(value));
        // Without an audio system the new volume is still shown and saved.
        if (audio) audio->ChangeMusicVolume(value);
        ArchiveKit::SetBgmVolume(value, true);
    } else if (slider == _ui->SliderSoundVolume.Get()) {
        if (engine::Text* text = _ui->TxtSoundVolume.Get()) text->setText(VolumeText(value));
        if (audio) audio->ChangeEffectsVolume(value);
        ArchiveKit::SetSfxVolume(value, true);
    }
}

void SettingPanelMediator::SwitchVibration() {
    // The current state is read from the "on" image, which ShowShake set from the archive in
    // BeforeShow. An active image gives false, an inactive or absent one gives true.
    const engine::SceneObject* on = _ui->ImgSwitchOn.Get();
    const bool isShake = !(on && on->activeSelf());
    ShowShake(isShake);
    ArchiveKit::SetShake(isShake, true);
}

// The two images are set to opposite states. There is no check of _ui here, so callers must have
// made sure of the view first.
void SettingPanelMediator::ShowShake(bool isShake) {
    if (engine::SceneObject* on = _ui->ImgSwitchOn.Get()) on->SetActive(isShake);
    if (engine::SceneObject* off = _ui->ImgSwitchOff.Get()) off->SetActive(!isShake);
}

}  // namespace Brivo
