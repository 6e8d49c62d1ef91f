/*
 * Routes touches by game state and turns pinch and wheel input into zoom amounts. Both zoom paths
 * end in zoomCamera, which does nothing until a subclass overrides it.
 */
#include "app/input/mInputActionsBase.h"

#include <cmath>

#include "app/input/InputHandler.h"
#include "app/root/MainBase.h"
#include "playerdata/data/RuntimeStatisticsBase.h"

namespace Varnel::Input {

namespace {

// Without a root or its statistics the state counts as DatabaseLoad, so HandleTouch drops the
// touch and no physics rays are fired.
Brivo::Enums::GAMESTATE CurrentGameState() {
    const MainBase* root = MainBase::_instance.Get();
    return root && root->RuntimeStatisticsBaseValues ? root->RuntimeStatisticsBaseValues->GameState
                                                     : Brivo::Enums::GAMESTATE::DatabaseLoad;
}

}  // namespace

bool mInputActionsBase::DoPhysicsRaycastsForInput(TouchInfo&) {
    return CurrentGameState() == Brivo::Enums::GAMESTATE::ModelPreview;
}

void mInputActionsBase::HandleTouch(TouchInfo& info) {
    switch (CurrentGameState()) {
        case Brivo::Enums::GAMESTATE::MainMenu:
            DetermineInMenuAction(info, info.currentPhase);
            break;
        case Brivo::Enums::GAMESTATE::Game:
            DetermineInGameAction(info, info.currentPhase);
            break;
        default:
            break;
    }
}

void mInputActionsBase::handleMouseScroll(float delta) {
    const Brivo::InputHandler* input = Brivo::InputHandler::instance.Get();
    // With the fallback of 150, a wheel delta of 1 zooms by 1 * 0.025 * 150 = 3.75.
    const float sensitivity = input ? input->mousePinchSensitivity : 150.0f;
    zoomCamera(delta * 0.025f * sensitivity);
}

void mInputActionsBase::doPinchZoom(TouchInfo& info1, TouchInfo& info2) {
    const Brivo::InputHandler* input = Brivo::InputHandler::instance.Get();
    if (!input) return;
    const float now = glm::length(glm::vec2(info1.currentPos) - glm::vec2(info2.currentPos));
    const float before = glm::length(glm::vec2(info1.lastPos) - glm::vec2(info2.lastPos));
    const float w = static_cast<float>(input->screenWidth);
    const float h = static_cast<float>(input->screenHeight);
    // Dividing by the diagonal makes the zoom relative to screen size: at 800 x 600 (diagonal
    // 1000) and sensitivity 150, fingers going from 200 to 300 apart zoom by 15, and closing them
    // gives a negative amount.
    const float diagonal = std::sqrt(w * w + h * h);
    if (diagonal <= 0) return;
    zoomCamera(input->mousePinchSensitivity * (now - before) / diagonal);
}

}  // namespace Varnel::Input
