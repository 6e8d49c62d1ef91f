/*
 * Puts the component's object on the target's position along the enabled axes, at once and without
 * smoothing or offset.
 */
#include "core/cameras/SimpleTargetFollower.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"

namespace Brivo {

void SimpleTargetFollower::Register() {
    engine::RegisterComponent<SimpleTargetFollower>("SimpleTargetFollower")
        .Field("FollowX", &SimpleTargetFollower::FollowX)
        .Field("FollowY", &SimpleTargetFollower::FollowY)
        .Field("FollowZ", &SimpleTargetFollower::FollowZ)
        .Field("Target", &SimpleTargetFollower::Target);
}

void SimpleTargetFollower::LateUpdate() {
    engine::Transform* target = Target.Get();
    if (!target) return;
    // A switched-off axis gets its own coordinate back: with only FollowX set, own (1, 2, 3) and
    // target (7, 8, 9) give (7, 2, 3).
    const glm::vec3 own = transform()->position(), p = target->position();
    transform()->setPosition({FollowX ? p.x : own.x, FollowY ? p.y : own.y, FollowZ ? p.z : own.z});
}

}  // namespace Brivo
