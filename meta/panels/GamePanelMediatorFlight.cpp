// The HUD's two routines that follow the run's world: a collected object flying from the track to
// its HUD element, and the trail of a stunt.
#include <cmath>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/logging/Log.h"
#include "core/tools/Tools.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/assets/AssetHandle.h"
#include "engine/assets/AssetStore.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/routines/ComponentRoutines.h"
#include "engine/routines/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "level/LevelManager.h"
#include "level/collectables/Collectable.h"
#include "level/context/RunContext.h"
#include "level/context/RunHost.h"
#include "level/effects/EffectPlayer.h"
#include "level/objects/LaneObject.h"
#include "meta/panels/GamePanelMediator.h"
#include "runner/GeneralRunner.h"
#include "runner/MainCharacterController.h"

namespace Brivo {

namespace {

// Used when the flight clip cannot be loaded, so that the flight still ends and its callback still
// runs.
constexpr float kFallbackFlightSeconds = 0.5f;
constexpr float kStuntViewSeconds = 1.0f;
// The length requested from the effect player. StuntView stops the trail earlier, after
// kStuntViewSeconds at the latest.
constexpr float kTrailSeconds = 3.0f;

// Viewport coordinates to world space through the run's camera; world positions pass unchanged.
glm::vec3 ToWorld(glm::vec3 p, bool viewport) {
    // Without an active camera the viewport point is returned unconverted.
    if (!viewport) return p;
    const engine::Camera* camera = RunContext::Current().Host().ActiveCamera();
    return camera ? camera->ViewportToWorldPoint(p) : p;
}

// Tells whether the effect can still be stopped: it may have been destroyed or deactivated by the
// time StuntView looks at it again.
bool EffectActive(const engine::Ref<EffectPlayer>& effect) {
    const EffectPlayer* player = effect.Get();
    return player && player->gameObject() && player->gameObject()->activeInHierarchy();
}

}  // namespace

// Flies an object in three stages: an optional move by the start offset, the loading of the flight
// clip, and the flight itself. Either the clip animates the object directly, or it animates a
// dummy whose pose is mapped onto the line from start to target. The object can be destroyed
// during any co_await, so it is held by a Ref and fetched again after each wait.
engine::Routine GamePanelMediator::FlyToTarget(CollectableObjFlyToTargetArgsRef args) {
    const engine::Ref<engine::SceneObject> flying(args->objectToFly);
    engine::SceneObject* object = flying.Get();
    engine::SceneObject* targetObject = args->targetRect;
    // Without an object or a target there is nothing to fly; dropping the request lets its sender
    // settle the pick-up.
    if (!object || !targetObject) co_return;
    const bool viewport = args->viewportPosition;

    // The target is read once, so the flight does not follow a HUD element that moves later.
    glm::vec3 target = targetObject->transform()->position();
    if (viewport) {
        engine::Canvas* canvas = Varnel::Tools::FindComponentInParentHierarchy<engine::Canvas>(targetObject->transform(), 1 << 20);
        engine::RectTransform* canvasRect = canvas ? engine::RectTransform::Of(canvas->gameObject()) : nullptr;
        if (canvasRect) target = Varnel::Tools::CanvasWorldPosToViewportPoint(target, *canvasRect);
    }
    engine::Transform* t = object->transform();
    glm::vec3 start = t->position();
    // In viewport mode start and target are both kept in viewport coordinates and converted back
    // each frame, so the object holds its course on the screen while the camera moves.
    if (viewport)
        if (const engine::Camera* camera = RunContext::Current().Host().ActiveCamera()) start = camera->WorldToViewportPoint(start);
    const glm::vec3 startScale = t->lossyScale();
    const glm::mat4 scaleMatrix = t->worldToLocalMatrix();
    // The flight stays at the depth the object started from; only x and y lead to the HUD element.
    target.z = start.z;
    if (args->allowChangingParent) t->SetParent(nullptr, true);

    std::vector<engine::Ref<engine::Collider>> colliders;
    for (engine::Collider* collider : object->GetComponentsInChildren<engine::Collider>(false)) {
        // Only colliders that were enabled are recorded, so restoring them at the end does not
        // switch on one that was already off.
        if (!collider->enabled()) continue;
        collider->setEnabled(false);
        colliders.emplace_back(collider);
    }
    if (Collectable* collectable = object->GetComponent<Collectable>())
        if (EffectPlayer* shine = collectable->distanceShine.Get()) shine->gameObject()->SetActive(false);

    float elapsed = 0.0f;
    const float offsetSeconds = args->startPositionOffsetDuration;
    if (offsetSeconds > 0.0f) {
        while (elapsed < offsetSeconds) {
            elapsed += engine::Time::deltaTime();
            // Capped at 1 so a long last frame does not overshoot: 0.6 seconds elapsed of 0.5
            // gives 1, not 1.2.
            const float k = std::min(elapsed / offsetSeconds, 1.0f);
            if (engine::SceneObject* o = flying.Get()) o->transform()->setPosition(ToWorld(start + k * args->startPositionOffset, viewport));
            co_await nullptr;
        }
    }

    elapsed = 0.0f;
    // Applied even when the offset duration is 0; the flight then begins at the offset point
    // without the slide.
    start += args->startPositionOffset;
    const float angle = std::atan2(target.y - start.y, target.x - start.x);
    object = flying.Get();
    if (!object) co_return;
    const glm::quat startRotation = object->transform()->localRotation();
    engine::Ref<engine::SceneObject> dummy;
    engine::SceneObject* animated = object;
    // With a dummy the clip plays on a separate object at the origin, and its pose is read as a
    // path relative to the flight. Without one, the clip drives the flying object itself.
    if (args->useDummyObject) {
        engine::SceneObject* made = engine::SceneObject::Create("dummy");
        made->transform()->setLocalPosition(glm::vec3(0.0f));
        dummy = made;
        animated = made;
    }
    engine::Ref<engine::Animation> animation(animated->AddComponent<engine::Animation>());
    float flightSeconds = kFallbackFlightSeconds;
    {
        // The elapsed time does not advance while the clip loads, so a slow load delays the flight
        // but does not shorten it.
        engine::AssetHandle load = engine::AssetStore::LoadAsync<engine::AnimationClip>(std::string(kFlightClipKey) + ".anim");
        while (!load.isDone()) co_await nullptr;
        std::shared_ptr<engine::AnimationClip> clip = load.Result<engine::AnimationClip>();
        engine::Animation* player = animation.Get();
        if (clip && player) {
            const std::string name = engine::AssetKey::Stem(clip->key());
            player->AddClip(clip, name);
            player->clip = clip;
            player->Play();
            player->Sample();
            flightSeconds = clip->length;
        } else {
            Varnel::Log::WriteError("加载动画失败");
        }
    }

    // Length and direction are taken in the x-y plane, the same plane in which the dummy's path is
    // rotated.
    const float distance = glm::length(glm::vec2(target) - glm::vec2(start));
    const float c = std::cos(angle), s = std::sin(angle);
    while (elapsed < flightSeconds) {
        elapsed += engine::Time::deltaTime();
        engine::SceneObject* o = flying.Get();
        if (!o) {
            // The pick-up is gone: no arrival, so no counter change.
            if (engine::SceneObject* d = dummy.Get()) engine::SceneObject::Destroy(d);
            co_return;
        }
        if (engine::SceneObject* d = dummy.Get()) {
            // The dummy's position is a path of unit length along x. It is rotated to the flight's
            // direction and scaled by the distance. From (0, 0) to (3, 4) the distance is 5, the
            // cosine 0.6 and the sine 0.8, so a dummy at (0.5, 0) puts the object at (1.5, 2) and
            // one at (1, 0) puts it on the target.
            const glm::vec3 p = d->transform()->position();
            const float rx = c * p.x - s * p.y;
            const float ry = s * p.x + c * p.y;
            o->transform()->setPosition(ToWorld(glm::vec3(start.x + rx * distance, start.y + ry * distance, target.z), viewport));
            // The fourth component is 0, so the matrix's translation does not enter the scale.
            o->transform()->setLocalScale(glm::vec3(scaleMatrix * glm::vec4(startScale * d->transform()->localScale(), 0.0f)));
            o->transform()->setLocalRotation(startRotation * d->transform()->localRotation());
        }
        co_await nullptr;
    }

    engine::SceneObject* arrived = flying.Get();
    // Frame steps rarely end exactly on the clip's last pose, so a dummy-driven object is set on
    // the target explicitly.
    if (arrived && dummy.Get()) {
        arrived->transform()->setLocalScale(glm::vec3(scaleMatrix * glm::vec4(startScale, 0.0f)));
        arrived->transform()->setPosition(ToWorld(target, viewport));
    }
    LaneObject* laneObject = arrived ? arrived->GetComponent<LaneObject>() : nullptr;
    // Pooled objects are returned rather than destroyed, whatever destroyAtEnd says. They must go
    // back reusable, which is why the colliders, the scale and the added animation component are
    // reset.
    if (laneObject && laneObject->MyPoolItem && laneObject->MyPoolItem->Pool()) {
        laneObject->MyPoolItem->ReturnToPool(true);
        for (const engine::Ref<engine::Collider>& ref : colliders)
            if (engine::Collider* collider = ref.Get()) collider->setEnabled(true);
        arrived->transform()->setLocalScale(glm::vec3(1.0f));
        // Here the component was added to the pooled object itself. Left in place, it would gather
        // another one with each later flight.
        if (!dummy.Get())
            if (engine::Animation* player = animation.Get()) engine::SceneObject::Destroy(player);
    } else if (args->destroyAtEnd && arrived) {
        arrived->SetActive(false);
        engine::SceneObject::Destroy(arrived);
    }
    if (engine::SceneObject* d = dummy.Get()) engine::SceneObject::Destroy(d);
    // Runs last, after the object has been returned or destroyed, so the callback must not rely on
    // it still being in flight.
    if (args->CallbackEnd) args->CallbackEnd();
}

void GamePanelMediator::StuntStarted(float timing, StuntType stuntType, const CharacterInfoAsset::Stunt& stunt) {
    static_cast<void>(stuntType);
    static_cast<void>(stunt);
    engine::StartRoutine(engine::Ref<engine::Component>(this), StuntView(timing));
}

// Attaches the trail to the character and watches it for one second. The trail stops early once
// the runner is neither in a stunt nor jumping or dropping, and otherwise when the time is up.
engine::Routine GamePanelMediator::StuntView(float timing) {
    LevelManager* level = LevelManager::Instance();
    MainCharacterController* player = level ? level->MainCharacterController.Get() : nullptr;
    engine::Ref<EffectPlayer> effect;
    if (level && player)
        effect = level->PlayEffect(EffectTemplates::Effect_Trick_Trail_PERFECT, player->transform()->position(),
                                   player->transform(), nullptr, kTrailSeconds, false);
    // Both ends of the range count, so 0 and 1 also clear the miss; a timing outside it leaves the
    // flag as it was.
    if (timing >= 0.0f && timing <= 1.0f && player && player->trackStuntLaneMisses) player->stuntLaneMissed = false;

    float display = kStuntViewSeconds;
    while (display > 0.0f) {
        display -= engine::Time::deltaTime();
        const MainCharacterController* controller = level ? level->MainCharacterController.Get() : nullptr;
        const GeneralRunner* runner = controller ? controller->generalRunner.Get() : nullptr;
        const bool inStunt = runner && runner->StuntInProgress();
        const bool airborne = runner && (runner->JumpInProgress || runner->DropInProgress);
        if (!inStunt && !airborne && EffectActive(effect)) {
            effect.Get()->Stop();
            // Dropping the reference keeps the later checks from stopping the same effect again.
            effect = nullptr;
        }
        co_await nullptr;
    }
    if (EffectActive(effect)) effect.Get()->Stop();
}

}  // namespace Brivo
