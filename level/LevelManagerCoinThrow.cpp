// The coins a destroyed obstacle throws: pooled coins fly from just ahead of the player onto the
// track beyond the obstacle, fanning out over the lanes and back, and join the block they land on
// as its extra collectables, so the block returns them with its own.
#include <cmath>
#include <memory>
#include <string>

#include "core/enums/BlockType.h"
#include "core/enums/LaneObjectType.h"
#include "core/logging/Log.h"
#include "core/pool/ObjectPool.h"
#include "core/tools/Tools.h"
#include "engine/platform/Random.h"
#include "engine/routines/ComponentRoutines.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/routines/Waits.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "level/LevelManager.h"
#include "level/blocks/BlockGroupSO.h"
#include "level/collectables/Collectable.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "level/objects/LaneObject.h"
#include "level/road/RoadBlock.h"
#include "playerdata/data/DataHandler.h"
#include "runner/BaseMovementController.h"
#include "runner/MainCharacterController.h"

namespace Brivo {

namespace {

using ObjectPool = Varnel::Base::ObjectPool;

constexpr float kCoinInterval = 0.03f;
// A coin whose flight would be longer than this ends the throw.
constexpr float kMaxFlightSquared = 80.0f * 80.0f;
constexpr float kThrownCoinScale = 0.2f;
// A block whose top lies farther than this from the current ground is another height.
constexpr float kGroundTolerance = 0.1f;

const GeneralConfigsAsset& Tuning() {
    static const GeneralConfigsAsset kDefaults;
    const GeneralConfigsAsset* configs = DataHandler::Configs();
    return configs ? *configs : kDefaults;
}

bool LandsOn(const RoadBlock* block, float groundY) {
    if (!block) return false;
    const auto* blockTemplate = block->MyBlockTemplate.get();
    const Enums::BlockType type = blockTemplate ? blockTemplate->BlockType : Enums::BlockType::Default;
    if (type == Enums::BlockType::LowLaneEntrance || type == Enums::BlockType::HighLaneEntrance) return false;
    return std::fabs(block->transform()->position().y - groundY) <= kGroundTolerance;
}

// Makes `block` the coin's owner, unhooking it from a block it still belongs to.
void AttachToBlock(LaneObject& coin, RoadBlock& block, const ObjectPool::ItemReference& reference, std::int32_t capacity) {
    const ObjectPool::ObjectPoolItem& item = *reference.MyItem;
    // Spelled out only for an error line.
    const auto ids = [&item] { return " id " + std::to_string(item.Id) + " instanceId " + std::to_string(item.InstanceId); };
    RoadBlock* old = coin.myRoadBlock.Get();
    if (old == &block) {
        Varnel::Log::WriteError("collectable MyBlock already correct " + Varnel::Tools::getFullPath(block.transform()) + ids());
    } else if (old) {
        bool removed = false;
        if (auto* list = old->ExtraCollectables.get()) {
            for (auto it = list->begin(); it != list->end(); ++it) {
                if (it->MyItem.get() != &item) continue;
                list->erase(it);
                removed = true;
                break;
            }
        }
        Varnel::Log::WriteError("collectable MyBlock already set to " + Varnel::Tools::getFullPath(old->transform()) + ids() +
                                " removed from block " + (removed ? "True" : "False"));
    }
    coin.myRoadBlock = &block;
    if (!block.ExtraCollectables) {
        block.ExtraCollectables = std::make_unique<std::vector<ObjectPool::ItemReference>>();
        block.ExtraCollectables->reserve(static_cast<std::size_t>(capacity));
    }
    block.ExtraCollectables->push_back(reference);
}

float ForwardStep(const LevelManager& level) {
    const MainCharacterController* player = level.MainCharacterController.Get();
    const BaseMovementController* active = player ? player->ActiveController.Get() : nullptr;
    return active ? active->Movement.z : 0.0f;
}

// Not owned by the obstacle, which flies off and may be deactivated before the last coin; the
// level is checked at each step instead.
engine::Routine SpawnCoinsRoutine(engine::Ref<LevelManager> levelRef, std::int32_t amount, glm::vec3 source) {
    LevelManager* level = levelRef.Get();
    if (!level) co_return;
    const std::shared_ptr<ObjectPool> pool =
        level->DictObjectPools.Get(static_cast<std::int16_t>(Enums::LaneObjectType::Collectable_Coin));
    if (!pool) {
        Varnel::Log::WriteError("SpawnCoinsFromObject: no coin pool");
        co_return;
    }
    const GeneralConfigsAsset::DestructionCoinSettings& settings = Tuning().destructionCoinSettings;
    const float increment = 0.4f * LevelManager::LaneWidth();
    float range = increment;
    for (std::int32_t i = 0; i < amount; ++i) {
        level = levelRef.Get();
        if (!level || level->CurrentGameMode == Enums::GameMode::SuperHero) co_return;
        const MainCharacterController* player = level->MainCharacterController.Get();
        if (!player) co_return;
        const float m = ForwardStep(*level);
        // The draws' order is fixed, so that a seeded run repeats.
        glm::vec3 start = player->transform()->position();
        start.x += engine::Random::Range(-1.0f, 1.0f);
        start.y += engine::Random::Range(-0.5f, 0.5f);
        start.z += 2 * m + engine::Random::Range(2.0f, 3.0f);
        glm::vec3 target;
        target.x = LevelManager::GetLaneXPos(LevelManager::GetClosestLane(source.x + engine::Random::Range(-range, range)), 1);
        target.y = level->CurrentGroundY();
        target.z = source.z + settings.CoinSpawnDistance + 3.0f * static_cast<float>(i);
        // The spread widens over the first half of the coins and narrows over the second.
        range += i > amount / 2 ? -increment : increment;
        const glm::vec3 flight = target - start;
        if (glm::dot(flight, flight) > kMaxFlightSquared) co_return;

        const ObjectPool::ItemReference reference = pool->TakeItemReference(true);
        engine::Transform* coinTransform = reference.MyItem ? reference.MyItem->GetTransform() : nullptr;
        LaneObject* coin = coinTransform ? coinTransform->gameObject()->GetComponent<LaneObject>() : nullptr;
        Collectable* collectable = coinTransform ? coinTransform->gameObject()->GetComponent<Collectable>() : nullptr;
        if (!coin || !collectable) {
            Varnel::Log::WriteError("SpawnCoinsFromObject: coin pool item without LaneObject or Collectable");
            if (reference.MyItem) reference.MyItem->ReturnToPool(true);
            co_return;
        }
        coinTransform->setPosition(start);
        coin->MyTransform = coinTransform;
        coin->MyPoolItem = reference.MyItem;
        coin->setEnabled(false);
        collectable->SetMaterial(level->Effects.CoinMaterial);
        coin->isExtraCollectable = 2;

        const glm::vec3 landing = level->CheckLandingPosition(coin, target);
        RoadBlock* block = level->GetBlockFromPositionZ(landing.z, false);
        if (!LandsOn(block, level->CurrentGroundY())) {
            collectable->TryReturningToPool(false);
            continue;
        }
        collectable->Doubled = true;
        AttachToBlock(*coin, *block, reference, amount);
        pool->FixItemPositiondInList(*reference.MyItem, landing);
        coinTransform->setLocalScale(glm::vec3(kThrownCoinScale));

        const float speed = (m + engine::Time::maximumDeltaTime()) * (settings.CoinSpeedModifier + static_cast<float>(i));
        if (!block->ExtraCollectables->back().IsAlive()) Varnel::Log::WriteError("ItemReference not valid!? " + coin->PathText());
        level->FlyCoinToPosition(coin, landing, speed, false);
        co_await engine::WaitForSeconds(kCoinInterval);
    }
}

}  // namespace

void LevelManager::SpawnCoinsFromObject(std::int32_t amount, engine::Transform* sourceTr) {
    if (!sourceTr || amount <= 0) return;
    engine::ComponentRoutineScheduler().Start(SpawnCoinsRoutine(engine::Ref<LevelManager>(this), amount, sourceTr->position()));
}

}  // namespace Brivo
