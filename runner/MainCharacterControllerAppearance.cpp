// The appearance hooks the run already calls: cape and high-jump item animators, the blob shadow,
// the model's scale. Dressing, accessories, clip overrides and lighting come with the character's
// appearance; until then those hooks only record what they were given.
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "level/LevelManager.h"
#include "level/data/GeneralConfigsAsset.h"
#include "playerdata/data/DataHandler.h"
#include "runner/MainCharacterController.h"
#include "scenes/AnimatorExtensions.h"

namespace Brivo {

void MainCharacterController::SetCapeTrigger(std::int32_t triggerID) {
    engine::Animator* cape = CapeAnimator.Get();
    if (!cape) return;
    AnimatorExtensions::ResetAllTriggers(cape);
    cape->SetTrigger(triggerID);
}

void MainCharacterController::SetCapeTrigger(const std::string& triggerName) {
    SetCapeTrigger(engine::Animator::StringToHash(triggerName));
}

void MainCharacterController::SetCapeBool(std::int32_t boolID, bool boolValue) {
    if (engine::Animator* cape = CapeAnimator.Get()) cape->SetBool(boolID, boolValue);
}

void MainCharacterController::SetItemHighJumpAnimTrigger(std::int32_t triggerId) {
    for (engine::Animator* item : {ItemHighJumpLeft.Get(), ItemHighJumpRight.Get()}) {
        if (!item) continue;
        AnimatorExtensions::ResetAllTriggers(item);
        item->SetTrigger(triggerId);
    }
}

void MainCharacterController::SetItemHighJumpEnabled(bool enabled) {
    for (engine::Animator* item : {ItemHighJumpLeft.Get(), ItemHighJumpRight.Get()})
        if (item) item->gameObject()->SetActive(enabled);
    if (BaseMovementController* active = ActiveController.Get()) active->SetHighJumpStatus(enabled);
}

void MainCharacterController::SetScale(float scale) {
    if (engine::Transform* visuals = Visuals.Get()) visuals->setLocalScale(glm::vec3(scale));
}

void MainCharacterController::InitScale() {
    const GeneralConfigsAsset* configs = DataHandler::Configs();
    SetScale(configs ? configs->CharacterScale : GeneralConfigsAsset{}.CharacterScale);
}

void MainCharacterController::EnableShadow(glm::vec3 shadowPos) {
    engine::Transform* shadow = Shadow.Get();
    if (!shadow) return;
    shadow->gameObject()->SetActive(true);
    shadow->setPosition({shadowPos.x, LevelManager::GetGroundYPos(), shadowPos.z});
    if (engine::Transform* visual = shadow->GetChild(0)) {
        visual->setLocalPosition(glm::vec3(0.0f));
        visual->setLocalRotation(glm::quat(1, 0, 0, 0));
        visual->setLocalScale(glm::vec3(1.0f));
    }
}

void MainCharacterController::DisableShadow() {
    if (engine::Transform* shadow = Shadow.Get()) shadow->gameObject()->SetActive(false);
}

void MainCharacterController::OverrideAnim(const std::string&, std::shared_ptr<engine::AnimationClip>) {}
void MainCharacterController::OverrideAnimatorClips(Enums::Character) {}

void MainCharacterController::HandleCharacterAppearance(int, Enums::Character character, AccessoryType accessoryType, bool) {
    currentCharacter = character;
    currentAccessoryType = accessoryType;
}
void MainCharacterController::SetAnimatorStatesForAccessory(AccessoryType) {}
void MainCharacterController::InitMaterials() {}
void MainCharacterController::GetMaterialFromTransform(int, engine::Transform*) {}
std::shared_ptr<engine::Material> MainCharacterController::TryGetAlreadyInstantiatedMaterial(
    const std::shared_ptr<engine::Material>&) const {
    return nullptr;
}
void MainCharacterController::SetLightingValues(glm::vec4, glm::vec4, glm::vec4) {}
void MainCharacterController::SetLightingValuesMenu() {}
void MainCharacterController::SetLightingValuesLerpFromMenu(glm::vec4, glm::vec4, glm::vec4, float) {}
std::string MainCharacterController::AccessoryKey(AccessoryType type) { return "Accessories/" + Enums::ToString(type); }
void MainCharacterController::LoadAccessory(AccessoryType type) {
    if (type != AccessoryType::COUNT) currentAccessoryType = type;
}
engine::Routine MainCharacterController::AccessoryLoader(AccessoryType) { co_return; }
void MainCharacterController::CharacterAppearanceAboutToChange() { AccessoryLoaderHandle.Reset(); }

}  // namespace Brivo
