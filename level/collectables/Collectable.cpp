#include "level/collectables/Collectable.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

namespace Brivo {

void Collectable::RegisterComponentType() {
    if (engine::ComponentRegistry::Find("Collectable")) return;
    engine::RegisterComponent<Collectable>("Collectable")
        .Field("CollectableType", &Collectable::CollectableType)
        .Field("NoShine", &Collectable::NoShine);
}

void Collectable::SetMaterial(std::shared_ptr<engine::Material> mat) {
    if (!meshRenderer.Get())
        if (engine::SceneObject* o = gameObject()) meshRenderer = o->GetComponentInChildren<engine::MeshRenderer>(true);
    engine::MeshRenderer* renderer = meshRenderer.Get();
    if (!renderer) return;
    renderer->setSharedMaterial(mat);
    overrideMaterial = std::move(mat);
}

}  // namespace Brivo
