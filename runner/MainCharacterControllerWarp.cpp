// Putting the character down at a warp target: on the ground found below it, in its lane, with the
// level's distance counters and the running camera following the jump.
#include <algorithm>
#include <array>
#include <utility>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "core/config/GameConstant.h"
#include "core/logging/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "level/LevelManager.h"
#include "level/building/LevelTrigger.h"
#include "level/objects/LaneObject.h"
#include "runner/BaseMovementController.h"
#include "runner/GeneralRunner.h"
#include "runner/GeneralRunnerSupport.h"
#include "runner/MainCharacterController.h"
#include "level/tools/GameUtil.h"
#include "core/cameras/TargetFollower.h"

namespace Brivo {

namespace {

constexpr std::size_t kGroundHits = 4;
constexpr float kGroundCastAhead = 3.0f;
constexpr float kGroundCastDistance = 3.0f;
constexpr float kAboveGround = 0.5f;
constexpr float kPastHole = 2.0f;
constexpr float kTrippedLift = 10.0f;

std::string Vec(glm::vec3 v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }

// Objects a warp may not stand on: pass-through triggers and indestructible lane objects.
bool SkippedAsGround(const engine::Collider& collider) {
    const engine::SceneObject* object = collider.gameObject();
    if (object->layer() == GameConstant::layer_Trigger) return true;
    const LaneObject* laneObject = object->GetComponentInParent<LaneObject>(true);
    return laneObject && (laneObject->ObjectType == Enums::LaneObjectType::Obstacle_Trigger ||
                          laneObject->destroyType == LaneObjectDestroyType::Indestructible);
}

}  // namespace

void MainCharacterController::WarpToPos(glm::vec3 pos, int, int col, int safetyCounter) {
    LevelManager* level = LevelManager::Instance();
    BaseMovementController* active = ActiveController.Get();
    if (!level || !active) return;
    if (level->CurrentGameMode != Enums::GameMode::Default && level->CurrentGameMode != Enums::GameMode::RailSlide) return;
    const auto lane = static_cast<::Enums::LANE>(std::clamp(col, 0, 2) - 1);

    const float laneWidth = LevelManager::LaneWidth();
    const glm::vec3 centre(LevelManager::GetLaneXPos(LevelManager::GetClosestLane(pos.x), 1), pos.y, pos.z + kGroundCastAhead);
    std::array<engine::RaycastHit, kGroundHits> hits;
    const auto mask = static_cast<engine::LayerMask>(GameConstant::LayerMask_Ground | GameConstant::LayerMask_Trigger);
    const int count = engine::Physics::BoxCastAll(centre, glm::vec3(0.4f * laneWidth, 6 * laneWidth, kGroundCastAhead), glm::vec3(0, -1, 0),
                                                  hits, glm::quat(1, 0, 0, 0), kGroundCastDistance, mask, engine::QueryTriggers::Collide);
    // The engine reports hits in no set order; nearest first keeps the choice the same every run.
    for (int i = 1; i < count; ++i)
        for (int j = i; j > 0 && hits[static_cast<std::size_t>(j)].distance < hits[static_cast<std::size_t>(j - 1)].distance; --j)
            std::swap(hits[static_cast<std::size_t>(j)], hits[static_cast<std::size_t>(j - 1)]);
    float y = pos.y;
    float z = pos.z;
    bool onHole = false;
    bool grounded = false;
    for (int i = 0; i < count; ++i) {
        const engine::Collider* collider = hits[static_cast<std::size_t>(i)].collider.Get();
        if (!collider) continue;
        if (const LevelTrigger* trigger = collider->gameObject()->GetComponent<LevelTrigger>()) {
            if (trigger->GlobalType != Enums::GLOBALTYPE::Hole) continue;
            Varnel::Log::WriteError("Tried to warp on top of a hole. This is bad. Need to warp again. center " + Vec(centre) + " attemptedPos " +
                                    Vec(pos));
            z += kPastHole;
            onHole = true;
            break;
        }
        if (SkippedAsGround(*collider)) continue;
        y = GameUtil::GetBoxColliderHeight(collider) + active->CharacterHeight() + kAboveGround;
        z += kAboveGround;
        grounded = true;
        break;
    }
    // The road itself has no collider: with nothing to stand on below, the character stands on the
    // level's ground instead of hanging a layer up and dropping from there.
    if (!grounded && !onHole) y = level->CurrentGroundY();

    const float oldZ = transform()->position().z;
    active->ForceStopAllMovement();
    if (GeneralRunner* runner = generalRunner.Get()) runner->ChangeLane(lane, false);
    transform()->setPosition({pos.x, y, z});
    // The level's distance counters follow the jump, backwards too.
    level->PlayerMovedForward(static_cast<std::int32_t>(std::ceil(z - oldZ)));
    if (TargetFollower* dolly = GeneralRunnerSupport::RunningCameraDolly()) dolly->TriggerY(y, false);

    if (!onHole) return;
    if (safetyCounter - 1 >= 1) {
        MoveToSafeContinueSpot(safetyCounter - 1);
        return;
    }
    Varnel::Log::WriteError("Safety counter tripped. pos " + Vec({pos.x, y, z}));
    // Lifted clear so it lands from above instead of warping again.
    transform()->setPosition({pos.x, y + kTrippedLift, z});
}

}  // namespace Brivo
