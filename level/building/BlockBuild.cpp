/*
 * Helpers that turn a block's parts into either combined meshes or scene objects. CombineMode
 * picks the route; on the combining one, RegisterMesh takes mesh and material from a template's
 * transform and adds them to the request that CombineRequest keeps on the road block. The lookups
 * answer null when they find nothing and leave the fallback to the caller.
 */
#include "level/building/BlockBuild.h"

#include "level/LevelManager.h"
#include "level/combine/MeshCombinerBriv.h"
#include "level/context/RunContext.h"
#include "level/context/RunResources.h"
#include "core/utils/LaneAsset.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "level/road/BlockPromise.h"
#include "level/road/RoadBlock.h"
#include "level/site/SiteTemplate.h"
#include "playerdata/data/DataHandler.h"

namespace Brivo::BlockBuild {

bool CombineMode(bool forEditing) {
    // Editing is ruled out before the configs are read; missing configs also count as combining
    // off.
    if (forEditing) return false;
    const GeneralConfigsAsset* configs = DataHandler::Configs();
    return configs && configs->CheckFlag(BOOLEANFLAGS::ObjectBatchingEnabled) && configs->CheckFlag(BOOLEANFLAGS::ObjectBatchingCombine);
}

MeshCombiner::CombineGroupList* CombineRequest(RoadBlock& block) {
    // The request is stored on the block, so later registrations add to the same list. The block
    // owns it and callers get a bare pointer.
    if (!block.meshCombineGroupList) {
        const LevelManager* level = LevelManager::Instance();
        block.meshCombineGroupList = MeshCombiner::NewRequest(level ? level->MyMeshCombiner.Get() : nullptr, block.transform(),
                                                              MeshCombiner::CombineFlags::IncludeInactiveMeshes);
    }
    return block.meshCombineGroupList.get();
}

bool RegisterMesh(RoadBlock& block, const engine::Transform& source, glm::vec3 position, glm::quat rotation, glm::vec3 scale) {
    const engine::SceneObject* o = source.gameObject();
    const auto* filter = o ? o->GetComponent<engine::MeshFilter>() : nullptr;
    const auto* renderer = o ? o->GetComponent<engine::MeshRenderer>() : nullptr;
    // Tested before CombineRequest is called, so a source lacking either component does not create
    // a request.
    if (!filter || !renderer) return false;
    return MeshCombiner::AddMeshToCombineList(*CombineRequest(block), position, rotation, scale, block.transform(),
                                              filter->sharedMesh, renderer->sharedMaterial());
}

const LaneAsset* LaneAssetOf(const engine::TemplateAsset& t) {
    const engine::Transform* root = t.root();
    return root && root->gameObject() ? root->gameObject()->GetComponent<LaneAsset>() : nullptr;
}

const SiteTemplate* SiteTemplateOf(Enums::Site site) {
    const auto sites = RunContext::Current().Resources().SiteTemplates();
    const auto at = static_cast<std::size_t>(site);
    // One check covers both ends: a negative value would turn into a huge index and fail it too.
    return at < sites.size() ? sites[at].get() : nullptr;
}

std::string BlockName(const BlockPromise& promise) {
    if (const RoadBlock* b = promise.roadBlock.Get(); b && b->gameObject()) return b->gameObject()->name();
    return promise.Template ? Enums::ToString(promise.Template->BlockIdentifier) : std::string("(no template)");
}

engine::Transform* MakeEmpty(const std::string& name, engine::Transform* parent) {
    engine::SceneObject* o = engine::SceneObject::Create(name);
    engine::Transform* t = o->transform();
    // Parented first, because the local pose set next is relative to the new parent.
    t->SetParent(parent, false);
    t->setLocalPosition(glm::vec3(0.0f));
    t->setLocalRotation(glm::quat(1, 0, 0, 0));
    t->setLocalScale(glm::vec3(1.0f));
    return t;
}

}  // namespace Brivo::BlockBuild
