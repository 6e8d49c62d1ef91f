// Warping the character to a safe spot ahead: the nearest lane whose road is free of obstacles and
// holes for a few metres, first at the character's z, then further on, up to distance metres.
#include <array>
#include <cstdlib>

#include "app/config/GameConstant.h"
#include "engine/physics/Physics.h"
#include "level/LevelManager.h"
#include "level/building/LevelTrigger.h"
#include "engine/scene/SceneObject.h"
#include "runner/BaseMovementController.h"
#include "runner/MainCharacterController.h"

namespace Brivo {

namespace {

constexpr float kStepZ = 6;
constexpr float kClearLength = 6;

bool LaneClear(glm::vec3 from) {
    std::array<engine::RaycastHit, 8> hits{};
    const glm::vec3 half{0.4f * LevelManager::LaneWidth(), 1.0f, 0.5f};
    const auto obstacles = static_cast<engine::LayerMask>(GameConstant::LayerMask_Obstacle);
    if (engine::Physics::BoxCastAll(from + glm::vec3(0, 1.0f, 0), half, {0, 0, 1}, hits, glm::quat(1, 0, 0, 0), kClearLength, obstacles,
                                    engine::QueryTriggers::Ignore) > 0)
        return false;
    const auto triggers = static_cast<engine::LayerMask>(GameConstant::LayerMask_Trigger);
    const int count = engine::Physics::BoxCastAll(from, half, {0, 0, 1}, hits, glm::quat(1, 0, 0, 0), kClearLength, triggers,
                                                  engine::QueryTriggers::Collide);
    for (int i = 0; i < count; ++i) {
        const engine::Transform* t = hits[static_cast<std::size_t>(i)].transform();
        const LevelTrigger* trigger = t ? t->gameObject()->GetComponentInParent<LevelTrigger>(true) : nullptr;
        if (trigger && trigger->GlobalType == Enums::GLOBALTYPE::Hole) return false;
    }
    return true;
}

}  // namespace

void MainCharacterController::MoveToSafeContinueSpot(float distance) {
    BaseMovementController* mode = ActiveController.Get();
    LevelManager* level = LevelManager::Instance();
    if (!mode || !level) return;
    const glm::vec3 start = transform()->position();
    const int current = static_cast<int>(mode->CurrentLane);
    for (float dz = 0; dz <= distance; dz += kStepZ) {
        // The own lane first, then the nearer side lanes.
        for (const int offset : {0, -1, 1, -2, 2}) {
            const int lane = current + offset;
            if (lane < -1 || lane > 1) continue;
            const auto target = static_cast<::Enums::LANE>(lane);
            const glm::vec3 at{LevelManager::GetLaneXPos(target, 1), level->CurrentGroundY(), start.z + dz};
            if (!LaneClear(at)) continue;
            transform()->setPosition(at);
            mode->WarpToLane(target, 0);
            return;
        }
    }
    // Nothing clear within reach: stand on the ground where the character is.
    transform()->setPosition({start.x, level->CurrentGroundY(), start.z});
}

}  // namespace Brivo
