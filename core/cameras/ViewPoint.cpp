#include "core/cameras/ViewPoint.h"

#include "engine/render/Shader.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"

namespace Brivo {

const int ViewPoint::ShaderId_ViewPoint = engine::Shader::PropertyToID("_ViewPoint");

void ViewPoint::Register() { engine::RegisterComponent<ViewPoint>("ViewPoint"); }

void ViewPoint::Start() { MyTransform = transform(); }

void ViewPoint::LateUpdate() {
    if (!MyTransform.Get()) MyTransform = transform();
    const engine::Transform* t = MyTransform.Get();
    const glm::vec3 p = t->position();
    // A hair ahead, so the bend at the point itself is never exactly zero distance.
    engine::Shader::SetGlobalVector(ShaderId_ViewPoint, {p.x, p.y, p.z + 0.01f, 0.0f});
}

}  // namespace Brivo
