// The facade's movement modes: which one is active for the level's game mode, the switch between
// them, and the speeds read through it.
#include <algorithm>
#include <string>

#include "core/enums/EnumNames.h"
#include "core/logging/Log.h"
#include "engine/scene/SceneObject.h"
#include "level/LevelManager.h"
#include "runmodes/SuperFlyer.h"
#include "runmodes/WallClimber.h"
#include "runner/GeneralRunner.h"
#include "runner/MainCharacterController.h"
#include "level/context/RunContext.h"
#include "level/context/RunHost.h"
#include "level/world/CurveController.h"

namespace Brivo {

// Chooses the movement mode that drives the character and hands control from one to the next.
// CheckGameMode maps the level's game mode to a controller, and ChangeActiveController does the
// switch, passing on the lane. Enabling the character resets its state and then goes through the
// same path, while disabling it turns off each controller the character has. The speed getters
// read either the active mode or the default runner, and give 0 when it is missing.
void MainCharacterController::DisableAllControllers() {
    if (GeneralRunner* runner = generalRunner.Get()) runner->setEnabled(false);
    if (WallClimber* wall = WallRunner.Get()) wall->setEnabled(false);
    if (SuperFlyer* flyer = SuperHeroRunner.Get()) flyer->setEnabled(false);
}

// ActiveController is left as it was; EnableCharacter sets it anew. The rotation reset applies to
// the third child, index 2, and is skipped when there is none.
void MainCharacterController::DisableCharacter() {
    DisableAllControllers();
    setEnabled(false);
    if (engine::Transform* third = transform()->GetChild(2)) third->setLocalRotation(glm::quat(1, 0, 0, 0));
}

void MainCharacterController::EnableCharacter() {
    setEnabled(true);
    // Set before CheckGameMode, so the switch there starts from the default runner and takes over
    // its lane.
    ActiveController = generalRunner;
    PreviousController = nullptr;
    FullHitOn = false;
    PartialHitOn = false;
    isInvulnerable = false;
    IsHolding = false;
    CheckGameMode(0);
}

void MainCharacterController::CheckGameMode(float changeDistance) {
    // Holds are switched off for every mode first; only the default mode then lets its runner
    // check whether to enable them.
    RunContext::Current().Host().SetProcessHolds(false, false);
    const LevelManager* level = LevelManager::Instance();
    // Without a level the character runs in the default mode.
    const Enums::GameMode mode = level ? level->CurrentGameMode : Enums::GameMode::Default;
    switch (mode) {
        case Enums::GameMode::Default:
            ChangeActiveController(generalRunner.Get(), changeDistance, true);
            EnableShadow(transform()->position());
            if (GeneralRunner* runner = generalRunner.Get()) runner->CheckEnableProcessHolds();
            break;
        case Enums::GameMode::WallRun:
            ChangeActiveController(WallRunner.Get(), changeDistance, true);
            DisableShadow();
            if (WallClimber* wall = WallRunner.Get()) wall->allowTwoSides = false;
            break;
        case Enums::GameMode::SuperHero:
            // The world-bending stays as it is for the flight.
            ChangeActiveController(SuperHeroRunner.Get(), changeDistance, false);
            DisableShadow();
            break;
        case Enums::GameMode::SideSwing:
        case Enums::GameMode::RoofSwing:
        case Enums::GameMode::RailSlide:
            // These modes have no controller here, so the active one stays.
            Varnel::Log::WriteError(this, "Unused GameMode " + Enums::ToString(mode));
            break;
        case Enums::GameMode::WallRunMidWall:
            break;
    }
}

// The old mode is shut down before the new one starts. Passing the active controller again is
// allowed and does not disable it.
void MainCharacterController::ChangeActiveController(BaseMovementController* nextActiveController, float changeDistance,
                                                     bool changeCurveSettings) {
    // A template without that mode keeps the active one rather than leaving the character without.
    if (!nextActiveController) {
        Varnel::Log::WriteError(this, "ChangeActiveController: the character has no controller for this mode");
        return;
    }
    BaseMovementController* old = ActiveController.Get();
    if (old && old != nextActiveController) old->DisableController();
    PreviousController = old;
    ActiveController = nextActiveController;
    // Copied before enabling, so the new mode starts in the lane the character is in.
    if (old) nextActiveController->CurrentLane = old->CurrentLane;
    // A mode that is already running is not started again, and the curve settings stay as they
    // are.
    if (nextActiveController->enabled()) return;
    nextActiveController->EnableController(changeDistance);
    if (changeCurveSettings)
        if (CurveController* curve = CurveController::Instance()) curve->ChangeCurveSettings(nextActiveController->GetCurveSettings());
}

// --- speeds ---

float MainCharacterController::GetMovementSpeed() const {
    const BaseMovementController* c = ActiveController.Get();
    return c ? c->CurrentMovementSpeed() : 0.0f;
}

float MainCharacterController::GetDefaultModeMovementSpeed() const {
    // Reads the default runner even while another mode is active.
    const GeneralRunner* runner = generalRunner.Get();
    return runner ? runner->CurrentMovementSpeed() : 0.0f;
}

float MainCharacterController::GetBaseMovementSpeed() const {
    const BaseMovementController* c = ActiveController.Get();
    // The modifier can raise the base speed but not lower it: at base 10, a modifier of 1.5 gives
    // 15 and 0.5 still gives 10.
    return c ? c->BaseMovementSpeed() * std::max(1.0f, c->SpeedUpModifier) : 0.0f;
}

float MainCharacterController::GetDefaultModeBaseMovementSpeed() const {
    const GeneralRunner* runner = generalRunner.Get();
    return runner ? runner->BaseMovementSpeed() * std::max(1.0f, runner->SpeedUpModifier) : 0.0f;
}

}  // namespace Brivo
