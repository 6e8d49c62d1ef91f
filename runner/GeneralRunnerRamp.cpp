// The default runner's side of ramps: no ramp during a stunt, only the target lane's ramp during a
// lane change, and the rescue of a falling character that lands on one.
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"
#include "level/LevelManager.h"
#include "runner/GeneralRunner.h"
#include "runner/GeneralRunnerSupport.h"

namespace Brivo {

namespace {

// Where a character that meets a ramp mid-move is put: on the ramp's x, pulled back by this frame's
// step (plus a margin) so the next sweep meets the ramp's face again, `lift` higher per metre of it.
glm::vec3 OntoRamp(glm::vec3 p, float rampX, float forwardStep, float lift) {
    const float back = forwardStep + 0.4f;
    return {rampX, p.y + back * lift, p.z - back};
}

}  // namespace

void GeneralRunner::CancelFreeFallingForRampEnter(const engine::RaycastHit& hit) {
    BaseMovementController::CancelFreeFallingForRampEnter(hit);
    KillOwned(SlowDownHandle);
    KillOwned(DropToDeathHandle);
    const engine::Collider* ramp = hit.collider.Get();
    engine::Transform* t = MyTransform.Get();
    if (ramp && t) t->setPosition(OntoRamp(t->position(), ramp->transform()->position().x, Movement.z, 1.0f));
}

void GeneralRunner::EnterRamp(const engine::RaycastHit& hit) {
    if (StuntState != ::Enums::StuntState::None) return;
    const engine::Collider* ramp = hit.collider.Get();
    engine::Transform* t = MyTransform.Get();
    if (LaneChangeInProgress && ramp && t) {
        const float rampX = ramp->transform()->position().x;
        const float laneX = LevelManager::GetLaneXPos(LevelManager::GetClosestLane(rampX), 1);
        // A ramp in a lane the character is only passing through is not climbed.
        if (!GeneralRunnerSupport::Approximately(laneX, LevelManager::GetLaneXPos(RequestedLane, 1))) return;
        t->setPosition(OntoRamp(t->position(), rampX, Movement.z, 0.1f));
    }
    BaseMovementController::EnterRamp(hit);
}

}  // namespace Brivo
