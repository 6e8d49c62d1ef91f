/*
 * Ties a collider to the physics world: enabling adds it, disabling removes it, and a shape edit
 * marks it changed while registered. Bounds and single-collider raycasts bypass the world and
 * compute the shape from the current transform.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/physics/Narrowphase.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Collider::~Collider() {
    // Normally OnDisable has already left the world; a collider torn down without its hooks must not
    // stay behind in it.
    if (registered_) PhysicsWorld::Get().Remove(*this);
}

void Collider::OnEnable() { PhysicsWorld::Get().Add(*this); }

void Collider::OnDisable() { PhysicsWorld::Get().Remove(*this); }

void Collider::ShapeChanged() {
    if (registered_) PhysicsWorld::Get().MarkChanged(*this);
}

physics_detail::WorldShape Collider::CurrentWorldShape() const {
    const Transform* t = transform();
    return ComputeWorldShape(t ? t->localToWorldMatrix() : glm::mat4(1.0f));
}

Bounds Collider::bounds() const {
    const physics_detail::Aabb box = physics_detail::ComputeAabb(CurrentWorldShape());
    Bounds b;
    b.SetMinMax(box.min, box.max);
    return b;
}

bool Collider::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance) const {
    if (!isActiveAndEnabled()) return false;
    const float len = glm::length(direction);
    // Written as a negated comparison so that a NaN length is rejected along with zero. One sum
    // checks the whole origin, as a NaN or infinite component makes it non-finite.
    if (!(len > 0.0f) || !std::isfinite(len) || !std::isfinite(origin.x + origin.y + origin.z) ||
        std::isnan(maxDistance) || maxDistance < 0.0f)
        return false;
    physics_detail::PairHit ph;
    // The direction is normalized, so distances are in world units whatever its length; an
    // infinite maxDistance is allowed and capped. On a miss, hit is left untouched.
    if (!physics_detail::RayTest(CurrentWorldShape(), origin, direction / len,
                                 std::min(maxDistance, Physics::kMaxDistance), ph))
        return false;
    hit.distance = ph.distance;
    hit.point = ph.point;
    hit.normal = ph.normal;
    hit.collider = Ref<Collider>(const_cast<Collider*>(this));
    return true;
}

}  // namespace engine
