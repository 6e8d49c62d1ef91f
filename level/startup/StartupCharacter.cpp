/*
 * Drives the character's body and cape animators through the level start, from the walk-in to the
 * run. PlayWalkIn puts both on unscaled time and they stay there until RunOnGameTime switches them
 * back, so the two belong together. Body and cape are looked up separately, so a missing one does
 * not stop the other.
 */
#include "level/startup/StartupCharacter.h"

#include "engine/scene/SceneObject.h"
#include "level/EnergyController.h"
#include "runner/GeneralRunner.h"
#include "runner/MainCharacterController.h"
#include "core/animation/AnimatorExtensions.h"
#include "core/cameras/ViewPoint.h"

namespace Brivo {

engine::Animator* StartupCharacter::AnimatorOf(MainCharacterController* character) {
    return character ? character->MyAnimator.Get() : nullptr;
}

void StartupCharacter::ResetTriggers(MainCharacterController* character) {
    if (engine::Animator* animator = AnimatorOf(character)) AnimatorExtensions::ResetAllTriggers(animator);
    if (engine::Animator* cape = character ? character->CapeAnimator.Get() : nullptr) AnimatorExtensions::ResetAllTriggers(cape);
}

// Without a character the length is 0, so a caller has no walk-in to wait for.
float StartupCharacter::PlayWalkIn(MainCharacterController* character) {
    if (!character) return 0.0f;
    const float length = character->PlayAnimation("MoveToPos", "Super_Zib_MM_Move_To_Position");
    SetUpdateMode(character, engine::AnimatorUpdateMode::UnscaledTime);
    if (engine::Animator* animator = AnimatorOf(character)) animator->SetTrigger("Prepare");
    character->SetCapeTrigger("Prepare");
    return length;
}

void StartupCharacter::EnableViewPoint(MainCharacterController* character) {
    if (!character) return;
    if (ViewPoint* view = character->gameObject()->GetComponent<ViewPoint>()) view->setEnabled(true);
}

void StartupCharacter::StartRun(MainCharacterController* character, EnergyController*) {
    if (!character) return;
    character->trackStuntLaneMisses = false;
    character->EnableCharacter();
    // The meters run from here on, whichever first-frame hook ran first.
    character->HandOverRunToPlayer();
}

// The update mode changes even when no controller is active; only the run triggers need one, since
// the trigger id comes from the active controller.
void StartupCharacter::RunOnGameTime(MainCharacterController* character) {
    SetUpdateMode(character, engine::AnimatorUpdateMode::Normal);
    engine::Animator* animator = AnimatorOf(character);
    // AnimatorOf gives null for a null character, so this test also guards the character access
    // behind it.
    if (!animator || !character->ActiveController) return;
    animator->SetTrigger(character->ActiveController->RunId);
    character->SetCapeTrigger(character->ActiveController->RunId);
}

void StartupCharacter::ShowShadow(MainCharacterController* character) {
    if (character) character->EnableShadow(character->transform()->position());
}

// Both animators must share one mode, or the cape would run out of step with the body whenever the
// time scale is not 1.
void StartupCharacter::SetUpdateMode(MainCharacterController* character, engine::AnimatorUpdateMode mode) {
    if (engine::Animator* animator = AnimatorOf(character)) animator->updateMode = mode;
    if (engine::Animator* cape = character ? character->CapeAnimator.Get() : nullptr) cape->updateMode = mode;
}

}  // namespace Brivo
