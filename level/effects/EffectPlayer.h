#pragma once
// The root component of every effect template: plays its particle systems, follows a target with an
// offset that grows with the player's speed, and ends itself after its duration (or, when
// indefinite, once its target is gone or switched off) by going back to its pool, or by destroying
// itself when it came from no pool.
//
// A use may stretch `Duration` (Play raises it, never lowers it) or set `Indefinite`; the pool gets
// the instance back with the values of its template, so the next user starts from those.
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "core/pool/ObjectPool.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Brivo {

class EffectPlayer : public engine::Component {
public:
    // Authored in the template.
    std::int32_t PrePlayFrames = 1;
    glm::vec3 PositionOffset{0.0f};
    glm::vec3 playerMoveSpeedOffset{0.0f};
    std::vector<engine::Ref<engine::ParticleSystem>> ParticleSystems;
    float Duration = 0.0f;
    bool Indefinite = false;
    bool followOnlyZ = false;

    // Run-time state.
    float TimeEnd = 0.0f;
    engine::Ref<engine::Transform> FollowTarget;
    bool FollowTargetAssigned = false;
    engine::Ref<engine::Component> TargetLaneObject;  // the lane object played for; only kept
    Varnel::Base::ObjectPool::ItemReference MyPoolItem;
    engine::Ref<engine::Transform> MyTransform;
    glm::vec3 tempOffset{0.0f};

    // Replaces the level player's movement speed where no level runs; without either it reads 0.
    static inline std::function<float()> PlayerMovementSpeed;

    void Awake() override;
    void Update() override;

    void Play(engine::Transform* followTarget, engine::Component* laneObject, float duration);
    void Stop();
    // A present target becomes the one followed; none changes nothing.
    void SetFollowTarget(engine::Transform* followTarget);
    float GetDuration() const { return Duration; }

    // The values a returned instance gets back.
    float AuthoredDuration() const { return authoredDuration_; }
    bool AuthoredIndefinite() const { return authoredIndefinite_; }

private:
    float authoredDuration_ = 0.0f;
    bool authoredIndefinite_ = false;
};

}  // namespace Brivo
