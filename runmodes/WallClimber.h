#pragma once
// The tunnel wall-run mode. The character runs along the inner wall of a circular tunnel at a fixed
// angle above the tunnel's axis, on the left or the right wall, rolled towards it; a left or right
// swipe jumps it across to the other wall along an arc. While a mid-wall section is open
// (allowTwoSides) the middle lane is a third place to run: one face of a wall standing in the middle.
//
// Forward movement, sweeps, hits and speed come from the movement base. Swipes only set request
// flags; an endless lane-change routine, stepped once per frame after the frame step, consumes them
// and writes the sideways and vertical Movement. The facade switches here when the level's game
// mode becomes WallRun and back at the tunnel's game-mode end trigger. Main thread only; nothing is
// allocated per frame.
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/tuning/MovementSettings.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/tween/AnimationCurve.h"
#include "runner/BaseMovementController.h"
#include "core/enums/LANE.h"

namespace engine {
class BoxCollider;
}  // namespace engine

namespace Brivo {

class MainCharacterController;

class WallClimber : public BaseMovementController {
public:
    // The wall, or the face of the middle wall, the character runs on.
    enum class Side : std::int32_t { LeftSide = 0, RightSide = 1 };

    // Read from the global tuning under these field names.
    using WallRunSettings = Brivo::WallRunSettings;

    // --- fields, in declaration order ---
    // The live record in the global tuning; none until InitSettings.
    WallRunSettings* Settings = nullptr;
    float LaneXPos = 0;
    ::Enums::LANE targetLane = ::Enums::LANE::Middle;
    // Follows the lane: Left and Right set it, Middle keeps it.
    Side CurrentSide = Side::LeftSide;
    // A mid-wall section is open: the middle lane may be entered. The facade clears it on entry.
    bool allowTwoSides = false;
    glm::quat targetRotation{1, 0, 0, 0};
    // Stays empty: nothing detects middle walls, so the middle lane's x is +-0.8.
    engine::Ref<engine::BoxCollider> midWallCollider;
    // Tunnel shape, metres; authored on the player template, these are the defaults.
    float TunnelRadius = 5.757f;
    float TunnelPivotY = 1.3046f;
    float WaterLevel = -1.5f;
    // Copies of the tuning made by Init.
    float RunAngle = 15;
    float Offset = 0.3f;
    // The running point on the right wall; the left one mirrors it at -RunXPosition.
    float RunYPosition = 0;
    float RunXPosition = 0;
    float GroundY = 0;
    glm::vec3 TunnelPivot{0.0f};
    bool LaneChangeInProgress = false;
    bool LaneChangeRequestPending = false;
    bool LaneChangeInterruptionPending = false;
    bool LaneChangeForceStopPending = false;
    bool RoofRotationInProgress = false;
    bool RoofRotationRequestPending = false;
    bool RoofRotationInterruptionPending = false;
    bool RoofRotationForceStopPending = false;
    bool BottomBounceInProgress = false;
    bool BottomBounceRequestPending = false;
    bool BottomBounceForceStopPending = false;
    engine::RoutineHandle ChangeLaneHandle;
    engine::RoutineHandle RoofRotationHandle;
    engine::RoutineHandle BottomBounceHandle;

    // The roll towards the wall, radians (54 degrees).
    static constexpr float kWallRoll = 0.9424778f;
    // Half the width of the middle wall when none was detected, metres.
    static constexpr float kMidWallHalfWidth = 0.8f;

    WallClimber();

    // Registers "WallClimber" and its authored tunnel values for templates.
    static void Register();

    // --- engine steps ---
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

    // --- virtual operations of the bases ---
    void InitSettings(BaseMovementSettings& settings) override;
    void OnEnter(const engine::RaycastHit& hit) override;
    void DisableController() override;
    void Init(float initDistance) override;
    void MoveRight(float swipeDistance) override;
    void MoveLeft(float swipeDistance) override;
    // A swipe up on a wall counts as an up swipe (CountJump); nothing moves.
    void Jump(float swipeDistance) override;
    void Slide(float) override {}
    bool Hold() override { return true; }
    void Release() override {}
    void ForceStopAllMovement() override;
    void InterruptAllMovement() override;
    CurveController::CurveSettings GetCurveSettings() override;
    void AdjustCameraToLane(::Enums::LANE lane) override;
    void HeadOnCollision(LaneObject* obstacle) override;
    void SideCollision(LaneObject* obstacle) override;
    void PlayDeathAnim() override;
    void ResumeRun() override;
    void ChangeMovementState(MOVEMENTSTATE nextState) override;
    UPDATE_STATUS CheckStartStatus() override;
    void Resume() override;
    void Pause() override;
    bool PerformPunch(LaneObject* obstacle) override;

    // --- the tunnel ---
    // x of a lane on the current walls; every lane runs at RunYPosition.
    float GetXPosition(::Enums::LANE lane) const;
    // The wall pose of the current lane and side: animator trigger, visuals offset and the roll.
    void SetWallRunAnimTrigger();
    void LaneChangeEnded();

    // --- requests (they only set flags) ---
    // Left and Right always, Middle only while a mid-wall section is open; anything else is reported.
    void JumpToLane(::Enums::LANE requestedLane);
    // A mid-wall section closed: a character in the middle lane goes to the wall of its side (the
    // opposite one when a lane change is under way).
    void MidWallEnded();
    void SetCurrentLane(::Enums::LANE newLane, bool setPrevious);

    // --- routines ---
    engine::Routine PerformLaneChange();
    // Idle for the whole run: nothing requests these movements. They keep their flags honest so the
    // lane change never waits on them.
    engine::Routine PerformRoofRotation();
    engine::Routine PerformBottomBounce();
    engine::Routine TransitionToWallRun(glm::vec3 startPosition);
    engine::Routine ResetRotation();

private:
    std::uint8_t StartStatusCounter = 0;

    float ModeLaneChangeDuration() const;
    engine::RoutineHandle StartOwned(engine::Routine routine);
};

}  // namespace Brivo
