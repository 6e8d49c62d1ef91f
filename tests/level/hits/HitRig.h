#pragma once
// The facade rig with what an obstacle hit touches beyond the facade: a standing capsule centred on
// the character (so the contact offsets below are offsets from its transform), a road of live
// blocks, wall obstacles on the obstacle layer and the level's coin pool. The lanes are 2.5 m apart.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/config/GameConstant.h"
#include "core/enums/BlockType.h"
#include "core/pool/ObjectPool.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "level/blocks/BlockGroupSO.h"
#include "level/collectables/Collectable.h"
#include "level/road/BlockPromise.h"
#include "level/road/RoadBlock.h"
#include "runmodes/skills/DoubleCoinsSkill.h"
#include "tests/runner/FacadeRig.h"

namespace hittest {

using Brivo::LaneObject;
using Brivo::LaneObjectDestroyType;
using Brivo::RoadBlock;
using Brivo::Enums::LaneObjectType;
using Pool = Varnel::Base::ObjectPool;

class HitRig : public facadetest::FacadeRig {
protected:
    static constexpr float kLaneWidth = 2.5f;
    // The capsule's getters: width is its height, height its radius.
    static constexpr float kRadius = 0.5f;
    static constexpr float kCapsuleHeight = 2.0f;
    static constexpr int kCoinPoolSize = 16;

    void SetUp() override {
        FacadeRig::SetUp();
        tuning->LaneWidth = kLaneWidth;
        tuning->LayerHeight = 2.0f;
        tuning->FullHitThreshold = 0.5f;
        // The facade's own clearing of the obstacle it was hit by reaches no further than the player.
        tuning->ResumeRunCutOffDistance = 0;
        Varnel::Skills::DoubleCoinsSkill::DoubleCoinsActive = false;

        engine::SceneObject* playerObject = player->gameObject();
        playerObject->setLayer(Brivo::GameConstant::layer_MainCharacter);
        stand = playerObject->AddComponent<engine::CapsuleCollider>();
        stand->setCenter({0, 0, 0});
        stand->setRadius(kRadius);
        stand->setHeight(kCapsuleHeight);
        runner->StandCollider = stand;
        runner->SetActiveCollider(stand);
        level->Effects.CoinMaterial = std::make_shared<engine::Material>(nullptr);
        block = AddBlock(0, 10);
    }

    void TearDown() override {
        Varnel::Skills::DoubleCoinsSkill::DoubleCoinsActive = false;
        FacadeRig::TearDown();
    }

    // A live block at z of `pieces` 6 m pieces on the main route, at height y.
    RoadBlock* AddBlock(float z, std::uint8_t pieces, Brivo::Enums::BlockType type = Brivo::Enums::BlockType::Default, float y = 0) {
        auto blockTemplate = std::make_shared<Brivo::BlockGroupSO::BlockTemplate>();
        blockTemplate->BlockLength = pieces;
        blockTemplate->BlockType = type;
        auto promise = std::make_shared<Brivo::BlockPromise>(blockTemplate, std::uint8_t{1});
        promise->Position = {0, y, z};
        RoadBlock* b = engine::SceneObject::Create("Block" + std::to_string(level->ActiveBlocks.size()))->AddComponent<RoadBlock>();
        b->transform()->setPosition({0, y, z});
        b->MyBlockTemplate = blockTemplate;
        b->MyStatus = Brivo::ObjectStatus::Active;
        promise->roadBlock = b;
        level->ActiveBlocks.push_back(promise);
        return b;
    }

    // A 2 m high wall in `lane` (x of its centre) whose front face lies at frontZ, owned by the block.
    LaneObject* Wall(const std::string& name, float x, float frontZ, LaneObjectDestroyType type = LaneObjectDestroyType::Default) {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        o->setLayer(Brivo::GameConstant::layer_Obstacle);
        o->transform()->setPosition({x, 0, frontZ + 0.5f});
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->setSize({2, 2, 1});
        box->setCenter({0, 1, 0});
        auto* lo = o->AddComponent<LaneObject>();
        lo->ObjectType = LaneObjectType::Obstacle_H1;
        lo->destroyType = type;
        lo->MyCollider = box;
        lo->MyColliderHolder = o->transform();
        lo->MyTransform = o->transform();
        lo->CustomShape = true;
        lo->MySiblingIndex = 0;
        lo->myRoadBlock = block;
        lo->IsFirstInit = false;
        return lo;
    }

    // A head-on sweep hit on the front face at world (x, y).
    static engine::RaycastHit FrontHit(LaneObject* lo, float x, float y) {
        engine::RaycastHit hit;
        hit.point = {x, y, lo->transform()->position().z - 0.5f};
        hit.normal = {0, 0, -1};
        hit.collider = lo->MyCollider;
        return hit;
    }

    Pool* AddCoinPool() {
        engine::SceneObject* templ = engine::SceneObject::Create("Collectable_Coin");
        templ->SetActive(false);
        templ->setLayer(Brivo::GameConstant::layer_Collectable);
        templ->AddComponent<LaneObject>()->ObjectType = LaneObjectType::Collectable_Coin;
        templ->AddComponent<Brivo::Collectable>()->CollectableType = LaneObjectType::Collectable_Coin;
        coinPool = std::make_shared<Pool>(templ->transform(), "Collectable_Coin", kCoinPoolSize);
        for (int i = 0; i < kCoinPoolSize; ++i) coinPool->AddItemToPool(true);
        level->DictObjectPools.Add(static_cast<std::int16_t>(LaneObjectType::Collectable_Coin), coinPool);
        return coinPool.get();
    }
    int CoinsOut() const { return coinPool ? static_cast<int>(coinPool->AliveObjects.size()) : 0; }

    void PlacePlayer(glm::vec3 position) {
        player->transform()->setPosition(position);
        runner->CurrentLane = runner->PreviousLane = runner->RequestedLane = Brivo::LevelManager::GetClosestLane(position.x);
    }
    bool Flying(const LaneObject* lo) const {
        for (const auto& ref : level->laneObjectsFlyingOff)
            if (ref.Get() == lo) return true;
        return false;
    }

    engine::CapsuleCollider* stand = nullptr;
    RoadBlock* block = nullptr;
    std::shared_ptr<Pool> coinPool;
};

}  // namespace hittest
