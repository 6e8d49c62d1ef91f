#pragma once
// A scene with the character (a standing capsule on the MainCharacter layer and a recording
// movement mode), an inactive level manager as the instance with one active road block, a loading
// screen, the app root's run statistics, and box colliders placed ahead on the game's layers.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/config/GameConstant.h"
#include "app/loading/LoadingScreenBase.h"
#include "playerdata/data/RuntimeStatisticsBase.h"
#include "app/resources/ResLoad.h"
#include "app/root/Main.h"
#include "engine/animation/Animator.h"
#include "engine/loop/Loop.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "level/LevelManager.h"
#include "level/blocks/BlockGroupSO.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "level/objects/LaneObject.h"
#include "level/road/BlockPromise.h"
#include "level/road/RoadBlock.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "runner/BaseMovementController.h"
#include "runner/MainCharacterController.h"
#include "tests/app/resources/support/AssetTestSupport.h"
#include "tests/support/PlayerDataTablesScope.h"
#include "tests/support/RunResourcesScope.h"

namespace movertest {

using RUNTIMESTAT = Brivo::Enums::RUNTIMESTAT;
using CONTROLSTATE = Brivo::BaseMovementObject::CONTROLSTATE;

// A movement mode that records what the bases hand it and adds a fixed lateral and vertical part
// to each frame's displacement.
class RecordingMode : public Brivo::BaseMovementController {
public:
    MovementSettings settings;
    glm::vec3 extraMovement{0.0f};
    // "enter:Name", "stay:Name", "exit:Name", "head-on:Name", "side:Name".
    std::vector<std::string> events;
    std::vector<float> enterDistances;
    int forceStops = 0;
    int stays = 0;
    // Off where a test counts allocations: the event texts are allocated.
    bool record = true;

    void Update() override {
        BaseMovementController::Update();
        Movement.x += extraMovement.x;
        Movement.y += extraMovement.y;
    }
    void OnEnter(const engine::RaycastHit& hit) override {
        if (record) {
            events.push_back("enter:" + hit.collider.Get()->gameObject()->name());
            enterDistances.push_back(hit.distance);
        }
        BaseMovementController::OnEnter(hit);
    }
    void OnStay(const engine::RaycastHit& hit) override {
        ++stays;
        if (record) events.push_back("stay:" + hit.collider.Get()->gameObject()->name());
        BaseMovementController::OnStay(hit);
    }
    void OnExit(engine::Collider* collider) override {
        if (record) events.push_back("exit:" + (collider ? collider->gameObject()->name() : std::string("gone")));
    }

    void MoveRight(float) override {}
    void MoveLeft(float) override {}
    void Jump(float) override {}
    void Slide(float) override {}
    bool Hold() override { return false; }
    void Release() override {}
    void ForceStopAllMovement() override { ++forceStops; }
    void InterruptAllMovement() override {}
    Brivo::CurveController::CurveSettings GetCurveSettings() override { return {}; }
    void HeadOnCollision(Brivo::LaneObject* obstacle) override { events.push_back("head-on:" + obstacle->gameObject()->name()); }
    void SideCollision(Brivo::LaneObject* obstacle) override { events.push_back("side:" + obstacle->gameObject()->name()); }
    void ChangeMovementState(MOVEMENTSTATE nextState) override { MovementState = nextState; }
    // Answered in turn by CheckStartStatus; Done once they run out.
    std::vector<UPDATE_STATUS> startStatuses;
    int startChecks = 0;
    UPDATE_STATUS CheckStartStatus() override {
        const auto i = static_cast<std::size_t>(startChecks++);
        return i < startStatuses.size() ? startStatuses[i] : UPDATE_STATUS::Done;
    }
    void Resume() override {}
    void Pause() override {}
};

class MoverRig : public apptest::AssetTest {
protected:
    static constexpr float kCapsuleRadius = 0.4f;
    static constexpr float kLaneWidth = 2.5f;

    void SetUp() override {
        AssetTest::SetUp();
        // 0.25 s frames: 5 m a frame at 20 m/s.
        engine::Loop::SetFixedFrameTime(0.25);
        engine::SceneObject* registryObject = engine::SceneObject::Create("Registry");
        registryObject->SetActive(false);
        registry = registryObject->AddComponent<Brivo::ResLoad>();
        resources_.emplace(*registry);
        // The run reads its tuning and the characters through the player's data, which a host of the rig's
        // own answers from this registry: the registry's globals stay null.
        tables_.emplace(*registry);
        registry->GeneralConfigs = std::make_shared<Brivo::GeneralConfigsAsset>();
        registry->GeneralConfigs->LaneWidth = kLaneWidth;
        registry->GeneralConfigs->LayerHeight = 2.0f;
        // Wide enough that any touch of the capsule's front counts as head-on, wherever the sweep
        // puts the contact point on it.
        registry->GeneralConfigs->FullHitThreshold = 3.0f;

        root = engine::SceneObject::Create("Main")->AddComponent<Brivo::Main>();
        root->runtimeStatisticsDataValues->PlayMode = Brivo::PLAYMODE::free_run;

        engine::SceneObject* loadingObject = engine::SceneObject::Create("Loading");
        loading = loadingObject->AddComponent<Varnel::LoadingScreenBase>();

        // Inactive, so it starts no run; it only answers as the level.
        engine::SceneObject* levelObject = engine::SceneObject::Create("Level");
        levelObject->SetActive(false);
        level = levelObject->AddComponent<Brivo::LevelManager>();
        Brivo::LevelManager::SetInstance(level);
        SetRoadEnd(1000);

        playerObject = engine::SceneObject::Create("Player");
        playerObject->SetActive(false);
        playerObject->setLayer(Brivo::GameConstant::layer_MainCharacter);
        stand = playerObject->AddComponent<engine::CapsuleCollider>();
        stand->setCenter({0, 1, 0});
        stand->setRadius(kCapsuleRadius);
        stand->setHeight(2);
        player = playerObject->AddComponent<Brivo::MainCharacterController>();
        mode = playerObject->AddComponent<RecordingMode>();
        mode->StandCollider = stand;
        engine::SceneObject* model = engine::SceneObject::Create("Model");
        model->transform()->SetParent(playerObject->transform(), false);
        animator = model->AddComponent<engine::Animator>();
        playerObject->SetActive(true);
        mode->InitSettings(mode->settings);
        player->ActiveController = mode;
        level->MainCharacterController = player;
        mode->MyAnimator = animator;
    }

    void TearDown() override {
        Brivo::LevelManager::SetInstance(nullptr);
        tables_.reset();
        resources_.reset();
        AssetTest::TearDown();
    }

    // One active block on the main route whose end lies at z.
    void SetRoadEnd(float z) {
        level->ActiveBlocks.clear();
        auto blockTemplate = std::make_shared<Brivo::BlockGroupSO::BlockTemplate>();
        blockTemplate->BlockLength = 10;
        auto promise = std::make_shared<Brivo::BlockPromise>(blockTemplate, std::uint8_t{1});
        promise->Position = {0, 0, z - blockTemplate->Length()};
        if (!block) {
            block = engine::SceneObject::Create("Block")->AddComponent<Brivo::RoadBlock>();
            block->MyStatus = Brivo::ObjectStatus::Active;
        }
        promise->roadBlock = block;
        level->ActiveBlocks.push_back(promise);
    }

    // A box on `layer` centred at `center`; with a lane object unless `bare`.
    engine::BoxCollider* Box(const std::string& name, int layer, glm::vec3 center, glm::vec3 size = {1, 2, 1}, bool bare = false) {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        o->setLayer(layer);
        o->transform()->setPosition(center);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->setSize(size);
        if (!bare) {
            auto* lo = o->AddComponent<Brivo::LaneObject>();
            lo->MyCollider = box;
            lo->MyColliderHolder = o->transform();
            // Keeps the size given here, and placed as a block's first object.
            lo->CustomShape = true;
            lo->MySiblingIndex = 0;
        }
        return box;
    }

    float Z() const { return playerObject->transform()->position().z; }
    std::int32_t Stat(RUNTIMESTAT stat) const { return root->RuntimeStatisticsBaseValues->GetValue(stat); }

    Brivo::ResLoad* registry = nullptr;
    // The run reaches the rig's registry through its context.
    std::optional<runtest::RunResourcesScope> resources_;
    // The player's data reaches its tables through a host of the rig's own.
    std::optional<runtest::PlayerDataTablesScope> tables_;
    Brivo::Main* root = nullptr;
    Varnel::LoadingScreenBase* loading = nullptr;
    Brivo::LevelManager* level = nullptr;
    Brivo::RoadBlock* block = nullptr;
    engine::SceneObject* playerObject = nullptr;
    engine::CapsuleCollider* stand = nullptr;
    engine::Animator* animator = nullptr;
    Brivo::MainCharacterController* player = nullptr;
    RecordingMode* mode = nullptr;
};

}  // namespace movertest
