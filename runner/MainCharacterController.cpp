#include "runner/MainCharacterController.h"

#include <cmath>

namespace Brivo {

::Enums::SWIPETYPE MainCharacterController::HandleSwipeInput(float x, float y) {
    ::Enums::SWIPETYPE type;
    if (std::fabs(x) >= std::fabs(y)) {
        type = x > 0 ? ::Enums::SWIPETYPE::Right : ::Enums::SWIPETYPE::Left;
    } else if (y > 0) {
        type = ::Enums::SWIPETYPE::Up;
    } else {
        type = ::Enums::SWIPETYPE::Down;
        if (IsHolding) {
            IsHolding = false;
            ControllerRelease();
        }
    }
    lastSwipeType = type;
    return type;
}

bool MainCharacterController::HandleHold() {
    if (IsHolding) return false;
    IsHolding = ControllerHold();
    return IsHolding;
}

void MainCharacterController::HandleTapEnd() {
    IsHolding = false;
    ControllerRelease();
}

}  // namespace Brivo
