/*
 * Fills a block's collectable slots, one lane-object record per job step. Update picks the record
 * at Index and sends it to the group path, which hangs pooled children under a group object that
 * is already in the slot, or to the single path, which puts a new object into the slot. Power-up
 * slots first pass through FillPowerUpSlot, which decides what appears there, if anything. Both
 * paths end the same way: the item is parented, set up, dressed if it is a coin, and then made
 * live. RandomIndex is handed along throughout, so the order of records and children is part of
 * the result.
 */
#include "level/collectables/Block_CreateCollectables.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "core/enums/EnumNames.h"
#include "core/logging/Log.h"
#include "level/context/RunContext.h"
#include "level/context/RunResources.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/platform/Random.h"
#include "engine/scene/SceneObject.h"
#include "level/LevelManager.h"
#include "level/collectables/Collectable.h"
#include "level/collectables/CollectableCreator.h"
#include "level/data/FeatureOnOff.h"
#include "level/objects/LaneObject.h"
#include "level/road/BlockPromise.h"
#include "level/road/RoadBlock.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/RuntimeStatisticsData.h"

namespace Brivo::JobQueueJobs {

using Enums::LaneObjectType;
using Varnel::Log;
using Varnel::Base::ObjectPool;

namespace {

bool IsCollectable(LaneObjectType type) { return RunContext::Current().Resources().GetLaneObjectAssetType(type) == LaneObjectAssetType::Collectable; }

const RuntimeStatisticsData* RunStats() { return RuntimeStatisticsData::ThisRun(); }

// Without run statistics the mission counts as None, so a slot's choice is made as for a run
// without a mission.
Enums::MissionType RunMissionType() {
    const RuntimeStatisticsData* stats = RunStats();
    return stats ? stats->MissionType : Enums::MissionType::None;
}

std::string BlockName(const RoadBlock& roadBlock) {
    const engine::SceneObject* o = roadBlock.gameObject();
    return o ? o->name() : std::string();
}

// Walks from the transform up to the root and puts each parent's name in front. For a Coin under
// Row under Block the path grows as "Coin", "Row/Coin", "Block/Row/Coin". A null transform gives
// an empty string.
std::string PathOf(const engine::Transform* t) {
    std::string path;
    for (; t; t = t->parent()) {
        const std::string name = t->gameObject() ? t->gameObject()->name() : std::string();
        path = path.empty() ? name : name + "/" + path;
    }
    return path;
}

std::string Vec(glm::vec3 v) { return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")"; }

// Coins share the level's flip-book materials; a 10x coin is a regular coin with the other one.
void DressCoin(LaneObject& laneObject, RoadBlock& roadBlock, bool tenfold) {
    Collectable* coin = laneObject.gameObject()->GetComponent<Collectable>();
    if (!coin) {
        Log::WriteError("Coin without Collectable " + laneObject.PathText() + " block " + BlockName(roadBlock));
    } else {
        // Coins are pooled, so marks from the last use are overwritten here. The material is set
        // in both cases for the same reason: a regular coin may still wear the tenfold one, and
        // the pick-up tells the two apart by comparing the coin's material with CoinMaterial.
        coin->Doubled = false;
        if (const LevelManager* level = LevelManager::Instance())
            coin->SetMaterial(tenfold ? level->Effects.CoinMaterial10x : level->Effects.CoinMaterial);
    }
    // Counts placed coins, not their worth: a tenfold coin adds 1 like any other, and so does one
    // without a Collectable.
    ++roadBlock.CountRegularCoins;
}

// The last step for a placed item. The pool is given the item's world position, so the parent and
// the local position must be final before this call.
void GoLive(LaneObject& laneObject, ObjectPool::ObjectPoolItem& item) {
    laneObject.setEnabled(true);
    laneObject.Init(false);
    if (ObjectPool* pool = item.Pool())
        if (engine::Transform* t = item.GetTransform()) pool->FixItemPositiondInList(item, t->position());
}

bool IsHidableGroup(POWERUPSPAWNGROUP g) {
    return g == POWERUPSPAWNGROUP::HealthCollectable || g == POWERUPSPAWNGROUP::TrickyJumpHealthCollectable ||
           g == POWERUPSPAWNGROUP::TrickyJumpSuperPowersCollectable;
}

}  // namespace

// Names the collectable that matches the run's bonus. FillPowerUpSlot passes it into the draw;
// None means there is nothing to favour.
LaneObjectType Block_CreateCollectables::GetRunBonusLaneObjectType() {
    const RuntimeStatisticsData* stats = RunStats();
    if (!stats) return LaneObjectType::None;
    switch (stats->CurrentRunBonus.RunBounusType) {
        case Enums::RunBonusType::DoubleCoinsDuration: return LaneObjectType::Collectable_DoubleCoins;
        case Enums::RunBonusType::FirstPersonDuration: return LaneObjectType::Collectable_FirstPerson;
        case Enums::RunBonusType::HighJumpDuration: return LaneObjectType::Collectable_Pogostick;
        case Enums::RunBonusType::MagnetDuration: return LaneObjectType::Collectable_Magnet;
        default: return LaneObjectType::None;
    }
}

Varnel::JobQueue::JobBase::UPDATE_STATUS Block_CreateCollectables::Update(Varnel::JobQueue&) {
    RoadBlock* roadBlock = MyBlockPromise ? MyBlockPromise->roadBlock.Get() : nullptr;
    // Tested on each step, not once, because the block can be marked for removal between two steps
    // of the same job.
    if (!roadBlock || roadBlock->MyStatus == ObjectStatus::ToBeDestoyed) {
        Log::WriteError("Block_CreateCollectables bad call");
        return UPDATE_STATUS::Done;
    }
    if (!roadBlock->MyBlockTemplate) return UPDATE_STATUS::Done;
    const auto& records = roadBlock->MyBlockTemplate->LaneObjects;
    // Also ends the job for a template with no records, before the vector is indexed.
    if (Index < 0 || static_cast<std::size_t>(Index) >= records.size()) return UPDATE_STATUS::Done;

    const BlockGroupSO::LaneObject& record = records[static_cast<std::size_t>(Index)];
    // CreateGroupChildren and PlaceSingle index MyLaneObjects without a check of their own, so
    // this test has to come first. The record is skipped and the job goes on.
    if (static_cast<std::size_t>(Index) >= roadBlock->MyLaneObjects.size()) {
        // Bound blocks size the slots from their template; a shorter list is a block set up by hand.
        Log::WriteError("Block_CreateCollectables record " + std::to_string(Index) + " has no slot in " + BlockName(*roadBlock));
    } else if (record.GroupType == LaneObjectGroupType::Group && IsCollectable(record.ChildObjectType)) {
        CreateGroupChildren(*roadBlock, record);
    } else if (record.GroupType == LaneObjectGroupType::SingleObject && IsCollectable(record.ObjectType)) {
        CreateSingle(*roadBlock, record);
    }
    // Index moves on even when the record was skipped or failed, so one bad record cannot hold up
    // the job. With 3 records, the steps at Index 0 and 1 return CallAgain and the step at 2
    // returns Done.
    ++Index;
    return static_cast<std::size_t>(Index) < records.size() ? UPDATE_STATUS::CallAgain : UPDATE_STATUS::Done;
}

// Hangs up to ChildObjectCount pooled items under the group object in this record's slot. A child
// that cannot be made is left out and the loop goes on with the next number.
void Block_CreateCollectables::CreateGroupChildren(RoadBlock& roadBlock, const BlockGroupSO::LaneObject& record) {
    const LaneObjectType childType = record.ChildObjectType;
    const bool tenfold = childType == LaneObjectType::Collectable_Coin10x;
    // Tenfold coins have no pool of their own here: they are taken from the regular coin pool, and
    // DressCoin gives them their look.
    const LaneObjectType poolType = tenfold ? LaneObjectType::Collectable_Coin : childType;
    ObjectPool* pool = roadBlock.GetObjectPool(poolType);
    if (!pool) return;
    LaneObject* group = roadBlock.MyLaneObjects[static_cast<std::size_t>(Index)].Get();
    // The group object must have been put into the slot before this job reaches the record; this
    // method does not create it.
    if (!group) {
        Log::WriteError("Block_CreateCollectables group " + std::to_string(Index) + " was not built in " + BlockName(roadBlock));
        return;
    }
    engine::Transform* groupTransform = group->transform();
    const BlockPromise& promise = *MyBlockPromise;
    for (std::int32_t k = 0; k < record.ChildObjectCount; ++k) {
        const ObjectPool::ItemPtr item = pool->TakeItem(true);
        engine::Transform* t = item ? item->GetTransform() : nullptr;
        if (!t) continue;
        LaneObject* child = t->gameObject()->GetComponent<LaneObject>();
        if (!child) {
            Log::WriteError("LaneObject null on collectable " + Enums::ToString(poolType) + " " + PathOf(t) + " block " +
                            BlockName(roadBlock));
            // Given back before anything else refers to it; child k of the group is then not set
            // by this loop.
            item->ReturnToPool(true);
            continue;
        }
        t->SetParent(groupTransform, false);
        child->MyPoolItem = item;
        // The item may have last served as a single power-up with a spawn group. Children are not
        // entered in HidableCollectables here, so they must not carry one.
        child->spawnGroup = POWERUPSPAWNGROUP::None;
        t->setLocalRotation(glm::quat(1, 0, 0, 0));
        child->Setup(&roadBlock, k, record, true, group);
        roadBlock.SetupLaneObject(forEditing, t, record, Index, roadBlock.MyBlockTemplate->Site, RandomIndex, promise.speed, true, k);
        group->SetChild(k, child);
        if (poolType == LaneObjectType::Collectable_Coin) DressCoin(*child, roadBlock, tenfold);
        // Comes last, so the child has its parent, its setup and its coin material before it is
        // enabled.
        GoLive(*child, *item);
    }
}

// Sorts single records into three cases: a tenfold coin is placed as a regular coin, a power-up
// slot is placed as whatever the slot turns into, and other types are placed as they are.
void Block_CreateCollectables::CreateSingle(RoadBlock& roadBlock, const BlockGroupSO::LaneObject& record) {
    const LaneObjectType type = record.ObjectType;
    if (type == LaneObjectType::Collectable_Coin10x) {
        PlaceSingle(roadBlock, record, LaneObjectType::Collectable_Coin, POWERUPSPAWNGROUP::None);
        return;
    }
    if (type != LaneObjectType::Collectable_PowerUp) {
        PlaceSingle(roadBlock, record, type, POWERUPSPAWNGROUP::None);
        return;
    }
    const engine::Transform* root = roadBlock.transform();
    // Spawn limits are kept in world Z, while the record's position is relative to the block. A
    // record at 30 in a block whose root stands at 1200 is tested as 1230.
    const float worldZ = record.Position.z + (root ? root->position().z : 0.0f);
    POWERUPSPAWNGROUP group = POWERUPSPAWNGROUP::None;
    const LaneObjectType filled = FillPowerUpSlot(record, worldZ, group);
    if (filled != LaneObjectType::None) PlaceSingle(roadBlock, record, filled, group);
}

// Reads the slot's template for its CollectableCreator, without placing the template itself, then
// tests the spawn limit, draws a type and filters the result. Each way out with None leaves the
// group's limit where it was, so an empty slot does not push back the next one.
LaneObjectType Block_CreateCollectables::FillPowerUpSlot(const BlockGroupSO::LaneObject& record, float worldZ, POWERUPSPAWNGROUP& group) {
    static const std::string slotName = Enums::ToString(LaneObjectType::Collectable_PowerUp);
    const auto templates = RunContext::Current().Resources().CollectableTemplates(LaneObjectType::Collectable_PowerUp);
    if (!templates) {
        Log::WriteError(slotName + ": the template array was not found");
        return LaneObjectType::None;
    }
    const auto slotTemplate = templates->Get(record.ObjectAssetIndex);
    const engine::Transform* slotRoot = slotTemplate ? slotTemplate->root() : nullptr;
    if (!slotRoot) {
        // Silent when failed loads are expected; the slot stays empty either way.
        if (!RunContext::Current().Resources().ExpectResourceLoadFail())
            Log::WriteError(slotName + ": no template for asset index " + std::to_string(record.ObjectAssetIndex));
        return LaneObjectType::None;
    }
    const CollectableCreator* creator = slotRoot->gameObject()->GetComponent<CollectableCreator>();
    if (!creator) {
        Log::WriteError(slotName + " template " + std::to_string(record.ObjectAssetIndex) + " has no CollectableCreator");
        return LaneObjectType::None;
    }

    group = creator->PowerupSpawnGroup;
    LevelManager* level = LevelManager::Instance();
    const auto g = static_cast<std::int32_t>(group);
    // Group 0 is refused along with negative numbers and those past the end, since g indexes the
    // limits. With 6 limits, groups 1 to 5 pass.
    if (!level || g <= 0 || g >= static_cast<std::int32_t>(level->PowerupSpawnLimits.size())) {
        Log::WriteError("collectableCreator.PowerupSpawnGroup oob " + std::to_string(g) + " " + Enums::ToString(group));
        return LaneObjectType::None;
    }
    // Tested before the draw, so a slot that comes too early does not touch the random stream.
    // With the limit at 500, a slot at 480 stays empty and one at exactly 500 goes on.
    if (worldZ < level->PowerupSpawnLimits[static_cast<std::size_t>(g)].LimitWorldPosZ) return LaneObjectType::None;

    LaneObjectType d = CollectableCreator::RandomizeCollectable(creator->GetAvailableCollectables(RunMissionType()), RandomIndex,
                                                                GetRunBonusLaneObjectType());
    const DataHandler* data = DataHandler::instance.Get();
    // The unlock test needs the player's data and is skipped without it. The super-hero test below
    // works the other way round: without data, the super hero counts as locked.
    if (RunContext::Current().Resources().IsLaneObjectPowerUp(d) && data && !data->IsSelectedCharacterPowerUpUnlocked(d)) {
        Log::WriteError("Tried to spawn locked collectable. " + slotName);
        return LaneObjectType::None;
    }
    if (d == LaneObjectType::Collectable_SuperHero) {
        const FeatureOnOff* features = FeatureOnOff::Current();
        if ((features && features->disableSuperHero) || !(data && data->IsSuperHeroUnlocked())) return LaneObjectType::None;
    }
    // Replaced before the two tests that follow, so a mission target that turns out to be None or
    // the slot type itself leaves the slot empty too.
    if (d == LaneObjectType::Collectable_MissionTargetSpecific) d = RunContext::Current().Resources().GetCurrentMissionTargetType();
    if (d == LaneObjectType::Collectable_PowerUp) {
        Log::WriteError(slotName + " tried to spawn " + slotName);
        return LaneObjectType::None;
    }
    if (d == LaneObjectType::None) return LaneObjectType::None;
    // Reached once a real type is settled. The limit moves from this slot's own world Z, so slots
    // handled later are measured against the new value.
    level->MovePowerupSpawnLimit(group, worldZ, RandomIndex);
    return d;
}

// Takes one item of the given type, places it under the block's holder and stores it in the
// record's slot. Here type is what gets placed and record.ObjectType is what was authored; they
// differ for tenfold coins and power-up slots.
void Block_CreateCollectables::PlaceSingle(RoadBlock& roadBlock, const BlockGroupSO::LaneObject& record, LaneObjectType type,
                                           POWERUPSPAWNGROUP group) {
    engine::Transform* holder = roadBlock.LaneObjectsHolder.Get();
    // Checked before an item is taken, so there is nothing to give back when it fails.
    if (!holder) {
        Log::WriteError("Block_CreateCollectables record " + std::to_string(Index) + ": no lane-object holder in " + BlockName(roadBlock));
        return;
    }
    ObjectPool* pool = roadBlock.GetObjectPool(type);
    if (!pool) return;
    const ObjectPool::ItemPtr item = pool->TakeItem(true);
    engine::Transform* t = item ? item->GetTransform() : nullptr;
    if (!t) return;
    LaneObject* laneObject = t->gameObject()->GetComponent<LaneObject>();
    if (!laneObject) {
        Log::WriteError("LaneObject null on collectable " + Enums::ToString(type) + " " + PathOf(t) + " pos " + Vec(t->position()) +
                        " pool name " + pool->Name);
        // Back at once: a taken item nobody holds would never return.
        item->ReturnToPool(true);
        return;
    }
    laneObject->MyPoolItem = item;
    t->SetParent(holder, false);
    // A custom position brings its own rotation and scale. Otherwise x comes from the lane and
    // width, y from the layer, and just z is read from the record's position. Both go through
    // ModifyLaneobjectPosition, so the block's adjustment applies in either case.
    if (record.CustomPosition) {
        t->setLocalPosition(roadBlock.ModifyLaneobjectPosition(record.Position));
        t->setLocalEulerAngles(record.Rotation);
        t->setLocalScale(record.Scale);
    } else {
        const float x = LevelManager::GetLaneXPos(static_cast<::Enums::LANE>(record.Lane), record.Width);
        t->setLocalPosition(roadBlock.ModifyLaneobjectPosition({x, LevelManager::GetObjectYPos(record.Layer), record.Position.z}));
        t->setLocalRotation(glm::quat(1, 0, 0, 0));
    }
    laneObject->Setup(&roadBlock, Index, record, false, nullptr);
    roadBlock.SetupLaneObject(forEditing, t, record, Index, roadBlock.MyBlockTemplate->Site, RandomIndex, MyBlockPromise->speed, false, 0);
    roadBlock.MyLaneObjects[static_cast<std::size_t>(Index)] = laneObject;

    if (type == LaneObjectType::Collectable_Letter) {
        const LevelManager* level = LevelManager::Instance();
        const EnergyController* energy = level ? level->energyController.Get() : nullptr;
        if (energy && !energy->lettersLeft.empty()) {
            if (Collectable* letter = t->gameObject()->GetComponent<Collectable>()) {
                // Uses the engine's random source, so the choice takes nothing from the job's
                // stream. Each remaining entry has its own index: with A, T and T left, the pick
                // is 0 to 2 and T is twice as likely as A.
                const int pick = engine::Random::Range(0, static_cast<int>(energy->lettersLeft.size()));
                letter->SetLetter(static_cast<char16_t>(energy->lettersLeft[static_cast<std::size_t>(pick)]));
            }
        }
    } else if (type == LaneObjectType::Collectable_Coin) {
        // The authored type has to be asked here, because CreateSingle passes Collectable_Coin for
        // tenfold coins as well.
        DressCoin(*laneObject, roadBlock, record.ObjectType == LaneObjectType::Collectable_Coin10x);
    }
    GoLive(*laneObject, *item);

    // A pooled item may still carry the group of its last use.
    laneObject->spawnGroup = POWERUPSPAWNGROUP::None;
    // Other groups leave the object at None. Where the block has no HidableCollectables list, the
    // object still carries its group but is not listed.
    if (IsHidableGroup(group)) {
        laneObject->spawnGroup = group;
        if (roadBlock.HidableCollectables) roadBlock.HidableCollectables->push_back(laneObject);
    }
}

}  // namespace Brivo::JobQueueJobs
