/*
 * Each Update call instantiates one child of a group record, sets it up through the road block and
 * adds it to BuiltLaneObjects, the list a reused block is replayed from. Index counts the
 * children, while ParentIndex picks the template record that they share. Block, record and the
 * group's LaneObject are looked up again on each call, and the job ends early when one is missing.
 * A mirrored group passes its signs in colliderLocalScale, and FixBoxColliderCenters then moves
 * the box centres to match.
 */
#include "level/building/Block_InstantiateLaneObjectChilds.h"

#include "core/enums/EnumNames.h"
#include "core/logging/Log.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "level/building/BlockBuild.h"
#include "level/objects/LaneObject.h"
#include "level/road/BlockPromise.h"
#include "level/road/RoadBlock.h"

namespace Brivo::JobQueueJobs {

namespace {

// A block without a scene object gives an empty name, so the error messages can still be put
// together.
std::string NameOf(const RoadBlock& b) { return b.gameObject() ? b.gameObject()->name() : std::string(); }

}  // namespace

Block_InstantiateLaneObjectChilds::Block_InstantiateLaneObjectChilds(RoadBlock* roadBlock, engine::Transform* parentObject,
                                                                     std::int32_t parentIndex, bool editing, glm::vec3 scale,
                                                                     std::shared_ptr<engine::TemplateAsset> childTemplate)
    : _myRoadBlock(roadBlock),
      ParentIndex(parentIndex),
      forEditing(editing),
      parent(parentObject),
      laneObjectTemplate(std::move(childTemplate)),
      colliderLocalScale(scale) {}

// Call it once per change of sign: a second call with the same scale flips the centres back. The
// list is scratch space and must come in empty, as anything already in it would be flipped too.
void Block_InstantiateLaneObjectChilds::FixBoxColliderCenters(std::vector<engine::BoxCollider*>& list, engine::Transform* holder,
                                                              glm::vec3 scale) {
    if (!holder || !holder->gameObject()) return;
    for (engine::BoxCollider* c : holder->gameObject()->GetComponentsInChildren<engine::BoxCollider>(false))
        if (c->enabled()) list.push_back(c);
    // Zero counts as positive, so no centre is wiped out: scale (-2, 0, 1) gives (-1, 1, 1), which
    // moves a centre of (3, 1, 0) to (-3, 1, 0).
    const glm::vec3 sign(scale.x >= 0 ? 1.0f : -1.0f, scale.y >= 0 ? 1.0f : -1.0f, scale.z >= 0 ? 1.0f : -1.0f);
    for (engine::BoxCollider* c : list) c->setCenter(c->center() * sign);
    list.clear();
}

Varnel::JobQueue::UPDATE_STATUS Block_InstantiateLaneObjectChilds::Update(Varnel::JobQueue&) {
    RoadBlock* block = _myRoadBlock.Get();
    engine::Transform* group = parent.Get();
    if (!block || !block->MyBlockTemplate || ParentIndex < 0 ||
        static_cast<std::size_t>(ParentIndex) >= block->MyBlockTemplate->LaneObjects.size()) {
        Varnel::Log::WriteError("Group children without their block or record " + std::to_string(ParentIndex));
        return UPDATE_STATUS::Done;
    }
    const BlockGroupSO::LaneObject& record = block->MyBlockTemplate->LaneObjects[static_cast<std::size_t>(ParentIndex)];
    LaneObject* groupObject = group && group->gameObject() ? group->gameObject()->GetComponent<LaneObject>() : nullptr;
    if (!groupObject) {
        Varnel::Log::WriteError("Group " + std::to_string(ParentIndex) + " has no LaneObject; its children are skipped. Block " +
                                NameOf(*block));
        return UPDATE_STATUS::Done;
    }
    const std::int32_t count = record.ChildObjectCount;
    // A GroupWithParent record without children ends here, while a plain group goes on with a
    // count of 0 and still gets one child.
    if (record.GroupType != LaneObjectGroupType::Group && count < 1) return UPDATE_STATUS::Done;
    if (!laneObjectTemplate) {
        Varnel::Log::WriteError("Chid laneObject not found with type: " + Enums::ToString(record.ChildObjectType) +
                                ". Creating empty objects.");
        // The placeholders need no loading or set-up, so they are all made in this one step.
        for (std::int32_t i = 0; i < count; ++i) BlockBuild::MakeEmpty("GameObject", block->LaneObjectsHolder.Get());
        return UPDATE_STATUS::Done;
    }

    // Outside editing a plain group is its own collider holder, so both choices give the same
    // transform there.
    engine::Transform* holder = groupObject->MyColliderHolder.Get() ? groupObject->MyColliderHolder.Get() : group;
    const std::int32_t k = Index;
    engine::SceneObject* made = laneObjectTemplate->Instantiate(holder);
    LaneObject* child = made ? made->GetComponent<LaneObject>() : nullptr;
    if (made && !child) {
        Varnel::Log::WriteError("Child " + std::to_string(k) + " of group " + std::to_string(ParentIndex) + " (" +
                                Enums::ToString(record.ChildObjectType) + ") has no LaneObject; skipped. Block " + NameOf(*block));
        engine::SceneObject::DestroyImmediate(made);
    } else if (child) {
        const float speed = block->MyBlockPromise ? static_cast<float>(block->MyBlockPromise->speed) : 1.0f;
        const Enums::Site site = block->MyBlockTemplate->Site;
        child->Setup(block, k, record, true, groupObject);
        block->SetupLaneObject(forEditing, made->transform(), record, ParentIndex, site, RandomIndex, speed, true, k);
        // The child number k is 0 or more here, while parents and groups are stored with -1;
        // Replay tells them apart by that.
        block->BuiltLaneObjects.push_back({engine::Ref<LaneObject>(child), ParentIndex, k});
        // A group authored with no children still shows one, which its list has no room for.
        if (static_cast<std::size_t>(k) < groupObject->MyChildObjects.size()) groupObject->SetChild(k, child);
        if (engine::Transform* graphics = child->LaneObjectGraphics.Get())
            if (engine::Transform* groupGraphics = groupObject->LaneObjectGraphics.Get()) graphics->SetParent(groupGraphics, true);
        // The scale holds only signs, 1 or -1 per axis, as the queuing job passes them. Each child
        // has a holder of its own, so the flip is repeated for each one.
        if (AnyNegative(colliderLocalScale)) {
            if (engine::Transform* childHolder = child->MyColliderHolder.Get()) {
                childHolder->setLocalScale(colliderLocalScale);
                if (engine::Transform* ramp = child->RampCollider.Get()) ramp->setLocalScale(colliderLocalScale);
                FixBoxColliderCenters(listColliders, childHolder, colliderLocalScale);
            } else {
                Varnel::Log::WriteError("Child " + std::to_string(k) + " of group " + std::to_string(ParentIndex) +
                                        " has no collider holder to flip. Block " + NameOf(*block));
            }
        }
    }
    ++Index;
    // With a count of 3 the calls for 0 and 1 ask for another and the call for 2 ends the job.
    // With a count of 0 Index is already 1 here, so one child is made.
    return Index < count ? UPDATE_STATUS::CallAgain : UPDATE_STATUS::Done;
}

}  // namespace Brivo::JobQueueJobs
