// The default runner's wormhole teleport to another site: forward motion stops, the wormhole fades
// in over the character, the site and the ground switch, the whole track is rebuilt from z 0, and
// once the level is ready (or the wait gave up) and the wormhole has shown for its minimum time the
// run goes on.
#include "runner/GeneralRunner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/enums/AudioEffectClips.h"
#include "core/enums/EnumNames.h"
#include "core/logging/Log.h"
#include "level/context/RunContext.h"
#include "level/context/RunResources.h"
#include "core/tools/Tools.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "level/LevelManager.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "level/objects/LaneObject.h"
#include "level/road/RoadBlock.h"
#include "level/site/SiteTemplate.h"
#include "level/streaming/RestartLevelGenerationDone.h"
#include "runner/GeneralRunnerSupport.h"
#include "runner/MainCharacterController.h"
#include "level/context/RunHost.h"
#include "level/context/RunCameras.h"

namespace Brivo {

namespace {

using namespace GeneralRunnerSupport;
using CS = BaseMovementObject::CONTROLSTATE;
using Reason = Varnel::Base::LoadingScreenReason;

// Drawn over the track while the wormhole covers the switch.
constexpr std::int32_t kTeleportSortingOrder = 110;
constexpr std::int32_t kTeleportRenderQueue = 3000;

// The application's frame time; the engine's when the app root has not measured one, so the
// wormhole cannot stall without it.
float AppFrameTime() {
    const float dt = RunContext::Current().Host().DeltaTime();
    return dt > 0 ? dt : engine::Time::unscaledDeltaTime();
}

void SetImageAlpha(engine::Image* image, float alpha) {
    if (image) image->setColor(glm::vec4(1, 1, 1, alpha));
}

}  // namespace

engine::Routine GeneralRunner::PerformSiteChangeTeleport(Enums::Site targetSite, ::Enums::LANE /*currentLane*/, LaneObject* laneObject) {
    LevelManager* level = LevelManager::Instance();
    engine::Transform* t = MyTransform.Get();
    if (!level || !t) co_return;
    const engine::Ref<LaneObject> laneRef(laneObject);
    const engine::Ref<RoadBlock> roadBlock(laneObject ? laneObject->myRoadBlock.Get() : nullptr);
    const GeneralConfigsAsset::GameplayUiSettings& ui = Tuning().gameplayUiSettings;

    // First frame: forward motion stops and the level is held.
    LaneHeightChangeInProgress = true;
    level->timeLastTeleport = engine::Time::time();
    level->SetBlockGenerationOnHoldUntil(std::numeric_limits<float>::infinity());
    MovementMultiplier = glm::vec3(1, 1, 0);
    level->ClearFlyingLaneObjects();
    if (!level->AllBlocksActivated())
        co_await WaitForLevel([level] { return level->AllBlocksActivated(); }, Reason::TeleportWaitBlocksToActivateBegin, 0,
                              "the blocks before a teleport");

    // The character draws over the wormhole.
    std::vector<ChangedRenderer> changedRenderers;
    for (engine::Renderer* renderer : t->gameObject()->GetComponentsInChildren<engine::Renderer>(false)) {
        ChangedRenderer changed;
        changed.renderer = renderer;
        changed.sortingOrder = renderer->sortingOrder;
        if (renderer->sharedMaterial()) {
            changed.material = renderer->material();
            changed.materialRenderQueue = changed.material->renderQueue();
            changed.material->setRenderQueue(kTeleportRenderQueue);
        }
        renderer->sortingOrder = kTeleportSortingOrder;
        changedRenderers.push_back(std::move(changed));
    }
    co_await nullptr;

    PlayEffectClip(AudioEffectClips::ChuangRu, false);
    // The wormhole is the lane object's last child, a canvas with the image as its first child.
    engine::Ref<engine::Transform> wormholeCanvas;
    engine::Ref<engine::Image> wormholeImage;
    if (LaneObject* lane = laneRef.Get(); lane && lane->transform()->childCount() > 1) {
        engine::Transform* canvas = lane->transform()->GetChild(lane->transform()->childCount() - 1);
        wormholeCanvas = canvas;
        if (engine::Transform* first = canvas->GetChild(0)) wormholeImage = first->gameObject()->GetComponent<engine::Image>();
        canvas->SetParent(nullptr, true);
        if (auto* c = canvas->gameObject()->GetComponent<engine::Canvas>())
            if (engine::Camera* mainCamera = RunContext::Current().Cameras().MainCamera()) c->setWorldCamera(mainCamera);
        canvas->gameObject()->SetActive(true);
    } else {
        Varnel::Log::WriteError("wormhole not found");
    }

    // The wormhole fades in.
    if (wormholeImage) {
        const float duration = ui.teleporter_wormholeAppearDuration;
        for (float elapsed = 0; elapsed < duration; elapsed += AppFrameTime()) {
            SetImageAlpha(wormholeImage.Get(), std::min(elapsed / duration, 1.0f));
            co_await nullptr;
        }
        SetImageAlpha(wormholeImage.Get(), 1);
    }

    // Behind the wormhole: the new site at z 0 on ground 0, and the whole track rebuilt.
    const float timeWormholeAppeared = engine::Time::time();
    glm::vec3 p = t->position();
    p.z = 0;
    t->setPosition(p);
    const auto sites = RunContext::Current().Resources().SiteTemplates();
    const auto index = static_cast<std::size_t>(targetSite);
    std::shared_ptr<SiteTemplate> siteTemplate = index < sites.size() ? sites[index] : nullptr;
    if (siteTemplate) {
        level->ChangeCurrentSiteTemplate(siteTemplate);
        level->ExitingBlockBecauseOfTransition(roadBlock.Get());
        HandleTrigger_StartingBlockTrigger(targetSite, siteTemplate);
        level->Effects.SiteTemplateForFog = siteTemplate;
    } else {
        // Rebuilt on the current site rather than on none.
        Varnel::Log::WriteError("Teleport to site " + Enums::ToString(targetSite) + " without a site template; the track is rebuilt on " +
                                Enums::ToString(level->CurrentSite()));
        level->ExitingBlockBecauseOfTransition(roadBlock.Get());
    }
    level->Effects.SiteCustomColorEffect = 1;
    level->SetGroundYPos(0);
    level->QueueRestartLevelGeneration(std::numeric_limits<float>::quiet_NaN());
    JobQueueJobs::RestartLevelGenerationDone::Done = false;

    co_await WaitForLevel([level] { return level->AllBlocksActivated() && JobQueueJobs::RestartLevelGenerationDone::Done; },
                          Reason::TeleportWaitBlocksToActivateEnd, TeleportOverlayDelay, "the track rebuilt after a teleport");
    co_await nullptr;

    if (MainCharacterController* player = MainController.Get()) player->EnableShadow(t->position());
    ControlState = RunEnding() ? CS::MovementControl : CS::FullControl;
    while (engine::Time::time() - timeWormholeAppeared < ui.teleporter_wormholeMinimumDuration) co_await nullptr;

    // Out of the wormhole.
    MovementMultiplier = glm::vec3(1.0f);
    PlayEffectClip(AudioEffectClips::ChuangChu, false);
    if (wormholeImage) {
        const float duration = ui.teleporter_wormholeFadeOutDuration;
        for (float elapsed = 0; elapsed < duration; elapsed += AppFrameTime()) {
            SetImageAlpha(wormholeImage.Get(), 1 - std::min(elapsed / duration, 1.0f));
            co_await nullptr;
        }
        SetImageAlpha(wormholeImage.Get(), 0);
    }
    if (engine::Transform* canvas = wormholeCanvas.Get()) Varnel::Tools::Destroy(canvas->gameObject());

    for (const ChangedRenderer& changed : changedRenderers) {
        engine::Renderer* renderer = changed.renderer.Get();
        if (!renderer) continue;
        renderer->sortingOrder = changed.sortingOrder;
        if (changed.material) changed.material->setRenderQueue(changed.materialRenderQueue);
    }
    LaneHeightChangeInProgress = false;
    CollidedOnThisFrame = 0;
}

}  // namespace Brivo
