#pragma once
// The player facade and the power-up flags as the movement modes reach them, and the stand-ins for
// what the facade does not do yet (each says what it does for now).
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace Brivo {

class MainCharacterController;

namespace MovementControllerServices {

// The facade's animator, else the first one under the player object.
engine::Ref<engine::Animator> AnimatorOf(const MainCharacterController& player);
void SetCapeBool(MainCharacterController* player, const char* name, bool value);
void SetCapeTrigger(MainCharacterController* player, const char* name);
bool FirstPersonActive();
void IncreaseSpeed(MainCharacterController* player);
void CheckMinSpeedReached(MainCharacterController* player);

}  // namespace MovementControllerServices

}  // namespace Brivo
