// The punch through a head-on obstacle while power is left: the hit animation with the weapon shown,
// and, for a character with a destruction range, a shockwave down its lane that clears the
// destructible obstacles ahead and throws down the coins lying on them.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/config/GameConstant.h"
#include "core/enums/EnumNames.h"
#include "core/logging/Log.h"
#include "level/context/RunContext.h"
#include "level/context/RunResources.h"
#include "playerdata/host/PlayerDataHost.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/routines/ComponentRoutines.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "level/EnergyController.h"
#include "level/LevelManager.h"
#include "playerdata/tables/CharacterInfoAsset.h"
#include "playerdata/tables/CharacterModelAsset.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "level/effects/EffectPlayer.h"
#include "level/objects/LaneObject.h"
#include "playerdata/data/DataHandler.h"
#include "runmodes/skills/SuperPowersSkill.h"
#include "runner/BaseMovementController.h"
#include "runner/MainCharacterController.h"
#include "core/animation/AnimatorExtensions.h"
#include "level/tools/GameUtil.h"

namespace Brivo {

namespace {

// This limits the obstacles one wave can list, and also the coins one cleared obstacle can throw,
// because the coin search writes into the same buffer.
constexpr std::size_t kHitBufferSize = 10;
// Ranges at or below this give no shockwave.
constexpr float kMinShockwaveRange = 0.1f;
// The weapon stays out this long after the hit clip.
constexpr float kWeaponExtraTime = 0.2f;
constexpr float kEffectDuration = 10.0f;
constexpr float kEffectMinScale = 0.3f;
// Scale lost per second: from 1.0 down to kEffectMinScale takes 0.7 / 4, about 0.18 seconds.
constexpr float kEffectShrinkRate = 4.0f;

// Falls back to a default-built asset that lives as long as the program, so callers can hold the
// reference without a null test.
const GeneralConfigsAsset& Tuning() {
    static const GeneralConfigsAsset kDefaults;
    const GeneralConfigsAsset* configs = DataHandler::Configs();
    return configs ? *configs : kDefaults;
}

// A level without meters has nothing that could have run out.
bool PowerLeft() {
    LevelManager* level = LevelManager::Instance();
    const EnergyController* energy = level ? level->energyController.Get() : nullptr;
    return !energy || energy->HasEnergyLeft(EnergyType::Power);
}

const CharacterInfoAsset* Characters() {
    return Varnel::PlayerDataHost::Get().Characters();
}

// The hit clip's length in the character's rig; 0 when the tables or the controller lack it.
float HitClipLength(const engine::Animator* animator, Enums::Character character) {
    const CharacterInfoAsset* characters = Characters();
    if (!characters || character == Enums::Character::None) return 0.0f;
    // The enumeration counts characters from 1 and the table from 0, which is why None has to be
    // turned away before the subtraction.
    const auto index = static_cast<std::size_t>(character) - 1;
    if (index >= characters->Characters.size()) return 0.0f;
    const auto rig = static_cast<std::size_t>(characters->Characters[index].characterRigType);
    const auto clipIndex = static_cast<std::size_t>(Enums::AnimationClipType::Hit) - 1;
    // The rig type is a plain table index, while the clip type counts from 1. Both are checked
    // here because the lookup below goes through the same tables.
    if (rig >= characters->animationClipInfos.size() || clipIndex >= characters->animationClipInfos[rig].animClipInfos.size())
        return 0.0f;
    return AnimatorExtensions::GetAnimationClipLength(animator, characters->GetAnimationClip(character, Enums::AnimationClipType::Hit));
}

Enums::Character SelectedCharacter() {
    DataHandler* data = DataHandler::instance.Get();
    return data && data->getUserData() ? data->SelectedCharacter() : Enums::Character::None;
}

// A gap anywhere in the tables gives None, which makes the wave log an error and stop before it
// has touched an obstacle.
EffectTemplates ShockwaveEffect(Enums::Character character) {
    const CharacterInfoAsset* characters = Characters();
    if (!characters || character == Enums::Character::None) return EffectTemplates::None;
    const auto index = static_cast<std::size_t>(character) - 1;
    if (index >= characters->Characters.size() || !characters->Characters[index].characterModelAsset) return EffectTemplates::None;
    return characters->Characters[index].characterModelAsset->shockwaveEffect;
}

// An object counts as gone as soon as its own destruction, or that of its scene object, has begun.
bool Exists(const LaneObject* lo) { return lo && !lo->isDestroying() && !lo->gameObject()->isDestroying(); }

// An effect that was switched off but not destroyed counts as ended too; otherwise the wave loops
// would go on moving an invisible object.
bool EffectRunning(const engine::Ref<EffectPlayer>& effect) {
    const EffectPlayer* e = effect.Get();
    return e && !e->isDestroying() && e->gameObject()->activeInHierarchy();
}

// Snaps to the nearest lane, so a punch in the middle of a lane change still sends the wave down
// one lane.
float LaneX(float x) { return LevelManager::GetLaneXPos(LevelManager::GetClosestLane(x), 1); }

}  // namespace

// Returns false before anything has changed, so the caller can treat the hit as an ordinary
// collision. Active super powers skip the power test. Power is only checked here, not spent.
bool BaseMovementController::PerformPunch(LaneObject* obstacle) {
    if (!Varnel::Skills::SuperPowersSkill::SuperPowersActive && !PowerLeft()) return false;
    if (!obstacle) return false;
    const bool destroyable = obstacle->destroyType == LaneObjectDestroyType::Default || obstacle->destroyType == LaneObjectDestroyType::FlyOff;
    if (!destroyable || obstacle->RampCollider || obstacle->ObjectType == Enums::LaneObjectType::Obstacle_Trigger) return false;

    engine::Animator* animator = MyAnimator.Get();
    // Triggers still waiting from an earlier action are cleared first, or they could fire after
    // the hit and cut it short.
    AnimatorExtensions::ResetAllTriggers(animator);
    if (animator) animator->SetTrigger(HitID);
    MainCharacterController* player = MainController.Get();
    if (player) player->SetCapeTrigger(HitID);

    const Enums::Character current = player ? player->currentCharacter : Enums::Character::None;
    // The clip and range tables are looked up by the original type, not by the character as it
    // currently runs.
    const Enums::Character character = RunContext::Current().Resources().GetCharacterOriginalType(current);
    const float clipLength = HitClipLength(animator, character);
    // With a clip of 0.8 seconds the weapon is hidden after 1.0; with an unknown clip length it
    // still shows for 0.2.
    if (engine::Transform* weapon = player ? player->CharacterWeapon.Get() : nullptr) {
        if (!weapon->gameObject()->activeSelf()) weapon->gameObject()->SetActive(true);
        // RudiVe's weapon is part of its look.
        if (character != Enums::Character::RudiVe)
            GameUtil::DisableObjectAfterDuration(weapon->gameObject(), clipLength + kWeaponExtraTime);
    }

    const GeneralConfigsAsset& tuning = Tuning();
    const auto& ranges = tuning.destructionRange.destructionRanges;
    // Character number 3 reads entry 2, so the table needs at least three entries for it.
    const auto number = static_cast<std::int32_t>(character);
    // Character None has no record either: its index would lie before the first.
    if (number < 1 || static_cast<std::int32_t>(ranges.size()) < number) {
        Varnel::Log::WriteError("DestructionRange not set in GeneralConfigs for " + Enums::ToString(character));
    } else {
        const float range = ranges[static_cast<std::size_t>(number - 1)].range;
        if (range > kMinShockwaveRange && tuning.CheckFlag(BOOLEANFLAGS::EnableDestructionRange))
            engine::StartRoutine(this, PerformShockwave(range));
    }
    // The punch counts even when no shockwave follows; a missing or tiny range costs only the
    // wave.
    return true;
}

// Lists the obstacles in the lane once at the start, then clears them over several frames as the
// effect passes. Everything that must outlive a wait is held through Ref and looked up again
// afterwards, since objects can vanish between frames.
engine::Routine BaseMovementController::PerformShockwave(float range) {
    std::array<engine::RaycastHit, kHitBufferSize> hits;
    const float laneWidth = LevelManager::LaneWidth();
    const glm::vec3 centre = GetCenterInWorld();
    // The box starts half a range ahead, reaches a full range both ways and is swept one range
    // further. With range 10 and the character at z 0 it covers z -5 to 15 and sweeps on to 25.
    const glm::vec3 origin(LaneX(centre.x), centre.y, centre.z + range / 2);
    // These are half extents: 0.4 on each side makes the box 0.8 of a lane wide, which keeps it
    // off the lane's edges.
    const int count = engine::Physics::BoxCastAll(origin, glm::vec3(0.4f * laneWidth, 6 * laneWidth, range), glm::vec3(0, 0, 1), hits,
                                                  glm::quat(1, 0, 0, 0), range, GameConstant::LayerMask_Obstacle);
    if (count == 0) co_return;

    const Enums::Character selected = SelectedCharacter();
    const EffectTemplates effectType = ShockwaveEffect(selected);
    if (effectType == EffectTemplates::None) {
        Varnel::Log::WriteError("Shockwave effect not set for " + Enums::ToString(selected));
        co_return;
    }

    // Taken once, at the start: with a frame step of 0.5, obstacles less than 5.5 away in z, ahead
    // or behind, are cleared.
    const float maxDist = Movement.z + 5;
    // At most one entry a hit, in the routine's own frame.
    std::array<engine::Ref<LaneObject>, kHitBufferSize> pending;
    std::size_t pendingCount = 0;
    for (int i = 0; i < count; ++i) {
        LaneObject* lo = GameUtil::GetLaneObjectFromCollider(hits[static_cast<std::size_t>(i)].collider.Get());
        if (!lo || !lo->CanBeDestroyed() || lo->gameObject()->layer() != GameConstant::layer_Obstacle) continue;
        const engine::Ref<LaneObject> ref(lo);
        // An obstacle with several colliders is hit several times but must be listed once.
        if (std::find(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(pendingCount), ref) !=
            pending.begin() + static_cast<std::ptrdiff_t>(pendingCount))
            continue;
        // The character cannot hit what the wave is about to clear.
        lo->EnableColliders(false);
        pending[pendingCount++] = ref;
    }

    // Clears the listed obstacles within maxDist of z, from the back of the list.
    auto destroyNear = [&](float z) {
        // Going backwards, a removal shifts only entries already visited. Taking out entry 1 of 4
        // moves entries 2 and 3 down, and the next one looked at is 0.
        for (std::size_t i = pendingCount; i-- > 0;) {
            LaneObject* lo = pending[i].Get();
            if (!Exists(lo) || std::fabs(lo->transform()->position().z - z) >= maxDist) continue;
            std::move(pending.begin() + static_cast<std::ptrdiff_t>(i) + 1, pending.begin() + static_cast<std::ptrdiff_t>(pendingCount),
                      pending.begin() + static_cast<std::ptrdiff_t>(i));
            pending[--pendingCount] = engine::Ref<LaneObject>();
            // The obstacle has left the list by now, and the sweep's hits were all copied into it
            // earlier, so the coin search may overwrite the buffer.
            DestroyObjectAndSpawnCoins(lo, hits);
        }
    };
    // The effect starts more than six units ahead, so obstacles right at the character are cleared
    // from its own position first.
    destroyNear(transform()->position().z);

    const engine::CapsuleCollider* stand = StandCollider.Get();
    const float radius = stand ? stand->radius() : 0.0f;
    const glm::vec3 start(LaneX(centre.x), centre.y + 0.2f, centre.z + radius + 6 + 2 * Movement.z);
    const float endZ = start.z + range;
    LevelManager* level = LevelManager::Instance();
    // Without a level or an effect both loops below are skipped, and the obstacles still listed
    // get their colliders back.
    engine::Ref<EffectPlayer> effect = level ? level->PlayEffect(effectType, start, nullptr, nullptr, kEffectDuration, false) : nullptr;
    if (EffectPlayer* e = effect.Get()) e->transform()->setLocalScale(glm::vec3(1.0f));
    const float speed = (Movement.z + engine::Time::maximumDeltaTime()) * 2;
    auto advance = [&](engine::Transform& t) {
        glm::vec3 p = t.position();
        // Two of the character's current steps are added each frame, so the wave pulls ahead of
        // it. With a step of 0.2, a maximum delta of 0.1 and a frame of 0.02 seconds, that is 0.6
        // * 0.02 + 0.4 = 0.412.
        p.z += speed * engine::Time::deltaTime() + 2 * Movement.z;
        t.setPosition(p);
    };

    // The effect is tested again after each wait, before it is dereferenced. Death ends the
    // clearing but still lets the effect fade.
    while (EffectRunning(effect) && effect->transform()->position().z < endZ && !IsDead()) {
        engine::Transform& t = *effect->transform();
        advance(t);
        destroyNear(t.position().z);
        co_await nullptr;
    }
    // The wave fades out without clearing anything more.
    while (EffectRunning(effect) && effect->transform()->localScale().x > kEffectMinScale) {
        engine::Transform& t = *effect->transform();
        t.setLocalScale(t.localScale() - glm::vec3(kEffectShrinkRate * engine::Time::deltaTime()));
        advance(t);
        co_await nullptr;
    }

    // Obstacles the wave did not reach lost their colliders when they were listed; without this
    // the character could run straight through them.
    for (std::size_t i = 0; i < pendingCount; ++i)
        if (LaneObject* lo = pending[i].Get(); Exists(lo)) lo->EnableColliders(true);
    // The effect may already have gone back to its pool, so it is stopped only while its pool item
    // is alive.
    if (EffectPlayer* e = effect.Get(); e && e->MyPoolItem.IsAlive()) e->Stop();
}

void BaseMovementController::DestroyObjectAndSpawnCoins(LaneObject* obj, std::span<engine::RaycastHit> hits) {
    // Tested again because the obstacle may have changed in the frames since it was listed, and
    // one already flying off must not throw its coins twice.
    if (!obj || !obj->CanBeDestroyed() || obj->IsFlyingOff()) return;
    obj->FlyOff(true, false);

    const auto* box = dynamic_cast<const engine::BoxCollider*>(obj->MyCollider.Get());
    LevelManager* level = LevelManager::Instance();
    // The obstacle flies off in any case; without a box there is no top to search from, so only
    // the coins are left alone.
    if (!box || !level) return;
    const float laneWidth = LevelManager::LaneWidth();
    const glm::vec3 position = obj->transform()->position();
    const float top = box->center().y + box->size().y / 2;
    const glm::vec3 origin(position.x, top + position.y, position.z);
    // The length is taken 0.9 times to each side: a box 4 long is searched 3.6 both ways, past its
    // own ends at 2, so coins just before and behind it are found too.
    const glm::vec3 halfExtents(0.4f * laneWidth, 8 * laneWidth, 0.9f * GameUtil::GetBoxColliderLength(box));
    const int count = engine::Physics::BoxCastAll(origin, halfExtents, glm::vec3(0, 1, 0), hits, glm::quat(1, 0, 0, 0), 1.0f,
                                                  GameConstant::LayerMask_Collectable);
    const float groundY = LevelManager::GetGroundYPos();
    const float spawnDistance = Tuning().destructionCoinSettings.CoinSpawnDistance;
    for (int i = 0; i < count; ++i) {
        LaneObject* coin = GameUtil::GetLaneObjectFromCollider(hits[static_cast<std::size_t>(i)].collider.Get());
        if (!coin || coin->gameObject()->layer() != GameConstant::layer_Collectable) continue;
        const glm::vec3 coinPosition = coin->transform()->position();
        // Coins at ground height are not lying on the obstacle and stay where they are.
        if (coinPosition.y <= groundY) continue;
        // Each coin gets a random lane, and its hit index spreads the landings. With a spawn
        // distance of 10, hit 0 lands 10 beyond its old z and hit 2 lands 16 beyond.
        const glm::vec3 target(LevelManager::GetLaneXPos(static_cast<::Enums::LANE>(level->GetRandomLane()), 1), groundY,
                               coinPosition.z + spawnDistance + 3.0f * static_cast<float>(i));
        level->FlyCoinToPosition(coin, target, 0, true);
    }
}

}  // namespace Brivo
