#pragma once
// The default movement mode of the player character: running forward on three lanes, changing
// lane, jumping, sliding and rolling, dropping and gliding, landing on high ground.
//
// Input verbs never move the character: they only set request and interruption flags. Four endless
// routines (lane change, jump, slide and roll, drop and glide), started one per frame by
// CheckStartStatus and stepped once per frame by the component routine scheduler, consume the flags
// and write the mover's per-frame Movement, which the mover applies in its late step. Ground contact,
// lane snapping and the take-off lift of a jump set the transform directly. Main thread only; the
// routines allocate nothing per frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "core/enums/Site.h"
#include "core/enums/LoadingScreenReason.h"
#include "core/pool/ObjectPool.h"
#include "core/tuning/MovementSettings.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/tween/AnimationCurve.h"
#include "runner/BaseMovementController.h"
#include "runner/InStuntAreaState.h"
#include "core/enums/LANE.h"
#include "runner/StuntState.h"

class LaneAsset;

namespace engine {
class AnimationClip;
class CapsuleCollider;
class Collider;
class Material;
class Renderer;
class Transform;
class VirtualCamera;
}  // namespace engine

namespace Brivo {

class EffectPlayer;
class LaneObject;
class LevelTrigger;
class RoadBlock;
class SiteTemplate;
namespace JobQueueJobs {
class LevelController_ChangeSite;
}

class GeneralRunner : public BaseMovementController {
public:
    using BasicRunnerSettings = Brivo::BasicRunnerSettings;

    // A renderer the site teleport changed, to be put back.
    struct ChangedRenderer {
        std::shared_ptr<engine::Material> material;
        engine::Ref<engine::Renderer> renderer;
        std::int32_t sortingOrder = 0;
        std::int32_t materialRenderQueue = 0;
    };

    // A coin pulled up during a stunt flight.
    struct StuntCollectable {
        engine::Ref<LaneObject> laneObj;
        glm::vec3 originalPos{0.0f};
        Varnel::Base::ObjectPool::ItemReference itemReference;
    };

    // --- fields, in declaration order ---
    // The global tuning's record; none until InitSettings.
    BasicRunnerSettings* Settings = nullptr;
    engine::Ref<engine::CapsuleCollider> SlideCollider;
    engine::Ref<engine::Transform> GroundCheck;
    bool UseSlideScaling = false;
    bool UseSlideSlowDown = false;
    float LaneWidth = 0;
    float SlideDuration = 0;
    float SlideChangeDuration = 0;
    float RollDuration = 0;
    float RollChangeDuration = 0;
    bool OnHighGround = false;
    bool LaneChangeJumpOn = false;
    bool SlideOnTouchGround = false;
    engine::Ref<engine::Transform> StuntIndicator;
    glm::vec3 GroundCheckDif{0.0f};
    float SlideAnimLength = 0;
    std::int32_t stuntCount = 0;
    bool LaneChangeInProgress = false;
    bool LaneChangeRequestPending = false;
    bool LaneChangeInterruptionPending = false;
    bool SlideInProgress = false;
    bool SlideRequestPending = false;
    bool SlideInterruptionPending = false;
    bool JumpInProgress = false;
    bool JumpRequestPending = false;
    bool JumpInterruptionPending = false;
    bool DropInProgress = false;
    bool RollRequestPending = false;
    // Nothing sets it; when set during a drop the next drop step turns into a quick landing.
    bool DropInterruptionPending = false;
    bool GlideInProgress = false;
    bool CanStartGlide = true;
    ::Enums::InStuntAreaState InStuntArea = ::Enums::InStuntAreaState::No;
    ::Enums::StuntState StuntState = ::Enums::StuntState::None;
    float StuntAreaStart = 0;
    float StuntAreaEnd = 0;
    float StuntAreaEndLate = 0;
    float StuntAreaX = 0;
    float StuntTiming = 0;
    engine::Ref<LaneAsset> currentStuntTrigger;
    engine::Ref<RoadBlock> _stuntAreaRoadBlock;
    bool destroyObstaclesOnLanding = false;
    engine::Ref<EffectPlayer> trailEffect;
    engine::Ref<EffectPlayer> speedLines;
    std::vector<StuntCollectable> stuntCoins;
    bool LaneHeightChangeInProgress = false;
    engine::RoutineHandle ChangeLaneHandle;
    engine::RoutineHandle JumpHandle;
    engine::RoutineHandle SlideHandle;
    engine::RoutineHandle DropHandle;
    engine::RoutineHandle SlowDownHandle;
    engine::RoutineHandle DropToDeathHandle;
    engine::RoutineHandle MovementStateTrackingHandle;
    engine::RoutineHandle StuntRoutineHandle;
    engine::RoutineHandle StuntFlyHandle;
    engine::RoutineHandle NearMissTrackingHandle;
    std::uint8_t StartStatusCounter = 0;
    // Degrees; climb angle of the running jump, written at every jump step.
    float JumpAngle = 0;

    static void Register();

    // --- engine steps ---
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

    // --- virtual operations of the bases ---
    void InitSettings(BaseMovementSettings& settings) override;
    void OnEnter(const engine::RaycastHit& hit) override;
    void CheckHighGround() override;
    void DisableController() override;
    void Init(float initDistance) override;
    void MoveRight(float swipeDistance) override;
    void MoveLeft(float swipeDistance) override;
    void Jump(float swipeDistance) override;
    void Slide(float swipeDistance) override;
    bool Hold() override;
    void Release() override;
    void ForceStopAllMovement() override;
    void InterruptAllMovement() override;
    CurveController::CurveSettings GetCurveSettings() override;
    void HeadOnCollision(LaneObject* obstacle) override;
    void SideCollision(LaneObject* obstacle) override;
    void CancelFreeFallingForRampEnter(const engine::RaycastHit& hit) override;
    void EnterRamp(const engine::RaycastHit& hit) override;
    void TargetReached() override;
    void CollisionDeath() override;
    void DropDownDeath() override;
    void RunContinued() override;
    void ResumeRun() override;
    void ChangeMovementState(MOVEMENTSTATE nextState) override;
    UPDATE_STATUS CheckStartStatus() override;
    void Resume() override;
    void Pause() override;

    // --- frame and states ---
    void CheckSettings();
    bool IsInAir() const;
    bool IsLaneHeightChangeInProgress() const { return LaneHeightChangeInProgress; }
    // The lane's running camera; none for values other than the three lanes.
    static engine::VirtualCamera* GetLaneCamera(::Enums::LANE lane);
    void StopJump();
    // Spelled so; nothing calls it.
    void StopLangeChange();
    void StopSlide();
    engine::Routine SlowDown();
    engine::Routine DropToDeath();

    // --- requests (they only set flags) ---
    void ChangeLane(::Enums::LANE requestedLane, bool warpAfterCollision = false);
    void RequestLaneChange();
    void RequestJump();
    void RequestSlide();
    void RequestQuickLandRoll();
    void SetGlidingEnabled(bool value);
    bool CheckEnableProcessHolds();

    // --- ground and lane ---
    bool LinecastGround(engine::RaycastHit& hit);
    void DoLanding();
    void CheckLanePosition();

    // --- near miss ---
    void StartNearMissTracking(LaneObject* laneObj, glm::vec3 collisionPoint);
    void StopNearMissTracking();

    // --- the endless routines ---
    engine::Routine PerformLaneChange();
    engine::Routine PerformJump();
    engine::Routine PerformSlide();
    engine::Routine PerformDrop();
    engine::Routine NearMissTracker(LaneObject* laneObj, glm::vec3 collisionPoint);

    // --- level triggers, layer changes and site teleports ---
    // Seconds of unscaled time a layer change or a teleport waits for the level (blocks activated,
    // the site job, the restart, track ahead) before it logs an error and goes on, so a level that
    // never gets ready cannot hold the run behind the loading overlay for ever.
    float LevelWaitLimit = 30;
    // Seconds of unscaled time the teleport's restart may take before the overlay shows.
    static constexpr float TeleportOverlayDelay = 5;
    // Metres of track beyond the character an end-of-road ramp waits for.
    static constexpr float RampTrackAhead = 50;
    void EnteredLayerChanger(::Enums::LANE targetLane, Enums::Site targetSite, std::int32_t lanePieceCountForTransition,
                             float edgeZPosition, LaneObject* laneObject);
    engine::Routine PerformLaneHeightChange(Enums::Site targetSite, ::Enums::LANE currentLane, ::Enums::LANE targetLane,
                                            float height, float length, float edgeZPosition, LaneObject* laneObject);
    engine::Routine PerformSiteChangeTeleport(Enums::Site targetSite, ::Enums::LANE currentLane, LaneObject* laneObject);
    static engine::Transform* FindVisiblityBlocker(RoadBlock* roadBlock);
    void HandleTrigger_StartingBlockTrigger(Enums::Site siteEncountered, std::shared_ptr<SiteTemplate> targetSiteTemplate);
    void SetCameraOffset(glm::vec3 offset);
    engine::Routine PerformMovementStateTracking();

    // --- stunts ---
    bool StuntInProgress() const { return StuntState != ::Enums::StuntState::None; }
    float GetCurrentStuntTiming() const;
    std::int32_t GetStuntAreaIndex() const { return 0; }
    bool IsInFinalStuntThreshold() const { return false; }
    engine::Routine PerformStuntFly();
    engine::Routine PerformStunt(bool waitForLanding);
    void StuntStarted();
    void StuntEnded();
    void EndStunt(bool destroyObstaclesOnLanding);
    void StuntAreaExpired(bool earlyFail, bool sendAnalytics, bool jumped);
    void SetStuntCamera();
    void StuntCameraCleanup();
    void TryReleasingStuntCoins();
    engine::Routine ReleaseStuntCoins();
    void OverrideStuntClips(const std::vector<std::shared_ptr<engine::AnimationClip>>& clips);
    // Trigger StuntTrigger: the area of the trigger box `trigger` (a box collider inside `roadBlock`)
    // is entered, and the scooter waiting on it starts the stunt sequence once loaded.
    void HandleTrigger_StuntTrigger(engine::Collider* trigger, RoadBlock* roadBlock);
    // Trigger StuntEndTrigger: a running stunt ends and clears the obstacles ahead on landing.
    void HandleTrigger_StuntEndTrigger();
    // Starts lifting the coins within range ahead that lie below flyHeight up to it, remembering
    // them for the release after landing.
    void PullStuntCoins(float range, float flyHeight);

private:
    // --- level triggers ---
    // The trigger half of OnEnter; false when the hit is done with (an invulnerable character moved
    // off a hole), so the base's handling must not run.
    bool DispatchTrigger(const engine::RaycastHit& hit);
    // False when the base's handling must not run for this hit.
    bool HandleHoleTrigger(const LevelTrigger& trigger, const RoadBlock& roadBlock, float changeDistance);
    // Waits frame by frame until ready() answers true. The transparent loading overlay shows for
    // reason once showAfter seconds of unscaled time have passed and hides when the wait ends;
    // after LevelWaitLimit seconds the wait logs "what" as an error and ends anyway.
    engine::Routine WaitForLevel(std::function<bool()> ready, Varnel::Base::LoadingScreenReason reason, float showAfter,
                                 const char* what);
    // The ramp's loading check: the site job, or track ahead for an end-of-road ramp.
    engine::Routine RampLoadingCheck(const JobQueueJobs::LevelController_ChangeSite* changeSiteJob, bool endOfRoad,
                                     const glm::vec3& currentPosition, float heightChange);

    // Starts a routine of this runner on the component scheduler.
    engine::RoutineHandle StartOwned(engine::Routine routine);
    void KillOwned(engine::RoutineHandle& handle);
    // Animator bool "OnGround" and the cape's.
    void SetOnGround(bool onGround);
    void SetTriggerWithCape(std::int32_t id);
};

}  // namespace Brivo
