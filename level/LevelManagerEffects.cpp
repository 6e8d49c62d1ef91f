// The level manager's presentation services: they hold no generation state, so they live in
// LevelEffects and the manager only supplies what it knows of the run.
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "level/LevelManager.h"
#include "level/combine/MeshCombinerBriv.h"
#include "level/effects/EffectPlayer.h"
#include "level/road/RoadBlock.h"
#include "level/site/SiteTemplate.h"
#include "runmodes/SuperFlyer.h"
#include "runner/GeneralRunner.h"
#include "level/tools/GameUtil.h"
#include "core/components/TransformLerp.h"
#include "level/world/CurveController.h"

namespace Brivo {

namespace {

LevelEffects::PlayContext ContextOf(const LevelManager& level) {
    LevelEffects::PlayContext context;
    context.startupFinished = level.InitializeState > 10009;
    if (const auto* character = level.MainCharacterController.Get()) context.playerX = character->transform()->position().x;
    return context;
}

}  // namespace

EffectPlayer* LevelManager::PlayEffect(EffectTemplates effectType, glm::vec3 pos, engine::Transform* followTarget,
                                       engine::Component* laneObject, float duration, bool fixedPos) {
    return Effects.PlayEffect(effectType, pos, followTarget, laneObject, duration, fixedPos, ContextOf(*this));
}

EffectPlayer* LevelManager::PlayEffectUnpooled(EffectTemplates effectType, glm::vec3 pos, engine::Transform* followTarget,
                                               engine::Component* laneObject, float duration) {
    return Effects.PlayEffectUnpooled(effectType, pos, followTarget, laneObject, duration, ContextOf(*this));
}

std::shared_ptr<Varnel::JobQueue::JobBase> LevelManager::CreateEffectPool(EffectTemplates effectType, int capacity,
                                                                          engine::Transform* parent,
                                                                          std::int16_t ensureCountAvailable) {
    if (!MyJobQueue) return nullptr;
    return Effects.CreateEffectPool(effectType, capacity, parent, ensureCountAvailable, *MyJobQueue);
}

void LevelManager::ChangeFogSiteTemplate(const std::shared_ptr<Brivo::SiteTemplate>& siteTemplate, Enums::Site) {
    if (Effects.ChangeFogSiteTemplate(siteTemplate)) CheckBackground(*siteTemplate);
}

void LevelManager::CheckBackground(const Brivo::SiteTemplate& siteTemplate) {
    Effects.CheckBackground(siteTemplate.FogColorIsBackgroundColor, siteTemplate.FogColor);
}

void LevelManager::ChangeToRunBackground() {
    Effects.ChangeToRunBackground();
    if (!CurrentSiteTemplate) return;
    CheckBackground(*CurrentSiteTemplate);
    SetGroundYPos(CurrentSiteTemplate->startingHeight * LayerHeight());
}

void LevelManager::BackgroundFollow() {
    if (const auto* character = MainCharacterController.Get()) Effects.BackgroundFollow(character->transform());
}

void LevelManager::ChangeToSpaceBackground() {
    Effects.ChangeToSpaceBackground();
    // The starfield fills whatever screen it is shown on; its lerp then grows it from that size.
    engine::Transform* space = Effects.spaceBackground.Get() ? Effects.spaceBackground.Get()->transform() : nullptr;
    if (space && space->childCount() > 1) {
        engine::SceneObject* stars = space->GetChild(1)->gameObject();
        if (auto* sprite = stars->GetComponent<engine::SpriteRenderer>()) {
            const glm::vec3 size = GameUtil::ResizeSpriteToCameraView(sprite, false);
            if (auto* lerp = stars->GetComponent<TransformLerp>()) lerp->StartScale = lerp->EndScale = size;
        }
    }
    Brivo::MainCharacterController* player = MainCharacterController.Get();
    if (GeneralRunner* runner = player ? player->generalRunner.Get() : nullptr) runner->CheckStartingBlockSpeedup();
    if (const SuperFlyer* flyer = player ? player->SuperHeroRunner.Get() : nullptr) SetGroundYPos(flyer->FlyStartPosition.y);
}

void LevelManager::UpdateCoinMaterials() { Effects.AdvanceCoinMaterials(engine::Time::deltaTime(), InitializeDone()); }

void LevelManager::UpdateFogFade() { Effects.AdvanceFog(engine::Time::deltaTime()); }

void LevelManager::SetTunnelCurve(const RoadBlock* roadBlock) {
    CurveController* curves = CurveController::Instance();
    if (!curves || !roadBlock) return;
    curves->VCurve1Range = {static_cast<std::int32_t>(roadBlock->transform()->position().z), static_cast<std::int32_t>(zPosForNextBlock)};
    curves->VCurve1Strength = -10.0f;
}

}  // namespace Brivo
