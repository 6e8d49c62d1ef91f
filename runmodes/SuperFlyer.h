#pragma once
// The super-hero flight mode, so far only what the player facade switches to: it accepts no input
// verbs, takes no hits and is ready at once. The flight itself comes with the special modes.
#include "runner/BaseMovementController.h"

namespace Brivo {

class SuperFlyer : public BaseMovementController {
public:
    struct SuperHeroSettings : BaseMovementController::MovementSettings {};

    // Registers "SuperFlyer" and its authored collider for templates.
    static void Register();

    void MoveRight(float) override {}
    void MoveLeft(float) override {}
    void Jump(float) override {}
    void Slide(float) override {}
    bool Hold() override { return false; }
    void Release() override {}
    void ForceStopAllMovement() override {}
    void InterruptAllMovement() override {}
    CurveController::CurveSettings GetCurveSettings() override;
    void HeadOnCollision(LaneObject*) override {}
    void SideCollision(LaneObject*) override {}
    void ChangeMovementState(MOVEMENTSTATE nextState) override { MovementState = nextState; }
    UPDATE_STATUS CheckStartStatus() override { return UPDATE_STATUS::Done; }
    void Resume() override {}
    void Pause() override {}
};

}  // namespace Brivo
