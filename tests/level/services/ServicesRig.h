#pragma once
// The facade rig with a running level manager (its start-up sequence stopped) and a small track
// built by hand: blocks at given z, lane objects with box colliders on their layers, hole triggers.
// The character stands still at the origin in the middle lane.
#include <memory>
#include <string>

#include "core/config/GameConstant.h"
#include "core/enums/GLOBALTYPE.h"
#include "core/enums/LaneObjectType.h"
#include "core/jobs/JobQueue.h"
#include "level/tools/HelperUtilities.h"
#include "engine/physics/BoxCollider.h"
#include "engine/routines/ComponentRoutines.h"
#include "level/blocks/BlockGroupSO.h"
#include "level/data/LaneObjectInfoAsset.h"
#include "engine/assets/AssetStore.h"
#include "level/building/LevelTrigger.h"
#include "level/road/BlockPromise.h"
#include "level/road/ObjectStatus.h"
#include "level/road/RoadBlock.h"
#include "tests/runner/FacadeRig.h"

namespace servicestest {

using Brivo::LaneObject;
using Brivo::MainCharacterController;
using LANE = ::Enums::LANE;
using Brivo::LaneObjectDestroyType;
using Brivo::RoadBlock;
using Brivo::Enums::LaneObjectType;

class ServicesRig : public facadetest::FacadeRig {
protected:
    static constexpr float kLaneWidth = 2.5f;

    void SetUp() override {
        FacadeRig::SetUp();
        tuning->LaneWidth = kLaneWidth;
        // Which types are pick-ups comes from the content's table.
        registry->laneObjectInfoAsset =
            engine::AssetStore::Load<Brivo::LaneObjectInfoAsset>("ScriptObjectAssets/LaneObjectInfoAsset.asset");
        ASSERT_TRUE(registry->laneObjectInfoAsset) << log.All();
        // The level's own routines run; its start-up sequence is not wanted here. Woken as the
        // one instance, or it would take itself for a duplicate.
        Brivo::LevelManager::SetInstance(nullptr);
        level->gameObject()->SetActive(true);
        ASSERT_EQ(Brivo::LevelManager::Instance(), level);
        engine::StopRoutine(level, level->InitializeRoutine);
        level->InitializeRoutine.Reset();
        level->MyJobQueue = std::make_shared<Varnel::JobQueue>();
        player->transform()->setPosition({0, 0, 0});
        runner->CurrentLane = LANE::Middle;
    }

    // A block of `pieces` 6 m pieces starting at z, activated and on the straight track.
    RoadBlock* Block(float z, int pieces = 10) {
        auto blockTemplate = std::make_shared<Brivo::BlockGroupSO::BlockTemplate>();
        blockTemplate->BlockLength = pieces;
        auto promise = std::make_shared<Brivo::BlockPromise>(blockTemplate, std::uint8_t{1});
        promise->Position = {0, 0, z};
        engine::SceneObject* o = engine::SceneObject::Create("Block" + std::to_string(static_cast<int>(z)));
        o->transform()->setPosition({0, 0, z});
        RoadBlock* block = o->AddComponent<RoadBlock>();
        block->MyStatus = Brivo::ObjectStatus::Active;
        block->MyBlockTemplate = blockTemplate;
        block->MyBlockPromise = promise;
        block->HidableCollectables = std::make_unique<std::vector<engine::Ref<LaneObject>>>();
        engine::SceneObject* triggers = engine::SceneObject::Create("Triggers");
        triggers->transform()->SetParent(o->transform(), false);
        block->LevelTriggersHolder = triggers->transform();
        promise->roadBlock = block;
        level->ActiveBlocks.push_back(promise);
        return block;
    }

    // A lane object 2 m long centred at pos, listed in the block.
    LaneObject* Put(RoadBlock* block, const std::string& name, glm::vec3 pos, LaneObjectType type,
                    LaneObjectDestroyType destroyType = LaneObjectDestroyType::Default) {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        const bool collectable = Brivo::HelperUtilities::IsCollectable(type);
        o->setLayer(collectable ? Brivo::GameConstant::layer_Collectable
                                : type == LaneObjectType::Obstacle_Trigger ? Brivo::GameConstant::layer_Trigger
                                                                           : Brivo::GameConstant::layer_Obstacle);
        o->transform()->SetParent(block->transform(), false);
        o->transform()->setPosition(pos);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->setSize({2, 2, 2});
        box->setCenter({0, 1, 0});
        box->setIsTrigger(collectable || type == LaneObjectType::Obstacle_Trigger);
        LaneObject* lo = o->AddComponent<LaneObject>();
        lo->ObjectType = type;
        lo->destroyType = destroyType;
        lo->MyCollider = box;
        lo->CustomShape = true;
        lo->MySiblingIndex = static_cast<int>(block->MyLaneObjects.size());
        lo->myRoadBlock = block;
        block->MyLaneObjects.push_back(lo);
        return lo;
    }

    // A hole trigger 4 m long centred at pos.
    Brivo::LevelTrigger* Hole(RoadBlock* block, glm::vec3 pos) {
        engine::SceneObject* o = engine::SceneObject::Create("Hole");
        o->setLayer(Brivo::GameConstant::layer_Trigger);
        o->transform()->SetParent(block->LevelTriggersHolder.Get(), false);
        o->transform()->setPosition(pos);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->setSize({2, 1, 4});
        box->setIsTrigger(true);
        auto* trigger = o->AddComponent<Brivo::LevelTrigger>();
        trigger->GlobalType = Brivo::Enums::GLOBALTYPE::Hole;
        return trigger;
    }

    // Takes the blocks and everything on them away at once.
    void ClearTrack() {
        for (const auto& promise : level->ActiveBlocks)
            if (RoadBlock* block = promise->roadBlock.Get()) engine::SceneObject::DestroyImmediate(block->gameObject());
        level->ActiveBlocks.clear();
    }

    static bool Active(const LaneObject* lo) { return lo->gameObject()->activeInHierarchy(); }
};

}  // namespace servicestest
