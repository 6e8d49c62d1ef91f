/*
 * Runs the coin pull as a coroutine tied to one skill slot of a group. DoExecution claims the
 * static MagnetActive flag and queues CoinPull, which sets Duration, waits two frames and then
 * searches the coin pool until Elapsed reaches Duration. SkillExecutionEnded gives the flag back,
 * so it has to run before another magnet can start. The level, the player and the pooled coins can
 * vanish between frames, so CoinPull looks them up again after a yield instead of holding on to
 * them.
 */
#include "runmodes/skills/MagnetSkill.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "core/enums/AudioEffectClips.h"
#include "level/context/RunContext.h"
#include "level/context/RunAudio.h"
#include "core/enums/LaneObjectType.h"
#include "core/enums/RunBonusType.h"
#include "core/logging/Log.h"
#include "core/pool/ObjectPool.h"
#include "core/tools/Tools.h"
#include "engine/assets/DataAssetRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "framework/event/EventKit.h"
#include "level/LevelManager.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "level/objects/LaneObject.h"
#include "core/messages/UIMessage.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "runmodes/ItemAsset.h"
#include "runmodes/MoveTowardsTarget.h"
#include "runmodes/skills/CoinSkillRun.h"
#include "runmodes/skills/SkillGroupActivation.h"
#include "runner/BaseMovementController.h"
#include "runner/MainCharacterController.h"

namespace Varnel::Skills {

namespace {

using Base::ObjectPool;

constexpr std::int32_t kPropId = 11002;
// Off the three lanes.
constexpr float kMaxAbsX = 4.2f;
constexpr float kMaxHeightDifference = 50;

using CoinSkillRun::Character;
using CoinSkillRun::CharacterTransform;
using CoinSkillRun::Tuning;

// The reach scales with the speed-up factor, so CoinPull asks again after a yield rather than
// keeping one value.
float Range() { return Tuning().MagnetPullRange * CoinSkillRun::SpeedUp(); }

bool Gone(const engine::Transform* t) { return !t || t->gameObject()->isDestroying(); }

}  // namespace

void MagnetSkill::Register() {
    if (engine::DataAssetRegistry::Find("MagnetSkill")) return;
    engine::RegisterDataAsset<MagnetSkill>("MagnetSkill")
        .Field("Enabled", &MagnetSkill::Enabled)
        .Field("_BlockExecution", &MagnetSkill::_BlockExecution)
        .Field("executionMode", &MagnetSkill::executionMode)
        .Field("skillType", &MagnetSkill::skillType)
        .Field("DurationIncreasePerLevel", &MagnetSkill::DurationIncreasePerLevel)
        .Field("SkillIcon", &MagnetSkill::SkillIcon);
}

BaseSkill::UPDATE_STATUS MagnetSkill::DoExecution(SkillGroupActivation& groupActivation, std::uint8_t skillIndex) {
    if (MagnetActive) {
        Refuse(groupActivation, skillIndex, "Multiple magnet activations");
        return UPDATE_STATUS::Done;
    }
    // Claimed before the coroutine is queued, so a second activation is refused even while
    // CoinPull still waits for its first step.
    MagnetActive = true;
    SkillActivationBase* record =
        skillIndex < groupActivation.SkillCount() ? groupActivation.skillExecutionDatas[skillIndex].skillActivation.get() : nullptr;
    groupActivation.AddCoroutine(std::move(CoinPull(record)).Named("MagnetSkill.CoinPull"), true, skillIndex);
    // Done covers only the start; the pull lives on in the coroutine registered under this skill's
    // index.
    return UPDATE_STATUS::Done;
}

void MagnetSkill::SkillExecutionEnded(SkillGroupActivationBase& groupActivation, std::uint8_t skillIndex) {
    // Without this return, the end of a refused second magnet would clear the flag and the
    // indicator of the one still running.
    if (WasRefused(groupActivation, skillIndex)) return;
    GameSkill::SkillExecutionEnded(groupActivation, skillIndex);
    MagnetActive = false;
    if (engine::Transform* indicator = UIIndicator.Get()) Tools::Destroy(indicator->gameObject());
    UIIndicator = nullptr;
}

void MagnetSkill::Tick() {
    Elapsed += engine::Time::deltaTime();
    // With Duration 20 and Elapsed 5 the icon is filled to 0.75. The Duration check keeps a zero
    // duration out of the division.
    if (engine::Image* icon = FillIcon.Get(); icon && Duration > 0) icon->setFillAmount((Duration - Elapsed) / Duration);
}

SkillRoutine MagnetSkill::CoinPull(SkillActivationBase* activation) {
    // First step, the frame after the pick-up.
    Brivo::RunContext::Current().Audio().playEffectClip(Brivo::AudioEffectClips::CiLi, true);
    MorvaneEvent::EventKit::Publish(Brivo::UIMessage::GamePropSkillChange(kPropId));
    // Without a record the duration is 0, which RunOut treats as over for any Elapsed from 0 up.
    Duration = activation ? PowerUpDuration(*activation, Brivo::Enums::RunBonusType::MagnetDuration) : 0.0f;
    // These two frames pass without a Tick, so they do not count against the duration.
    co_yield 0.0f;
    co_yield 0.0f;
    // Held weakly: the level may go while the power-up runs.
    std::weak_ptr<ObjectPool> poolRef;
    if (Brivo::LevelManager* level = Brivo::LevelManager::Instance())
        poolRef = level->DictObjectPools.Get(static_cast<std::int16_t>(Brivo::Enums::LaneObjectType::Collectable_Coin));
    bool loggedNoTransform = false;

    for (;;) {
        if (RunOut()) co_return;
        std::shared_ptr<ObjectPool> pool = poolRef.lock();
        engine::Transform* player = CharacterTransform();
        // With no pool or no player the pass does nothing, but the Tick below still runs, so the
        // power-up ends on time.
        if (pool && player) {
            float range = Range();
            glm::vec3 p = player->position();
            ObjectPool::AliveList& list = pool->AliveObjects;
            int index = 0;
            for (auto it = list.begin(); it != list.end(); ++it, ++index) {
                const ObjectPool::ItemPtr& item = *it;
                engine::Transform* coin = item->GetTransform();
                if (Gone(coin)) {
                    if (!loggedNoTransform)
                        Log::WriteError("transform destroyed from pooled item id " + std::to_string(item->Id) + " instanceId " +
                                        std::to_string(item->InstanceId) + " index " + std::to_string(index));
                    loggedNoTransform = true;
                    continue;
                }
                const glm::vec3 c = coin->position();
                // Height only filters: the distance below uses x and z alone, so a coin 40 higher
                // and 3 straight ahead counts as 3 away.
                if (std::fabs(c.x) > kMaxAbsX || std::fabs(c.y - p.y) >= kMaxHeightDifference) continue;
                const float dx = c.x - p.x;
                const float dz = c.z - p.z;
                const float d2 = dx * dx + dz * dz;
                // The list is in z order: everything further on is further ahead.
                if (dz > 0 && d2 > range * range) break;
                // Coins behind the player come earlier in the list, so one out of range is skipped
                // and the walk goes on. With range 10, dx 3 and dz -10 give 109 > 100 and land
                // here, while dz +10 ends the pass above.
                if (d2 > range * range) continue;
                Brivo::LaneObject* lane = coin->gameObject()->GetComponent<Brivo::LaneObject>();
                if (!lane) continue;
                // A coin the player has passed gets no mover; one it already has is cleaned up.
                if (!lane->moveTowardsTarget && dz < 0) continue;
                if (!lane->moveTowardsTarget) lane->moveTowardsTarget = Brivo::MoveTowardsTarget::Make(coin);
                const std::shared_ptr<Brivo::MoveTowardsTarget> mover = lane->moveTowardsTarget;
                // A coin already in flight is neither restarted nor charged as this frame's new
                // flight.
                if (mover->isMovingTowardsTarget()) continue;
                const Brivo::MainCharacterController* character = Character();
                mover->PerformMoveTowardsTarget(player, character->GetBaseMovementSpeed() + Tuning().MagnetPullSpeedMoreThanPlayerSpeed, 1);
                // Only a flight that started costs the frame: one new flight per frame.
                if (!mover->isMovingTowardsTarget()) continue;
                // Taken before the yield because item and the iterator point into a list node that
                // may be recycled meanwhile; this separate value is checked before the walk
                // advances.
                const ObjectPool::ItemReference current = item->GetReference();
                // Not kept alive across the frame: the level may go meanwhile.
                pool.reset();
                co_yield 0.0f;
                Tick();
                if (RunOut()) co_return;
                pool = poolRef.lock();
                // Its node went back to the pool (collected already): the walk cannot go on from it.
                if (!current.IsAlive() || !pool) break;
                // A frame has gone by, so player, position and range are refreshed before the next
                // coin is measured.
                player = CharacterTransform();
                if (!player) break;
                p = player->position();
                range = Range();
            }
        }
        // Let go before the yield, so the coroutine does not keep the pool alive between frames.
        pool.reset();
        co_yield 0.0f;
        Tick();
    }
}

}  // namespace Varnel::Skills
