#pragma once
// The movement modes' tuning records: one per mode, owned by the global tuning and shared by
// reference with the mode that moves the character. The modes name them as their own
// (GeneralRunner::BasicRunnerSettings and so on).
#include <cstdint>
#include <limits>

#include "core/tuning/CurveSettings.h"
#include "core/utils/RangedInt.h"
#include "engine/tween/AnimationCurve.h"

namespace Brivo {

// What every mode has: its bending, its speeds and how long a hit interrupts it.
struct BaseMovementSettings {
    ::Brivo::CurveSettings CurveSettings;
    float MovementSpeed = 20;
    float MaxMovementSpeed = 40;
    float HitInterruptDuration = 0.1f;
    // The authored speeds, kept by the first override so that later ones never compound.
    float OrigMovementSpeed = std::numeric_limits<float>::quiet_NaN();
    float OrigMaxMovementSpeed = std::numeric_limits<float>::quiet_NaN();

    virtual ~BaseMovementSettings() = default;

    void OverrideMovementSpeed(float mult);
    void OverrideMaxMovementSpeed(float mult);
    void OverrideMovementSpeedAbs(float value);
    void OverrideMaxMovementSpeedAbs(float value);
    float MovementSpeedMult() const;
};

// A mode that moves between lanes and layers.
struct MovementSettings : BaseMovementSettings {
    // Carried; the transition moves x linearly and y by its fraction, without an arc.
    engine::AnimationCurve TransitionJumpCurve;
    float TransitionJumpCurveHeight = 0;
    // Degrees about x.
    float CharacterForwardRotation = 0;
};

// Running on the track.
struct BasicRunnerSettings : MovementSettings {
    // Seconds of a full lane change, multiplied by the character's sensitivity attribute.
    float LaneChangeDuration = 1;
    // Metres; scale of LaneChangeJumpCurve.
    float LaneChangeJumpHeight = 1;
    // Share of the sideways distance by progress 0..1; must reach 1 at 1.
    engine::AnimationCurve LaneChangeMovementCurve;
    // Hop height share by progress 0..1; 0 at both ends.
    engine::AnimationCurve LaneChangeJumpCurve;
    // Metres of one slide at the target speed.
    float SlideDistance = 5;
    float SlideChangeDistance = 1;
    // Metres of a jump at step-0 speed.
    float JumpDistance = 5;
    engine::AnimationCurve JumpCurve;
    // Metres, multiplied by the character's jump-height attribute.
    float JumpHeight = 1.5f;
    // Metres per second.
    float DropSpeed = 10;
    float QuickLandingSpeed = 30;
    float QuickLandingRollDistance = 5;
    // Metres before the far edge of a hole within which the character is caught.
    float SafeEdgeThreshold = 1;
    float PogostickJumpDistance = 5;
    engine::AnimationCurve PogostickJumpCurve;
    float PogostickJumpHeight = 1.5f;
    float GlideSpeed = 2;
};

// Running on the walls of a tunnel; read from the global tuning under these field names.
struct WallRunSettings : MovementSettings {
    // Seconds of a jump between the two walls.
    float LaneChangeDuration = 1;
    // Seconds of a lane change while a mid-wall section is open.
    float MidWallLaneChangeDuration = 0.5f;
    // Share of the sideways way by progress 0..1; authored, must reach 1 at 1.
    engine::AnimationCurve LaneChangeMovementCurve;
    // Jump height share by progress 0..1, scaled by LaneChangeJumpHeight; authored.
    engine::AnimationCurve LaneChangeJumpCurve;
    float LaneChangeJumpHeight = 2;
    // Nothing requests a roof rotation or a bottom bounce; carried for the tuning's sake.
    float RoofRotationDuration = 1;
    float BottomBounceDuration = 1;
    engine::AnimationCurve BottomBounceCurve;
    float BottomBounceCurveHeight = 5;
    // Metres between the running point and the tunnel wall.
    float WallOffset = 0.3f;
    // Degrees of the running point above the horizontal through the tunnel's axis.
    float RunAngle = 15;
};

// The super-hero flight over its trail of coins.
struct SuperHeroSettings : MovementSettings {
    // Seconds of a whole lane change.
    float LaneChangeDuration = 1;
    // Lane-change progress to the fraction of the sideways way.
    engine::AnimationCurve LaneChangeMovementCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    // Metres from FlyStartPosition to the first trail coin.
    float CoinsDistanceFromStart = 100;
    // Metres between trail coins.
    float CoinsGap = 5;
    // Metres flown after the last coin.
    float CoinsDistanceFromEnd = 20;
    // Coins over which the trail slides to its next lane.
    std::int32_t CoinsPerLaneChange = 4;
    std::int32_t NumberOfCoins = 300;
    // Coins between lane changes, drawn with the maximum excluded.
    RangedInt CoinLaneChangeRange{0, 40};
    // Speed factor of the launch clips.
    float CannonShootSpeed = 1;
    // Seconds of a whole flash; half of it on each side of a switch between track and space.
    float FlashDuration = 0.5f;
    // Metres per second gained per second of flight.
    float Acceleration = 0.1f;
    float InitialFlyLoopSpeed = 1;
    float FlyLoopSpeedMultiplier = 1;
    float CameraShakeMultiplier = 1;
    // Authored but not read: the launch clips always play fast.
    std::int32_t SkipStartAnimationsAfterLaunches = 1;
    // Every coin whose index is a multiple of this is a ten-coin.
    std::int32_t x10CoinInterval = 10;
};

}  // namespace Brivo
