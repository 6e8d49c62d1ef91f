/*
 * Walks the records of a block template, with Index as the record and objectIndex as the next
 * loader slot. StartLoads requests the templates in record order, and TakeSlot hands them out in
 * the same order, so the two must agree on which records use a slot. State is 0 before the loads,
 * 1 when a record is to be placed and 2 when its children are to be queued. PlaceObject and
 * PlaceGroup leave the new transform and its signs in members, which QueueChildren reads on a
 * later call. A reused block skips all of this and goes through Replay.
 */
#include "level/building/Block_InstantiateLaneObjects.h"

#include <charconv>
#include <string>
#include <string_view>

#include "core/enums/EnumNames.h"
#include "core/logging/Log.h"
#include "level/context/RunContext.h"
#include "level/context/RunResources.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "level/LevelManager.h"
#include "level/building/BlockBuild.h"
#include "level/building/Block_InstantiateLaneObjectChilds.h"
#include "level/objects/LaneObject.h"
#include "level/road/BlockPromise.h"
#include "level/road/RoadBlock.h"

namespace Brivo::JobQueueJobs {

// Returns the loader that StartLoads took. The job can also end before any loads, on a reused or
// empty block, and the optional is then still empty.
Block_InstantiateLaneObjects::~Block_InstantiateLaneObjects() { KeptLoaders<MultiTemplateLoaderInt32>::Give(multiLoader); }

namespace {

using Group = LaneObjectGroupType;

bool IsCollectable(Enums::LaneObjectType type) {
    return RunContext::Current().Resources().GetLaneObjectAssetType(type) == LaneObjectAssetType::Collectable;
}

// Zero counts as positive, so no component ever becomes 0: (-2, 0, 3) gives (-1, 1, 1).
glm::vec3 Signs(glm::vec3 v) { return {v.x >= 0 ? 1.0f : -1.0f, v.y >= 0 ? 1.0f : -1.0f, v.z >= 0 ? 1.0f : -1.0f}; }

// Only z comes from the record's Position. Lane and width decide x and the layer decides y, so the
// authored x and y matter only with CustomPosition.
glm::vec3 LanePosition(const RoadBlock& block, const BlockGroupSO::LaneObject& record) {
    return block.ModifyLaneobjectPosition(glm::vec3(LevelManager::GetLaneXPos(static_cast<::Enums::LANE>(record.Lane), record.Width),
                                                    LevelManager::GetObjectYPos(record.Layer), record.Position.z));
}

}  // namespace

// Counts the slots first, since the loader is taken with its full size, then fills them in a
// second pass. Both passes must apply the same collectable test, or the slots would shift. In
// play, an ordinary single object, a GroupWithParent, a collectable single and an ordinary group
// need 1 + 2 + 0 + 1 = 4 slots.
void Block_InstantiateLaneObjects::StartLoads() {
    const BlockGroupSO::BlockTemplate& t = *MyBlockPromise->Template;
    totalObjects = 0;
    for (const auto& r : t.LaneObjects) {
        if (r.GroupType == Group::Group)
            totalObjects += (!forEditing && (IsCollectable(r.ObjectType) || IsCollectable(r.ChildObjectType))) ? 0 : 1;
        else if (r.GroupType == Group::SingleObject)
            totalObjects += (!forEditing && IsCollectable(r.ObjectType)) ? 0 : 1;
        else
            totalObjects += 2;
    }
    KeptLoaders<MultiTemplateLoaderInt32>::Take(multiLoader, totalObjects);
    std::int32_t slot = 0;
    for (const auto& r : t.LaneObjects) {
        if (r.GroupType == Group::Group) {
            if (forEditing || (!IsCollectable(r.ObjectType) && !IsCollectable(r.ChildObjectType)))
                multiLoader->LoadLaneObject(slot++, t.Site, r.ChildObjectType, r.ChildUsesSharedAsset, r.ChildObjectAssetIndex);
        } else if (r.GroupType == Group::SingleObject) {
            if (forEditing || !IsCollectable(r.ObjectType))
                multiLoader->LoadLaneObject(slot++, t.Site, r.ObjectType, r.UsesSharedAsset, r.ObjectAssetIndex);
        } else {
            // The parent's slot comes before the child's because PlaceObject takes its template
            // first and QueueChildren takes the one after it.
            multiLoader->LoadLaneObject(slot++, t.Site, r.ObjectType, r.UsesSharedAsset, r.ObjectAssetIndex);
            multiLoader->LoadLaneObject(slot++, t.Site, r.ChildObjectType, r.ChildUsesSharedAsset, r.ChildObjectAssetIndex);
        }
    }
    objectIndex = 0;
}

// Does not move objectIndex; the callers do that once they have their answer, so a call that has
// to wait can be repeated. The child flag must match how the slot was requested, as it picks the
// record fields used to finish the load.
MultiTemplateLoaderInt32::Template Block_InstantiateLaneObjects::TakeSlot(bool child, bool& ready) {
    ready = true;
    // Past the last slot the answer is ready but null, so the caller treats the template as
    // missing and does not wait for a load that was never started.
    if (objectIndex < 0 || objectIndex >= totalObjects) return nullptr;
    const auto at = static_cast<std::size_t>(objectIndex);
    auto& request = multiLoader->resourceRequests[at];
    // A slot that already has its template, or has no request, needs no waiting and is returned as
    // it is.
    if (!multiLoader->templates[at] && request) {
        if (!request->isDone()) {
            ready = false;
            return nullptr;
        }
        const BlockGroupSO::LaneObject& r = MyBlockPromise->Template->LaneObjects[static_cast<std::size_t>(Index)];
        const Enums::Site site = MyBlockPromise->Template->Site;
        if (child)
            multiLoader->LoadDoneLaneObject(objectIndex, site, r.ChildObjectType, r.ChildUsesSharedAsset, r.ChildObjectAssetIndex);
        else
            multiLoader->LoadDoneLaneObject(objectIndex, site, r.ObjectType, r.UsesSharedAsset, r.ObjectAssetIndex);
        // With the request gone, a later call for this slot does not finish the load a second
        // time.
        request.reset();
    }
    return multiLoader->templates[at];
}

Varnel::JobQueue::UPDATE_STATUS Block_InstantiateLaneObjects::Update(Varnel::JobQueue& jobQueue) {
    RoadBlock* block = MyBlockPromise ? MyBlockPromise->roadBlock.Get() : nullptr;
    if (!MyBlockPromise || !MyBlockPromise->Template) {
        Varnel::Log::WriteError("No Block template!");
        return UPDATE_STATUS::Done;
    }
    if (!block) {
        Varnel::Log::WriteError("Block_InstantiateLaneObjects without a road block");
        return UPDATE_STATUS::Done;
    }
    const auto& records = MyBlockPromise->Template->LaneObjects;
    // Tested before the loads start, so a reused block requests no templates and is done in one
    // step.
    if (block->Reused) {
        Replay(*block);
        return UPDATE_STATUS::Done;
    }
    if (records.empty() || static_cast<std::size_t>(Index) >= records.size()) return UPDATE_STATUS::Done;
    // The loads start once, and the same step goes straight on to the first record.
    if (State == 0) {
        State = 1;
        StartLoads();
    }
    const BlockGroupSO::LaneObject& r = records[static_cast<std::size_t>(Index)];
    // Set before collectables are skipped, so a randomized collectable marks the block too,
    // although it is not placed here.
    if (r.RandomizeLane) block->ContainsRandomizedObjects = true;
    // StartLoads gave this record no slot, so Index moves on and objectIndex stays.
    if (r.GroupType == Group::SingleObject && !forEditing && IsCollectable(r.ObjectType)) return Next();
    if (r.GroupType == Group::Group) {
        if (State == 1) return PlaceGroup(*block);
        if (State == 2) return QueueChildren(jobQueue, *block);
        Varnel::Log::WriteError("bad state " + std::to_string(State));
        return UPDATE_STATUS::Done;
    }
    // Only a GroupWithParent gets here with State 2, after PlaceObject has placed its parent.
    if (State == 2) return QueueChildren(jobQueue, *block);
    return PlaceObject(jobQueue, *block);
}

// Runs over everything built in a single step, and reads the speed from the present promise, not
// from the one the block was first built with.
void Block_InstantiateLaneObjects::Replay(RoadBlock& block) {
    const BlockGroupSO::BlockTemplate& t = *MyBlockPromise->Template;
    const float speed = static_cast<float>(MyBlockPromise->speed);
    // In the building's order, so the block's stream and the colours draw as for a new block.
    for (const RoadBlock::BuiltLaneObject& built : block.BuiltLaneObjects) {
        LaneObject* lo = built.object.Get();
        // An entry is passed over when its object is gone or its record number does not fit the
        // present template.
        if (!lo || built.record < 0 || static_cast<std::size_t>(built.record) >= t.LaneObjects.size()) continue;
        if (engine::Renderer* r = lo->RandomizeColorRenderer.Get()) lo->RandomizeColor(r);
        // A stored child number of -1 means a parent or group and is passed as "not a child" with
        // number 0; a stored 2 is passed as child 2.
        block.SetupLaneObject(forEditing, lo->transform(), t.LaneObjects[static_cast<std::size_t>(built.record)], built.record, t.Site,
                              RandomIndex, speed, built.child >= 0, built.child >= 0 ? built.child : 0);
    }
}

// Moves to the next record without touching State or objectIndex, so callers must have settled
// both before.
Varnel::JobQueue::UPDATE_STATUS Block_InstantiateLaneObjects::Next() {
    ++Index;
    const auto count = MyBlockPromise->Template->LaneObjects.size();
    return static_cast<std::size_t>(Index) < count ? UPDATE_STATUS::CallAgain : UPDATE_STATUS::Done;
}

Varnel::JobQueue::UPDATE_STATUS Block_InstantiateLaneObjects::PlaceObject(Varnel::JobQueue&, RoadBlock& block) {
    const BlockGroupSO::BlockTemplate& t = *MyBlockPromise->Template;
    const BlockGroupSO::LaneObject& r = t.LaneObjects[static_cast<std::size_t>(Index)];
    bool ready = true;
    const auto tmpl = TakeSlot(false, ready);
    // Nothing has been changed so far, so the next call simply tries the same record and slot
    // again.
    if (!ready) return UPDATE_STATUS::AsyncLoad;
    ++objectIndex;
    engine::SceneObject* made = tmpl ? tmpl->Instantiate(block.LaneObjectsHolder.Get()) : nullptr;
    LaneObject* laneObject = made ? made->GetComponent<LaneObject>() : nullptr;
    if (made && !laneObject) {
        // Nothing below may read a lane object that is not there: the record is left out.
        Varnel::Log::WriteError("Lane object template without LaneObject component type " + Enums::ToString(r.ObjectType) +
                                " index " + std::to_string(Index) + "; skipped. BlockName: " + BlockBuild::BlockName(*MyBlockPromise));
        engine::SceneObject::DestroyImmediate(made);
        made = nullptr;
    } else if (!made) {
        Varnel::Log::WriteError("LaneObject not found with type: " + Enums::ToString(r.ObjectType) + ". Creating empty object. site " +
                                Enums::ToString(t.Site) + " AssetIndex " + std::to_string(r.ObjectAssetIndex) + " shared " +
                                (r.UsesSharedAsset ? "True" : "False") + " path " +
                                RunContext::Current().Resources().GetLaneObjectPath(t.Site, r.ObjectType, r.UsesSharedAsset, r.ObjectAssetIndex) + " groupType " +
                                Enums::ToString(r.GroupType) + ". BlockName: " + BlockBuild::BlockName(*MyBlockPromise));
    }
    // An empty object stands in for the missing one. For a GroupWithParent the child's slot is
    // stepped over as well, since without a parent no children are queued and the next record
    // would otherwise get the child's template.
    if (!laneObject) {
        BlockBuild::MakeEmpty("GameObject", block.LaneObjectsHolder.Get());
        if (r.GroupType == Group::GroupWithParent) ++objectIndex;
        return Next();
    }
    engine::Transform* placed = made->transform();
    laneObjectTransform = placed;
    // Reset for each record, or the signs of an earlier mirrored one would be passed on to these
    // children.
    localScaleForChildColliders = glm::vec3(1.0f);
    if (r.CustomPosition) {
        placed->setLocalPosition(block.ModifyLaneobjectPosition(r.Position));
        placed->setLocalEulerAngles(block.ModifyLaneobjectRotationEuler(r.Rotation));
        placed->setLocalScale(r.Scale);
        localScaleForChildColliders = Signs(r.Scale);
        // The holder's -1 cancels the minus of the placed object, so its boxes end up with a
        // positive scale, and the negated centres keep them where they were. With a scale of -2
        // above a holder at 1, a centre at x 3 lies at -6; with the holder at -1 the centre is -3
        // and still lies at -6.
        if (Block_InstantiateLaneObjectChilds::AnyNegative(localScaleForChildColliders)) {
            if (engine::Transform* holder = laneObject->MyColliderHolder.Get()) {
                holder->setLocalScale(localScaleForChildColliders);
                if (engine::Transform* ramp = laneObject->RampCollider.Get()) ramp->setLocalScale(localScaleForChildColliders);
                Block_InstantiateLaneObjectChilds::FixBoxColliderCenters(listColliders, holder, localScaleForChildColliders);
            } else {
                Varnel::Log::WriteError("Lane object " + std::to_string(Index) + " has no collider holder to flip. BlockName: " +
                                        BlockBuild::BlockName(*MyBlockPromise));
            }
        }
    } else {
        placed->setLocalPosition(LanePosition(block, r));
        placed->setLocalRotation(glm::quat(1, 0, 0, 0));
    }
    const float speed = static_cast<float>(MyBlockPromise->speed);
    laneObject->Setup(&block, Index, r, r.GroupType != Group::GroupWithParent, nullptr);
    block.SetupLaneObject(forEditing, placed, r, Index, t.Site, RandomIndex, speed, false, 0);
    // The order of this list is the order Replay works in, so an object is added right after its
    // set-up.
    block.BuiltLaneObjects.push_back({engine::Ref<LaneObject>(laneObject), Index, -1});
    if (static_cast<std::size_t>(Index) < block.MyLaneObjects.size()) block.MyLaneObjects[static_cast<std::size_t>(Index)] = laneObject;
    if (r.GroupType == Group::GroupWithParent) {
        // Index stays on this record, so the next call queues its children.
        State = 2;
        return UPDATE_STATUS::CallAgain;
    }
    return Next();
}

// Makes the holder from an empty object and gives it a LaneObject here, so unlike PlaceObject it
// needs no template and never waits for a load.
Varnel::JobQueue::UPDATE_STATUS Block_InstantiateLaneObjects::PlaceGroup(RoadBlock& block) {
    const BlockGroupSO::BlockTemplate& t = *MyBlockPromise->Template;
    const BlockGroupSO::LaneObject& r = t.LaneObjects[static_cast<std::size_t>(Index)];
    ++RoadBlock::LaneObjectCounter;
    // "Group_of_<type> <n>", put together in a kept buffer.
    static thread_local std::string name;
    name.assign("Group_of_");
    // A type without a known name falls back to ToString, so the holder's name still says
    // something about the type.
    if (const std::string_view type = Enums::NameOf(r.ChildObjectType); !type.empty())
        name += type;
    else
        name += Enums::ToString(r.ChildObjectType);
    name += ' ';
    char digits[16];
    // to_chars writes no terminating zero, so the end pointer it returns marks where the digits
    // stop.
    name.append(digits, std::to_chars(digits, digits + sizeof digits, RoadBlock::LaneObjectCounter).ptr);
    engine::Transform* g = BlockBuild::MakeEmpty(name, block.LaneObjectsHolder.Get());
    localScaleForChildColliders = glm::vec3(1.0f);
    if (r.CustomPosition) {
        g->setLocalPosition(block.ModifyLaneobjectPosition(r.Position));
        g->setLocalEulerAngles(r.Rotation);
        g->setLocalScale(r.Scale);
        // Only remembered for the children's job; the holder has no boxes of its own to correct.
        localScaleForChildColliders = Signs(r.Scale);
    } else {
        g->setLocalPosition(LanePosition(block, r));
    }
    LaneObject* laneObject = g->gameObject()->AddComponent<LaneObject>();
    if (!laneObject) {
        Varnel::Log::WriteError("Group " + std::to_string(Index) + " could not take a LaneObject; skipped. BlockName: " +
                                BlockBuild::BlockName(*MyBlockPromise));
        return Next();
    }
    // The holder takes the type of its children, not the record's ObjectType.
    laneObject->ObjectType = r.ChildObjectType;
    // A holder has no collider of its own to size; its children bring theirs.
    laneObject->CustomShape = true;
    // In play the holder serves as both collider and graphics parent, so the children's job puts
    // the child objects and their graphics directly below it.
    if (!forEditing) {
        laneObject->MyColliderHolder = g;
        laneObject->LaneObjectGraphics = g;
    }
    laneObject->Setup(&block, Index, r, false, nullptr);
    block.SetupLaneObject(forEditing, g, r, Index, t.Site, RandomIndex, static_cast<float>(MyBlockPromise->speed), false, 0);
    block.BuiltLaneObjects.push_back({engine::Ref<LaneObject>(laneObject), Index, -1});
    if (static_cast<std::size_t>(Index) < block.MyLaneObjects.size()) block.MyLaneObjects[static_cast<std::size_t>(Index)] = laneObject;
    laneObjectTransform = g;
    // The holder of a collectable group is still placed and set up, but no slot was reserved for
    // its children, so State stays 1 and objectIndex does not move.
    if (!forEditing && (IsCollectable(r.ObjectType) || IsCollectable(r.ChildObjectType))) return Next();
    State = 2;
    return UPDATE_STATUS::CallAgain;
}

// Second step of a group or a GroupWithParent. While the template loads, State stays 2 and the
// parent is not placed again.
Varnel::JobQueue::UPDATE_STATUS Block_InstantiateLaneObjects::QueueChildren(Varnel::JobQueue& jobQueue, RoadBlock& block) {
    bool ready = true;
    const auto tmpl = TakeSlot(true, ready);
    if (!ready) return UPDATE_STATUS::AsyncLoad;
    // Back to placing before Next, or the following record would start with its children.
    State = 1;
    ++objectIndex;
    // Without a template no job is queued and the work goes on with the next record. The queued
    // job holds its own shared pointer, so it does not depend on this job's loader, and it takes
    // over the random index for its set-up calls.
    if (tmpl)
        jobQueue.AddToQueue(Varnel::MakeJob<Block_InstantiateLaneObjectChilds>(&block, laneObjectTransform.Get(), Index, forEditing,
                                                                                localScaleForChildColliders, tmpl)
                                ->SetRandomIndex(RandomIndex),
                            true);
    return Next();
}

}  // namespace Brivo::JobQueueJobs
