#pragma once
// The run's player facade, as far as touch gestures and the loading screen's report reach it:
// swipes, the hold (glide) and its end, and whether a lane-height change runs.
// Which movement controller carries them out is the runner's own business; the operations are
// virtual so that the runner's controller and test doubles can stand behind them.
#include "app/enums/SWIPETYPE.h"
#include "engine/scene/Component.h"

namespace Brivo {

class MainCharacterController : public engine::Component {
public:
    bool IsHolding = false;
    // Set while the default runner mode performs a lane-height change.
    bool LaneHeightChangeInProgress = false;
    bool IsLaneHeightChangeOngoing() const { return LaneHeightChangeInProgress; }
    ::Enums::SWIPETYPE lastSwipeType = ::Enums::SWIPETYPE::None;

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
};

}  // namespace Brivo
