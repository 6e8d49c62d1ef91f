/*
 * Looks the transform up through the collider reference on each call.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"

namespace engine {

Transform* RaycastHit::transform() const {
    const Collider* c = collider.Get();
    return c ? c->transform() : nullptr;
}

}  // namespace engine
