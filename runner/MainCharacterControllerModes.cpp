#include "runner/MainCharacterController.h"

namespace Brivo {

float MainCharacterController::GetMovementSpeed() const {
    const BaseMovementController* c = ActiveController.Get();
    return c ? c->CurrentMovementSpeed() : 0.0f;
}

float MainCharacterController::GetDefaultModeBaseMovementSpeed() const {
    const BaseMovementController* c = generalRunner.Get();
    return c ? c->CurrentMovementSpeed() : 0.0f;
}

}  // namespace Brivo
