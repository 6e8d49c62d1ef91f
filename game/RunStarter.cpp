/*
 * From its construction on, this code looks at the menu at the end of each frame and submits the
 * main panel's play button once everything is ready. The checks run from the cheapest sign of
 * start-up to the button itself, and one that fails only puts the press off to the next frame.
 * After the press the handler stays registered but does nothing more.
 */
#include "game/RunStarter.h"

#include "core/config/GameConstant.h"
#include "app/loading/LoadingBase.h"
#include "playerdata/data/RuntimeStatisticsBase.h"
#include "app/root/Main.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "meta/panels/MainPanelMediator.h"
#include "ui/UIManagerImpl.h"

namespace Brivo {

namespace {
// The play button of the open main panel; none while the menu is not up.
engine::Button* OpenPlayButton() {
    const MorvaneUI::UIManagerImpl* ui = MorvaneUI::UIManagerImpl::Existing();
    if (!ui) return nullptr;
    for (const auto& [name, ref] : ui->Panels()) {
        auto* panel = dynamic_cast<MainPanelMediator*>(ref.Get());
        // Hidden panels are passed over. The first visible main panel settles the answer, even
        // when its button node is missing.
        if (!panel || !panel->IsVisible) continue;
        engine::Transform* node = panel->transform()->Find(MainPanelMediator::kPlayButtonPath);
        return node ? node->gameObject()->GetComponent<engine::Button>() : nullptr;
    }
    return nullptr;
}
}  // namespace

RunStarter::RunStarter() {
    handler_ = engine::Loop::AddPhaseHandler(engine::FramePhase::EndOfFrame, [this] {
        if (!pressed_) pressed_ = TryPress();
    });
}

// The handler captures this object, so it must not outlive it.
RunStarter::~RunStarter() { engine::Loop::RemovePhaseHandler(handler_); }

bool RunStarter::TryPress() {
    // The menu is up: start-up is done, the menu's character stands ready and the home screen is open.
    if (Varnel::LoadingBase::DoneFrame() == 0) return false;
    const Main* root = Main::instance.Get();
    if (!root || !root->RuntimeStatisticsBaseValues || root->RuntimeStatisticsBaseValues->GameState != Enums::GAMESTATE::MainMenu)
        return false;
    const engine::Transform* player = GameConstant::PlayerTransform.Get();
    if (!player || !player->gameObject()->activeInHierarchy()) return false;
    engine::Button* play = OpenPlayButton();
    if (!play || !play->IsActive() || !play->IsInteractable()) return false;
    engine::BaseEventData submit;
    play->OnSubmit(submit);
    return true;
}

}  // namespace Brivo
