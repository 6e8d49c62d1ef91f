#pragma once
// The legacy game utilities shared across the run: the mission of the current run, box collider
// measures, a position transition that tweens only the axes that change, a sprite scaled to fill
// the view, the owning lane object of a collider, delayed deactivation and destruction, swapping
// children, and the slow motion with its one global handle.
#include <cmath>
#include <cstdint>

#include <glm/glm.hpp>

#include "core/enums/MissionGoal.h"
#include "core/enums/MissionType.h"
#include "engine/routines/RoutineHandle.h"

namespace engine {
class Collider;
class SceneObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Brivo {

struct Mission;
class LaneObject;

class GameUtil {
public:
    // The running slow motion; empty when none runs.
    static inline engine::RoutineHandle SlowMotionHandle;

    // The missions-asset entry at the run's CurrentMissionIndex while the run's MissionType is not
    // None; otherwise (or with an index outside the list) none.
    static Mission* GetCurrentMission();
    // The missions-detail type of the current mission's goal, whatever the run's MissionType;
    // None (after an error) without a mission at the run's index.
    static Enums::MissionType GetCurrentMissionType();
    // The goal of the mission at the run's index; None (after an error) without one.
    static Enums::MissionGoal GetCurrentMissionGoal();

    static bool ValuesInRangeOf(float val1, float val2, float range) { return std::abs(val1 - val2) <= range; }

    // World y of the top of a box collider's bounds; -1 after an error for anything else.
    static float GetBoxColliderHeight(const engine::Collider* collider);
    // The box's size z, shortened by its tilt about x; -1 after an error for anything else.
    static float GetBoxColliderLength(const engine::Collider* collider);
    // The box's size x, shortened by the same tilt about x; -1 after an error for anything else.
    static float GetBoxColliderWidth(const engine::Collider* collider);

    // The lane object on the collider's object, else the nearest one above it; none without.
    static LaneObject* GetLaneObjectFromCollider(const engine::Collider* collider);

    // Tweens the transform to the position (only the axis that differs when just one does); a
    // short duration or a short distance sets it at once.
    static void TransitionToPosition(engine::Transform* transform, glm::vec3 targetPos, float duration);

    // Scales the renderer so that its sprite fills the active camera's view (a perspective view
    // 20 % over) and answers the scale; with keepAspectRatio the smaller factor follows the larger.
    // Without a camera or a sprite it changes nothing and answers the renderer's scale.
    static glm::vec3 ResizeSpriteToCameraView(engine::SpriteRenderer* sr, bool keepAspectRatio);

    // 100 ns ticks from 1970-01-01 UTC to now.
    static std::int64_t GetCurrentTimeSpan();

    // Deactivates the object after that much game time.
    static void DisableObjectAfterDuration(engine::SceneObject* object, float duration);
    // Destroys the object at once after that much real time.
    static void DestroyObjUnscaledTime(engine::SceneObject* object, float duration);

    // Every direct child of each transform moves under the other one.
    static void SwapChildren(engine::Transform* transform1, engine::Transform* transform2, bool worldPositionStays);

    // Sets the time scale to max(startingTimeScale, 0.01) and moves it linearly to finalTimeScale
    // over `duration` seconds of real time; then the time scale from before the slow motion comes
    // back, so the game never stays frozen. A newer call replaces a running one and keeps that
    // earlier time scale to come back to.
    static void PlaySlowMotion(float duration, float startingTimeScale, float finalTimeScale);

private:
    // The time scale to come back to while a slow motion runs.
    static inline float slowMotionReturnScale_ = 1.0f;
};

}  // namespace Brivo
