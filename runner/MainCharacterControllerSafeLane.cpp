// The warp to a safe lane when the character is stuck before an obstacle it cannot pass.
#include "runner/MainCharacterController.h"

namespace Brivo {

float MainCharacterController::LaneSafeDistanceLeft(int, int, float, bool, float) { return -1; }

float MainCharacterController::GetSliceDistanceLeft(int, int, float, PathSliceFieldType& fieldType,
                                                    PathSliceForceChange& forceChange) const {
    fieldType = PathSliceFieldType::Bad;
    forceChange = PathSliceForceChange::None;
    return -std::numeric_limits<float>::infinity();
}

int MainCharacterController::GetBestIndex(std::span<const float> arr, float& bestValue) {
    bestValue = arr.empty() ? -std::numeric_limits<float>::infinity() : arr[0];
    return arr.empty() ? -1 : 0;
}

void MainCharacterController::MoveToSafeLane(bool, bool) {}

MainCharacterController::SafeLane MainCharacterController::GetSafestLane(engine::Transform*, ::Enums::LANE currentLane, float) {
    return SafeLane(currentLane, false, false, false);
}

engine::RaycastHit MainCharacterController::RaycastObjectInLane(::Enums::LANE, glm::vec3, float) const { return {}; }

MainCharacterController::SafeLane MainCharacterController::GetSafeLaneBoxCast(float) { return SafeLane(); }

std::vector<LaneObject*> MainCharacterController::GetCollectablesInFront(float) { return {}; }

}  // namespace Brivo
