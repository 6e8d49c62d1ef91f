#include "runner/GeneralRunnerServices.h"

#include "playerdata/data/DataHandler.h"
#include "runner/MainCharacterController.h"

namespace Brivo::GeneralRunnerServices {

// For now: no item animators.
void SetItemHighJumpAnimTrigger(MainCharacterController*, const char*) {}

// For now: no power-up is active.
bool PogostickActive() { return false; }

// For now: no shadow to place.
void EnableShadow(MainCharacterController*, glm::vec3) {}
void DisableShadow(MainCharacterController*) {}

// For now: hits cost nothing.
void HeadOnCollision(MainCharacterController*, LaneObject*) {}
void SideCollision(MainCharacterController*, LaneObject*) {}

// For now: the selected character of the player data.
Enums::Character CurrentCharacter(const MainCharacterController*) {
    DataHandler* data = DataHandler::instance.Get();
    return data ? data->SelectedCharacter() : Enums::Character::None;
}

}  // namespace Brivo::GeneralRunnerServices
