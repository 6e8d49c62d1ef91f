#pragma once
// The mover that flies a collectable to the player or to a point, as far as its lane object clears
// it: the mark that the flight was stopped and the one-time clean-up that removes the mover.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Brivo {

class LaneObject;

class MoveTowardsTarget : public engine::Component {
public:
    bool isMovingTowardsTarget = false;
    // Set once the flight has been stopped.
    std::uint8_t cleaned = 0;
    std::uint8_t expectToBeKilled = 0;
    // The last flight's target and the speed it flies at.
    glm::vec3 targetPosition{0.0f};
    float movementSpeed = 0;

    // Once only: stops the flight and removes the mover from its object.
    virtual void HandleDestroyComponent();

    // Flies the object along an arc arcHeight above the straight line to targetPos, at speed
    // metres per second along the ground; a flight already running is replaced.
    void PerformMoveTowardsInParabola(glm::vec3 targetPos, float speed, float arcHeight, LaneObject* myLaneObject);
    // Unless a flight runs: an accelerating flight to the point, which starts with a small hop of
    // jumpHeightModifier metres; the speed grows every frame from its start value, so a start of 0 or
    // below first holds the object or backs it off. Arriving collects it.
    void PerformMoveTowardsTarget(glm::vec3 targetPos, float speed, float jumpHeightModifier);
    // The same, following a moving target; a target already ahead of the object only cleans up.
    void PerformMoveTowardsTarget(engine::Transform* target, float speed, float jumpHeightModifier);

private:
    engine::Routine MoveInParabola(glm::vec3 targetPos, float speed, float arcHeight);
    engine::Routine MoveAccelerating(engine::Transform* target, glm::vec3 targetPos, float speed, float jumpHeightModifier);
};

}  // namespace Brivo
