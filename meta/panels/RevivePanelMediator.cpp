#include "meta/panels/RevivePanelMediator.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/timer/TimerManager.h"
#include "framework/timer/WaitTimeActionInstance.h"
#include "level/LevelManager.h"
#include "meta/ads/AdManager.h"
#include "runner/MainCharacterController.h"
#include "ui/UIManger.h"

namespace Brivo {

void RevivePanelMediator::OnInitialize() {
    // The stand-in view has no buttons: its full-screen root takes the press.
    engine::CanvasGroup* root = RootView();
    engine::SceneObject* object = root ? root->gameObject() : gameObject();
    auto* button = object->GetComponent<engine::Button>();
    if (!button) button = object->AddComponent<engine::Button>();
    engine::Ref<RevivePanelMediator> self = this;
    button->onClick().AddListener([self] {
        if (RevivePanelMediator* panel = self.Get()) panel->OnClickVideoRevive();
    });
}

void RevivePanelMediator::AfterShow() {
    UIPanel::AfterShow();
    ++offer_;
    _iconIndex = 2;
    CountdownStep();
}

void RevivePanelMediator::AfterHide() {
    UIPanel::AfterHide();
    ++offer_;  // whatever answer is still on its way belongs to a closed offer
    if (_waitTime) _waitTime->ClearAction();
    _waitTime.reset();
}

void RevivePanelMediator::OnClickVideoRevive() {
    if (!IsVisible) return;
    engine::Ref<RevivePanelMediator> self = this;
    const std::uint64_t offer = offer_;
    AdManager::ShowVideo(VideoSceneName::RevivePanel, [self, offer] {
        if (RevivePanelMediator* panel = self.Get()) panel->ReviveByVideo(offer);
    });
}

void RevivePanelMediator::ReviveByVideo(std::uint64_t offer) {
    if (offer != offer_ || !IsVisible) {
        engine::Log::Warning("RevivePanel: video reward after the offer closed, no revive");
        return;
    }
    LevelManager* level = LevelManager::Instance();
    if (MainCharacterController* player = level ? level->MainCharacterController.Get() : nullptr) player->ContinueRun();
    MorvaneUI::UIManger::ClosePanel<RevivePanelMediator>();
}

void RevivePanelMediator::CountdownStep() {
    if (_iconIndex == -1) {
        LevelManager* level = LevelManager::Instance();
        if (MainCharacterController* player = level ? level->MainCharacterController.Get() : nullptr) player->EndRun();
        MorvaneUI::UIManger::ClosePanel<RevivePanelMediator>();
        return;
    }
    --_iconIndex;
    engine::Ref<RevivePanelMediator> self = this;
    _waitTime = MorvaneUtils::TimerManager::Instance()->WaitUpdateTimeToDo(kStepWait, [self] {
        if (RevivePanelMediator* panel = self.Get()) panel->CountdownStep();
    });
}

}  // namespace Brivo
