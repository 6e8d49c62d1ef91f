#include "runmodes/MoveTowardsTarget.h"

#include "engine/scene/SceneObject.h"

namespace Brivo {

void MoveTowardsTarget::HandleDestroyComponent() {
    if (cleaned) return;
    cleaned = 1;
    isMovingTowardsTarget = false;
    engine::SceneObject::Destroy(this);
}

}  // namespace Brivo
