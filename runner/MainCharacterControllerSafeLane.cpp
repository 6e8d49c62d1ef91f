// The warp to a safe lane when the character is stuck before an obstacle it cannot pass. Without the
// look-ahead grid of the track this measures the free road per lane of the character's height with
// a box cast against obstacles and ramps, and warps sideways within that height only.
#include <array>
#include <cmath>
#include <limits>

#include "app/config/GameConstant.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Transform.h"
#include "level/LevelManager.h"
#include "runner/BaseMovementController.h"
#include "runner/GeneralRunner.h"
#include "runner/MainCharacterController.h"

namespace Brivo {

namespace {

// Free road that makes a lane safe at once.
constexpr float kSafeDistance = 20.0f;
constexpr std::size_t kHitBufferSize = 8;

// Metres of road without obstacle or ramp ahead of z in the lane at height y; kSafeDistance when
// the road is free that far.
float FreeRoad(::Enums::LANE lane, float y, float z) {
    const float laneWidth = LevelManager::LaneWidth();
    std::array<engine::RaycastHit, kHitBufferSize> hits;
    const glm::vec3 origin(LevelManager::GetLaneXPos(lane, 1), y, z);
    const int count = engine::Physics::BoxCastAll(origin, glm::vec3(0.4f * laneWidth, 0.5f, 0.05f), glm::vec3(0, 0, 1), hits,
                                                  glm::quat(1, 0, 0, 0), kSafeDistance, GameConstant::LayerMask_Ground,
                                                  engine::QueryTriggers::Ignore);
    float nearest = kSafeDistance;
    for (int i = 0; i < count; ++i) nearest = std::min(nearest, hits[static_cast<std::size_t>(i)].distance);
    return nearest;
}

}  // namespace

void MainCharacterController::MoveToSafeLane(bool, bool allowDoubleLaneChange) {
    LevelManager* level = LevelManager::Instance();
    BaseMovementController* active = ActiveController.Get();
    if (!level || !active) return;
    if (level->CurrentGameMode == Enums::GameMode::WallRun || level->CurrentGameMode == Enums::GameMode::WallRunMidWall) return;
    if (IsLaneHeightChangeOngoing()) return;

    const GeneralRunner* runner = generalRunner.Get();
    const engine::CapsuleCollider* stand = runner && runner->StandCollider ? runner->StandCollider.Get() : active->StandCollider.Get();
    const glm::vec3 position = active->transform()->position();
    const float probeZ = position.z + (stand ? stand->center().z + stand->radius() : 0.0f) + 0.4f;
    const float probeY = position.y + (stand ? stand->center().y : 0.66f);
    const int col = static_cast<int>(active->CurrentLane) + 1;
    // Distance per column, -1 outside the track.
    auto measure = [&](int c) { return c < 0 || c > 2 ? -1.0f : FreeRoad(static_cast<::Enums::LANE>(c - 1), probeY, probeZ); };
    const float current = measure(col);
    const float left = measure(col - 1);
    const float right = measure(col + 1);

    int target = -1;
    if (current >= kSafeDistance) return;
    if (left >= kSafeDistance && right >= kSafeDistance) target = left > right ? col - 1 : col + 1;
    else if (left >= kSafeDistance) target = col - 1;
    else if (right >= kSafeDistance) target = col + 1;
    else {
        float best = -std::numeric_limits<float>::infinity();
        auto challenge = [&](int c, float value) {
            if (value > best && value > 0) {
                best = value;
                target = c;
            }
        };
        challenge(col - 1, left);
        challenge(col + 1, right);
        if (allowDoubleLaneChange) {
            challenge(col - 2, measure(col - 2));
            challenge(col + 2, measure(col + 2));
        }
        challenge(col, current);
    }
    if (target < 0 || target == col) return;
    active->WarpToLane(static_cast<::Enums::LANE>(target - 1), 0);
}

}  // namespace Brivo
