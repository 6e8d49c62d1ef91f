#include "runner/MainCharacterController.h"

namespace Brivo {

float MainCharacterController::GetMovementSpeed() const {
    const BaseMovementController* c = ActiveController.Get();
    return c ? c->CurrentMovementSpeed() : 0.0f;
}
float MainCharacterController::GetDefaultModeMovementSpeed() const { return 0; }
float MainCharacterController::GetBaseMovementSpeed() const { return 0; }
float MainCharacterController::GetDefaultModeBaseMovementSpeed() const { return 0; }

}  // namespace Brivo
