/*
 * Scales and fades a shadow by the height between it and its target. Awake stores the original
 * scale and colour, OnEnable puts the shadow on the ground under the player, and LateUpdate works
 * from the stored originals each frame, so the shrinking never builds up. Awake has to run first,
 * since the other two return early without myTransform.
 */
#include "runner/presentation/ShadowController.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "level/LevelManager.h"
#include "runner/MainCharacterController.h"

namespace Brivo {
namespace {

constexpr const char* kColor = "_Color";

}  // namespace

void ShadowController::Register() {
    engine::RegisterComponent<ShadowController>("ShadowController")
        .Field("ZeroScaleHeight", &ShadowController::ZeroScaleHeight)
        .Field("Target", &ShadowController::Target);
}

void ShadowController::Awake() {
    myTransform = transform();
    OriginalScale = myTransform->localScale();
    customScale = glm::vec3(0.0f);
    // The renderer is expected on the first child of the first child. If any link is missing,
    // ShadowMaterial stays empty and the shadow still scales but does not fade.
    engine::Transform* first = myTransform->GetChild(0);
    engine::Transform* graphics = first ? first->GetChild(0) : nullptr;
    auto* renderer = graphics ? graphics->gameObject()->GetComponent<engine::MeshRenderer>() : nullptr;
    if (renderer) ShadowMaterial = renderer->material();
    if (ShadowMaterial) {
        OriginalColor = ShadowMaterial->GetColor(kColor);
        OriginalAlpha = OriginalColor.w;
    }
}

void ShadowController::OnEnable() {
    LevelManager* level = LevelManager::Instance();
    if (!level || !myTransform) return;
    MainCharacterController* character = level->MainCharacterController.Get();
    if (!character) return;
    glm::vec3 p = character->transform()->position();
    p.y = LevelManager::GetGroundYPos();
    myTransform->setPosition(p);
}

void ShadowController::LateUpdate() {
    engine::Transform* target = Target.Get();
    if (!target || !myTransform) return;
    const float height = std::abs(myTransform->position().y - target->position().y);
    // With ZeroScaleHeight 20, a height of 5 gives k = 0.75, and 20 or more gives 0. A
    // ZeroScaleHeight of zero or less hides the shadow instead of dividing by it.
    const float k = ZeroScaleHeight > 0.0f ? std::clamp(1.0f - height / ZeroScaleHeight, 0.0f, 1.0f) : 0.0f;
    // customScale replaces only the scale; the alpha below still follows the height.
    myTransform->setLocalScale(customScale != glm::vec3(0.0f) ? customScale : k * OriginalScale);
    if (ShadowMaterial)
        ShadowMaterial->SetColor(kColor, engine::Color{OriginalColor.x, OriginalColor.y, OriginalColor.z, k * OriginalAlpha});
}

}  // namespace Brivo
