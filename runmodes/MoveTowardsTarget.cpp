#include "runmodes/MoveTowardsTarget.h"

#include <algorithm>
#include <cmath>

#include "engine/routines/ComponentRoutines.h"
#include "engine/scene/SceneObject.h"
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

}  // namespace Brivo
