// The per-frame step: own movement timed to the player's approach, and the reaction steps played
// when the player comes near.
#include <algorithm>
#include <cmath>
#include <string>

#include "level/context/RunContext.h"
#include "level/context/RunAudio.h"
#include "core/config/GameConstant.h"
#include "core/enums/EnumNames.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "level/LevelManager.h"
#include "level/effects/EffectPlayer.h"
#include "level/objects/LaneObject.h"
#include "level/road/RoadBlock.h"
#include "runner/MainCharacterController.h"

namespace Brivo {

namespace {

// The character's collider reaches this far ahead of its transform.
constexpr float kPlayerFrontOffset = 0.52f;

const MainCharacterController* Player() {
    const LevelManager* level = LevelManager::Instance();
    return level ? level->MainCharacterController.Get() : nullptr;
}

bool SuperHeroMode() {
    const LevelManager* level = LevelManager::Instance();
    return level && level->CurrentGameMode == Enums::GameMode::SuperHero;
}

}  // namespace

// Stretches a distance by the ratio of the present base speed to the starting one, so that the
// player needs the same time to cover it. With a distance of 20, a base speed of 15 and an
// increase of 5, the start was 10 and the result is 30: 2 seconds in both cases. Without an active
// controller or a positive starting speed the distance is returned as it was.
float LaneObject::GetAdjustedReactToPlayerDist(float originalReactToPlayerDist) {
    const MainCharacterController* player = Player();
    const BaseMovementController* active = player ? player->ActiveController.Get() : nullptr;
    if (!active) return originalReactToPlayerDist;
    const float start = active->BaseMovementSpeed() - active->SpeedIncreased();
    if (!(start > 0)) return originalReactToPlayerDist;
    return originalReactToPlayerDist / start * active->BaseMovementSpeed();
}

float LaneObject::DistanceToPlayer(float playerZ) const {
    // The holder is used without a check, so the caller must have made sure of it, as React does
    // with Require.
    const float holderZ = MyColliderHolder.Get()->position().z;
    return TargetWorldPosition.z - playerZ - (holderZ - transform()->position().z);
}

void LaneObject::Update() {
    // Plain collectables stop their updates here, but the rest of this call still runs.
    if (gameObject()->layer() == GameConstant::layer_Collectable && ObjectType != Enums::LaneObjectType::Collectable_SuperHero)
        SwitchOffUpdates();

    // A fly-off clears myRoadBlock until it ends, so a tumbling obstacle stops here and neither
    // moves nor reacts.
    RoadBlock* block = myRoadBlock.Get();
    if (!block || block->MyStatus != ObjectStatus::Active) return;
    // A paused object stays paused while its block is on an alternative route. Once that ends, the
    // flag is cleared and the same call goes on.
    if (updatePaused) {
        if (block->AlternativeRoute) return;
        updatePaused = false;
    }
    const LevelManager* level = LevelManager::Instance();
    if (MyParentObject.Get() || block->AlternativeRoute || (level && level->RunEnding)) return;

    const MainCharacterController* player = Player();
    if (!player) {
        if (ObjectType == Enums::LaneObjectType::None || IsCollectable()) return;
        engine::Log::Warning("LevelController.Instance.MainCharacterController null " + PathText() + " MovementDirection " +
                             Enums::ToString(MovementDirection) + " ObjectType " + Enums::ToString(ObjectType));
        return;
    }

    if (MovementDirection != Brivo::MovementDirection::None && MovementSpeed >= 0.001f) {
        // Move divides by this speed, so a player that is almost standing still must not reach it.
        const float s = player->GetMovementSpeed();
        if (s > 0.01f) Move(s);
    }
    // Effects set to trigger on collision are left out because ProcessHit starts them; otherwise
    // nearness alone would play them early.
    if (ObstacleEffectType != EffectType::None && ObstacleEffectType != EffectType::AnimationIdle && !EffectTriggeredByCol &&
        !SuperHeroMode())
        React();

    if (block->AlternativeRoute) updatePaused = true;
}

// Moves only the graphics transform. While the player is alive, the position is worked out afresh
// from TargetWorldPosition each time, so frame time errors don't build up. The caller must have
// checked that a player exists and that playerSpeed is above zero.
void LaneObject::Move(float playerSpeed) {
    if (!Require(LaneObjectGraphics.Get() != nullptr, Part::Graphics, "movement")) return;
    const MainCharacterController* player = Player();
    const LevelManager* level = LevelManager::Instance();
    engine::Transform* graphics = LaneObjectGraphics.Get();
    glm::vec3 g = graphics->position();
    const glm::vec3& target = TargetWorldPosition;
    using Dir = Brivo::MovementDirection;

    // During a junction turn a living player's distance along z is no measure of the approach, so
    // the object holds its place through the final return.
    const bool rotating = level && level->RotatingWithJunction;
    if (player->State() == MainCharacterController::CharacterState::Alive && !rotating) {
        if (!Require(MyColliderHolder.Get() != nullptr, Part::ColliderHolder, "movement")) return;
        const BaseMovementController* active = player->ActiveController.Get();
        const float forwardStep = active ? active->Movement.z : 0.0f;
        // With the holder at z 50, the player at 19.48 and no forward step, d is 30. At a player
        // speed of 10 and an object speed of 5, the object is then placed 15 short of its target.
        float d = MyColliderHolder.Get()->position().z - (player->transform()->position().z + forwardStep + kPlayerFrontOffset);
        // Sideways movers finish early. With a lane width of 2.5 and a StoppingDistance of 4, a d
        // of 30 becomes 25, so they are in place while the player is still 5 away.
        if (MovementDirection == Dir::Right || MovementDirection == Dir::Left)
            d = d - 0.4f * LevelManager::LaneWidth() - StoppingDistance;
        // What the object covers while the player covers d, so both arrive together.
        const float k = d / playerSpeed * MovementSpeed;
        // Once the player is past the meeting point, k turns negative. The clamp holds the object
        // at its target, while a negative StoppingDistance lets it carry on beyond it.
        const float q = StoppingDistance < 0 ? k : std::max(k, 0.0f);
        switch (MovementDirection) {
            case Dir::Towards: g.z = target.z + q; break;
            case Dir::Right: g.x = target.x - q; break;
            case Dir::Left: g.x = target.x + q; break;
            case Dir::Up: g.y = target.y - q; break;
            case Dir::Down: g.y = target.y + q; break;
            default: break;
        }
    } else if (player->State() == MainCharacterController::CharacterState::Dead) {
        // A dead player no longer sets the pace, so the object goes on from where it is at its own
        // speed. The signs match the approach above, e.g. Right comes from a smaller x and keeps
        // increasing it.
        const float step = MovementSpeed * engine::Time::deltaTime();
        switch (MovementDirection) {
            case Dir::Towards: g.z -= step; break;
            case Dir::Right: g.x += step; break;
            case Dir::Left: g.x -= step; break;
            case Dir::Up: g.y += step; break;
            case Dir::Down: g.y -= step; break;
            default: break;
        }
    } else {
        return;
    }
    graphics->setPosition(g);
}

void LaneObject::React() {
    // One countdown serves both as the interval between distance checks and as the wait while an
    // effect plays.
    m_ReactionSpeed -= engine::Time::deltaTime();
    if (m_ReactionSpeed > 0) return;
    if (!Require(MyColliderHolder.Get() != nullptr, Part::ColliderHolder, "reaction distance")) {
        // Restarts the countdown so that a missing holder is checked again at the interval, not on
        // every frame.
        m_ReactionSpeed = ReactionSpeed;
        return;
    }
    const float dist = DistanceToPlayer(Player()->transform()->position().z);
    // A pending step fires closer to the player than the first. With a ReactToPlayerDist of 20 and
    // a DistanceBetweenEffects of 5 it fires at 15, and at one and a half times the starting speed
    // at 22.5.
    if (m_nextEffectType != EffectType::None) {
        // The countdown is not restarted: the closer step is checked every frame.
        if (dist <= GetAdjustedReactToPlayerDist(ReactToPlayerDist) - GetAdjustedReactToPlayerDist(DistanceBetweenEffects))
            TriggerEffect(m_nextEffectType, false);
    } else if (!m_triggered) {
        // The flag has to be set before TriggerEffect, which clears it again for repeatable
        // effects. In the other order it would stay set and the effect could never repeat.
        if (GetAdjustedReactToPlayerDist(ReactToPlayerDist) >= dist) {
            m_triggered = true;
            TriggerEffect(ObstacleEffectType, false);
        }
        // Set whether or not the effect fired, and it replaces the play time that TriggerEffect
        // has just added. The wait after a first step is therefore ReactionSpeed.
        m_ReactionSpeed = ReactionSpeed;
    }
}

// Returns the effect's duration for the countdown, or 0 when there is no level or no effect was
// given back. The object's local rotation is applied either as the effect's local rotation or as
// its world rotation, depending on the flag.
float LaneObject::PlayTimedParticleEffect(engine::Transform* followTarget, bool setLocalRotation) {
    LevelManager* level = LevelManager::Instance();
    engine::Transform* own = transform();
    EffectPlayer* effect = level ? level->PlayEffect(ParticleEffect, own->position(), followTarget, this, 0.0f, true) : nullptr;
    if (!effect) return 0.0f;
    if (engine::Transform* t = effect->transform()) {
        if (setLocalRotation)
            t->setLocalRotation(own->localRotation());
        else
            t->setRotation(own->localRotation());
        t->setPosition(own->position());
    }
    return effect->GetDuration();
}

// Needs an animator; TriggerEffect returns early for animated kinds without one. Fast forward
// advances the animator by three times the length within this call, e.g. 4.5 seconds for a length
// of 1.5.
float LaneObject::PlayAnimation(const char* trigger, bool fastForward) {
    engine::Animator* animator = EffectAnimator.Get();
    animator->SetTrigger(trigger);
    const float length = animator->GetCurrentAnimatorStateInfo(0).length;
    if (fastForward) {
        animator->SetFloat("AnimStateTime", 1.0f);
        for (int i = 0; i < 3; ++i) animator->Update(length);
    }
    return length;
}

void LaneObject::TriggerEffect(EffectType effectType, bool fastforwrdEffect) {
    const bool animated = effectType == EffectType::Animation || effectType == EffectType::AnimationAndParticleEffect ||
                          effectType == EffectType::AnimationParticleAnimation ||
                          effectType == EffectType::AnimationAndInteractAnimation || effectType == EffectType::InteractAnimation;
    // An animation step without an animator plays nothing and takes no time.
    if (animated && !EffectAnimator.Get()) return;

    // Read before the pending step is replaced at the end, as it tells a first animation from a
    // follow-up. AnimationParticleAnimation, for example, plays "Play", then the particles, then
    // "Play_2".
    const bool stepWasPending = m_nextEffectType != EffectType::None;
    float length = 0;
    EffectType next = EffectType::None;
    switch (effectType) {
        case EffectType::ParticleEffect:
            length = PlayTimedParticleEffect(LaneObjectGraphics.Get(), false);
            // Clearing the flag lets React fire the effect again; with TriggeredOnce it stays set
            // and the object is done.
            if (!TriggeredOnce) m_triggered = false;
            break;
        case EffectType::Animation: {
            const char* trigger = stepWasPending ? "Play_2" : "Play";
            length = PlayAnimation(trigger, fastforwrdEffect);
            // The sound belongs to a first step that is really played, so follow-ups and
            // fast-forwarded steps stay silent.
            if (!stepWasPending && !fastforwrdEffect && SoundEffectOnReact != AudioEffectClips::None)
                RunContext::Current().Audio().playEffectClip(SoundEffectOnReact, true);
            if (!TriggeredOnce) m_triggered = false;
            break;
        }
        case EffectType::ParticleEffectAndAnimation:
            length = PlayTimedParticleEffect(nullptr, true);
            next = EffectType::Animation;
            break;
        case EffectType::AnimationAndParticleEffect:
            length = EffectAnimator.Get()->GetCurrentAnimatorStateInfo(0).length;
            EffectAnimator.Get()->SetTrigger("Play");
            next = EffectType::ParticleEffect;
            break;
        case EffectType::AnimationParticleAnimation:
            length = PlayAnimation("Play", false);
            next = EffectType::ParticleEffectAndAnimation;
            break;
        case EffectType::AnimationAndInteractAnimation:
            length = PlayAnimation("Play", fastforwrdEffect);
            // Replaces the reaction distance for the second step. An InteractDistance of 6 and a
            // holder at local z -2 give 8, from which React still takes off
            // DistanceBetweenEffects. The new value stays after the step has played.
            ReactToPlayerDist = InteractDistance + (MyColliderHolder.Get() ? std::fabs(MyColliderHolder.Get()->localPosition().z) : 0.0f);
            next = EffectType::InteractAnimation;
            break;
        case EffectType::InteractAnimation:
            length = PlayAnimation("Play2", fastforwrdEffect);
            break;
        default:
            // Idle kinds play nothing and leave a pending step as it was.
            return;
    }
    // None ends the chain; any other value makes React take its pending branch next time.
    m_nextEffectType = next;
    // Added rather than assigned, because a collision can trigger an effect while an earlier
    // countdown is still running.
    m_ReactionSpeed += length;
}

}  // namespace Brivo
