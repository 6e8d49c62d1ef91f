/*
 * Handles how a collectable looks while it waits on the track: its distance shine, its letter, its
 * coin material and a fade-out routine. References to child components are looked up on first use
 * and kept, since the object is pooled and enabled many times. The material set here is also what
 * the pick-up later reads to tell a tenfold coin from a regular one.
 */
#include "level/collectables/Collectable.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routines/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "level/LevelManager.h"
#include "level/effects/EffectPlayer.h"

namespace Brivo {

// Encodes one 16-bit unit as UTF-8 in one to three bytes. For é, 0xE9, the second case applies:
// 0xE9 >> 6 is 3, giving 0xC3, and the low six bits 0x29 give 0xA9.
std::string Collectable::LetterAsText(char16_t c) {
    std::string out;
    const auto u = static_cast<std::uint32_t>(c);
    if (u < 0x80) {
        out.push_back(static_cast<char>(u));
    } else if (u < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (u >> 6)));
        out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (u >> 12)));
        out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    }
    return out;
}

void Collectable::RegisterComponentType() {
    if (engine::ComponentRegistry::Find("Collectable")) return;
    engine::RegisterComponent<Collectable>("Collectable")
        .Field("CollectableType", &Collectable::CollectableType)
        .Field("NoShine", &Collectable::NoShine);
}

// Coins and objects marked NoShine leave at once. For the others an existing shine, inactive ones
// included, is restarted, so enabling the object again does not add a second one.
void Collectable::OnEnable() {
    if (CollectableType == Enums::LaneObjectType::Collectable_Coin || NoShine) return;
    LevelManager* level = LevelManager::Instance();
    if (!level) return;
    if (!distanceShine.Get())
        if (engine::SceneObject* o = gameObject()) distanceShine = o->GetComponentInChildren<EffectPlayer>(true);
    constexpr float kForever = std::numeric_limits<float>::max();
    if (EffectPlayer* shine = distanceShine.Get()) {
        shine->gameObject()->SetActive(true);
        shine->Play(nullptr, nullptr, kForever);
        return;
    }
    EffectPlayer* made = level->PlayEffectUnpooled(EffectTemplates::Effect_PowerUp_LongDistance_Shine_Yellow, glm::vec3(0.0f), nullptr, nullptr, kForever);
    if (!made) return;
    // Kept so that the next OnEnable finds it. As a child of this object, the shine moves with it.
    distanceShine = made;
    made->transform()->SetParent(transform(), false);
    made->transform()->setLocalPosition(glm::vec3(0.0f));
}

void Collectable::SetLetter(char16_t value) {
    letter = value;
    if (engine::SceneObject* o = gameObject())
        if (engine::Text* text = o->GetComponentInChildren<engine::Text>(true)) text->setText(LetterAsText(value));
}

void Collectable::SetMaterial(std::shared_ptr<engine::Material> mat) {
    if (!meshRenderer.Get())
        if (engine::SceneObject* o = gameObject()) meshRenderer = o->GetComponentInChildren<engine::MeshRenderer>(true);
    engine::MeshRenderer* renderer = meshRenderer.Get();
    if (!renderer) return;
    // Must come before the move below, which empties mat. The stored copy lets GiveReward know the
    // coin's material if the renderer is gone by then.
    renderer->setSharedMaterial(mat);
    overrideMaterial = std::move(mat);
}

// The object may disappear while the routine waits, so the transform is held as a Ref and the
// material is looked up again on each pass; a missing one just skips that frame's write.
engine::Routine Collectable::EnergyCheckpointCollectAnimation(engine::Transform* graphics) {
    engine::Ref<engine::Transform> holder = graphics;
    constexpr float kDuration = 0.2f;
    auto material = [&holder]() -> std::shared_ptr<engine::Material> {
        engine::Transform* g = holder.Get();
        if (!g || g->childCount() == 0) return nullptr;
        engine::Transform* first = g->GetChild(0);
        engine::MeshRenderer* renderer = first ? first->gameObject()->GetComponent<engine::MeshRenderer>() : nullptr;
        return renderer ? renderer->material() : nullptr;
    };
    float elapsed = 0;
    while (elapsed < kDuration) {
        // _Fade falls in a straight line from 1 to 0: after 0.05 s of the 0.2 s it is 0.75.
        if (auto m = material()) m->SetFloat("_Fade", 1.0f - std::min(elapsed / kDuration, 1.0f));
        co_await nullptr;
        elapsed += engine::Time::deltaTime();
    }
    // The loop stops once the time is up, so its last write is usually still above 0; this one
    // finishes the fade.
    if (auto m = material()) m->SetFloat("_Fade", 0.0f);
}

}  // namespace Brivo
