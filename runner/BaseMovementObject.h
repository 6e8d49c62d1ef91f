#pragma once
// The kinematic mover, as far as the level's lane objects read it: this frame's displacement and
// the speeds of the current speed step. The mover's own step keeps these up to date.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace Brivo {

class BaseMovementObject : public engine::Component {
public:
    // This frame's displacement in metres (x lateral, y vertical, z forward).
    glm::vec3 Movement{0.0f};
    // Forward speed of the current speed step, and how much of it the steps added.
    float BaseMovementSpeed = 20;
    float SpeedIncreased = 0;
    // The speed actually run.
    float CurrentMovementSpeed = 0;
};

}  // namespace Brivo
