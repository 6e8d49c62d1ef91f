/*
 * Doubles the coins ahead of the player while the power-up runs. One coroutine walks the coin
 * pool's live list with a cursor, picks the next undoubled coin ahead, waits until the player is
 * in range, takes a second coin from the pool and slides the two apart. Other code can change the
 * list at each yield, so pointers are looked up again afterwards and the cursor is trusted only
 * while its item reference is alive. ResetFirstItemRef sends the scan back to the head of the
 * list. Elapsed and Duration carry the timer and the icon's fill.
 */
#include "runmodes/skills/DoubleCoinsSkill.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <utility>

#include "core/enums/AudioEffectClips.h"
#include "level/context/RunContext.h"
#include "level/context/RunAudio.h"
#include "core/enums/LaneObjectType.h"
#include "core/enums/RunBonusType.h"
#include "core/logging/Log.h"
#include "core/tools/Tools.h"
#include "engine/assets/DataAssetRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "framework/event/EventKit.h"
#include "level/LevelManager.h"
#include "level/collectables/Collectable.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "level/objects/LaneObject.h"
#include "level/road/RoadBlock.h"
#include "core/messages/UIMessage.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "runmodes/ItemAsset.h"
#include "runmodes/skills/CoinSkillRun.h"
#include "runmodes/skills/SkillGroupActivation.h"
#include "runner/BaseMovementController.h"
#include "runner/MainCharacterController.h"

namespace Varnel::Skills {

namespace {

using Base::ObjectPool;

constexpr std::int32_t kPropId = 11001;
// Candidate 10001 logs an error and ends the routine. The count restarts only with the outer loop,
// so it runs on through frames yielded inside the scan.
constexpr int kMaxCandidatesPerFrame = 10000;
// Off the three lanes.
constexpr float kMaxAbsX = 4.2f;
constexpr float kMaxHeightDifference = 50;
// How long one coin may hold up the scan while it is out of range.
constexpr float kMaxWaitSeconds = 0.5f;

using CoinSkillRun::Character;
using CoinSkillRun::CharacterTransform;
using CoinSkillRun::SpeedUp;
using CoinSkillRun::Tuning;

// Grows with the run's speed so that a faster player still sees the pairs form in time: a tuned
// distance of 20 at a speed-up of 1.5 gives 30. Call it anew after a yield, as the speed may have
// changed.
float MaxRange() { return Tuning().DoubleCoinsMaxDistance * SpeedUp(); }

bool Gone(const engine::Transform* t) { return !t || t->gameObject()->isDestroying(); }

// Resolves a reference to a usable transform, or null when the item is gone, has no transform or
// is being destroyed. Use it again after each yield instead of keeping the pointer.
engine::Transform* TransformOf(const ObjectPool::ItemReference& reference) {
    const ObjectPool::ItemPtr item = reference.Item();
    engine::Transform* t = item ? item->GetTransform() : nullptr;
    return Gone(t) ? nullptr : t;
}

}  // namespace

void DoubleCoinsSkill::Register() {
    if (engine::DataAssetRegistry::Find("DoubleCoinsSkill")) return;
    engine::RegisterDataAsset<DoubleCoinsSkill>("DoubleCoinsSkill")
        .Field("Enabled", &DoubleCoinsSkill::Enabled)
        .Field("_BlockExecution", &DoubleCoinsSkill::_BlockExecution)
        .Field("executionMode", &DoubleCoinsSkill::executionMode)
        .Field("skillType", &DoubleCoinsSkill::skillType)
        .Field("DurationIncreasePerLevel", &DoubleCoinsSkill::DurationIncreasePerLevel)
        .Field("SkillIcon", &DoubleCoinsSkill::SkillIcon);
}

BaseSkill::UPDATE_STATUS DoubleCoinsSkill::DoExecution(SkillGroupActivation& groupActivation, std::uint8_t skillIndex) {
    // Elapsed, Duration and ResetFirstItemRef live outside the coroutine, so two runs at once
    // would overwrite each other's timer and cursor requests.
    if (DoubleCoinsActive) {
        Refuse(groupActivation, skillIndex, "Multiple double coins skills");
        return UPDATE_STATUS::Done;
    }
    DoubleCoinsActive = true;
    // The record stays null for an index beyond the group's skills; CoinDoubling then takes a
    // duration of 0.
    SkillActivationBase* record =
        skillIndex < groupActivation.SkillCount() ? groupActivation.skillExecutionDatas[skillIndex].skillActivation.get() : nullptr;
    groupActivation.AddCoroutine(std::move(CoinDoubling(record)).Named("DoubleCoinsSkill.CoinDoubling"), true, skillIndex);
    return UPDATE_STATUS::Done;
}

void DoubleCoinsSkill::SkillExecutionEnded(SkillGroupActivationBase& groupActivation, std::uint8_t skillIndex) {
    // A refused activation must leave the flag and the icon of the run in progress alone.
    if (WasRefused(groupActivation, skillIndex)) return;
    GameSkill::SkillExecutionEnded(groupActivation, skillIndex);
    if (engine::Transform* indicator = UIIndicator.Get()) Tools::Destroy(indicator->gameObject());
    UIIndicator = nullptr;
    DoubleCoinsActive = false;
}

void DoubleCoinsSkill::Tick(bool fill) {
    Elapsed += engine::Time::deltaTime();
    // The fill is the share of time left: 2.5 of 10 seconds gone gives 0.75. The check on Duration
    // avoids a division by zero.
    if (engine::Image* icon = FillIcon.Get(); fill && icon && Duration > 0) icon->setFillAmount((Duration - Elapsed) / Duration);
}

SkillRoutine DoubleCoinsSkill::CoinDoubling(SkillActivationBase* activation) {
    // First step, the frame after the pick-up.
    Brivo::RunContext::Current().Audio().playEffectClip(Brivo::AudioEffectClips::DoubleCoin, true);
    MorvaneEvent::EventKit::Publish(Brivo::UIMessage::GamePropSkillChange(kPropId));
    Duration = activation ? PowerUpDuration(*activation, Brivo::Enums::RunBonusType::DoubleCoinsDuration) : 0.0f;
    co_yield 0.0f;
    co_yield 0.0f;
    // Held weakly: the level may go while the power-up runs.
    std::weak_ptr<ObjectPool> poolRef;
    // Without a level the weak reference stays empty, and the scan below just waits frame by frame
    // while the timer runs.
    if (Brivo::LevelManager* level = Brivo::LevelManager::Instance())
        poolRef = level->DictObjectPools.Get(static_cast<std::int16_t>(Brivo::Enums::LaneObjectType::Collectable_Coin));
    co_yield 0.0f;
    // The cursor: a node of the live list, good while the reference to its item is alive.
    ObjectPool::AliveList::iterator cursor{};
    ObjectPool::ItemReference cursorRef;
    bool loggedNoTransform = false;
    bool loggedNoBlock = false;

    for (;;) {
        // One frame of scanning; `wait` ends it with a frame of the timer (with fill).
        bool wait = false;
        int candidates = 0;
        while (!wait) {
            if (RunOut()) co_return;
            if (++candidates > kMaxCandidatesPerFrame) {
                Log::WriteError("DoubleCoinsSkill endless loop");
                co_return;
            }
            std::shared_ptr<ObjectPool> pool = poolRef.lock();
            engine::Transform* player = CharacterTransform();
            // Leaves the scan for a frame; the level or the character may be there on the next
            // one.
            if (!pool || !player) {
                wait = true;
                break;
            }
            ObjectPool::AliveList& list = pool->AliveObjects;
            // The reference is tested before the iterator is touched: once the item has left the
            // list, its node can no longer be dereferenced or advanced.
            if (!cursorRef.IsAlive() || ResetFirstItemRef) {
                ResetFirstItemRef = false;
                cursorRef = {};
                if (list.empty()) {
                    wait = true;
                    break;
                }
                cursor = list.begin();
                cursorRef = (*cursor)->GetReference();
            }
            const ObjectPool::ItemPtr& item = *cursor;
            engine::Transform* coin = item->GetTransform();
            const glm::vec3 p = player->position();

            // A coin to pass over: the cursor moves on within this frame, or at the list's end
            // the scan starts again from the head next frame.
            bool skip = !item->Active;
            // Reached only for active items; inactive ones are already skipped without a message.
            if (!skip && Gone(coin)) {
                // Passed over instead of restarting at it: a coin without transform at the head
                // would keep the scan there for good.
                if (!loggedNoTransform)
                    Log::WriteError("null transform instanceId " + std::to_string(item->InstanceId) + " id " + std::to_string(item->Id));
                loggedNoTransform = true;
                skip = true;
            }
            Brivo::Collectable* collectable = nullptr;
            Brivo::LaneObject* lane = nullptr;
            if (!skip) {
                const glm::vec3 c = coin->position();
                // Keeps coins less than 50 away in height, level with or ahead of the player in z,
                // and at most 4.2 from the centre in x.
                skip = std::fabs(c.y - p.y) >= kMaxHeightDifference || c.z < p.z || std::fabs(c.x) > kMaxAbsX;
            }
            if (!skip) {
                collectable = coin->gameObject()->GetComponent<Brivo::Collectable>();
                lane = coin->gameObject()->GetComponent<Brivo::LaneObject>();
                // Both coins of a finished pair carry Doubled, so neither is picked again when the
                // scan restarts from the head.
                skip = !collectable || !lane || collectable->Doubled;
                if (!skip && !lane->myRoadBlock.Get()) {
                    if (!loggedNoBlock)
                        Log::WriteError("Collectable with null MyBlock " + Tools::getFullPath(coin) + " id " + std::to_string(item->Id) +
                                        " instanceId " + std::to_string(item->InstanceId));
                    loggedNoBlock = true;
                    skip = true;
                }
            }
            if (skip) {
                const auto next = std::next(cursor);
                if (next == list.end()) {
                    ResetFirstItemRef = true;
                    wait = true;
                    break;
                }
                cursor = next;
                cursorRef = (*cursor)->GetReference();
                continue;
            }

            // Not kept alive across frames: the level may go meanwhile.
            pool.reset();
            // The candidate: wait until the player is within range of it.
            const ObjectPool::ItemReference candidate = cursorRef;
            float range = MaxRange();
            float waited = 0;
            bool restart = false;
            for (;;) {
                // A missing coin or player leaves the wait without setting a flag; the check after
                // the loop turns that into a restart.
                engine::Transform* at = TransformOf(candidate);
                engine::Transform* me = CharacterTransform();
                if (!at || !me) break;
                const float dz = at->position().z - me->position().z;
                // Only the distance along z counts, and squaring drops its sign: at a range of 30,
                // a coin 25 ahead gives 625 against 900 and is accepted.
                if (dz * dz <= range * range) break;
                co_yield 0.0f;
                const float dt = engine::Time::deltaTime();
                // Added directly rather than through Tick, so the icon's fill does not move during
                // this wait.
                Elapsed += dt;
                waited += dt;
                // The flag was false when the wait began, so here it can only have been set by
                // other code during the yield.
                if (ResetFirstItemRef) {
                    restart = true;
                    break;
                }
                // The item went back to the pool or its object is being destroyed, so the cursor
                // is dropped and the scan starts over next frame.
                if (!candidate.IsAlive() || !TransformOf(candidate)) {
                    if (candidate.IsAlive()) Log::WriteError("Coin destroyed before being pooled");
                    cursorRef = {};
                    ResetFirstItemRef = true;
                    wait = true;
                    break;
                }
                if (RunOut()) co_return;
                if (waited > kMaxWaitSeconds) {
                    ResetFirstItemRef = true;
                    restart = true;
                    break;
                }
                range = MaxRange();
            }
            // With `restart` the scan begins again from the head in this same frame; with `wait`
            // the condition of the enclosing loop fails and a frame passes first.
            if (restart || wait) continue;

            // Looked up afresh, because the pointers taken before the wait may be stale after its
            // yields.
            engine::Transform* first = TransformOf(candidate);
            engine::Transform* me = CharacterTransform();
            lane = first ? first->gameObject()->GetComponent<Brivo::LaneObject>() : nullptr;
            Brivo::RoadBlock* block = lane ? lane->myRoadBlock.Get() : nullptr;
            std::shared_ptr<ObjectPool> coinPool = poolRef.lock();
            if (!block || !me || !coinPool || !cursorRef.IsAlive()) {
                ResetFirstItemRef = true;
                wait = true;
                break;
            }
            if (RunOut()) co_return;
            collectable = first->gameObject()->GetComponent<Brivo::Collectable>();

            // The second coin, owned by the candidate's block so that the block returns it.
            ObjectPool::ItemReference added = coinPool->TakeItemReference(true);
            engine::Transform* second = TransformOf(added);
            Brivo::LaneObject* secondLane = second ? second->gameObject()->GetComponent<Brivo::LaneObject>() : nullptr;
            Brivo::Collectable* secondCoin = second ? second->gameObject()->GetComponent<Brivo::Collectable>() : nullptr;
            if (!secondLane || !secondCoin) {
                // A pool whose items are no coins: nothing to add, the candidate stays single.
                if (const ObjectPool::ItemPtr taken = added.Item()) taken->ReturnToPool(true);
                Log::WriteError("DoubleCoinsSkill coin pool item without coin " + coinPool->Name);
                ResetFirstItemRef = true;
                wait = true;
                break;
            }
            // Created for the block's first extra coin. The clamp matters: a negative count cast
            // to size_t would ask for an enormous reservation.
            if (!block->ExtraCollectables) {
                block->ExtraCollectables = std::make_unique<std::vector<ObjectPool::ItemReference>>();
                block->ExtraCollectables->reserve(static_cast<std::size_t>(std::max(0, block->CountRegularCoins)));
            }
            secondLane->MyTransform = second;
            secondLane->setEnabled(false);
            secondLane->MyPoolItem = added.MyItem;
            secondLane->myRoadBlock = block;
            secondLane->isExtraCollectable = 1;
            block->ExtraCollectables->push_back(added);

            // Marked before the first yield of the animation, so a restart in the middle of it
            // cannot double either coin again.
            collectable->Doubled = true;
            secondCoin->Doubled = true;
            std::shared_ptr<engine::Material> material = collectable->overrideMaterial;
            if (!material)
                if (const Brivo::LevelManager* level = Brivo::LevelManager::Instance()) material = level->Effects.CoinMaterial;
            // The second coin takes the first one's override, or else the level's coin material,
            // so that the pair looks alike.
            secondCoin->SetMaterial(std::move(material));

            second->setPosition(first->position());
            // Sharing a parent puts both coins in the same local space, which lets the animation
            // offset them from one start position.
            second->SetParent(first->parent(), true);
            second->setLocalRotation(glm::quat(1, 0, 0, 0));
            coinPool->FixItemPositiondInList(*added.MyItem, first->position());
            coinPool.reset();

            // The two move apart over a stretch the player runs, longer the farther ahead.
            const glm::vec3 start = first->localPosition();
            const glm::vec3 targetFirst = start + glm::vec3(-0.4f, 0, 0);
            const glm::vec3 targetSecond = start + glm::vec3(0.4f, 0, -0.8f);
            // The fourth power makes near coins part almost at once: with a tuned speed of 10, a
            // coin at full range takes 20 units of running, one at half range 1.25. It also keeps
            // the length positive for a coin slightly behind the player.
            const float ratio = (first->position().z - me->position().z) / MaxRange();
            const float length = Tuning().DoubleCoinsSpawnAnimationSpeed * 2 * ratio * ratio * ratio * ratio;
            float advanced = 0;
            float playerZ = me->position().z;
            // Resolves both coins on each call, as either may be returned or destroyed between
            // frames; the one that remains still moves.
            const auto place = [&](float k) {
                if (engine::Transform* a = TransformOf(candidate)) a->setLocalPosition(start + (targetFirst - start) * k);
                if (engine::Transform* b = TransformOf(added)) b->setLocalPosition(start + (targetSecond - start) * k);
            };
            // Progress follows the player's movement in z, not time, so the coins pause when the
            // player stops. With a length of 1.25 and 0.5 run, k is 0.4 and the first coin sits
            // 0.16 to the side. Lengths up to 0.01 skip the loop, which also avoids dividing by
            // zero.
            while (length > 0.01f && advanced < length) {
                place(std::clamp(advanced / length, 0.0f, 1.0f));
                co_yield 0.0f;
                if (engine::Transform* now = CharacterTransform()) {
                    advanced = std::min(length, advanced + std::fabs(now->position().z - playerZ));
                    playerZ = now->position().z;
                }
                Elapsed += engine::Time::deltaTime();
                // Breaks instead of returning, so the pair still reaches its final place below;
                // the check at the top of the scan then ends the routine.
                if (RunOut()) break;
            }
            place(1.0f);
            co_yield 0.0f;
            Elapsed += engine::Time::deltaTime();
            if (ResetFirstItemRef) continue;
            std::shared_ptr<ObjectPool> after = poolRef.lock();
            // Advancing the cursor is valid only while this coin is alive and its pool exists.
            if (!candidate.IsAlive() || !after) {
                ResetFirstItemRef = true;
                continue;
            }
            // Taken only now, not before the animation, because the following node may have left
            // the list during the yields.
            const auto next = std::next(cursor);
            const bool atEnd = next == after->AliveObjects.end();
            after.reset();
            if (atEnd) {
                // The timer already moved on this frame: only the fill.
                co_yield 0.0f;
                if (engine::Image* icon = FillIcon.Get(); icon && Duration > 0) icon->setFillAmount((Duration - Elapsed) / Duration);
                ResetFirstItemRef = true;
                continue;
            }
            cursor = next;
            cursorRef = (*cursor)->GetReference();
        }
        co_yield 0.0f;
        // Ticks after the yield, so the time added belongs to the frame that has just begun.
        Tick(true);
    }
}

}  // namespace Varnel::Skills
