#pragma once
// What a physics query reports for one collider it touched.
#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace engine {

class Collider;
class Transform;

struct RaycastHit {
    float distance = 0.0f;    // along the query's unit direction, from its start
    glm::vec3 point{0.0f};    // contact point in world space
    glm::vec3 normal{0.0f};   // surface normal of the collider at the contact
    Ref<Collider> collider;

    // The collider's transform; nullptr once the collider is gone.
    Transform* transform() const;
};

}  // namespace engine
