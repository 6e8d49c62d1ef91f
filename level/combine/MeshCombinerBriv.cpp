#include "level/combine/MeshCombinerBriv.h"

#include <string>

#include "core/enums/EnumNames.h"
#include "core/logging/Log.h"
#include "core/tools/Tools.h"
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
    // under inactive parents inside the block. The one exception is a moving group, whose parent
    // and children travel together and so can share one mesh of their own.
    LaneObject* laneObject = nullptr;
    for (engine::Transform* t = go->transform(); t && t != request.Parent.Get() && !laneObject; t = t->parent())
        laneObject = t->gameObject()->GetComponent<LaneObject>();
    // An active lane object above keeps everything below it out, as does one on the mesh's own object.
    const bool movingGroup = laneObject && laneObject->gameObject() != go && !laneObject->gameObject()->activeInHierarchy() &&
                             laneObject->IsMovingObject() && laneObject->GroupParent &&
                             go->transform() == laneObject->LaneObjectGraphics.Get();
    if (laneObject && !movingGroup) return;
    auto* renderer = go->GetComponent<engine::MeshRenderer>();
    if (!renderer || !renderer->enabled()) return;
    SceneObjectDatas data;
    std::shared_ptr<engine::Material> material;
    if (!MakeSceneObjectData(filter, *renderer, data, material)) return;
    if (!movingGroup) {
        request.GetGroup(material, request.Parent.Get()).ListSceneObjectDatas.push_back(std::move(data));
        return;
    }
    AddMovingGroup(*laneObject, std::move(data), material, request);
}

void MeshCombinerBriv::AddMovingGroup(const LaneObject& parent, SceneObjectDatas parentData,
                                      const std::shared_ptr<engine::Material>& material, CombineGroupList& request) {
    engine::Transform* graphics = parent.LaneObjectGraphics.Get();
    // Made under the parent's graphics and in its space, so the combined mesh rides along with it.
    CombineGroup& group = request.AddGroup(graphics, material);
    group.FirstOneIsParent = 1;
    group.ListSceneObjectDatas.push_back(std::move(parentData));
    for (std::size_t k = 0; k < parent.MyChildObjects.size(); ++k) {
        const LaneObject* child = parent.MyChildObjects[k].Get();
        if (!child) {
            Varnel::Log::WriteError("Null child at index " + std::to_string(k) + " of " + Varnel::Tools::getFullPath(parent.gameObject()) +
                                    " type " + Enums::ToString(parent.ObjectType) + " groupType " + Enums::ToString(parent.GroupType));
            continue;
        }
        // One child that cannot join leaves the whole group drawing on its own.
        engine::Transform* childGraphics = child->LaneObjectGraphics.Get();
        auto* childFilter = childGraphics ? childGraphics->gameObject()->GetComponent<engine::MeshFilter>() : nullptr;
        auto* childRenderer = childGraphics ? childGraphics->gameObject()->GetComponent<engine::MeshRenderer>() : nullptr;
        if (!childFilter || !childFilter->sharedMesh || !childRenderer || childRenderer->sharedMaterial() != material) {
            request.DropLastGroup();
            return;
        }
        SceneObjectDatas childData;
        childData.Mesh = childFilter->sharedMesh;
        childData.MeshRenderer = childRenderer;
        childData.Transform = childGraphics;
        childData.FromObject = true;
        group.ListSceneObjectDatas.push_back(std::move(childData));
    }
}

void MeshCombinerBriv::OutputDoneMeshDataSet(MeshCombineOutput& output, CombineGroupList&) {
    if (!output.GeneratedMesh) return;
    const engine::Bounds b = output.GeneratedMesh->bounds();
    const glm::vec3 size = b.size();
    output.GeneratedMesh->setBounds(engine::Bounds(b.center, {size.x * 12.0f, size.y * 12.0f, size.z}));
}

}  // namespace Brivo
