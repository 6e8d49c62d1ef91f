/*
 * Collects independent helpers for missions, colliders, transforms, sprites and timing. The
 * mission getters share one bounds-checked lookup, and the collider measures share one type check
 * and one tilt factor. The timed helpers start coroutines on the shared scheduler, which count up
 * elapsed time once per resume and act when the duration is reached. Slow motion is the one helper
 * here that keeps state between calls: its handle and the time scale to return to are static, so
 * one slow motion runs at a time.
 */
#include "level/tools/GameUtil.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/logging/Log.h"
#include "core/tools/Tools.h"
#include "engine/core/MathUtil.h"
#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "playerdata/tables/MissionDetailsSO.h"
#include "playerdata/tables/MissionsAsset.h"
#include "level/objects/LaneObject.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "playerdata/host/PlayerDataHost.h"
#include "level/context/RunContext.h"
#include "level/context/RunHost.h"

namespace Brivo {
namespace {

constexpr const char* kNotABox = "Collider is null or not a BoxCollider";

// The collider's own type tag is tested before the static_cast, which does no check itself. Null
// and other shapes both come back as null, so callers need one test.
const engine::BoxCollider* AsBox(const engine::Collider* collider) {
    if (!collider || collider->colliderType() != engine::ColliderType::Box) return nullptr;
    return static_cast<const engine::BoxCollider*>(collider);
}

// The share of a box's z (or x) size that still lies along the track once it is tilted about x.
float TiltFactor(const engine::Transform* transform) {
    const float degrees = transform->localEulerAngles().x;
    // Equal to the cosine of the tilt: 0 degrees gives sin(90) = 1 and the full size, 60 degrees
    // gives sin(30) = 0.5 and half of it.
    return std::sin((90.0f - degrees) * glm::pi<float>() / 180.0f);
}

// Counts scaled game time, so the countdown stands still while the time scale is 0. It holds a
// reference rather than a raw pointer because the object may be gone before the time is up.
engine::Routine DisableAfter(engine::Ref<engine::SceneObject> object, float duration) {
    float elapsed = 0.0f;
    for (;;) {
        if (elapsed >= duration) {
            // The reference is resolved only now, after the wait; if it no longer yields an object
            // there is nothing left to switch off.
            if (engine::SceneObject* o = object.Get()) o->SetActive(false);
            co_return;
        }
        elapsed += engine::Time::deltaTime();
        co_await nullptr;
    }
}

// Real time: the menu's teleport slots go while the game may stand still.
engine::Routine DestroyAfterRealTime(engine::Ref<engine::SceneObject> object, float duration) {
    float elapsed = 0.0f;
    for (;;) {
        if (elapsed >= duration) {
            if (engine::SceneObject* o = object.Get()) engine::SceneObject::DestroyImmediate(o);
            co_return;
        }
        elapsed += engine::Time::unscaledDeltaTime();
        co_await nullptr;
    }
}

// The mission at the run's index, whatever the run's type.
Mission* MissionAtRunIndex() {
    const RuntimeStatisticsData* stats = RuntimeStatisticsData::ThisRun();
    MissionsAsset* table = Varnel::PlayerDataHost::Get().Missions();
    if (!stats || !table) return nullptr;
    auto& missions = table->Missions;
    const std::int32_t index = stats->CurrentMissionIndex;
    // Checked while still signed: after the cast to size_t a negative index would turn into a huge
    // positive one.
    if (index < 0 || index >= static_cast<std::int32_t>(missions.size())) return nullptr;
    // The pointer leads into the table's own list, so it is good only as long as that list is not
    // resized or replaced.
    return &missions[static_cast<std::size_t>(index)];
}

// Linear in real time, whatever time scale it sets; the last step hands back `returnScale`.
engine::Routine SlowMotion(float duration, float startScale, float finalScale, float returnScale) {
    float elapsed = 0.0f;
    for (;;) {
        // Tested before the step, so the final scale holds until the next resume and only then
        // gives way to `returnScale`. A duration of 0 goes straight to the return scale.
        if (elapsed >= duration) {
            engine::Time::setTimeScale(returnScale);
            // Emptying the handle tells the next PlaySlowMotion that none is running, so it
            // records the time scale afresh.
            GameUtil::SlowMotionHandle.Reset();
            co_return;
        }
        // Clamping to the duration keeps t at 1 or below, so a long frame cannot carry the scale
        // past `finalScale`.
        elapsed = std::min(elapsed + engine::Time::unscaledDeltaTime(), duration);
        const float t = duration > 0.0f ? elapsed / duration : 1.0f;
        // With a start of 0.2, an end of 1 and a duration of 2, 0.5 seconds in gives t = 0.25 and
        // a scale of 0.2 + 0.25 * 0.8 = 0.4. The lower bound keeps a negative `finalScale` from
        // producing a negative time scale.
        engine::Time::setTimeScale(std::max(0.0f, startScale + t * (finalScale - startScale)));
        co_await nullptr;
    }
}

}  // namespace

Mission* GameUtil::GetCurrentMission() {
    const RuntimeStatisticsData* stats = RuntimeStatisticsData::ThisRun();
    // This check sets the method apart from the goal and type getters, which go by the index alone
    // and can still name a mission when the run has no mission type.
    if (!stats || stats->MissionType == Enums::MissionType::None) return nullptr;
    return MissionAtRunIndex();
}

Enums::MissionGoal GameUtil::GetCurrentMissionGoal() {
    if (const Mission* mission = MissionAtRunIndex()) return mission->MissionGoal;
    Varnel::Log::WriteError("GameUtil: no mission at the run's mission index");
    return Enums::MissionGoal::None;
}

Enums::MissionType GameUtil::GetCurrentMissionType() {
    const Mission* mission = MissionAtRunIndex();
    const MissionDetailsSO* details = Varnel::PlayerDataHost::Get().MissionDetails();
    if (!mission || !details) {
        Varnel::Log::WriteError("GameUtil: no mission at the run's mission index");
        return Enums::MissionType::None;
    }
    // The type is derived from the goal through the details table, not read from the run's own
    // MissionType, so the two can differ.
    return details->GetMissionType(mission->MissionGoal);
}

float GameUtil::GetBoxColliderHeight(const engine::Collider* collider) {
    const engine::BoxCollider* box = AsBox(collider);
    if (!box) {
        Varnel::Log::WriteError(kNotABox);
        return -1.0f;
    }
    if (box->isDestroying() || !box->transform()) {
        Varnel::Log::WriteError("collider transform destroyed??");
        return -1.0f;
    }
    // This is a world position, not a size: a box 2 high whose bounds start at y = 3 answers 5. A
    // top at y = -1 gives the same number as the error value.
    return box->bounds().max().y;
}

float GameUtil::GetBoxColliderLength(const engine::Collider* collider) {
    const engine::BoxCollider* box = AsBox(collider);
    if (!box || box->isDestroying() || !box->transform()) {
        Varnel::Log::WriteError(kNotABox);
        return -1.0f;
    }
    // Uses the collider's own size, without the transform's scale. A size z of 4 tilted by 60
    // degrees gives 4 * 0.5 = 2.
    return box->size().z * TiltFactor(box->transform());
}

float GameUtil::GetBoxColliderWidth(const engine::Collider* collider) {
    const engine::BoxCollider* box = AsBox(collider);
    if (!box || box->isDestroying() || !box->transform()) {
        Varnel::Log::WriteError(kNotABox);
        return -1.0f;
    }
    return box->size().x * TiltFactor(box->transform());
}

LaneObject* GameUtil::GetLaneObjectFromCollider(const engine::Collider* collider) {
    if (!collider || !collider->gameObject()) return nullptr;
    return collider->gameObject()->GetComponentInParent<LaneObject>();
}

void GameUtil::TransitionToPosition(engine::Transform* transform, glm::vec3 targetPos, float duration) {
    if (!transform) return;
    const glm::vec3 from = transform->position();
    // Very short moves skip the tween, so the transform is already at the target when the call
    // returns.
    if (duration <= 0.01f || glm::distance(from, targetPos) <= 0.1f) {
        transform->setPosition(targetPos);
        return;
    }
    const bool sameX = engine::Approximately(from.x, targetPos.x);
    const bool sameY = engine::Approximately(from.y, targetPos.y);
    const bool sameZ = engine::Approximately(from.z, targetPos.z);
    // The tests sort the move by which axes stay equal. From (0, 0, 5) to (0, 2, 5) x and z match,
    // so only y is tweened; two or more differing axes take the full position tween. The last
    // branch is reached when x and y both match, which leaves z.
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

glm::vec3 GameUtil::ResizeSpriteToCameraView(engine::SpriteRenderer* sr, bool keepAspectRatio) {
    if (!sr) return glm::vec3(0.0f);
    engine::Transform* t = sr->transform();
    const engine::Camera* cam = RunContext::Current().Host().ActiveCamera();
    if (!cam || !sr->sprite) return t->localScale();
    const glm::vec3 size = sr->sprite->bounds().size();
    const float w = size.x, h = size.y;
    // Both sizes are divisors below, so an empty sprite keeps its present scale.
    if (w <= 0.0f || h <= 0.0f) return t->localScale();
    float viewHeight = 0.0f, viewWidth = 0.0f;
    if (cam->orthographic) {
        // orthographicSize is half the view's height: a size of 5 shows 10 units from top to
        // bottom. The width follows from the screen's shape.
        viewHeight = 2.0f * cam->orthographicSize;
        viewWidth = viewHeight / static_cast<float>(engine::Screen::height()) * static_cast<float>(engine::Screen::width());
    } else {
        // 20 % over, so the edges never show while the camera sways.
        const float distance = std::abs(t->position().z - cam->transform()->position().z);
        // The field of view is the full vertical angle in degrees, so half of it spans half the
        // height. At distance 10 and 60 degrees this gives 10 * 1.2 * 2 * tan(30) = about 13.9
        // units.
        viewHeight = distance * 1.2f * 2.0f * std::tan(glm::radians(cam->fieldOfView) / 2.0f);
        viewWidth = viewHeight * cam->aspect();
    }
    float sx = viewWidth / w, sy = viewHeight / h;
    if (keepAspectRatio) {
        if (sx > sy)
            sy = h / w * sx;
        else
            sx = w / h * sy;
    }
    const glm::vec3 scale(sx, sy, 1.0f);
    t->setLocalScale(scale);
    return scale;
}

std::int64_t GameUtil::GetCurrentTimeSpan() { return Varnel::Tools::getTicks() - Varnel::Tools::TicksEpoch; }

void GameUtil::DisableObjectAfterDuration(engine::SceneObject* object, float duration) {
    if (!object) return;
    engine::RoutineScheduler::Shared().Start(DisableAfter(object, duration));
}

void GameUtil::DestroyObjUnscaledTime(engine::SceneObject* object, float duration) {
    if (!object) return;
    engine::RoutineScheduler::Shared().Start(DestroyAfterRealTime(object, duration));
}

void GameUtil::SwapChildren(engine::Transform* transform1, engine::Transform* transform2, bool worldPositionStays) {
    if (!transform1 || !transform2 || transform1 == transform2) return;
    // Snapshots first: re-parenting changes both child lists.
    std::vector<engine::Transform*> first, second;
    first.reserve(transform1->childCount());
    second.reserve(transform2->childCount());
    for (std::size_t i = 0; i < transform1->childCount(); ++i) first.push_back(transform1->GetChild(i));
    for (std::size_t i = 0; i < transform2->childCount(); ++i) second.push_back(transform2->GetChild(i));
    // Child order is kept within each group, since both snapshots are walked from the front. The
    // second loop works from its own snapshot, so it does not send back the children that have
    // just arrived.
    for (engine::Transform* child : first) child->SetParent(transform2, worldPositionStays);
    for (engine::Transform* child : second) child->SetParent(transform1, worldPositionStays);
}

void GameUtil::PlaySlowMotion(float duration, float startingTimeScale, float finalTimeScale) {
    // The floor applies to the start only; `finalTimeScale` may still bring the game to a stop,
    // and the routine goes on because it counts unscaled time.
    const float s = std::max(startingTimeScale, 0.01f);
    auto& scheduler = engine::RoutineScheduler::Shared();
    // A replaced slow motion has already lowered the scale: come back to the one before it.
    if (SlowMotionHandle.IsValid())
        scheduler.Kill(SlowMotionHandle);
    else
        slowMotionReturnScale_ = engine::Time::timeScale();
    // Set before the routine is started, so the new scale replaces whatever a killed slow motion
    // left behind.
    engine::Time::setTimeScale(s);
    // The return scale is passed by value into the routine. If the game ran at 1 and a second call
    // comes while the first has it at 0.3, the second still returns to 1.
    SlowMotionHandle = scheduler.Start(SlowMotion(duration, s, finalTimeScale, slowMotionReturnScale_));
}

}  // namespace Brivo
