#pragma once
// A live block without the level's start-up: tuning with 2.5 m lanes and 2 m layers, an inactive
// level manager as the instance, a player facade whose active mode the rig drives on the fixed
// frame clock, an active road block, and lane objects built as their templates are (root with the
// component, a collider holder with a box, graphics, a shadow, optionally a ramp and an animator).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/resources/ResLoad.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/loop/Loop.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "level/LevelManager.h"
#include "level/blocks/BlockGroupSO.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "level/data/LaneObjectInfoAsset.h"
#include "level/objects/LaneObject.h"
#include "level/road/RoadBlock.h"
#include "runner/BaseMovementController.h"
#include "runner/GeneralRunner.h"
#include "runner/MainCharacterController.h"
#include "tests/app/resources/support/AssetTestSupport.h"
#include "tests/engine/assets/AssetTestSupport.h"
#include "tests/support/PlayerDataTablesScope.h"
#include "tests/support/RunResourcesScope.h"

namespace lanetest {

using Brivo::LaneObject;
using Brivo::MovementDirection;
using EffectType = Brivo::Enums::EffectType;

constexpr float kLaneWidth = 2.5f;
constexpr float kLayerHeight = 2.0f;

// Idle loops; "Play" reacts for 0.5 s, "Play2" interacts for 0.25 s. "Reset" leads nowhere: every
// initialisation sets it, and here it must not undo a reaction played in the same call.
inline const char* kReactController = R"({
  "parameters": [
    {"name": "Play", "type": "Trigger"}, {"name": "Play2", "type": "Trigger"}, {"name": "Play_2", "type": "Trigger"},
    {"name": "Reset", "type": "Trigger"}, {"name": "Moving", "type": "Bool"}, {"name": "AnimStateTime", "type": "Float"}
  ],
  "layers": [{"name": "Base Layer", "defaultState": "Idle",
    "states": [{"name": "Idle", "clip": "Clips/Idle.anim"}, {"name": "React", "clip": "Clips/React.anim"},
               {"name": "Interact", "clip": "Clips/Interact.anim"}],
    "transitions": [
      {"to": "React", "conditions": [{"parameter": "Play"}]},
      {"to": "Interact", "conditions": [{"parameter": "Play2"}]}
    ]}]
})";

struct Parts {
    bool collider = true;
    bool holder = true;
    bool graphics = true;
    bool ramp = false;
    bool animator = false;
};

// The default runner as far as lane objects read its speed; disabled, so only the rig moves the player.
class RigRunner : public Brivo::GeneralRunner {
public:
    BasicRunnerSettings settings;
};

class LaneObjectRig : public apptest::AssetTest {
protected:
    LaneObjectRig()
        : content_({{"Clips/Idle.anim", R"({"length": 1.0, "loop": true})"},
                    {"Clips/React.anim", R"({"length": 0.5})"},
                    {"Clips/Interact.anim", R"({"length": 0.25})"},
                    {"React.controller", kReactController}}) {}

    void SetUp() override {
        AssetTest::SetUp();
        engine::AssetStore::SetContentRoot(content_.root());
        // Inactive: only its tuning and type table serve, it loads nothing.
        engine::SceneObject* registryObject = engine::SceneObject::Create("Registry");
        registryObject->SetActive(false);
        registry = registryObject->AddComponent<Brivo::ResLoad>();
        resources_.emplace(*registry);
        // The run reads its tuning through the player's data, which a host of the rig's own answers from this
        // registry: the registry's globals stay null.
        tables_.emplace(*registry);
        registry->GeneralConfigs = std::make_shared<Brivo::GeneralConfigsAsset>();
        registry->GeneralConfigs->LaneWidth = kLaneWidth;
        registry->GeneralConfigs->LayerHeight = kLayerHeight;
        auto info = std::make_shared<Brivo::LaneObjectInfoAsset>();
        info->infos.resize(440);
        for (std::size_t t = 0; t < info->infos.size(); ++t) info->infos[t].LaneObjectType = static_cast<Brivo::Enums::LaneObjectType>(t);
        info->infos[static_cast<std::size_t>(Brivo::Enums::LaneObjectType::Collectable_Coin)].LaneObjectAssetType =
            Brivo::LaneObjectAssetType::Collectable;
        registry->laneObjectInfoAsset = info;

        // Inactive, so it starts no run; it only answers as the level.
        engine::SceneObject* holder = engine::SceneObject::Create("Level");
        holder->SetActive(false);
        level = holder->AddComponent<Brivo::LevelManager>();
        Brivo::LevelManager::SetInstance(level);

        engine::SceneObject* playerObject = engine::SceneObject::Create("Player");
        player = playerObject->AddComponent<Brivo::MainCharacterController>();
        runner = playerObject->AddComponent<RigRunner>();
        runner->setEnabled(false);
        runner->InitSettings(runner->settings);
        player->ActiveController = runner;
        player->generalRunner = runner;
        level->MainCharacterController = player;
        SetPlayerSpeed(20.0f);

        engine::SceneObject* blockObject = engine::SceneObject::Create("Block_7_1");
        block = blockObject->AddComponent<Brivo::RoadBlock>();
        block->MyStatus = Brivo::ObjectStatus::Active;
        block->MyLaneObjects.resize(4);
    }

    void TearDown() override {
        Brivo::LevelManager::SetInstance(nullptr);
        tables_.reset();
        resources_.reset();
        AssetTest::TearDown();
    }

    // Speed step 0 runs at the record's MovementSpeed.
    void SetPlayerSpeed(float speed) {
        runner->settings.MovementSpeed = speed;
        runner->settings.MaxMovementSpeed = 2 * speed;
    }

    // An object as its template builds it, awake and under the block at local z.
    LaneObject* MakeObject(const std::string& name, float z, Parts parts = {}) {
        engine::SceneObject* root = engine::SceneObject::Create(name);
        root->SetActive(false);
        auto* lo = root->AddComponent<LaneObject>();
        lo->LaneObjectHeight = Brivo::LaneObjectHeight::OneLayer;
        if (parts.holder) {
            engine::SceneObject* h = engine::SceneObject::Create("Colliders");
            h->transform()->SetParent(root->transform(), false);
            lo->MyColliderHolder = h->transform();
            if (parts.collider) {
                auto* box = h->AddComponent<engine::BoxCollider>();
                box->setSize({1.0f, 1.0f, 2.0f});
                lo->MyCollider = box;
            }
            if (parts.ramp) {
                engine::SceneObject* r = engine::SceneObject::Create("Ramp");
                r->transform()->SetParent(h->transform(), false);
                r->transform()->setLocalPosition({0, 0, 4});
                r->transform()->setLocalEulerAngles({60, 0, 0});
                r->AddComponent<engine::BoxCollider>()->setSize({2.0f, 8.0f, 0.2f});
                lo->RampCollider = r->transform();
            }
        }
        if (parts.graphics) {
            engine::SceneObject* g = engine::SceneObject::Create("Graphics");
            g->transform()->SetParent(root->transform(), false);
            lo->LaneObjectGraphics = g->transform();
            if (parts.animator) {
                auto* a = g->AddComponent<engine::Animator>();
                a->setRuntimeAnimatorController(engine::AssetStore::Load<engine::RuntimeAnimatorController>("React.controller"));
                lo->EffectAnimator = a;
            }
        }
        engine::SceneObject* s = engine::SceneObject::Create("Shadow");
        s->transform()->SetParent(root->transform(), false);
        lo->Shadow = s->transform();
        root->transform()->SetParent(block->transform(), false);
        root->transform()->setLocalPosition({0, 0, z});
        return lo;
    }

    // Set up in slot `index` from `record` and activated, as the block building does.
    void Place(LaneObject* lo, std::int32_t index, const Brivo::BlockGroupSO::LaneObject& record) {
        lo->gameObject()->SetActive(true);
        lo->Setup(block, index, record, true, nullptr);
        block->MyLaneObjects[static_cast<std::size_t>(index)] = lo;
    }

    float PlayerZ() const { return player->transform()->position().z; }

    // One frame: the player runs its forward step, then the engine steps everything.
    void Frame() {
        const float step = runner->CurrentMovementSpeed() * static_cast<float>(engine::Loop::fixedFrameTime());
        runner->Movement = {0, 0, step};
        glm::vec3 p = player->transform()->position();
        p.z += step;
        player->transform()->setPosition(p);
        engine::Loop::RunFrame();
    }

    assettest::TempContent content_;
    Brivo::ResLoad* registry = nullptr;
    // The run reaches the rig's registry through its context.
    std::optional<runtest::RunResourcesScope> resources_;
    // The player's data reaches its tables through a host of the rig's own.
    std::optional<runtest::PlayerDataTablesScope> tables_;
    Brivo::LevelManager* level = nullptr;
    Brivo::MainCharacterController* player = nullptr;
    RigRunner* runner = nullptr;
    Brivo::RoadBlock* block = nullptr;
};

inline Brivo::BlockGroupSO::LaneObject Moving(MovementDirection direction, float speed, float stopping) {
    Brivo::BlockGroupSO::LaneObject r;
    r.MovementDirection = direction;
    r.MovementSpeed = speed;
    r.StoppingDistance = stopping;
    return r;
}

}  // namespace lanetest
