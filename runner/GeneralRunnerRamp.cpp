// The default runner's side of ramps: lane checks on entry and the rescue of a falling character.
#include "runner/GeneralRunner.h"

namespace Brivo {

void GeneralRunner::CancelFreeFallingForRampEnter(const engine::RaycastHit& hit) {
    BaseMovementController::CancelFreeFallingForRampEnter(hit);
}

void GeneralRunner::EnterRamp(const engine::RaycastHit& hit) { BaseMovementController::EnterRamp(hit); }

}  // namespace Brivo
