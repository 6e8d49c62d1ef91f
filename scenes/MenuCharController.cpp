#include "scenes/MenuCharController.h"

#include "app/config/GameConstant.h"
#include "app/logging/Log.h"
#include "app/enums/EnumNames.h"
#include "engine/routines/ComponentRoutines.h"

namespace Brivo {

void MenuCharController::LoadMenuCharacters() {
    if (GameConstant::PlayerTransform || characterTeleportSlots.empty()) return;
    if (engine::Animator* slot0 = characterTeleportSlots[0].Get())
        if (engine::Transform* character = slot0->transform()->GetChild(0)) GameConstant::PlayerTransform = character;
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
