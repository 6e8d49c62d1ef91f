// Clearing the lane objects just ahead of the player after a revive, a landing, a giant-mode smash
// or a mission win, and ending the fly-offs still running.
#include <string>
#include <utility>
#include <vector>

#include "core/enums/LaneObjectType.h"
#include "core/enums/EffectTemplates.h"
#include "engine/routines/ComponentRoutines.h"
#include "engine/routines/Waits.h"
#include "engine/scene/SceneObject.h"
#include "level/LevelManager.h"
#include "level/objects/LaneObject.h"
#include "level/road/BlockPromise.h"
#include "level/road/RoadBlock.h"
#include "level/building/LevelTrigger.h"
#include "runner/MainCharacterController.h"

namespace Brivo {

namespace {

using Enums::LaneObjectType;

// The wait follows each object cleared, so ten objects take at least 0.2 s.
constexpr float kDestroySpacingSeconds = 0.02f;

// A held routine handle marks a fly-off in progress. Both clearing paths skip such objects, so a
// second fly-off is not started on top of the first.
bool IsFlyingOff(const LaneObject& lo) { return !lo.flyOffRoutineHandle.IsEmpty(); }

bool IsActive(const LaneObject& lo) { return lo.gameObject()->activeInHierarchy(); }

// Objects that cannot just be knocked away: clearing them needs force.
bool IsHard(const LaneObject& lo) {
    // Disappear and Fall count here but not in KeptUnlessForced, while being a collectable counts
    // only there. A pick-up left in place therefore does not by itself make a clearing incomplete.
    return lo.destroyType == LaneObjectDestroyType::Disappear || lo.destroyType == LaneObjectDestroyType::Indestructible ||
           lo.destroyType == LaneObjectDestroyType::Fall || lo.ObjectType == LaneObjectType::Obstacle_Trigger;
}

// Indestructible objects, pick-ups and trigger volumes stay unless forced.
bool KeptUnlessForced(const LaneObject& lo) {
    return lo.destroyType == LaneObjectDestroyType::Indestructible || lo.IsCollectable() ||
           lo.ObjectType == LaneObjectType::Obstacle_Trigger;
}

// Overlap test along z, both ends inclusive. With the player at 100 and the cut-off at 130, front
// 95 and back 101 passes, while back 99 or front 131 fails.
bool BetweenPlayerAndCutOff(const LaneObject& lo, float playerZ, float cutOffZ) {
    return lo.GetFrontPosition().z <= cutOffZ && lo.GetBackPosition().z >= playerZ;
}

// The burst only when its pool can give one, so a wide clearing never grows the pool.
bool DestroyEffectAvailable(const LevelManager& level) {
    const auto index = static_cast<std::size_t>(EffectTemplates::Effect_Character_Power_Boom);
    const auto& pool = level.Effects.EffectPools[index];
    return pool && pool->CountAvailable() > 0;
}

void Clear(LevelManager& level, LaneObject& lo, bool flyOff) {
    if (flyOff) {
        lo.FlyOff(DestroyEffectAvailable(level), true);
    } else {
        lo.gameObject()->SetActive(false);
    }
}

// A hole trigger ahead of the player in the block 3 m on, on the route being run.
bool HoleAhead(const LevelManager& level, float playerZ) {
    // With the player at z 100 the block containing 103 is searched. A hole trigger at 99 in that
    // block is ignored because it is already behind.
    const RoadBlock* block = level.GetBlockFromPositionZ(playerZ + 3, level.RotatingWithJunction);
    const engine::Transform* holder = block ? block->LevelTriggersHolder.Get() : nullptr;
    if (!holder) return false;
    for (const LevelTrigger* trigger : holder->gameObject()->GetComponentsInChildren<LevelTrigger>(false))
        if (trigger->GlobalType == Enums::GLOBALTYPE::Hole && trigger->transform()->position().z > playerZ) return true;
    return false;
}

}  // namespace

std::vector<engine::Ref<LaneObject>> LevelManager::GetLaneObjectsInRange(float cutOffZ) const {
    const float playerZ = PlayerZ();
    RoadBlock* current = GetBlockFromPositionZ(playerZ, RotatingWithJunction);
    if (!current || current->MyLaneObjects.empty()) return {};
    // A copy, so the appends below leave the block's own list untouched.
    std::vector<engine::Ref<LaneObject>> objects = current->MyLaneObjects;
    for (const auto& promise : ActiveBlocks) {
        if (!promise) continue;
        const float start = promise->Position.z;
        // Blocks starting behind the player are skipped; the one underfoot has already been taken.
        // With the player at 100 and a cut-off of 160, a block at 120 is added and one at 160 ends
        // the walk.
        if (start < playerZ) continue;
        if (start >= cutOffZ) break;
        RoadBlock* block = promise->roadBlock.Get();
        if (!block || block == current || !promise->Activated()) continue;
        // Blocks of the route not being run are left out, except those whose promise carries a
        // junction.
        if (block->AlternativeRoute == RotatingWithJunction || promise->MyJunction)
            objects.insert(objects.end(), block->MyLaneObjects.begin(), block->MyLaneObjects.end());
    }
    return objects;
}

bool LevelManager::DisableLaneObjectsInCurrentBlock(float cutOffZ, bool flyOff, bool force) {
    bool allClearable = true;
    for (const auto& ref : GetLaneObjectsInRange(cutOffZ)) {
        LaneObject* lo = ref.Get();
        if (!lo || IsFlyingOff(*lo)) continue;
        // Judged before the force and cut-off tests, so an object that is cleared by force, or
        // lies beyond cutOffZ, still turns the result false. An empty range returns true.
        if (lo->destroyType != LaneObjectDestroyType::Default && lo->destroyType != LaneObjectDestroyType::FlyOff)
            allClearable = false;
        if (!force && KeptUnlessForced(*lo)) continue;
        // Only the far limit is tested, so objects of the current block that lie behind the player
        // are cleared too.
        if (lo->GetFrontPosition().z <= cutOffZ) Clear(*this, *lo, flyOff);
    }
    return allClearable;
}

void LevelManager::DisableLaneObjectsInCurrentBlockAsync(float cutOffZ, bool flyOff, bool forceDestroy, bool allowMoveToSafeLane) {
    auto objects = GetLaneObjectsInRange(cutOffZ);
    // Nothing under the player: nothing to clear, and no safe-lane move either.
    if (objects.empty()) return;
    engine::StartRoutine(this, DisableLaneObjectsAsync(std::move(objects), cutOffZ, flyOff, forceDestroy, allowMoveToSafeLane));
}

void LevelManager::DisableSingleLaneObjectsInCurrentBlockAsync(LaneObject* targetLaneObject, float cutOffZ, bool flyOff,
                                                                bool forceDestroy, bool allowMoveToSafeLane) {
    if (!targetLaneObject) return;
    engine::StartRoutine(this, DisableLaneObjectsAsync({engine::Ref<LaneObject>(targetLaneObject)}, cutOffZ, flyOff, forceDestroy,
                                                       allowMoveToSafeLane));
}

// The list is taken by value because the routine outlives the call that started it. Its references
// are resolved again after the waits, since an object may be gone by then.
engine::Routine LevelManager::DisableLaneObjectsAsync(std::vector<engine::Ref<LaneObject>> laneObjects, float cutOffZ, bool flyOff,
                                                      bool forceDestroy, bool allowMoveToSafeLane) {
    bool allDestroyed = true;
    std::vector<engine::Ref<LaneObject>> toDestroy;
    {
        const float playerZ = PlayerZ();
        for (const auto& ref : laneObjects) {
            LaneObject* lo = ref.Get();
            if (!lo || !IsActive(*lo) || IsFlyingOff(*lo)) continue;
            const bool inRange = BetweenPlayerAndCutOff(*lo, playerZ, cutOffZ);
            if (IsHard(*lo)) {
                // Counted even when forceDestroy will clear the object, so a hard object in range
                // still leads to the safe-lane move below.
                if (inRange) allDestroyed = false;
                if (!forceDestroy) continue;
            }
            if (!forceDestroy && KeptUnlessForced(*lo)) continue;
            if (!inRange) continue;
            // Colliders go off for the whole batch before the first wait. Otherwise the player
            // could hit objects still queued for their turn.
            lo->EnableColliders(false);
            toDestroy.push_back(ref);
        }
    }
    co_await nullptr;

    if (allowMoveToSafeLane && !RunEnding) {
        const bool diedInHole = reasonOfDeath == ReasonOfDeath_Hole;
        // The player's z is read again because a wait has passed since the range was measured.
        const bool holeAhead = HoleAhead(*this, PlayerZ());
        if (Brivo::MainCharacterController* player = MainCharacterController.Get()) {
            // A hard object in range moves the player to a safe lane, even with a hole ahead.
            // After a death in a hole the continue spot is used instead, whatever was cleared.
            // With neither a hard object nor a hole, the player stays put.
            if (!allDestroyed && !diedInHole) {
                player->MoveToSafeLane(true, true);
            } else if (holeAhead || diedInHole) {
                player->MoveToSafeContinueSpot(100);
            }
        }
    }
    co_await nullptr;

    for (const auto& ref : toDestroy) {
        LaneObject* lo = ref.Get();
        // Checked again for each object, since it may have been switched off or started flying
        // during the earlier waits.
        if (!lo || !IsActive(*lo) || IsFlyingOff(*lo)) continue;
        Clear(*this, *lo, flyOff);
        co_await engine::WaitForSeconds(kDestroySpacingSeconds);
    }
}

void LevelManager::ClearFlyingLaneObjects() {
    // FlyOffEnd takes the object off the list: walk a copy.
    const std::vector<engine::Ref<LaneObject>> flying = std::move(laneObjectsFlyingOff);
    // Emptied before the first FlyOffEnd, so removals there cannot disturb the vector being
    // walked.
    laneObjectsFlyingOff.clear();
    for (const auto& ref : flying)
        if (LaneObject* lo = ref.Get(); lo && IsFlyingOff(*lo)) lo->FlyOffEnd();
    laneObjectsFlyingOff.clear();
}

}  // namespace Brivo
