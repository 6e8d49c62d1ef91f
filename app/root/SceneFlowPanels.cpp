/*
 * Turns the scene flow's panel choices into calls on the UI manager, picking the mediator type for
 * each panel at compile time through a switch. Open and Close both do nothing until a UI manager
 * exists, and both turn a standard exception into a log entry, so the caller cannot tell from the
 * return whether a panel changed.
 */
#include "app/root/SceneFlowPanels.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "meta/panels/GamePanelMediator.h"
#include "meta/panels/LevelLoadingPanelMediator.h"
#include "meta/panels/MainPanelMediator.h"
#include "meta/panels/MapPanelMediator.h"
#include "meta/panels/ToastPanelMediator.h"
#include "meta/ui/UIPanelType.h"
#include "ui/UIManagerExtensions.h"
#include "ui/UIManger.h"

namespace Brivo {

// The data is taken by value and moved on. One case runs per call, so it is moved at most once.
void SceneFlowPanels::Open(Panel panel, std::any data) {
    // Obtaining the manager would build the whole UI; the meta start-up does that, not the flow.
    if (!MorvaneUI::UIManger::HasInstance()) return;
    try {
        switch (panel) {
            case Panel::Main:
                UIManagerExtensions::OpenPanel<MainPanelMediator>(UIPanelType::MainPanel, std::move(data));
                break;
            case Panel::Map:
                UIManagerExtensions::OpenPanel<MapPanelMediator>(UIPanelType::MapPanel, std::move(data));
                break;
            case Panel::LevelLoading:
                UIManagerExtensions::OpenPanel<LevelLoadingPanelMediator>(UIPanelType::LevelLoadingPanel, std::move(data));
                break;
            case Panel::Game:
                UIManagerExtensions::OpenPanel<GamePanelMediator>(UIPanelType::GamePanel, std::move(data));
                break;
            case Panel::Toast:
                UIManagerExtensions::OpenPanel<ToastPanelMediator>(UIPanelType::MainPanel, std::move(data));
                break;
        }
    } catch (const std::exception& e) {
        // Execution continues normally after the log entry. Exceptions not derived from
        // std::exception are not caught and still reach the caller.
        engine::Log::Error(std::string("panel open failed: ") + e.what());
    }
}

// Closing names a panel by its mediator type alone, so a panel added to the enum needs the same
// mediator here as in Open.
void SceneFlowPanels::Close(Panel panel) {
    if (!MorvaneUI::UIManger::HasInstance()) return;
    try {
        switch (panel) {
            case Panel::Main: MorvaneUI::UIManger::ClosePanel<MainPanelMediator>(); break;
            case Panel::Map: MorvaneUI::UIManger::ClosePanel<MapPanelMediator>(); break;
            case Panel::LevelLoading: MorvaneUI::UIManger::ClosePanel<LevelLoadingPanelMediator>(); break;
            case Panel::Game: MorvaneUI::UIManger::ClosePanel<GamePanelMediator>(); break;
            case Panel::Toast: MorvaneUI::UIManger::ClosePanel<ToastPanelMediator>(); break;
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("panel close failed: ") + e.what());
    }
}

}  // namespace Brivo
