#include "scenes/cameras/CenterOnTarget.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"

namespace Brivo {

void CenterOnTarget::Register() {
    engine::RegisterComponent<CenterOnTarget>("CenterOnTarget").Field("Target", &CenterOnTarget::Target);
}

void CenterOnTarget::LateUpdate() {
    engine::Transform* target = Target.Get();
    if (!target) return;
    const glm::vec3 forward = target->position() - transform()->position();
    // Standing on the target leaves the direction as it was.
    if (glm::dot(forward, forward) > 0.0f) transform()->setRotation(engine::Transform::LookRotation(forward));
}

}  // namespace Brivo
