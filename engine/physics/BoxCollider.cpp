/*
 * Builds the box's world shape from its local centre, size and the given matrix.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

physics_detail::WorldShape BoxCollider::ComputeWorldShape(const glm::mat4& localToWorld) const {
    return physics_detail::BoxFromCollider(localToWorld, center_, size_);
}

}  // namespace engine
