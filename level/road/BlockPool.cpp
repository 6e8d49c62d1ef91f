#include "level/road/BlockPool.h"

#include "level/context/RunContext.h"
#include "level/context/RunResources.h"
#include "engine/scene/SceneObject.h"
#include "level/objects/LaneObject.h"
#include "level/road/RoadBlock.h"
#include "level/streaming/BlockTeardown.h"

namespace Brivo {

namespace {

bool IsCollectable(Enums::LaneObjectType type) {
    return RunContext::Current().Resources().GetLaneObjectAssetType(type) == LaneObjectAssetType::Collectable;
}

}  // namespace

const std::size_t BlockPool::kPerTemplate = 2;
// The shipped sites have some 90 templates and mirrorings that can be parked; the store holds
// them all with room for a second block of the ones laid twice in a row.
const std::size_t BlockPool::kTotal = 128;

bool BlockPool::Poolable(const BlockGroupSO::BlockTemplate& t) {
    using Enums::BlockType;
    switch (t.BlockType) {
        case BlockType::Default:
        case BlockType::Corridor:
        case BlockType::Plug:
        case BlockType::StartingBlock:
        // What makes these differ from a plain block is all in their template (target sites, triggers,
        // slopes) or done again at every activation (the hold of the block generation, the route a
        // junction opens); a turn moves and turns the block as a whole, which the next use places anew.
        case BlockType::SiteEntrance:
        case BlockType::LowLaneEntrance:
        case BlockType::HighLaneEntrance:
        case BlockType::Junction_Left:
        case BlockType::Junction_Right:
        case BlockType::Junction_LeftAndRight: break;
        // A teleport's portal gets its wormhole after the block is built, and the teleport takes it
        // away; a stunt area's trigger loads the scooter onto itself once, when it first starts.
        // Checkpoints and ending blocks are seldom laid and are built anew.
        default: return false;
    }
    for (const auto& r : t.LaneObjects) {
        // The children of a curved group are placed by the block's speed: built once, they would
        // keep the curve of the first use.
        const bool builtChildren = r.GroupType == LaneObjectGroupType::Group && !IsCollectable(r.ObjectType) &&
                                   !IsCollectable(r.ChildObjectType);
        if (builtChildren && r.GroupCurve != GroupCurve::None) return false;
    }
    return true;
}

bool BlockPool::NotBuilt(const engine::Transform& t) {
    const LaneObject* lo = t.gameObject() ? t.gameObject()->GetComponent<LaneObject>() : nullptr;
    return lo && lo->MyPoolItem;
}

bool BlockPool::CanPark(const RoadBlock& block) {
    const auto& t = block.MyBlockTemplate;
    // Live, or switched off by a junction turn that left it behind.
    const bool built = block.MyStatus == ObjectStatus::Active || block.MyStatus == ObjectStatus::ToBePooled ||
                       block.MyStatus == ObjectStatus::ToBeDestoyed;
    return t && Poolable(*t) && !block.BuiltState.empty() && !block.CombineOngoing && built;
}

bool BlockPool::Park(RoadBlock& block) {
    if (!CanPark(block)) return false;
    const BlockGroupSO::BlockTemplate* t = block.MyBlockTemplate.get();
    const bool mirrored = block.LaneObjectPosMult < 0;
    block.ReleaseFromRoad();
    if (!block.ResetForReuse()) return false;
    block.MyStatus = ObjectStatus::Pooled;

    std::size_t sameKind = 0;
    for (const Entry& e : parked_)
        if (e.blockTemplate == t && e.mirrored == mirrored) ++sameKind;
    if (sameKind >= kPerTemplate) {
        for (std::size_t i = 0; i < parked_.size(); ++i)
            if (parked_[i].blockTemplate == t && parked_[i].mirrored == mirrored) {
                Evict(i);
                break;
            }
    }
    if (parked_.size() >= kTotal) Evict(0);
    parked_.push_back({t, mirrored, engine::Ref<RoadBlock>(&block)});
    return true;
}

RoadBlock* BlockPool::Take(const BlockGroupSO::BlockTemplate& t, bool mirrored) {
    // The most recently parked first.
    for (std::size_t i = parked_.size(); i-- > 0;) {
        Entry& e = parked_[i];
        if (e.blockTemplate != &t || e.mirrored != mirrored) continue;
        RoadBlock* block = e.block.Get();
        parked_.erase(parked_.begin() + static_cast<std::ptrdiff_t>(i));
        // Destroyed with its scene behind the store's back: nothing to use.
        if (!block || block->isDestroying() || !block->BuiltState.Intact()) {
            if (block && !block->isDestroying()) Drop(*block);
            continue;
        }
        return block;
    }
    return nullptr;
}

void BlockPool::Evict(std::size_t at) {
    if (RoadBlock* block = parked_[at].block.Get(); block && !block->isDestroying()) Drop(*block);
    parked_.erase(parked_.begin() + static_cast<std::ptrdiff_t>(at));
}

void BlockPool::Drop(RoadBlock& block) {
    if (teardown_)
        teardown_->Add(*block.gameObject());
    else
        engine::SceneObject::Destroy(block.gameObject());
}

void BlockPool::Clear() {
    while (!parked_.empty()) Evict(parked_.size() - 1);
}

}  // namespace Brivo
