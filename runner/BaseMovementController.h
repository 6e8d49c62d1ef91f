#pragma once
// A movement mode of the character; the player facade's active one receives input and collisions.
#include "runner/BaseMovementObject.h"

namespace Brivo {

class BaseMovementController : public BaseMovementObject {};

}  // namespace Brivo
