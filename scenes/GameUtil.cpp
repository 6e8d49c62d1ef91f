/*
 * Helpers for looking up the run's mission, measuring box colliders, moving transforms and timing
 * effects. The timed ones run as routines on the shared scheduler. PlaySlowMotion and its routine
 * share SlowMotionHandle, which is valid while a slow motion runs and tells a new call whether the
 * current time scale is already a lowered one.
 */
#include "scenes/GameUtil.h"

#include <algorithm>
#include <cmath>

#include "app/logging/Log.h"
#include "app/resources/ResLoad.h"
#include "app/root/Main.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "level/data/MissionsAsset.h"
#include "level/objects/LaneObject.h"
#include "playerdata/data/RuntimeStatisticsData.h"

namespace Brivo {
namespace {

constexpr const char* kNotABox = "Collider is null or not a BoxCollider";

// Checks the type tag before the static cast; null and other shapes both give null, which the
// callers report.
const engine::BoxCollider* AsBox(const engine::Collider* collider) {
    if (!collider || collider->colliderType() != engine::ColliderType::Box) return nullptr;
    return static_cast<const engine::BoxCollider*>(collider);
}

// The share of a box's z (or x) size that still lies along the track once it is tilted about x.
float TiltFactor(const engine::Transform* transform) {
    const float degrees = transform->localEulerAngles().x;
    // Equals the cosine of the tilt: 0 degrees gives 1, 60 gives 0.5 and 90 gives about 0.
    return std::sin((90.0f - degrees) * glm::pi<float>() / 180.0f);
}

// Counts scaled time, so slow motion stretches the wait. The object is looked up again at the end
// because it may be gone by then; a duration of 0 disables it at the first step.
engine::Routine DisableAfter(engine::Ref<engine::SceneObject> object, float duration) {
    float elapsed = 0.0f;
    for (;;) {
        if (elapsed >= duration) {
            if (engine::SceneObject* o = object.Get()) o->SetActive(false);
            co_return;
        }
        elapsed += engine::Time::deltaTime();
        co_await nullptr;
    }
}

// Linear in real time, whatever time scale it sets; the last step hands back `returnScale`.
engine::Routine SlowMotion(float duration, float startScale, float finalScale, float returnScale) {
    float elapsed = 0.0f;
    for (;;) {
        if (elapsed >= duration) {
            engine::Time::setTimeScale(returnScale);
            // An invalid handle tells PlaySlowMotion that the time scale is the normal one again
            // and may be saved as the return scale.
            GameUtil::SlowMotionHandle.Reset();
            co_return;
        }
        // Capped so that the last blended step lands exactly on finalScale; the step after it sets
        // returnScale. From 0.2 to 1.0 over 1 second, the scale is 0.6 at half a second.
        elapsed = std::min(elapsed + engine::Time::unscaledDeltaTime(), duration);
        const float t = duration > 0.0f ? elapsed / duration : 1.0f;
        engine::Time::setTimeScale(std::max(0.0f, startScale + t * (finalScale - startScale)));
        co_await nullptr;
    }
}

}  // namespace

Mission* GameUtil::GetCurrentMission() {
    Main* root = Main::instance.Get();
    const RuntimeStatisticsData* stats = root ? root->runtimeStatisticsDataValues : nullptr;
    if (!stats || stats->MissionType == Enums::MissionType::None) return nullptr;
    ResLoad* registry = ResLoad::instance.Get();
    if (!registry || !registry->missionsAsset) return nullptr;
    auto& missions = registry->missionsAsset->Missions;
    const std::int32_t index = stats->CurrentMissionIndex;
    if (index < 0 || index >= static_cast<std::int32_t>(missions.size())) return nullptr;
    // Points into the asset's own list, so a change made through it changes the asset's entry.
    return &missions[static_cast<std::size_t>(index)];
}

float GameUtil::GetBoxColliderHeight(const engine::Collider* collider) {
    const engine::BoxCollider* box = AsBox(collider);
    if (!box) {
        Varnel::Log::WriteError(kNotABox);
        // -1 marks a failed measurement here and in GetBoxColliderLength.
        return -1.0f;
    }
    if (box->isDestroying() || !box->transform()) {
        Varnel::Log::WriteError("collider transform destroyed??");
        return -1.0f;
    }
    // This is the top of the bounds, not their extent: a box reaching from y 1 to y 3 gives 3.
    return box->bounds().max().y;
}

float GameUtil::GetBoxColliderLength(const engine::Collider* collider) {
    const engine::BoxCollider* box = AsBox(collider);
    if (!box || box->isDestroying() || !box->transform()) {
        Varnel::Log::WriteError(kNotABox);
        return -1.0f;
    }
    // A box 4 long in z and tilted by 60 degrees measures 2.
    return box->size().z * TiltFactor(box->transform());
}

LaneObject* GameUtil::GetLaneObjectFromCollider(const engine::Collider* collider) {
    if (!collider || !collider->gameObject()) return nullptr;
    return collider->gameObject()->GetComponentInParent<LaneObject>();
}

void GameUtil::TransitionToPosition(engine::Transform* transform, glm::vec3 targetPos, float duration) {
    if (!transform) return;
    const glm::vec3 from = transform->position();
    // Moves that are very short in time or distance are set at once, without a tween.
    if (duration <= 0.01f || glm::distance(from, targetPos) <= 0.1f) {
        transform->setPosition(targetPos);
        return;
    }
    // A move along one axis tweens that axis alone. A change in x and y, or in z together with
    // either, takes the full position tween, and the last branch is left with z alone: (0,0,0) to
    // (0,0,5) ends there.
    const bool sameX = engine::Approximately(from.x, targetPos.x);
    const bool sameY = engine::Approximately(from.y, targetPos.y);
    const bool sameZ = engine::Approximately(from.z, targetPos.z);
    if (sameY && sameZ) {
        engine::Tweens::PositionAxis(transform, 0, targetPos.x, duration);
    } else if (sameX && sameZ) {
        engine::Tweens::PositionAxis(transform, 1, targetPos.y, duration);
    } else if (!sameX || !sameY) {
        engine::Tweens::Position(transform, targetPos, duration);
    } else {
        engine::Tweens::PositionAxis(transform, 2, targetPos.z, duration);
    }
}

void GameUtil::DisableObjectAfterDuration(engine::SceneObject* object, float duration) {
    if (!object) return;
    engine::RoutineScheduler::Shared().Start(DisableAfter(object, duration));
}

void GameUtil::PlaySlowMotion(float duration, float startingTimeScale, float finalTimeScale) {
    // The starting scale is at least 0.01; the final scale is limited by the routine, at 0.
    const float s = std::max(startingTimeScale, 0.01f);
    auto& scheduler = engine::RoutineScheduler::Shared();
    // A replaced slow motion has already lowered the scale: come back to the one before it.
    if (SlowMotionHandle.IsValid())
        scheduler.Kill(SlowMotionHandle);
    else
        slowMotionReturnScale_ = engine::Time::timeScale();
    // Set here as well, so the slowdown does not wait for the routine's first step.
    engine::Time::setTimeScale(s);
    SlowMotionHandle = scheduler.Start(SlowMotion(duration, s, finalTimeScale, slowMotionReturnScale_));
}

}  // namespace Brivo
