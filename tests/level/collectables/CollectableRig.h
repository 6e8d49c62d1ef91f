/*
 * Runs the collectable placement job on a single hand-made block, so that a test can state the
 * block's records and then look at what was placed and which pools paid for it. SetUp fills the
 * registry tables and pools first; MakeBlock then binds the records to a block, BuildGroup adds
 * the group object a row record needs, and RunJob steps the job to its end. Placed and Taken read
 * the outcome from the block and the pools. The block and promise members are shared by these
 * steps and are replaced by every MakeBlock, so the helpers work on the latest block.
 */
#pragma once
// A live road block and the level's collectable pools without the level's start-up: pooled items
// are built as collectable templates are (a lane object with a collectable component and a mesh
// under "Graphics"), power-up slot templates carry a creator of a given spawn group, and every
// group of the tuning spaces its spawns 100 m apart without variance, except Cannon (a variance
// far larger than the distance). The block's records are set per test; RunJob runs the placement.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/collections/Array.h"
#include "core/jobs/JobQueue.h"
#include "core/pool/ObjectPool.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "level/LevelManager.h"
#include "level/collectables/Block_CreateCollectables.h"
#include "level/collectables/Collectable.h"
#include "level/collectables/CollectableCreator.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "level/data/LaneObjectInfoAsset.h"
#include "level/objects/LaneObject.h"
#include "level/road/BlockPromise.h"
#include "level/road/RoadBlock.h"
#include "tests/level/blocks/BlockTestKit.h"
#include "tests/level/collectables/ShineChild.h"

namespace collecttest {

using Brivo::Collectable;
using Brivo::CollectableCreator;
using Brivo::LaneObject;
using Brivo::POWERUPSPAWNGROUP;
using Brivo::RoadBlock;
using Brivo::BlockGroupSO;
using Brivo::Enums::LaneObjectType;
using Pool = Varnel::Base::ObjectPool;
using Record = BlockGroupSO::LaneObject;

constexpr float kSpacing = 100.0f;
constexpr int kPoolSize = 12;
// Scaled by a factor in [-1, 1], it passes the distance for all but the tiniest factors.
constexpr float kHugeVariance = 1e7f;

// Sets a position along z with x and y at 0; the lane is a field of its own and is not worked into
// the position.
inline Record Single(LaneObjectType type, float z, std::int8_t lane = 0) {
    Record r;
    r.ObjectType = type;
    r.Position = {0, 0, z};
    r.Lane = lane;
    return r;
}

// The index chooses among the templates set with AddSlotTemplate, so the two have to agree.
inline Record Slot(std::int32_t assetIndex, float z) {
    Record r = Single(LaneObjectType::Collectable_PowerUp, z);
    r.ObjectAssetIndex = assetIndex;
    return r;
}

// The record itself is typed as a coin whatever it holds; the kind of its children is in
// ChildObjectType.
inline Record Row(LaneObjectType child, std::int32_t count) {
    Record r;
    r.GroupType = Brivo::LaneObjectGroupType::Group;
    r.ObjectType = LaneObjectType::Collectable_Coin;
    r.ChildObjectType = child;
    r.ChildObjectCount = count;
    r.ChildrenZBounds = 2;
    return r;
}

class CollectableRig : public blocktest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // Slot templates name their component as text in JSON, so the creator type has to be
        // registered before AddSlotTemplate builds one.
        LaneObject::RegisterComponentType();
        Collectable::RegisterComponentType();
        CollectableCreator::RegisterComponentType();
        // Indexed by the enum's value, so each kind is cast to reach its entry.
        auto& infos = registry->laneObjectInfoAsset->infos;
        for (LaneObjectType c : {LaneObjectType::Collectable_PowerUp, LaneObjectType::Collectable_Magnet,
                                 LaneObjectType::Collectable_DoubleCoins, LaneObjectType::Collectable_Letter,
                                 LaneObjectType::Collectable_MissionTargetSpecific, LaneObjectType::Collectable_EnergyBattery,
                                 LaneObjectType::Collectable_SuperHero})
            infos[static_cast<std::size_t>(c)].LaneObjectAssetType = Brivo::LaneObjectAssetType::Collectable;
        for (LaneObjectType p : {LaneObjectType::Collectable_Magnet, LaneObjectType::Collectable_DoubleCoins})
            infos[static_cast<std::size_t>(p)].PowerUp = true;

        auto& groups = registry->GeneralConfigs->DefaultSpawnGroupSettings;
        groups.clear();
        // Starts at 1, which leaves the group with value 0 without settings.
        for (int g = 1; g < static_cast<int>(POWERUPSPAWNGROUP::COUNT); ++g)
            groups.push_back({static_cast<POWERUPSPAWNGROUP>(g), kSpacing, g == 5 ? kHugeVariance : 0.0f});

        // Two separate objects, so a test can tell a plain coin from a tenfold one by comparing
        // pointers.
        level->Effects.CoinMaterial = std::make_shared<engine::Material>(nullptr);
        level->Effects.CoinMaterial10x = std::make_shared<engine::Material>(nullptr);
        for (LaneObjectType t : {LaneObjectType::Collectable_Coin, LaneObjectType::Collectable_Magnet, LaneObjectType::Collectable_DoubleCoins,
                                 LaneObjectType::Collectable_Letter, LaneObjectType::Collectable_MissionTargetSpecific,
                                 LaneObjectType::Collectable_EnergyBattery})
            AddPool(t, true);
        // Four empty places: asset indices run from 0 to 3, and each stays empty until
        // AddSlotTemplate fills it.
        registry->DictToCollectableTemplateArray.Add(static_cast<std::int16_t>(LaneObjectType::Collectable_PowerUp),
                                                     std::make_shared<Varnel::Collections::Array<std::shared_ptr<engine::TemplateAsset>>>(4));
    }

    // A pool of kPoolSize parked items; withLaneObject false builds items a step cannot use.
    Pool* AddPool(LaneObjectType type, bool withLaneObject) {
        engine::SceneObject* templ = engine::SceneObject::Create(Brivo::Enums::ToString(type));
        // The template is a pattern to copy from and not an item in the level, so it is kept
        // inactive.
        templ->SetActive(false);
        if (withLaneObject) templ->AddComponent<LaneObject>()->ObjectType = type;
        templ->AddComponent<Collectable>()->CollectableType = type;
        engine::SceneObject* graphics = engine::SceneObject::Create("Graphics");
        graphics->AddComponent<engine::MeshRenderer>();
        graphics->transform()->SetParent(templ->transform(), false);
        AddShineChild(templ, type);
        auto pool = std::make_shared<Pool>(templ->transform(), Brivo::Enums::ToString(type), kPoolSize);
        // Filled in advance, so the first kPoolSize items taken are ones that already exist.
        for (int i = 0; i < kPoolSize; ++i) pool->AddItemToPool(true);
        const auto key = static_cast<std::int16_t>(type);
        level->DictObjectPools.Add(key, pool);
        // A second owner beside the level's dictionary, so the raw pointer returned here stays
        // valid for as long as the fixture lives.
        pools_.push_back(pool);
        return pool.get();
    }

    // Looks the kind up in the level itself, under the same 16-bit key AddPool stored it with; the
    // kind needs a pool beforehand.
    Pool* PoolOf(LaneObjectType type) const { return level->DictObjectPools.Get(static_cast<std::int16_t>(type)).get(); }

    // Slot template `assetIndex` of spawn group g, filled from `available` in every run.
    void AddSlotTemplate(std::int32_t assetIndex, POWERUPSPAWNGROUP g, std::vector<CollectableCreator::AvailableCollectable> available,
                         Brivo::Enums::MissionType mission = Brivo::Enums::MissionType::None) {
        nlohmann::json node = {{"name", "Collectable_PowerUp"},
                               {"components", {{{"type", "CollectableCreator"}, {"fields", {{"PowerupSpawnGroup", static_cast<int>(g)}}}}}}};
        auto asset = std::make_shared<engine::TemplateAsset>(node);
        // A failed assertion leaves this helper but not the calling test, which goes on with the
        // slot still empty.
        ASSERT_NE(asset->root(), nullptr);
        auto* creator = asset->root()->gameObject()->GetComponent<CollectableCreator>();
        ASSERT_NE(creator, nullptr);
        // Checks that the group given in the JSON field really reached the component; a creator
        // left with its default group would make spacing tests pass or fail for the wrong reason.
        ASSERT_EQ(creator->PowerupSpawnGroup, g);
        // The choices are added in code after the template is built, since the JSON carries just
        // the spawn group.
        creator->Collectables.push_back({mission, std::move(available)});
        registry->DictToCollectableTemplateArray.Get(static_cast<std::int16_t>(LaneObjectType::Collectable_PowerUp))->Set(assetIndex, asset);
    }

    // A bound, active block at z from these records.
    RoadBlock* MakeBlock(std::vector<Record> records, float z = 0) {
        auto t = std::make_shared<BlockGroupSO::BlockTemplate>(
            Brivo::Enums::Site::MiniScene_MiniTown, Brivo::BlockIdentifier::MINITO_002_A_Emp, Brivo::Enums::BlockType::Default,
            Brivo::Enums::Site::None, Brivo::Enums::Site::None, Brivo::Enums::BlockDifficulty::Easy, 0, 0, false, Brivo::BlockFlags::None,
            5, std::vector<BlockGroupSO::LanePiece>{}, std::vector<std::int32_t>{}, std::vector<BlockGroupSO::Prop>{}, std::move(records),
            std::vector<BlockGroupSO::LaneTrigger>{});
        promise = std::make_shared<Brivo::BlockPromise>(t, 1);
        engine::SceneObject* o = engine::SceneObject::Create("Block");
        engine::SceneObject* holder = engine::SceneObject::Create("LaneObjects");
        holder->transform()->SetParent(o->transform(), false);
        block = o->AddComponent<RoadBlock>();
        // Assigned before SetData binds the block, and used by BuildGroup as the parent of its
        // objects.
        block->LaneObjectsHolder = holder->transform();
        o->transform()->setPosition({0, 0, z});
        promise->roadBlock = block;
        // The position is kept twice, on the scene object and on the promise, and both must carry
        // the same z.
        promise->Position = {0, 0, z};
        block->SetData(promise);
        block->MyStatus = Brivo::ObjectStatus::Active;
        return block;
    }

    // The group object the block building makes for record `index`.
    LaneObject* BuildGroup(std::int32_t index) {
        // The index addresses the template's records and the block's lane objects alike, so the
        // group lands in the place that belongs to its record. Call it after MakeBlock and before
        // RunJob.
        const Record& r = block->MyBlockTemplate->LaneObjects[static_cast<std::size_t>(index)];
        engine::SceneObject* g = engine::SceneObject::Create("Coin row");
        g->transform()->SetParent(block->LaneObjectsHolder.Get(), false);
        auto* lo = g->AddComponent<LaneObject>();
        lo->Setup(block, index, r, false, nullptr);
        block->MyLaneObjects[static_cast<std::size_t>(index)] = lo;
        return lo;
    }

    // Steps until Done; the number of steps.
    int RunJob(std::uint8_t stream = 1) {
        auto job = std::make_shared<Brivo::JobQueueJobs::Block_CreateCollectables>(promise, false);
        // Another stream number gives the job another random sequence; the default keeps repeated
        // runs on the same one.
        job->SetRandomIndex(stream);
        Varnel::JobQueue queue;
        int steps = 0;
        // The limit ends a job that never reports Done. A result of 1000 therefore does not by
        // itself prove that the job finished.
        while (steps < 1000) {
            ++steps;
            // Stepped by hand instead of by the queue, which is passed because Update asks for
            // one; this is what makes the steps countable.
            if (job->Update(queue) == Varnel::JobQueue::JobBase::UPDATE_STATUS::Done) break;
        }
        return steps;
    }

    // Null when nothing stands in the record's place, either because it was not filled or because
    // its item has left the block. The index must be that of an existing record.
    LaneObject* Placed(std::size_t index) const { return block->MyLaneObjects[index].Get(); }
    // Counts items handed out and not yet returned, including one that is in flight and no longer
    // in its block.
    static int Taken(const Pool* pool) { return static_cast<int>(pool->AliveObjects.size()); }

    std::shared_ptr<Brivo::BlockPromise> promise;
    RoadBlock* block = nullptr;
    std::vector<std::shared_ptr<Pool>> pools_;
};

}  // namespace collecttest
