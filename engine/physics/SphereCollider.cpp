/*
 * Builds the world sphere from the matrix it is given and local values.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

physics_detail::WorldShape SphereCollider::ComputeWorldShape(const glm::mat4& localToWorld) const {
    return physics_detail::SphereFromCollider(localToWorld, center_, radius_);
}

}  // namespace engine
