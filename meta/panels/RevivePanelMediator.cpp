#include "meta/panels/RevivePanelMediator.h"

#include "engine/core/Ref.h"
#include "framework/timer/TimerManager.h"
#include "framework/timer/WaitTimeActionInstance.h"
#include "level/LevelManager.h"
#include "runner/MainCharacterController.h"
#include "ui/UIManger.h"

namespace Brivo {

void RevivePanelMediator::AfterShow() {
    UIPanel::AfterShow();
    _iconIndex = 2;
    CountdownStep();
}

void RevivePanelMediator::AfterHide() {
    UIPanel::AfterHide();
    if (_waitTime) _waitTime->ClearAction();
    _waitTime.reset();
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
