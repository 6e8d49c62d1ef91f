/*
 * Plays a group of particle systems, keeps them at a followed target and ends them by time or by
 * the target's fate. Play sets the target and end time, Update moves the effect and decides when
 * it is over, and Stop resets it and returns it to its pool or destroys it. Awake must come before
 * Stop, as it records the values that Stop restores.
 */
#include "level/effects/EffectPlayer.h"

#include <algorithm>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "level/LevelManager.h"
#include "runner/MainCharacterController.h"

namespace Brivo {

namespace {

// The PlayerMovementSpeed hook wins when set; otherwise the level's player is asked, and 0 is used
// if there is none.
float PlayerSpeed() {
    if (EffectPlayer::PlayerMovementSpeed) return EffectPlayer::PlayerMovementSpeed();
    const LevelManager* level = LevelManager::Instance();
    const MainCharacterController* player = level ? level->MainCharacterController.Get() : nullptr;
    return player ? player->GetMovementSpeed() : 0.0f;
}

}  // namespace

void EffectPlayer::Awake() {
    MyTransform = transform();
    for (const auto& ref : ParticleSystems)
        if (const engine::ParticleSystem* ps = ref.Get()) Duration = std::max(Duration, ps->duration);
    tempOffset = glm::vec3(0.0f);
    // Taken after the loop, so the value restored later already covers the longest particle
    // system.
    authoredDuration_ = Duration;
    authoredIndefinite_ = Indefinite;
}

void EffectPlayer::SetFollowTarget(engine::Transform* followTarget) {
    if (!followTarget) return;
    FollowTarget = followTarget;
    // Lets Update tell a target that has vanished from one that was never given.
    FollowTargetAssigned = true;
}

void EffectPlayer::Play(engine::Transform* followTarget, engine::Component* laneObject, float duration) {
    // A request can only lengthen the effect: with a Duration of 2, asking for 1.5 keeps 2 and
    // asking for 5 gives 5, until Stop restores a pooled effect.
    Duration = std::max(Duration, duration);
    SetFollowTarget(followTarget);
    if (followTarget) transform()->setLocalScale(followTarget->localScale());
    TargetLaneObject = laneObject;
    TimeEnd = engine::Time::time() + Duration;
    const float frame = engine::Time::deltaTime();
    for (const auto& ref : ParticleSystems) {
        engine::ParticleSystem* ps = ref.Get();
        if (!ps) continue;
        ps->Clear(false);
        // Steps the cleared system ahead by PrePlayFrames frames of the current length, so it
        // starts already developed; only the first step passes true as the last argument.
        for (std::int32_t i = 0; i < PrePlayFrames; ++i) ps->Simulate(frame, false, i == 0);
        ps->Play(false);
    }
}

void EffectPlayer::Update() {
    engine::Transform* target = FollowTarget.Get();
    if (target) {
        const float speed = PlayerSpeed();
        const glm::vec3 offset = PositionOffset + tempOffset + speed * playerMoveSpeedOffset;
        engine::Transform* self = transform();
        if (followOnlyZ) {
            glm::vec3 p = self->position();
            p.z = target->position().z + offset.z;
            self->setPosition(p);
        } else {
            self->setPosition(target->position() + offset);
        }
    } else if (FollowTargetAssigned) {
        Stop();  // the target was destroyed
        return;
    }
    if (Indefinite) {
        // An indefinite effect ignores TimeEnd and lasts only as long as it has an active target.
        if (!target || !target->gameObject()->activeInHierarchy()) Stop();
        return;
    }
    if (engine::Time::time() > TimeEnd) Stop();
}

void EffectPlayer::Stop() {
    FollowTarget.Reset();
    FollowTargetAssigned = false;
    tempOffset = glm::vec3(0.0f);
    if (MyPoolItem.IsAlive()) {
        // Restored before the hand-back, so the next user of the pooled effect does not inherit a
        // lengthened Duration.
        Duration = authoredDuration_;
        Indefinite = authoredIndefinite_;
        MyPoolItem.MyItem->ReturnToPool(true);
    } else if (!MyPoolItem.IsValid()) {
        engine::SceneObject::Destroy(gameObject());
    }
    // A stale reference: the item is already someone else's; leave it alone.
}

}  // namespace Brivo
