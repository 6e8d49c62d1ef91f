/*
 * Builds the capsule's world shape from its local measurements, axis and the given matrix.
 */
#include "engine/physics/CapsuleCollider.h"

namespace engine {

physics_detail::WorldShape CapsuleCollider::ComputeWorldShape(const glm::mat4& localToWorld) const {
    return physics_detail::CapsuleFromCollider(localToWorld, center_, radius_, height_, direction_);
}

}  // namespace engine
