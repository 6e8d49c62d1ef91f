#pragma once
// What the character's movement modes share on top of the mover: lane, layer and movement state, the
// ramp state, the animator and its parameter ids, the dispatch of sweep hits to obstacles, ramps and
// collectables, the giant mode's obstacle breaking, the death checks, revive and end of run, the
// transition jump between modes and the deferred start. The player facade drives whichever mode is
// active through the virtual interface; exactly one mode is enabled at a time. Main thread only.
#include <cstdint>
#include <span>

#include <glm/glm.hpp>

#include "core/jobs/JobQueue.h"
#include "core/tuning/MovementSettings.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "engine/routines/Routine.h"
#include "engine/tween/AnimationCurve.h"
#include "level/blocks/LAYER.h"
#include "runner/BaseMovementObject.h"
#include "core/enums/LANE.h"

namespace engine {
class Animator;
class CapsuleCollider;
}  // namespace engine

namespace Brivo {

class LaneObject;
class MainCharacterController;

class BaseMovementController : public BaseMovementObject {
public:
    using UPDATE_STATUS = Varnel::JobQueue::JobBase::UPDATE_STATUS;

    enum class MOVEMENTSTATE : std::int32_t {
        Running = 0,
        Jumping = 1,
        Dropping = 2,
        Sliding = 3,
        QuickLanding = 4,
        Rolling = 5,
        FreeFalling = 6,
        ClimbingRamp = 7,
        Dead = 8,
    };

    using MovementSettings = Brivo::MovementSettings;

    MovementSettings* TransitionSettings = nullptr;
    engine::Ref<engine::CapsuleCollider> StandCollider;
    engine::Ref<engine::Animator> MyAnimator;
    engine::Ref<Brivo::MainCharacterController> MainController;
    MOVEMENTSTATE MovementState = MOVEMENTSTATE::Running;
    ::Enums::LANE CurrentLane = ::Enums::LANE::Middle;
    ::Enums::LANE PreviousLane = ::Enums::LANE::Middle;
    ::Enums::LANE RequestedLane = ::Enums::LANE::Middle;
    LAYER CurrentLayer = LAYER::Bottom;
    bool IsOnRamp = false;
    float rampHeight = 0;
    float rampEnterPosZ = 0;
    engine::Ref<engine::Collider> rampCollider;
    // Gap kept before an obstacle or ramp when a hit shortens the displacement, metres.
    float hitThreshold = 0.1f;
    bool EndTriggerHit = false;

    // Animator parameter ids, hashed from their names on construction.
    std::int32_t ChangeLaneLeftId;
    std::int32_t ChangeLaneRightId;
    std::int32_t RunId;
    std::int32_t SlideId;
    std::int32_t JumpId;
    std::int32_t JumpTypeID;
    std::int32_t LandId;
    std::int32_t RollId;
    std::int32_t LandQuicklyId;
    std::int32_t DropId;
    std::int32_t OnGroundId;
    std::int32_t SideCollisionLeftId;
    std::int32_t SideCollisionRightId;
    std::int32_t HasHighJumpId;
    std::int32_t DeathId;
    std::int32_t ContinueId;
    std::int32_t EndId;
    std::int32_t HitID;
    std::int32_t PrepareID;
    std::int32_t SuperHeroID;
    std::int32_t GlideID;
    std::int32_t CompleteGoalID;
    std::int32_t GoalType;
    std::int32_t RunOnLeftWallId;
    std::int32_t RunOnRightWallId;
    std::int32_t XPositionId;
    std::int32_t StartSuperHeroFlyId;
    std::int32_t JumpToCannonId;
    std::int32_t InCannonId;
    std::int32_t SuperHeroLandId;
    std::int32_t FlyLoopSpeedId;
    std::int32_t RemoveEyelidsID;
    std::int32_t RemoveEyesID;
    std::int32_t FreezeEyelidMotionID;
    std::int32_t EnterBroosterID;
    std::int32_t QuitBroosterID;

    bool HasStarted = false;

    BaseMovementController();

    // --- virtual operations, in slot order (the first nine are the mover's) ---
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void InitSettings(BaseMovementSettings& settings) override;
    void OnEnter(const engine::RaycastHit& hit) override;
    void OnExit(engine::Collider* collider) override;
    void OnStay(const engine::RaycastHit& hit) override;
    void CheckHighGround() override;
    virtual void DisableController();
    virtual void Init(float initDistance);
    virtual void MoveRight(float swipeDistance) = 0;
    virtual void MoveLeft(float swipeDistance) = 0;
    virtual void Jump(float swipeDistance) = 0;
    virtual void Slide(float swipeDistance) = 0;
    virtual bool Hold() = 0;
    virtual void Release() = 0;
    virtual void ForceStopAllMovement() = 0;
    virtual void InterruptAllMovement() = 0;
    virtual CurveController::CurveSettings GetCurveSettings() = 0;
    virtual void AdjustCameraToLane(::Enums::LANE lane);
    virtual void AdjustCameraToCurrentLane();
    virtual void SetHighJumpStatus(bool enabled);
    virtual void CancelJump(float transitionDuration, bool setDefaultMovementState);
    virtual void SetDefaultMovementState();
    virtual void WarpToLane(::Enums::LANE targetLane, float transitionDuration);
    virtual void HeadOnCollision(LaneObject* obstacle) = 0;
    virtual void SideCollision(LaneObject* obstacle) = 0;
    virtual void PlayDeathAnim();
    virtual void CancelFreeFallingForRampEnter(const engine::RaycastHit& hit);
    virtual void EnterRamp(const engine::RaycastHit& hit);
    virtual void ExitRamp();
    virtual void TargetReached();
    virtual void CollisionDeath();
    virtual void DropDownDeath();
    virtual void RunContinued();
    virtual void ResumeRun();
    virtual void RunEnded();
    virtual void EndRun();
    virtual void ChangeMovementState(MOVEMENTSTATE nextState) = 0;
    virtual UPDATE_STATUS CheckStartStatus() = 0;
    virtual void Resume() = 0;
    virtual void Pause() = 0;
    virtual bool PerformPunch(LaneObject* obstacle);

    // --- non-virtual operations ---
    void EnableController(float initDistance);
    void SetForwardRotation();
    bool IsDead() const { return MovementState == MOVEMENTSTATE::FreeFalling || MovementState == MOVEMENTSTATE::Dead; }
    UPDATE_STATUS SlowStart();
    void TransitionToMode(glm::vec3 targetPosition);
    engine::Routine PerformTransitionJump(glm::vec3 endPosition);
    void CheckStartingBlockSpeedup();
    bool CheckCollisionEnergyDeath();
    void CheckMissionEnergyDeath();
    void Continue();
    bool CheckBroosterState(LaneObject* obstacle);
    void EnterBroosterModeRoutine(float colHeight, float colWidth);
    void QuitBroosterModeRoutine();
    void CheckCollisionHit(const engine::RaycastHit& hit);
    void CheckRampHit(const engine::RaycastHit& hit);
    void CheckCollectableHit(const engine::RaycastHit& hit);
    void CalculateRampMovement(const engine::RaycastHit& hit);
    // The climbing direction of a ramp object, from its local scale z and Euler x.
    static glm::vec3 RampSlope(const engine::Transform& ramp);
    // A ramp destroyed or put away under the character (broken, its block recycled) is left; on the
    // ground the character runs on.
    void LeaveVanishedRamp();

    // --- the punch's shockwave (BaseMovementControllerPunch.cpp) ---
    // Clears the destructible obstacles ahead in the character's lane up to `range`, as its effect
    // travels there.
    engine::Routine PerformShockwave(float range);
    // One obstacle flies off and the coins lying on it are thrown down ahead; `hits` is scratch room
    // for the cast.
    static void DestroyObjectAndSpawnCoins(LaneObject* obj, std::span<engine::RaycastHit> hits);

private:
    // The four steps both energy deaths share.
    void EnergyDeath(bool missionOutOfEnergy);
    // The lateral and vertical parts become those of a displacement along the same direction that
    // stops hitThreshold before the hit; the forward part is kept.
    void ShortenMovement(float hitDistance);
};

}  // namespace Brivo
