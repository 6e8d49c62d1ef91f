/*
 * Runs the connection dialog as two states drawn by ShowConnectionFailOrSucceed: failed with
 * retry, restored with close. BeforeShow takes the opener's callbacks and starts in the failed
 * state. A retry press either closes the panel or sends the player to the settings, and the return
 * of focus schedules a delayed check that picks the next state. AfterHide reports the close, drops
 * pending timers and frees the retry button for the next showing.
 */
#include "meta/panels/NetworkErrorPanelMediator.h"

#include <exception>
#include <string>

#include "core/enums/AudioEffectClips.h"
#include "scenes/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/timer/WaitTimeActionInstance.h"
#include "meta/app/RuntimeKit.h"
#include "meta/views/NetworkErrorPanel.h"
#include "sdk/core/PellonSdk.h"
#include "ui/UIManger.h"
#include "ui/widgets/ButtonScale.h"

namespace Brivo {

namespace {

// Alpha alone only makes the group invisible; the other two flags keep a hidden button from being
// pressed or from catching touches.
void ShowGroup(engine::CanvasGroup* group, bool shown) {
    if (!group) return;
    group->setAlpha(shown ? 1.0f : 0.0f);
    group->setInteractable(shown);
    group->setBlocksRaycasts(shown);
}

}  // namespace

NetworkErrorPanelMediator::NetworkErrorPanelMediator() = default;

NetworkErrorPanelMediator::~NetworkErrorPanelMediator() {
    // The timer service outlives the panel: a check left behind must find nothing to run.
    Cancel(_delay);
    Cancel(_delayClose);
}

void NetworkErrorPanelMediator::OnInitialize() {
    MorvaneUI::UIObject* view = ViewObject();
    if (!view) {
        engine::Log::Error("NetworkErrorPanel: no node list on the panel's template");
        return;
    }
    try {
        // When the view cannot be built, _ui is emptied again, and the later methods rely on its
        // null test to skip their drawing.
        view->CreateView(_ui);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("NetworkErrorPanel: ") + e.what());
        _ui.reset();
        return;
    }
    engine::Ref<NetworkErrorPanelMediator> self = this;
    for (engine::Button* button : {static_cast<engine::Button*>(_ui->BtnCloseButtonScale.Get()),
                                   static_cast<engine::Button*>(_ui->BtnRetryButtonScale.Get())}) {
        if (!button) continue;
        // The listener carries the button it was added to, since OnBtnClick tells retry from close
        // by comparing pointers.
        engine::Ref<engine::Button> pressed = button;
        button->onClick().AddListener([self, pressed] {
            if (NetworkErrorPanelMediator* panel = self.Get()) panel->OnBtnClick(pressed.Get());
        });
    }
}

// The handle stays set after its timer has run, so a non-empty handle alone does not mean that a
// check is waiting.
bool NetworkErrorPanelMediator::HasPendingCheck() const { return _delay && !_delay->IsComplete && !_delay->IsClear; }

// Clears the action before letting go of the handle. An empty handle is accepted, so hide and
// destructor may both call this.
void NetworkErrorPanelMediator::Cancel(MorvaneUtils::TimerManager::ActionHandle& handle) {
    if (handle) handle->ClearAction();
    handle.reset();
}

void NetworkErrorPanelMediator::BeforeShow() {
    UIPanel::BeforeShow();
    // The pointer form of any_cast gives null for an empty or different content instead of
    // throwing. The other branch then clears both callbacks, so none from an earlier opening can
    // run for this one.
    if (const auto* data = std::any_cast<OpenData>(&DataOpen)) {
        _onClickClose = data->OnClickClose;
        _onCloseDone = data->OnCloseDone;
    } else {
        engine::Log::Error("NetworkErrorPanel: opened without its OpenData: no close callbacks");
        _onClickClose = nullptr;
        _onCloseDone = nullptr;
    }
    ShowConnectionFailOrSucceed(true);
}

void NetworkErrorPanelMediator::AfterHide() {
    UIPanel::AfterHide();
    // Cleared before the call: a callback that opens the panel again gets its own.
    std::function<void()> done = std::move(_onCloseDone);
    // A moved-from std::function has an unspecified content, so it is emptied explicitly.
    _onCloseDone = nullptr;
    if (done) done();
    Cancel(_delay);
    Cancel(_delayClose);
    // Needed because BeforeShow does not touch the button: a retry held by a visit to the settings
    // would still be disabled at the next showing.
    SetRetryUsable(true);
}

void NetworkErrorPanelMediator::LoadStaticLocalizeInfo() { UIPanel::LoadStaticLocalizeInfo(); }

void NetworkErrorPanelMediator::SetRetryUsable(bool usable) {
    if (!_ui) return;
    if (MorvaneUI::ButtonScale* retry = _ui->BtnRetryButtonScale.Get()) retry->setInteractable(usable);
}

void NetworkErrorPanelMediator::ShowConnectionFailOrSucceed(bool fail) {
    if (!_ui) return;
    ShowGroup(_ui->ImgFailed.Get(), fail);
    ShowGroup(_ui->BtnRetryCanvasGroup.Get(), fail);
    ShowGroup(_ui->ImgSucceed.Get(), !fail);
    ShowGroup(_ui->BtnCloseCanvasGroup.Get(), !fail);
}

void NetworkErrorPanelMediator::OnBtnClick(engine::Button* btn) {
    UIPanel::OnBtnClick(btn);
    if (Varnel::AudioSystem* audio = Varnel::AudioSystem::instance.Get()) audio->playEffectClip(AudioEffectClips::Click, false);
    if (!btn || !_ui) return;
    if (btn == _ui->BtnRetryButtonScale.Get()) {
        // The connection may have come back without a focus change; the panel then closes at once
        // and never shows the restored state.
        if (RuntimeKit::NetworkConnectState()) {
            MorvaneUI::UIManger::ClosePanel<NetworkErrorPanelMediator>();
            return;
        }
        // Held from here until a check finds the connection still missing, or until the panel
        // hides.
        SetRetryUsable(false);
        Pellon::PellonSdk::Instance()->OpenWifiSettings();
    } else if (btn == _ui->BtnCloseButtonScale.Get()) {
        MorvaneUI::UIManger::ClosePanel<NetworkErrorPanelMediator>();
    }
}

void NetworkErrorPanelMediator::OnApplicationFocus(bool focused) {
    if (!focused) return;
    // Only the latest return counts: with focus at 0 s and again at 0.4 s, a single check runs at
    // 1.4 s.
    Cancel(_delay);
    engine::Ref<NetworkErrorPanelMediator> self = this;
    _delay = MorvaneUtils::TimerManager::Instance()->WaitUpdateTimeToDo(kCheckDelaySeconds, [self] {
        NetworkErrorPanelMediator* panel = self.Get();
        if (!panel) return;
        if (RuntimeKit::NetworkConnectState()) {
            panel->ShowConnectionFailOrSucceed(false);
        } else {
            // Still offline, so the player gets the retry back. In the other branch it stays held,
            // as its group is hidden there.
            panel->SetRetryUsable(true);
            panel->ShowConnectionFailOrSucceed(true);
        }
    });
}

}  // namespace Brivo
