#pragma once
// The run's player facade, as far as touch gestures, the loading screen's report and the scene flow
// reach it: swipes, the hold (glide) and its end, the lane-height change in progress, and the
// character's shadow object, which lives beside the character rather than under it and so has to
// travel with it. Which movement controller carries the gestures out is the runner's own business;
// the operations are virtual so that the runner's controller and test doubles can stand behind them.
#include <cstdint>

#include "app/enums/SWIPETYPE.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "runner/BaseMovementController.h"

namespace Brivo {

class MainCharacterController : public engine::Component {
public:
    bool IsHolding = false;
    ::Enums::SWIPETYPE lastSwipeType = ::Enums::SWIPETYPE::None;
    // Set while the default runner mode performs a lane-height change.
    bool LaneHeightChangeInProgress = false;
    engine::Ref<engine::Transform> Shadow;

    bool IsLaneHeightChangeOngoing() const { return LaneHeightChangeInProgress; }

    // The larger axis decides, x on a tie: Right or Left, else Up (jump) or Down (slide); a slide
    // also ends a hold.
    virtual ::Enums::SWIPETYPE HandleSwipeInput(float x, float y);
    // True only on the call that starts an accepted hold.
    virtual bool HandleHold();
    // Ends the hold (releases the glide).
    virtual void HandleTapEnd();
    virtual void HandleTapStart() {}

protected:
    // The active movement controller's answers; the runner fills them in.
    virtual bool ControllerHold() { return true; }
    virtual void ControllerRelease() {}

    // --- life state and modes, as the level's lane objects read them ---
public:
    enum class CharacterState : std::int8_t { Alive = 0, Dead = 1, Paused = 2 };
    CharacterState MyState = CharacterState::Alive;
    CharacterState State() const { return MyState; }
    // The mode that receives input and collisions, and the default three-lane mode.
    engine::Ref<BaseMovementController> ActiveController;
    engine::Ref<BaseMovementController> generalRunner;
    // The active mode's speed actually run; 0 without one.
    float GetMovementSpeed() const;
    // The same for the default mode, whatever mode is active.
    float GetDefaultModeBaseMovementSpeed() const;
};

}  // namespace Brivo
