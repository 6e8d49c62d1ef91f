/*
 * Takes effect instances from pools, places them and starts them, and drives the coin flip-book
 * clock, the fog fade and the switching of backgrounds. PlayEffect tries the kind's own pool, then
 * its overflow; PlayEffectUnpooled instantiates a copy instead, and both end in
 * PositionAndPlayEffect. AwakeDelayed must come first, since it empties the pool slots that
 * CreateEffectPool fills and records the background texture that CheckBackground puts back.
 * ChangeFogSiteTemplate starts a fade, AdvanceFog moves it on and EndFogFade settles it.
 */
#include "level/effects/LevelEffects.h"

#include <cmath>

#include "core/logging/Log.h"
#include "level/context/RunContext.h"
#include "level/context/RunResources.h"
#include "core/resources/AssetKeys.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "level/effects/EffectPlayer.h"

namespace Brivo {

using Varnel::Log;
using Enums::ToString;

namespace {

// Looks at the first child alone; a missing holder or one without children gives null, which
// callers take as nothing to draw.
engine::Renderer* FirstChildRenderer(engine::SceneObject* holder) {
    if (!holder || holder->transform()->childCount() == 0) return nullptr;
    return holder->transform()->GetChild(0)->gameObject()->GetComponent<engine::Renderer>();
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* go = object.Get()) go->SetActive(active);
}

// The engine's float comparison.
bool Approximately(float a, float b) {
    // The tolerance is the larger of a millionth of the bigger magnitude and about 9.5e-7. Near
    // 0.8 the relative part is only 8e-7, so the fixed floor decides: 0.8000005 matches 0.8, 0.801
    // does not.
    return std::fabs(a - b) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), 8.0f * 1.1920929e-7f);
}

}  // namespace

// The property id is looked up once here, so the per-frame writes need no lookup by name.
LevelEffects::LevelEffects() : BillboardFlipbook_AnimationElapsedId(engine::Shader::PropertyToID("_AnimationElapsed")) {}

LevelEffects::~LevelEffects() = default;

void LevelEffects::AwakeDelayed(engine::Transform* parent) {
    engine::SceneObject* effects = engine::SceneObject::Create("effects", parent ? parent->gameObject()->scene() : nullptr);
    if (parent) effects->transform()->SetParent(parent, false);
    goEffects = effects;
    // Both arrays are cleared together, as an overflow takes its template and defaults from the
    // pool in the same slot.
    for (auto& pool : EffectPools) pool.reset();
    for (auto& pool : overflowPools_) pool.reset();
    SiteBackgroundTextures.clear();
    // runBackground has to be assigned before this runs; otherwise key 1 stays empty and
    // CheckBackground leaves the material's texture alone.
    if (engine::Renderer* r = FirstChildRenderer(runBackground.Get()))
        if (const auto own = r->material()) SiteBackgroundTextures[1] = own->mainTexture();
}

void LevelEffects::AdvanceCoinMaterials(float frameTime, bool startupFinished) {
    // During start-up the clock waits until both materials are present; afterwards it runs with
    // either one, or none.
    if (!startupFinished && !(CoinMaterial && CoinMaterial10x)) return;
    // The remainder is kept on wrapping, so no time is lost: 1.05 + 0.05 gives 1.10, which becomes
    // 0.025. Both materials get the same value and stay in step.
    CoinMaterialAnimationElapsed = std::fmod(CoinMaterialAnimationElapsed + frameTime, CoinMaterialAnimationElapsedReset);
    if (CoinMaterial) CoinMaterial->SetFloat(BillboardFlipbook_AnimationElapsedId, CoinMaterialAnimationElapsed);
    if (CoinMaterial10x) CoinMaterial10x->SetFloat(BillboardFlipbook_AnimationElapsedId, CoinMaterialAnimationElapsed);
}

void LevelEffects::AdvanceFog(float frameTime) {
    // 1 means no fade is running. A step past the end, such as 0.98 + 0.03, is brought back to
    // exactly 1 by EndFogFade.
    if (SiteCustomColorEffect >= 1.0f) return;
    SiteCustomColorEffect += frameTime;
    if (SiteCustomColorEffect >= 1.0f) EndFogFade();
}

void LevelEffects::EndFogFade() {
    // The target stays set after the fade, which is how ChangeFogSiteTemplate recognises a
    // repeated request for the same template.
    if (NextSiteTemplateForFog) SiteTemplateForFog = NextSiteTemplateForFog;
    SiteCustomColorEffect = 1.0f;
}

bool LevelEffects::ChangeFogSiteTemplate(const std::shared_ptr<SiteTemplate>& siteTemplate) {
    if (!siteTemplate || siteTemplate == NextSiteTemplateForFog) return false;
    // The first template has nothing to fade from, so it serves as source and target alike. Later
    // calls leave the source as it is until a fade ends, even when they replace the target midway.
    if (!SiteTemplateForFog) SiteTemplateForFog = siteTemplate;
    NextSiteTemplateForFog = siteTemplate;
    SiteCustomColorEffect = 0.0f;
    return true;
}

void LevelEffects::CheckBackground(bool fogColorIsBackgroundColor, engine::Color fogColor) {
    // The site holder and the run background are switched as opposites; the space background is
    // not touched here.
    if (engine::Transform* holder = siteBackground.Get()) holder->gameObject()->SetActive(!fogColorIsBackgroundColor);
    SetActive(runBackground, fogColorIsBackgroundColor);
    engine::Renderer* r = FirstChildRenderer(runBackground.Get());
    if (!r) return;
    const auto material = r->material();
    if (!material) return;
    if (const auto it = SiteBackgroundTextures.find(1); it != SiteBackgroundTextures.end())
        material->SetTexture("_MainTex", it->second);
    // The material is written even when the run background is hidden, so the tint of an earlier
    // site does not linger on it.
    material->SetColor("_Color", fogColorIsBackgroundColor ? fogColor : engine::Color(1.0f));
    material->SetFloat("_ColorEffect", fogColorIsBackgroundColor ? 1.0f : 0.0f);
}

void LevelEffects::ChangeToSpaceBackground() {
    SetActive(runBackground, false);
    if (engine::Transform* holder = siteBackground.Get()) holder->gameObject()->SetActive(false);
    SetActive(spaceBackground, true);
}

// Leaves only the site holder active. The space background has to be switched off here because
// CheckBackground does not do it.
void LevelEffects::ChangeToRunBackground() {
    SetActive(runBackground, false);
    SetActive(spaceBackground, false);
    if (engine::Transform* holder = siteBackground.Get()) holder->gameObject()->SetActive(true);
}

void LevelEffects::BackgroundFollow(const engine::Transform* player) {
    engine::Transform* holder = siteBackground.Get();
    if (!player || !holder) return;
    // The player's world z is written into a local position, so the holder's distance is right
    // only under a parent that adds no offset, turn or scale along z. The player's x and y are
    // ignored.
    holder->setLocalPosition({0.0f, backgroundYPos, player->position().z + backgroundZPos});
}

EffectPlayer* LevelEffects::PlayEffect(EffectTemplates effectType, glm::vec3 pos, engine::Transform* followTarget,
                                       engine::Component* laneObject, float duration, bool fixedPos,
                                       const PlayContext& context) {
    const auto index = static_cast<int>(effectType);
    // The enum value is range-checked before it indexes the array; a value outside 0 to 34 is
    // treated like an empty slot.
    Varnel::Base::ObjectPool* pool = index >= 0 && index < kEffectPoolCount ? EffectPools[static_cast<std::size_t>(index)].get() : nullptr;
    if (!pool) {
        if (context.startupFinished) Log::WriteError("No object pool for effect " + ToString(effectType));
        return nullptr;
    }
    // A pool exists from CreateEffectPool on, but its template arrives only with the queued job,
    // so an effect asked for in between ends here.
    if (!pool->TemplateSet) {
        if (context.startupFinished) Log::WriteError("Effect pool template not set for effect " + ToString(effectType));
        return nullptr;
    }
    const Varnel::Base::ObjectPool::ItemReference ref =
        pool->CountAvailable() > 0 ? pool->TakeItemReference(false) : TakeFromOverflow(index, *pool);
    engine::Transform* t = ref.MyItem ? ref.MyItem->GetTransform() : nullptr;
    EffectPlayer* effect = t ? t->gameObject()->GetComponent<EffectPlayer>() : nullptr;
    if (!effect) {
        Log::WriteError("Effect template without EffectPlayer " + ToString(effectType));
        // The item was already taken, so it is handed back; otherwise it would stay out of the
        // pool with nothing to end it.
        if (ref.MyItem) ref.MyItem->ReturnToPool(true);
        return nullptr;
    }
    // Set before playing, because the effect goes back through this reference when it ends. It
    // names the pool the item really came from, be it the main one or the overflow.
    effect->MyPoolItem = ref;
    effect->setEnabled(true);
    PositionAndPlayEffect(*effect, pos, followTarget, laneObject, duration, fixedPos, context);
    return effect;
}

Varnel::Base::ObjectPool::ItemReference LevelEffects::TakeFromOverflow(int index, const Varnel::Base::ObjectPool& pool) {
    auto& overflow = overflowPools_[static_cast<std::size_t>(index)];
    if (!overflow) overflow = std::make_unique<Varnel::Base::ObjectPool>(pool.Name, 0);
    // As the pool makes its own: from its template, under its parent.
    if (overflow->Template.Get() != pool.Template.Get()) overflow->SetTemplate(pool.Template.Get());
    overflow->DefaultParent = pool.DefaultParent;
    overflow->DefaultPosition = pool.DefaultPosition;
    overflow->DefaultPositionOffsetPerItem = pool.DefaultPositionOffsetPerItem;
    // Grows by one only when nothing is parked. With 5 in the main pool and 7 playing at once, two
    // are made; a later peak of 6 reuses one of them.
    if (overflow->CountAvailable() == 0) overflow->AddItemToPool(true);
    return overflow->TakeItemReference(false);
}

int LevelEffects::OverflowMade(EffectTemplates effectType) const {
    const auto index = static_cast<int>(effectType);
    if (index < 0 || index >= kEffectPoolCount) return 0;
    const auto& overflow = overflowPools_[static_cast<std::size_t>(index)];
    // Parked plus taken gives the total: 2 available and 1 alive means 3 made.
    return overflow ? overflow->CountAvailable() + static_cast<int>(overflow->AliveObjects.size()) : 0;
}

// MyPoolItem is left unset, so the effect destroys itself at its end. The placement is never
// fixed, so the offsets for the movement mode apply.
EffectPlayer* LevelEffects::PlayEffectUnpooled(EffectTemplates effectType, glm::vec3 pos, engine::Transform* followTarget,
                                               engine::Component* laneObject, float duration, const PlayContext& context) {
    const RunResources::Template effectTemplate = RunContext::Current().Resources().LoadEffect(effectType);
    if (!effectTemplate) return nullptr;
    engine::SceneObject* copy = effectTemplate->Instantiate(goEffects.Get() ? goEffects->transform() : nullptr);
    EffectPlayer* effect = copy ? copy->GetComponent<EffectPlayer>() : nullptr;
    if (!effect) {
        Log::WriteError("Effect template without EffectPlayer " + ToString(effectType));
        // Without an EffectPlayer nothing would end the copy, so it is destroyed at once.
        if (copy) engine::SceneObject::Destroy(copy);
        return nullptr;
    }
    PositionAndPlayEffect(*effect, pos, followTarget, laneObject, duration, false, context);
    return effect;
}

// tempOffset is settled before Play, so it is in place when the effect starts. With fixedPos it is
// left as it was.
void LevelEffects::PositionAndPlayEffect(EffectPlayer& effect, glm::vec3 pos, engine::Transform* followTarget,
                                         engine::Component* laneObject, float duration, bool fixedPos,
                                         const PlayContext& context) {
    effect.transform()->setPosition(pos + effect.PositionOffset);
    effect.gameObject()->SetActive(true);
    if (!fixedPos) {
        if (context.mode == PlayerMode::WallClimber) {
            const float x = context.playerX;
            // The offset points back towards the middle from the outer sides, but the inner
            // positions are mirrored: x = -1.5 and x = 0.8 both give +1.05, while x = 1.5 and x =
            // -0.8 give -1.05. Other values, such as 0, leave tempOffset unchanged.
            if (x < -1.0f || Approximately(x, 0.8f))
                effect.tempOffset = {1.05f, 0.5f, 0.0f};
            else if (x > 1.0f || Approximately(x, -0.8f))
                effect.tempOffset = {-1.05f, 0.5f, 0.0f};
        } else if (context.mode == PlayerMode::SuperFlyer) {
            // Only z is replaced: a PositionOffset.z of 2 gives -6.
            effect.tempOffset.z = -3.0f * effect.PositionOffset.z;
        }
    }
    effect.Play(followTarget, laneObject, duration);
}

std::shared_ptr<Varnel::JobQueue::JobBase> LevelEffects::CreateEffectPool(EffectTemplates effectType, int capacity,
                                                                          engine::Transform* parent,
                                                                          std::int16_t ensureCountAvailable,
                                                                          Varnel::JobQueue& queue) {
    const auto index = static_cast<int>(effectType);
    if (index < 0 || index >= kEffectPoolCount) {
        Log::WriteError("No effect pool slot for effect " + std::to_string(index));
        return nullptr;
    }
    auto& pool = EffectPools[static_cast<std::size_t>(index)];
    // An existing pool is kept and filled further; `capacity` then has no effect.
    if (!pool) pool = std::make_unique<Varnel::Base::ObjectPool>(ToString(effectType), capacity);
    RunResources& resources = RunContext::Current().Resources();
    auto loader = resources.LoadBundleAssetAsync<engine::TemplateAsset>(AssetKeys::EffectTemplatePath(effectType), ".prefab",
                                                                        0, 1, false);
    // The job gets a plain pointer, while this object keeps owning the pool.
    auto job = resources.PopulateObjectPool(std::move(loader), pool.get(), parent, ensureCountAvailable, index);
    queue.AddToQueue(job, false);
    return job;
}

// The ambient part comes from the global render settings, not from the light. With w at 0 the
// direction is unaffected by the translation of a matrix.
LevelEffects::CharacterLighting LevelEffects::LightingFrom(const engine::Light& light) {
    CharacterLighting out;
    const glm::vec3 forward = light.transform()->forward();
    out.direction = glm::vec4(forward, 0.0f);
    out.color = light.color * light.intensity;
    out.ambient = engine::RenderSettings::ambientLight * engine::RenderSettings::ambientIntensity;
    return out;
}

}  // namespace Brivo
