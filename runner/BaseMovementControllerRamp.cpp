// Ramps: a sweep hit on the ramp layer puts the character on the ramp and bends the frame's
// displacement along its slope until the character is above the ramp's top.
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "core/config/GameConstant.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "level/EnergyController.h"
#include "level/LevelManager.h"
#include "runner/BaseMovementController.h"
#include "runner/GeneralRunner.h"
#include "runner/GeneralRunnerSupport.h"
#include "runner/MainCharacterController.h"
#include "level/tools/GameUtil.h"
#include "core/cameras/TargetFollower.h"
#include "level/context/RunContext.h"
#include "level/context/RunHost.h"

namespace Brivo {

namespace {

glm::vec3 NormalizedOrZero(glm::vec3 v) {
    const float length = glm::length(v);
    return length <= 1e-5f ? glm::vec3(0.0f) : v / length;
}

// The first hit of this frame's sweep, in dispatch order, that is a separate obstacle standing on the
// ramp beside the character (not a part of the ramp itself); none when there is no such hit.
LaneObject* ObstacleBesideOnRamp(const BaseMovementObject& mover, const engine::Collider* rampCollider,
                                 const engine::Collider* lastRamp, glm::vec3 centre, float x) {
    for (const std::int32_t key : mover.HitsSortHelper) {
        const auto index = static_cast<std::size_t>(static_cast<std::uint32_t>(key) & 0xFFu);
        if (index >= mover.HitsUnsorted.size()) continue;
        const engine::RaycastHit& other = mover.HitsUnsorted[index];
        const engine::Collider* collider = other.collider.Get();
        if (!collider || collider == rampCollider || collider == lastRamp) continue;
        if (collider->gameObject()->layer() != GameConstant::layer_Obstacle) continue;
        const engine::Transform* parent = collider->transform()->parent();
        if (parent && parent->gameObject()->layer() == GameConstant::layer_Ramp) continue;
        if (other.point.y < centre.y) continue;
        if (std::fabs(other.point.x - x) < LevelManager::LaneWidth() / 10) continue;
        if (LaneObject* obstacle = GameUtil::GetLaneObjectFromCollider(collider)) return obstacle;
    }
    return nullptr;
}

}  // namespace

void BaseMovementController::CheckRampHit(const engine::RaycastHit& hit) {
    engine::Collider* collider = hit.collider.Get();
    engine::Transform* t = MyTransform.Get();
    if (!collider || !t || collider->gameObject()->layer() != GameConstant::layer_Ramp) return;
    if (IsOnRamp && HitCount > 1) {
        // An obstacle standing on the ramp next to the character hits its side during a lane change.
        LaneObject* obstacle = ObstacleBesideOnRamp(*this, collider, rampCollider.Get(), GetCenterInWorld(), t->position().x);
        const auto* runner = dynamic_cast<const GeneralRunner*>(this);
        if (obstacle && runner && runner->LaneChangeInProgress) SideCollision(obstacle);
    }
    if (CollidedOnThisFrame >= 1) return;
    CollidedOnThisFrame = 1;
    if (MovementState == MOVEMENTSTATE::FreeFalling) CancelFreeFallingForRampEnter(hit);
    if (!IsOnRamp && MovementState != MOVEMENTSTATE::FreeFalling && MovementState != MOVEMENTSTATE::Dead) {
        rampHeight = GameUtil::GetBoxColliderHeight(collider);
        rampEnterPosZ = t->position().z;
        EnterRamp(hit);
    }
    CalculateRampMovement(hit);
}

glm::vec3 BaseMovementController::RampSlope(const engine::Transform& ramp) {
    const float degrees = ramp.localScale().z * 90 - ramp.localEulerAngles().x;
    return glm::angleAxis(glm::radians(degrees), glm::vec3(-1, 0, 0)) * glm::vec3(0, 0, 1);
}

void BaseMovementController::CalculateRampMovement(const engine::RaycastHit& hit) {
    rampCollider = hit.collider;
    const engine::Collider* collider = hit.collider.Get();
    if (!collider) return;
    const glm::vec3 n = NormalizedOrZero(Movement);
    const glm::vec3 r = RampSlope(*collider->transform());
    // Already climbing more steeply than the ramp.
    if (n.y > r.y) return;
    const float d = hit.distance > hitThreshold ? hit.distance - hitThreshold : 0.0f;
    const glm::vec3 slope = NormalizedOrZero(r);
    // The step up to the ramp stays as it was; the forward remainder follows the slope.
    const float rest = Movement.z - n.z * d;
    Movement.y = n.y * d + rest * slope.y;
    Movement.z = n.z * d + rest * slope.z;

    const engine::Transform* t = MyTransform.Get();
    if (!t) return;
    const LAYER layer = LevelManager::GetLayer(t->position().y + Movement.y);
    // Compared by height: the layer enumeration is not in height order.
    const float layerY = LevelManager::GetLayerYPos(layer);
    if (layerY > LevelManager::GetLayerYPos(CurrentLayer))
        if (TargetFollower* dolly = GeneralRunnerSupport::RunningCameraDolly()) dolly->TriggerY(layerY, false);
}

void BaseMovementController::LeaveVanishedRamp() {
    if (!IsOnRamp) return;
    const engine::Collider* ramp = rampCollider.Get();
    if (ramp && ramp->enabled() && ramp->gameObject()->activeInHierarchy()) return;
    ExitRamp();
    const engine::Transform* t = MyTransform.Get();
    if (MovementState == MOVEMENTSTATE::ClimbingRamp && t && t->position().y <= LevelManager::GetGroundYPos() + 0.01f)
        ChangeMovementState(MOVEMENTSTATE::Running);
}

void BaseMovementController::CancelFreeFallingForRampEnter(const engine::RaycastHit&) {
    ChangeMovementState(MOVEMENTSTATE::ClimbingRamp);
    // The fall is over: the revive offer that was waiting for it must not open.
    if (MainCharacterController* player = MainController.Get()) player->CancelInvoke("ShowContinueRunPanel");
    ControlState = CONTROLSTATE::FullControl;
    IsOnRamp = false;
    const LevelManager* level = LevelManager::Instance();
    const EnergyController* energy = level ? level->energyController.Get() : nullptr;
    RunContext::Current().Host().UpdatePowerCountText(energy ? energy->GetRuntimeEnergy(EnergyType::Power).curValueInt : 0);
}

void BaseMovementController::EnterRamp(const engine::RaycastHit& hit) {
    IsOnRamp = true;
    ChangeMovementState(MOVEMENTSTATE::ClimbingRamp);
    engine::Collider* collider = hit.collider.Get();
    engine::Transform* t = MyTransform.Get();
    if (!collider || !t) return;
    // Met partway up (a lane change onto it, a fall onto it): stand on its surface at once.
    const glm::vec3 p = t->position();
    engine::RaycastHit top;
    if (collider->Raycast(p + glm::vec3(0, 10, 0), {0, -1, 0}, top, 20) && top.point.y > p.y)
        t->setPosition({p.x, top.point.y, p.z});
}

void BaseMovementController::ExitRamp() {
    IsOnRamp = false;
    rampCollider = engine::Ref<engine::Collider>();
    rampHeight = 0;
}

}  // namespace Brivo
