#include "scenes/MenuCharController.h"

#include "app/config/GameConstant.h"
#include "app/logging/Log.h"
#include "app/enums/EnumNames.h"
#include "engine/routines/ComponentRoutines.h"
#include "level/LevelManager.h"

namespace Brivo {

void MenuCharController::LoadMenuCharacters() {
    if (GameConstant::PlayerTransform || characterTeleportSlots.empty()) return;
    engine::Animator* slot0 = characterTeleportSlots[0].Get();
    if (!slot0) return;
    // The persistent player the level takes over stands on slot 0.
    engine::Transform* player = LevelManager::InstantiatePlayer(Enums::Character::None, AccessoryType::COUNT, true);
    if (!player) return;
    player->SetParent(slot0->transform(), false);
    player->setLocalPosition({0, 0, 0});
    player->setLocalRotation(glm::quat(1, 0, 0, 0));
}

void MenuCharController::CancelSwap() {
    engine::StopRoutine(this, swapRoutine);
    swapRoutine.Reset();
}

void MenuCharController::CancelEntranceAnims() {
    engine::StopRoutine(this, entranceAnimsRoutine);
    entranceAnimsRoutine.Reset();
}

engine::ParticleSystem* MenuCharController::PlayMenuEffect(EffectTemplates effect, glm::vec3) {
    // The effect pools come with the menu's own step; until then every effect is unpooled.
    Varnel::Log::WriteWarning("MenuCharController", "Pool not populated yet " + Enums::ToString(effect));
    return nullptr;
}

}  // namespace Brivo
