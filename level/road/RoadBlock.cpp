/*
 * Carries one built block of track through its life, from being bound to a promise until it is
 * taken off the road, laid again or destroyed. SetData ties the block to its template and gives a
 * new block one slot per lane-object record; the building jobs then fill it. The methods that hand
 * back or count collectables walk those records, and the pooled ones also go through child objects
 * and the extra coins. ReleaseFromRoad cuts the links to the promise, while ResetForReuse winds
 * the built objects back so that SetData can bind the block again.
 */
#include "level/road/RoadBlock.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include <glm/gtc/quaternion.hpp>

#include "core/logging/Log.h"
#include "level/context/RunContext.h"
#include "level/context/RunResources.h"
#include "core/utils/LaneAsset.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "level/building/Block_BuildLanes.h"
#include "level/building/Block_InstantiateLaneObjects.h"
#include "level/building/Block_InstantiateLevelTriggers.h"
#include "level/building/Block_InstantiateProps.h"
#include "level/objects/LaneObject.h"
#include "level/road/BlockPromiseLevel.h"

namespace Brivo {

using Varnel::Log;
using Enums::LaneObjectType;

namespace {

// Goes by the asset type that the current run's resources give for the lane object type, so it can
// only be asked while a run context exists.
bool IsCollectable(LaneObjectType type) { return RunContext::Current().Resources().GetLaneObjectAssetType(type) == LaneObjectAssetType::Collectable; }

// Climbs from the transform to the root and puts each name in front, so a coin under Holder under
// Block gives "Block/Holder/coin". A null transform gives an empty string.
std::string PathOf(const engine::Transform* t) {
    std::string path;
    for (; t; t = t->parent()) {
        // The conditional makes a temporary string in both cases; binding it to a const reference
        // keeps it alive to the end of the loop body.
        const std::string& name = t->gameObject() ? t->gameObject()->name() : std::string();
        path = path.empty() ? name : name + "/" + path;
    }
    return path;
}

}  // namespace

void RoadBlock::RegisterComponentType() {
    engine::RegisterComponent<RoadBlock>("RoadBlock")
        .Field("LaneHolder", &RoadBlock::LaneHolder)
        .Field("TerrainHolder", &RoadBlock::TerrainHolder)
        .Field("PropsHolder", &RoadBlock::PropsHolder)
        .Field("LaneObjectsHolder", &RoadBlock::LaneObjectsHolder)
        .Field("LevelTriggersHolder", &RoadBlock::LevelTriggersHolder);
}

// MyTransform is not among the registered fields, so it has to be filled here.
void RoadBlock::Awake() { MyTransform = transform(); }

// The promise is let go first, so it no longer points at this block while the extra resources are
// being destroyed. Entries whose object is already gone are passed over.
void RoadBlock::OnDestroy() {
    ReleaseFromRoad();
    if (ExtraResources) {
        for (const auto& resource : *ExtraResources)
            if (engine::SceneObject* o = resource.Get()) engine::SceneObject::Destroy(o);
        ExtraResources.reset();
    }
}

// Can run twice, for instance when the block leaves the road and again from OnDestroy: the second
// call finds no promise to clear. MyBlockTemplate is kept, because the DontPool step below and a
// later count of collectables still read it.
void RoadBlock::ReleaseFromRoad() {
    if (MyBlockPromise) {
        // The promise is shared and may outlive this block, so its links are cleared before the
        // block's own pointer goes; after that it could not be reached from here.
        MyBlockPromise->MyJunctionRoot.reset();
        MyBlockPromise->MyJunction.reset();
        MyBlockPromise->roadBlock = {};
        MyBlockPromise.reset();
    }
    AlternativeRoute = false;
    // A starting block, junction or entrance stays out of the fallback choice until a plain level
    // block built from it is gone again.
    if (MyBlockTemplate && !MyBlockTemplate->TransitionBlock && MyBlockTemplate->BlockType == Enums::BlockType::Default)
        MyBlockTemplate->DontPool = false;
}

bool RoadBlock::ResetForReuse() {
    // Moving and flying objects stop first: their ends move them.
    for (const BuiltLaneObject& built : BuiltLaneObjects)
        if (LaneObject* lo = built.object.Get()) lo->ResetForReuse();
    // When this fails the status and counters below keep their old values, so the caller must test
    // the result before laying the block.
    if (!BuiltState.Restore()) return false;
    // A separate pass, so that no object is finished off while another part of the block still
    // waits to be restored.
    for (const BuiltLaneObject& built : BuiltLaneObjects)
        if (LaneObject* lo = built.object.Get()) lo->AfterReuseRestore();
    MyStatus = ObjectStatus::None;
    CombineOngoing = false;
    AlternativeRoute = false;
    CountRegularCoins = 0;
    PlayerVisitedBlock = 0;
    if (HidableCollectables) HidableCollectables->clear();
    // Into the list the block already has: laying a block again takes no heap.
    if (!BuiltStuntAreas.empty() && !stuntAreas) stuntAreas = std::make_unique<std::vector<engine::Ref<LaneAsset>>>();
    // Copies the references, so that emptying stuntAreas later leaves BuiltStuntAreas whole for
    // the next time. With nothing built, a list that exists ends up empty.
    if (stuntAreas) stuntAreas->assign(BuiltStuntAreas.begin(), BuiltStuntAreas.end());
    return true;
}

// Without a promise or template it returns before changing anything, so the block keeps its
// earlier binding and status.
void RoadBlock::SetData(const std::shared_ptr<BlockPromise>& blockPromise) {
    if (!blockPromise || !blockPromise->Template) {
        Log::WriteError(this, "RoadBlock.SetData without a promise or template");
        return;
    }
    MyBlockTemplate = blockPromise->Template;
    MyBlockPromise = blockPromise;
    // A new block gets an empty slot for each record: 12 records give 12 slots. A reused block
    // already has its objects in the list, and assigning here would lose them.
    if (!Reused) MyLaneObjects.assign(MyBlockTemplate->LaneObjects.size(), {});
    if (HidableCollectables)
        HidableCollectables->clear();
    else
        HidableCollectables = std::make_unique<std::vector<engine::Ref<LaneObject>>>();
    MyStatus = ObjectStatus::Ready;
    const std::int32_t number = BlockPromiseLevel::NextBlockNumber();
    // "Block_<template>_<number>[_mirror]", written into the storage the name already has.
    char tail[32];
    // Number 57 on a mirrored template gives "_57_mirror".
    const int n = std::snprintf(tail, sizeof tail, "_%d%s", number, MyBlockTemplate->Mirrored ? "_mirror" : "");
    // snprintf returns the length it wanted, not what it wrote, so the view is cut to the 31
    // characters that fit. A negative result means an error and gives an empty tail.
    const std::string_view tailText(tail, n > 0 ? std::min(static_cast<std::size_t>(n), sizeof tail - 1) : 0);
    const std::string_view id = Enums::NameOf(MyBlockTemplate->BlockIdentifier);
    // The view over ToString's result is made inside the call because that temporary string lasts
    // only to the end of this statement; held in a variable, the view would dangle.
    if (engine::SceneObject* o = gameObject())
        o->setNameParts("Block_", id.empty() ? std::string_view(Enums::ToString(MyBlockTemplate->BlockIdentifier)) : id, tailText);
}

// All four jobs share the promise and the RandomIndex. Only the trigger job is given nextSite, and
// it is the one job that is not told about forEditing.
void RoadBlock::SetupWithTemplate(Varnel::JobQueue& jobQueue, std::uint8_t RandomIndex, bool insertAfterCurrent,
                                  const std::shared_ptr<BlockPromise>& blockPromise, bool forEditing, Enums::Site nextSite) {
    using namespace JobQueueJobs;
    jobQueue.AddToQueue(Varnel::MakeJob<Block_BuildLanes>(blockPromise, forEditing)->SetRandomIndex(RandomIndex), insertAfterCurrent);
    jobQueue.AddToQueue(Varnel::MakeJob<Block_InstantiateProps>(blockPromise, forEditing)->SetRandomIndex(RandomIndex),
                        insertAfterCurrent);
    jobQueue.AddToQueue(Varnel::MakeJob<Block_InstantiateLaneObjects>(blockPromise, forEditing)->SetRandomIndex(RandomIndex),
                        insertAfterCurrent);
    jobQueue.AddToQueue(Varnel::MakeJob<Block_InstantiateLevelTriggers>(blockPromise, nextSite)->SetRandomIndex(RandomIndex),
                        insertAfterCurrent);
}

// Only places children of a group; the record's own object stays where it is. The unnamed
// parameters play no part in the result.
void RoadBlock::SetupLaneObject(bool, engine::Transform* objTrans, const BlockGroupSO::LaneObject& record, std::int32_t,
                                Enums::Site, std::uint8_t randomGenIndex, float speed, bool groupChild,
                                std::int32_t groupChildIndex) {
    if (!objTrans) return;
    // The drawn lane is not used here, but the draw keeps the block's stream in step.
    if (record.RandomizeLane) (void)BlockPromiseLevel::RandomLane(randomGenIndex);
    if (!groupChild) return;
    const auto k = static_cast<float>(groupChildIndex);
    glm::vec3 local{0.0f};
    if (record.GroupType == LaneObjectGroupType::GroupWithParent) {
        // Each child is set behind the parent's bounds by whole child lengths plus half of one.
        // With ChildrenZBounds 2, ParentZBounds 3 and an extra offset of 0.5, child 0 lands at 4.5
        // and child 1 at 7.
        local.z = record.ChildrenZBounds * k + record.ChildrenZBounds / 2 + record.ParentZBounds +
                  record.ChildObjectExtraOffset * (k + 1);
    } else if (record.GroupType == LaneObjectGroupType::Group && record.GroupCurve != GroupCurve::None) {
        const engine::Transform* parentTransform = objTrans->parent();
        const LaneObject* parentObject =
            parentTransform && parentTransform->gameObject() ? parentTransform->gameObject()->GetComponent<LaneObject>() : nullptr;
        // The curve is worked out by the parent's lane object. Without one the offset stays zero
        // and the child sits on its parent's origin.
        if (parentObject) local = parentObject->GetCurvedChildOffset(groupChildIndex, speed);
        // A mirrored block bends the curve the other way. The straight rows need no such step, as
        // their x is zero.
        local.x *= LaneObjectPosMult;
    } else if (record.GroupType == LaneObjectGroupType::Group) {
        // No parent to clear here, so the first child gets no extra offset: with length 2 and
        // offset 0.5, child 0 is at 1 and child 1 at 3.5.
        local.z = record.ChildrenZBounds * k + record.ChildrenZBounds / 2 + record.ChildObjectExtraOffset * k;
    } else {
        // Returning, rather than falling through, keeps the child's present position instead of
        // setting it to zero.
        return;
    }
    objTrans->setLocalPosition(local);
}

// On a mirrored block x 1.5 becomes -1.5; height and distance along the block stay.
glm::vec3 RoadBlock::ModifyLaneobjectPosition(glm::vec3 pos) const { return {pos.x * LaneObjectPosMult, pos.y, pos.z}; }

// Mirroring left to right reverses the turn about the vertical axis only, so a y of 30 becomes
// -30.
glm::vec3 RoadBlock::ModifyLaneobjectRotationEuler(glm::vec3 rot) const { return {rot.x, rot.y * LaneObjectPosMult, rot.z}; }

::Enums::LANE RoadBlock::GetLaneWithLaneIndex(std::int32_t laneCount, std::int32_t laneIndex) {
    // Indexes 0, 1 and 2 become the lane values -1, 0 and 1. The index is not checked, so the
    // caller must keep it in that range.
    if (laneCount == 3) return static_cast<::Enums::LANE>(laneIndex - 1);
    Log::WriteError("Unhandled lane count " + std::to_string(laneCount) + " index " + std::to_string(laneIndex));
    return ::Enums::LANE::Middle;
}

// Null for a type that has no pool, after logging it, so the result has to be tested.
Varnel::Base::ObjectPool* RoadBlock::GetObjectPool(LaneObjectType type) const {
    Varnel::Base::ObjectPool* pool = BlockPromiseLevel::FindPool(type);
    if (!pool) Log::WriteError("unhandled LaneObjectType " + Enums::ToString(type));
    return pool;
}

// Returns the template's own collectables first, then the extra ones, which are left out of the
// count. With checkMissedOnly the result is 0, yet the hidable list and the stunt areas are still
// emptied and lost extra items are still logged.
std::int32_t RoadBlock::ReturnCollectablesToPool(bool checkMissedOnly) {
    std::int32_t returned = 0;
    if (HidableCollectables) HidableCollectables->clear();

    if (MyBlockTemplate) {
        const auto& records = MyBlockTemplate->LaneObjects;
        // Stops at the shorter of the two lists, as a record without a slot has no live object to
        // return.
        for (std::size_t i = 0; i < records.size() && i < MyLaneObjects.size(); ++i) {
            LaneObject* live = MyLaneObjects[i].Get();
            if (!live) continue;
            const BlockGroupSO::LaneObject& record = records[i];
            // For a group the child type decides, and only the children go back; the parent object
            // keeps its slot.
            if (record.GroupType == LaneObjectGroupType::Group && IsCollectable(record.ChildObjectType)) {
                if (checkMissedOnly) continue;
                for (auto& child : live->MyChildObjects) {
                    LaneObject* c = child.Get();
                    if (!c) continue;
                    ReturnCollectableToPool(*c);
                    // Emptied at once, because the pool may lend this object to another block, and
                    // this one must neither move it nor return it a second time.
                    child = {};
                    ++returned;
                }
            } else if (record.GroupType == LaneObjectGroupType::SingleObject && IsCollectable(record.ObjectType)) {
                if (checkMissedOnly) continue;
                ReturnCollectableToPool(*live);
                MyLaneObjects[i] = {};
                ++returned;
            }
        }
    }

    if (ExtraCollectables) {
        for (const auto& reference : *ExtraCollectables) {
            const auto item = reference.Item();
            if (!item) continue;
            // The steps below reach the lane object through the transform, so an item that has
            // lost it can only be logged and skipped.
            if (!item->GetTransform()) {
                Log::WriteError("pooled item destroyed type " + std::to_string(item->Type()) + " originalName " + item->OriginalName +
                                " id " + std::to_string(item->Id) + " instanceId " + std::to_string(item->InstanceId));
                continue;
            }
            if (checkMissedOnly) continue;
            // The coin is reused as some block's own object: it must lose its thrown state here, or
            // its next collect skips clearing that block's slot and the block returns it again.
            if (LaneObject* laneObject = item->GetTransform()->gameObject()->GetComponent<LaneObject>())
                laneObject->AboutToReturnToPool(*this);
            item->ReturnToPool(true);
        }
        // Emptied, not dropped: the next coin thrown onto this block reuses its storage.
        if (!checkMissedOnly) ExtraCollectables->clear();
    }

    // Emptied, not dropped: an empty list shows no tips, and its storage serves the next use.
    if (stuntAreas) stuntAreas->clear();
    if (!checkMissedOnly) CountRegularCoins = 0;
    return returned;
}

// The lane object is told before its pool item goes back, while it still belongs to this block.
// One without a pool item has nowhere to return to and is destroyed.
void RoadBlock::ReturnCollectableToPool(LaneObject& laneObject) {
    engine::Transform* t = laneObject.transform();
    const auto& item = laneObject.MyPoolItem;
    if (!t)
        Log::WriteError("null MyTransform " + PathOf(t) + " id " + std::to_string(item ? item->Id : 0) + " instanceId " +
                        std::to_string(item ? item->InstanceId : 0));
    laneObject.AboutToReturnToPool(*this);
    if (item) {
        // glm's quaternion constructor takes w first, so this is no rotation. Without it the next
        // user of the item would inherit the old turn.
        if (engine::Transform* pooled = item->GetTransform()) pooled->setLocalRotation(glm::quat(1, 0, 0, 0));
        item->ReturnToPool(true);
        return;
    }
    Log::WriteError("collectable without pool " + PathOf(t) + " me " + (gameObject() ? gameObject()->name() : std::string()));
    if (engine::SceneObject* o = laneObject.gameObject()) engine::SceneObject::Destroy(o);
}

void RoadBlock::SetAsDefaultRoute() {
    AlternativeRoute = false;
    // The side route's moving objects were set up not to move; once it is the road ahead they move as
    // the straight track's do, from where the turn left them (else the picture drives off behind the
    // player while its collider stays on the road).
    for (const auto& ref : MyLaneObjects) {
        LaneObject* live = ref.Get();
        if (!live || !live->LaneObjectGraphics.Get()) continue;
        // Init runs before the target is written, so the target ends up as the present world
        // position whatever Init does to it.
        live->Init(true);
        if (engine::Transform* t = live->transform()) live->TargetWorldPosition = t->position();
    }
    FixAllItemPositionsInPool();
}

// Covers the lane objects, their direct children and the extra collectables; objects that came
// from no pool are passed over.
void RoadBlock::FixAllItemPositionsInPool() {
    for (const auto& ref : MyLaneObjects) {
        LaneObject* live = ref.Get();
        if (!live) continue;
        if (live->MyPoolItem) live->MyPoolItem->FixPositionInPool();
        for (const auto& child : live->MyChildObjects)
            if (LaneObject* c = child.Get(); c && c->MyPoolItem) c->MyPoolItem->FixPositionInPool();
    }
    if (ExtraCollectables)
        for (const auto& reference : *ExtraCollectables)
            if (const auto item = reference.Item()) item->FixPositionInPool();
}

void RoadBlock::RotateCollectables() {
    // Sets the world rotation, not the local one, so items on a block turned by a junction all end
    // up facing the same way.
    const auto level = [](const Varnel::Base::ObjectPool::ItemPtr& item) {
        if (item)
            if (engine::Transform* t = item->GetTransform()) t->setRotation(glm::quat(1, 0, 0, 0));
    };
    for (const auto& ref : MyLaneObjects) {
        LaneObject* live = ref.Get();
        if (!live) continue;
        // Parent before children: a child hanging under it would be turned again if the parent
        // were levelled last.
        level(live->MyPoolItem);
        for (const auto& child : live->MyChildObjects)
            if (LaneObject* c = child.Get()) level(c->MyPoolItem);
    }
    if (!ExtraCollectables) return;
    for (std::size_t i = 0; i < ExtraCollectables->size(); ++i) {
        const auto item = (*ExtraCollectables)[i].Item();
        if (!item) continue;
        if (!item->GetTransform()) {
            Log::WriteError("Extra collectable null transform " + std::to_string(i));
            continue;
        }
        level(item);
    }
}

// Counts from the template, so pick-ups already taken do not lower the result. Two single objects
// and a group of 5 give 7; a GroupWithParent record adds nothing.
std::int32_t RoadBlock::CountCollectables() const {
    if (!MyBlockTemplate) return 0;
    std::int32_t count = 0;
    for (const auto& record : MyBlockTemplate->LaneObjects) {
        if (record.GroupType == LaneObjectGroupType::SingleObject)
            count += 1;
        else if (record.GroupType == LaneObjectGroupType::Group)
            count += record.ChildObjectCount;
    }
    return count;
}

}  // namespace Brivo
