#include "level/combine/MeshCombinerBriv.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "level/objects/LaneObject.h"

namespace Brivo {

void MeshCombinerBriv::HandleMeshFilter(engine::MeshFilter& filter, CombineGroupList& request) {
    engine::SceneObject* go = filter.gameObject();
    if (go->CompareTag("NoAtlas")) return;
    // Lane objects move, pool and get destroyed on their own: their meshes stay their own, also
    // under inactive parents inside the block.
    for (engine::Transform* t = go->transform(); t && t != request.Parent.Get(); t = t->parent())
        if (t->gameObject()->GetComponent<LaneObject>()) return;
    auto* renderer = go->GetComponent<engine::MeshRenderer>();
    if (!renderer || !renderer->enabled()) return;
    SceneObjectDatas data;
    std::shared_ptr<engine::Material> material;
    if (!MakeSceneObjectData(filter, *renderer, data, material)) return;
    request.GetGroup(material, request.Parent.Get()).ListSceneObjectDatas.push_back(std::move(data));
}

void MeshCombinerBriv::OutputDoneMeshDataSet(MeshCombineOutput& output, CombineGroupList&) {
    if (!output.GeneratedMesh) return;
    const engine::Bounds b = output.GeneratedMesh->bounds();
    const glm::vec3 size = b.size();
    output.GeneratedMesh->setBounds(engine::Bounds(b.center, {size.x * 12.0f, size.y * 12.0f, size.z}));
}

}  // namespace Brivo
