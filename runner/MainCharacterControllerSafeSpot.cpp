// The warp to the first safe spot ahead.
#include "runner/MainCharacterController.h"

namespace Brivo {

void MainCharacterController::MoveToSafeContinueSpot(int) {}

void MainCharacterController::WarpToPos(glm::vec3, int, int, int) {}

}  // namespace Brivo
