#include "meta/panels/MainPanelMediator.h"

#include <string>

#include "app/input/InputID.h"
#include "app/root/Main.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "playerdata/data/DataHandler.h"
#include "scenes/EventHandler.h"

namespace Brivo {

void MainPanelMediator::OnInitialize() {
    engine::Transform* node = transform()->Find(kPlayButtonPath);
    engine::Button* play = node ? node->gameObject()->GetComponent<engine::Button>() : nullptr;
    if (!play) {
        engine::Log::Error(std::string("The main panel has no play button at ") + kPlayButtonPath);
        return;
    }
    btnPlay_ = play;
    engine::Ref<MainPanelMediator> self = this;
    play->onClick().AddListener([self] {
        if (MainPanelMediator* panel = self.Get()) panel->OnBtnClick(panel->btnPlay_.Get());
    });
}

void MainPanelMediator::OnBtnClick(engine::Button* btn) {
    UIPanel::OnBtnClick(btn);
    if (btn && btn == btnPlay_.Get()) Play();
}

void MainPanelMediator::Play() {
    engine::Log::Info("进入游戏");
    const DataHandler* data = DataHandler::instance.Get();
    engine::Log::Info(" DataHandler.instance.SelectedMissionIndex   " + std::to_string(data ? data->SelectedMissionIndex() : 0));
    if (Main* root = Main::instance.Get()) root->GameStartType = "MissionStart";
    if (EventHandler* events = EventHandler::instance.Get())
        events->DefaultBehaviour(Varnel::Input::ID::Button_StartGame, "2", transform());
}

}  // namespace Brivo
