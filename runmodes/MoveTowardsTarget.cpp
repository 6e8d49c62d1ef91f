#include "runmodes/MoveTowardsTarget.h"

#include <algorithm>
#include <cmath>

#include "engine/routines/ComponentRoutines.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "level/collectables/Collectable.h"
#include "engine/time/Time.h"

namespace Brivo {

void MoveTowardsTarget::HandleDestroyComponent() {
    if (cleaned) return;
    cleaned = 1;
    isMovingTowardsTarget = false;
    engine::SceneObject::Destroy(this);
}

void MoveTowardsTarget::PerformMoveTowardsInParabola(glm::vec3 targetPos, float speed, float arcHeight, LaneObject*) {
    engine::StopAllRoutines(this);
    targetPosition = targetPos;
    movementSpeed = speed;
    isMovingTowardsTarget = true;
    engine::StartRoutine(this, MoveInParabola(targetPos, speed, arcHeight));
}

engine::Routine MoveTowardsTarget::MoveInParabola(glm::vec3 targetPos, float speed, float arcHeight) {
    engine::Transform* t = transform();
    const glm::vec3 start = t->position();
    const float groundDistance = glm::length(glm::vec2(targetPos.x - start.x, targetPos.z - start.z));
    // A non-positive speed or no way to go lands at once.
    const float duration = speed > 0 ? groundDistance / speed : 0.0f;
    float elapsed = 0;
    while (elapsed < duration) {
        co_await nullptr;
        elapsed += engine::Time::deltaTime();
        const float k = std::clamp(elapsed / duration, 0.0f, 1.0f);
        glm::vec3 p = start + (targetPos - start) * k;
        p.y += arcHeight * 4 * k * (1 - k);
        t->setPosition(p);
    }
    t->setPosition(targetPos);
    isMovingTowardsTarget = false;
}

void MoveTowardsTarget::PerformMoveTowardsTarget(glm::vec3 targetPos, float speed, float jumpHeightModifier) {
    if (isMovingTowardsTarget) return;
    targetPosition = targetPos;
    movementSpeed = speed;
    isMovingTowardsTarget = true;
    engine::StartRoutine(this, MoveAccelerating(nullptr, targetPos, speed, jumpHeightModifier));
}

void MoveTowardsTarget::PerformMoveTowardsTarget(engine::Transform* target, float speed, float jumpHeightModifier) {
    if (isMovingTowardsTarget || !target) return;
    if (target->position().z > transform()->position().z) {
        HandleDestroyComponent();
        return;
    }
    targetPosition = target->position();
    movementSpeed = speed;
    isMovingTowardsTarget = true;
    engine::StartRoutine(this, MoveAccelerating(target, target->position(), speed, jumpHeightModifier));
}

engine::Routine MoveTowardsTarget::MoveAccelerating(engine::Transform* target, glm::vec3 targetPos, float speed,
                                                   float jumpHeightModifier) {
    engine::Transform* t = transform();
    // The hop: up and back down over the first quarter second.
    constexpr float kHopTime = 0.25f;
    float hopElapsed = 0;
    float hopBefore = 0;
    for (;;) {
        co_await nullptr;
        const float dt = engine::Time::deltaTime();
        if (target) targetPos = target->position();
        targetPosition = targetPos;
        glm::vec3 p = t->position();
        p.y -= hopBefore;
        const glm::vec3 toTarget = targetPos - p;
        const float distance = glm::length(toTarget);
        const float step = dt * speed;
        const bool arrived = distance <= std::max(step, 0.01f);
        p = arrived ? targetPos : p + toTarget / distance * step;
        hopElapsed += dt;
        const float k = std::clamp(hopElapsed / kHopTime, 0.0f, 1.0f);
        hopBefore = arrived ? 0.0f : jumpHeightModifier * 4 * k * (1 - k);
        t->setPosition(p + glm::vec3(0, hopBefore, 0));
        speed = (dt * 60 + speed) * 1.01f;
        movementSpeed = speed;
        if (arrived) break;
    }
    isMovingTowardsTarget = false;
    if (Collectable* collectable = gameObject()->GetComponent<Collectable>())
        if (gameObject()->activeInHierarchy()) collectable->CollectedByPlayer();
}

}  // namespace Brivo
