#include "level/startup/StartupCharacter.h"

#include "engine/scene/SceneObject.h"
#include "level/EnergyController.h"
#include "runner/MainCharacterController.h"
#include "scenes/AnimatorExtensions.h"
#include "scenes/ViewPoint.h"

namespace Brivo {

engine::Animator* StartupCharacter::AnimatorOf(MainCharacterController* character) {
    if (!character) return nullptr;
    return character->gameObject()->GetComponentInChildren<engine::Animator>(true);
}

void StartupCharacter::ResetTriggers(MainCharacterController* character) {
    if (engine::Animator* animator = AnimatorOf(character)) AnimatorExtensions::ResetAllTriggers(animator);
}

float StartupCharacter::PlayWalkIn(MainCharacterController* character) {
    engine::Animator* animator = AnimatorOf(character);
    if (!animator) return 0.0f;
    animator->Play("MoveToPos");
    const float length = AnimatorExtensions::GetAnimationClipLength(animator, "Super_Zib_MM_Move_To_Position");
    SetUpdateMode(character, engine::AnimatorUpdateMode::UnscaledTime);
    animator->SetTrigger("Prepare");
    return length;
}

void StartupCharacter::EnableViewPoint(MainCharacterController* character) {
    if (!character) return;
    if (ViewPoint* view = character->gameObject()->GetComponent<ViewPoint>()) view->setEnabled(true);
}

void StartupCharacter::StartRun(MainCharacterController* character, EnergyController*) {
    if (!character) return;
    character->setEnabled(true);
}

void StartupCharacter::RunOnGameTime(MainCharacterController* character) {
    SetUpdateMode(character, engine::AnimatorUpdateMode::Normal);
    engine::Animator* animator = AnimatorOf(character);
    if (!animator || !character->ActiveController) return;
    animator->SetTrigger(character->ActiveController->RunId);
}

void StartupCharacter::ShowShadow(MainCharacterController* character) {
    if (!character || !character->Shadow) return;
    engine::Transform* shadow = character->Shadow.Get();
    const glm::vec3 at = character->transform()->position();
    shadow->setPosition({at.x, shadow->position().y, at.z});
    shadow->gameObject()->SetActive(true);
}

void StartupCharacter::SetUpdateMode(MainCharacterController* character, engine::AnimatorUpdateMode mode) {
    if (engine::Animator* animator = AnimatorOf(character)) animator->updateMode = mode;
}

}  // namespace Brivo
