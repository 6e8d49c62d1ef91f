/*
 * Builds the pause view and turns its two buttons into ways out of the pause. Both listeners lead
 * to OnBtnClick, which compares the pressed button with the view's own to choose between
 * continuing and going home. If the view can't be built, _ui stays null and presses get no further
 * than the click sound.
 */
#include "meta/panels/PausePanelMediator.h"

#include <exception>
#include <string>

#include "core/enums/AudioEffectClips.h"
#include "scenes/audio/AudioSystem.h"
#include "core/enums/InputID.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "meta/host/MetaHost.h"
#include "meta/views/PausePanel.h"
#include "scenes/legacyui/EventHandler.h"
#include "ui/UIManger.h"

namespace Brivo {

PausePanelMediator::PausePanelMediator() = default;
PausePanelMediator::~PausePanelMediator() = default;

void PausePanelMediator::OnInitialize() {
    MorvaneUI::UIObject* view = ViewObject();
    if (!view) {
        engine::Log::Error("PausePanel: no node list on the panel's template");
        return;
    }
    try {
        view->CreateView(_ui);
    } catch (const std::exception& e) {
        // A template short of nodes: the panel still opens and closes, without its controls.
        engine::Log::Error(std::string("PausePanel: ") + e.what());
        _ui.reset();
        return;
    }
    // The listeners hold Refs and test them at the press, so a press after the panel is gone does
    // nothing.
    engine::Ref<PausePanelMediator> self = this;
    for (engine::Button* button : {_ui->BtnContinue.Get(), _ui->BtnHome.Get()}) {
        if (!button) continue;
        engine::Ref<engine::Button> pressed = button;
        button->onClick().AddListener([self, pressed] {
            if (PausePanelMediator* panel = self.Get()) panel->OnBtnClick(pressed.Get());
        });
    }
}

// The sound comes before the checks, so even an ignored press is heard. The visibility check keeps
// a second press on a closed panel from running the command again.
void PausePanelMediator::OnBtnClick(engine::Button* btn) {
    UIPanel::OnBtnClick(btn);
    if (Varnel::AudioSystem* audio = Varnel::AudioSystem::instance.Get()) audio->playEffectClip(AudioEffectClips::Click, false);
    if (!btn || !_ui || !IsVisible) return;
    if (btn == _ui->BtnContinue.Get()) {
        MetaHost::Get().SetTimescale(1.0f, true);
        MorvaneUI::UIManger::ClosePanel<PausePanelMediator>();
    } else if (btn == _ui->BtnHome.Get()) {
        // The time scale stays 0 until the menu loading sets it back.
        if (EventHandler* events = EventHandler::instance.Get())
            events->DefaultBehaviour(Varnel::Input::ID::Button_Menu, "", transform());
        // The menu command goes out before the panel closes, because it is given this panel's
        // transform.
        MetaHost::Get().StopGameStartTiming();
        MorvaneUI::UIManger::ClosePanel<PausePanelMediator>();
    }
}

}  // namespace Brivo
