// The warp to the first spot ahead where the character can run on: after a fall into a hole while
// invulnerable, out of the track's bounds, or a revive with a hole ahead.
#include <array>
#include <limits>
#include <string>

#include <fmt/format.h>

#include "core/config/GameConstant.h"
#include "core/logging/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Transform.h"
#include "level/LevelManager.h"
#include "runmodes/PathSliceBuilder.h"
#include "runmodes/WallClimber.h"
#include "runner/BaseMovementController.h"
#include "runner/GeneralRunner.h"
#include "runner/MainCharacterController.h"

namespace Brivo {

namespace {

constexpr float kSafeDistance = 20.0f;
constexpr int kAttempts = 40;
constexpr float kAttemptStep = 2.0f;
constexpr float kProbeRadiusFactor = 1.2f;
// A solid obstacle to stand on is at least this long.
constexpr float kMinSolidLength = 10.0f;
constexpr float kCellLift = 0.66f;
constexpr float kFallbackLift = 3.0f;
// A spot behind a trigger moves this far before it, one metre of that back again.
constexpr float kBeforeTrigger = 5.0f;

std::string Vec(glm::vec3 v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }

}  // namespace

void MainCharacterController::MoveToSafeContinueSpot(int safetyCounter) {
    const BaseMovementController* active = ActiveController.Get();
    if (!active || active == WallRunner.Get()) return;
    if (IsLaneHeightChangeOngoing()) {
        Varnel::Log::WriteError("MoveToSafeContinueSpot bad call. Lane height change ongoing");
        return;
    }
    const LevelManager* level = LevelManager::Instance();
    const PathSliceBuilder* builder = PathSliceBuilder::Instance.Get();
    if (!level || !builder) return;

    const glm::vec3 p = transform()->position();
    float z = p.z;
    if (z > level->zPosForNextBlock) {
        Varnel::Log::WriteError(fmt::format("Warping player backwards from {} to {}", z, level->zPosForNextBlock));
        z = level->zPosForNextBlock;
    }
    const GeneralRunner* runner = generalRunner.Get();
    const engine::CapsuleCollider* stand = runner ? runner->StandCollider.Get() : nullptr;
    float probe = z + (stand ? stand->center().z + kProbeRadiusFactor * stand->radius() : 0.0f);

    std::int32_t spotRow = -1;
    std::int32_t spotCol = -1;
    std::array<float, 3> lower{};
    std::array<float, 3> values{};
    for (int attempt = 0; attempt < kAttempts; ++attempt, probe += kAttemptStep) {
        float best = 0;
        for (int c = 0; c < 3; ++c) lower[static_cast<std::size_t>(c)] = LaneSafeDistanceLeft(1, c, probe, true, 0);
        int bestCol = GetBestIndex(lower, best);
        if (best >= kSafeDistance) {
            spotRow = 1;
            spotCol = bestCol;
            break;
        }
        // Higher up: on top of a solid obstacle at least kMinSolidLength long in the row beneath.
        // A blocked cell measures below zero, so "not free" is what the row beneath must show.
        for (std::int32_t r = 2; r <= 3 && spotRow < 0; ++r) {
            for (int c = 0; c < 3; ++c) values[static_cast<std::size_t>(c)] = LaneSafeDistanceLeft(r, c, probe, false, 0);
            bestCol = GetBestIndex(values, best);
            PathSliceFieldType type = PathSliceFieldType::Good;
            PathSliceForceChange kind = PathSliceForceChange::None;
            const float solid = GetSliceDistanceLeft(r - 1, bestCol, probe, type, kind);
            if (best >= kSafeDistance && lower[static_cast<std::size_t>(bestCol)] <= 0 && type == PathSliceFieldType::Bad &&
                solid >= kMinSolidLength) {
                spotRow = r;
                spotCol = bestCol;
            }
            lower = values;
        }
        if (spotRow >= 0) break;
    }

    if (spotRow < 0) {
        std::int32_t row = 1;
        std::int32_t col = 1;
        builder->GetRowColFromWorldPos(p.x, p.y + kCellLift, z, row, col);
        const glm::vec3 target = PathSliceBuilder::WorldPositionFromRowCol(row, col, z) + glm::vec3(0, kFallbackLift, 0);
        Varnel::Log::WriteError(fmt::format("No safe continue spot found. Warping from {} to {} limitNear {} limitFar {} followOverride {}",
                                            Vec({p.x, p.y, z}), Vec(target), builder->LimitNearZ, builder->LimitFarZ(),
                                            builder->FollowTargetZOverride));
        WarpToPos(target, row, col, safetyCounter - 1);
        return;
    }

    glm::vec3 target = PathSliceBuilder::WorldPositionFromRowCol(spotRow, spotCol, probe);
    // A trigger on the way would fire behind the character: the spot moves in front of it.
    engine::RaycastHit hit;
    const glm::vec3 from(p.x, target.y, z);
    if (engine::Physics::Raycast(from, glm::vec3(0, 0, 1), hit, target.z - z + 1, static_cast<engine::LayerMask>(GameConstant::LayerMask_Trigger),
                                 engine::QueryTriggers::Collide)) {
        const float z2 = hit.point.z - kBeforeTrigger;
        std::array<float, 3> ground{};
        for (int c = 0; c < 3; ++c) ground[static_cast<std::size_t>(c)] = LaneSafeDistanceLeft(1, c, z2, false, 0);
        float best = 0;
        spotCol = GetBestIndex(ground, best);
        spotRow = 1;
        target = PathSliceBuilder::WorldPositionFromRowCol(1, spotCol, z2 + 1);
    }
    WarpToPos(target, spotRow, spotCol, safetyCounter - 1);
}

}  // namespace Brivo
