/*
 * Extends the base class's long-loading report with level state, so that the logged error also
 * shows what the level was doing; a missing level or character is reported as 0.
 */
#include "app/loading/LoadingScreen.h"

#include "level/LevelController.h"
#include "level/LevelManager.h"

namespace Brivo {

void LoadingScreen::GetLongTransparentLoadingScreenDebug(std::string& sb) {
    LoadingScreenBase::GetLongTransparentLoadingScreenDebug(sb);
    sb += " ChangeSite ";
    sb += std::to_string(LevelController::ChangeSite::ChangeSiteOngoingCount);
    sb += " heightChange ";
    const LevelManager* level = LevelManager::Instance();
    const MainCharacterController* character = level ? level->MainCharacterController.Get() : nullptr;
    sb += character && character->IsLaneHeightChangeOngoing() ? "1" : "0";
}

}  // namespace Brivo
