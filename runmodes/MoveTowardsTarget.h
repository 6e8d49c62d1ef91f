#pragma once
// Flies one lane object (in practice a coin) through the air and hands it back to the track when it
// arrives: next to the player it is put on the player, where the character's sweep collects it; at
// a point it lands as an ordinary collectable again. Three laws: a pull that follows a moving target
// with a hop, an accelerating flight to a point with a hop, and a parabola to a point. While the
// magnet runs, a coin that ends an accelerating or parabolic flight goes straight on into a pull.
//
// At most one mover per lane object, held by `LaneObject::moveTowardsTarget`. A running flight keeps
// its mover alive, so the lane object may drop it at any time; the flight's routine runs on the
// shared routine scheduler (the menu load stops it with every other routine there) and is the only
// thing that moves the object while it flies. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Brivo {

class LaneObject;

class MoveTowardsTarget : public std::enable_shared_from_this<MoveTowardsTarget> {
public:
    // Arrival is within 0.9 of the target.
    static constexpr float minDistSquared = 0.81f;
    // Seconds after which a flight is forced to end.
    static constexpr float MaxFlyDuration = 10.0f;

    explicit MoveTowardsTarget(engine::Transform* transform);
    // A mover in recycled memory: coins are thrown and pulled every few frames, each with a mover of
    // its own, and a steady run asks the heap for none.
    static std::shared_ptr<MoveTowardsTarget> Make(engine::Transform* transform);
    // A mover that is not shared-owned stops its flight here.
    ~MoveTowardsTarget();
    MoveTowardsTarget(const MoveTowardsTarget&) = delete;
    MoveTowardsTarget& operator=(const MoveTowardsTarget&) = delete;

    // The running flight; valid while it runs.
    engine::RoutineHandle handle;
    // The lane object whose colliders the flight switched off.
    engine::Ref<LaneObject> MyLaneObject;
    engine::Ref<engine::Transform> myTransform;
    // The flight's clean-up has run.
    std::uint8_t cleaned = 0;
    // Where the latest flight was sent (the target's position when it started) and at what speed.
    glm::vec3 targetPosition{0.0f};
    float movementSpeed = 0;

    bool isMovingTowardsTarget() const;

    // Unless a flight runs: a pull towards the moving target. A target already past the object
    // (greater z) only cleans up. jumpHeightModifier has no effect on the pull.
    void PerformMoveTowardsTarget(engine::Transform* target, float speed, float jumpHeightModifier);
    // Unless a flight runs: an accelerating flight to the point, with a hop of jumpHeightModifier
    // times the runner's jump height.
    void PerformMoveTowardsTarget(glm::vec3 targetPos, float speed, float jumpHeightModifier);
    // Unless a flight runs: a parabola arcHeight above the straight line to the point.
    void PerformMoveTowardsInParabola(glm::vec3 targetPos, float speed, float arcHeight, LaneObject* myLaneObject);

    // The clean-up, at most once per flight: scale 1, the flight stopped, the lane object's
    // colliders on again and the lane object unlinked from the mover.
    void HandleDestroyComponent();
    // An arriving collectable within 0.9 of the character is put on the character.
    void TryCollectingLaneObject();

    // For error lines: the object's name + "(moving " + True/False + ", cleaned " + n + ")".
    std::string ToString() const;

private:
    void Start(engine::Routine routine);
    // The common end of a flight: on the target, offered to the character, cleaned up.
    void Arrive(glm::vec3 targetPos);
    // A flight's first step after its first frame: the object's transform with its colliders off,
    // or null when the object is gone (it then arrives at `fallback`).
    engine::Transform* TakeOff(glm::vec3 fallback);
    // A coin ending a flight while the magnet runs continues as a pull; true when it did.
    bool MagnetHandOver();

    engine::Routine MoveTowards(std::shared_ptr<MoveTowardsTarget> self, engine::Ref<engine::Transform> target, float speed);
    engine::Routine MoveTowardsAccel(std::shared_ptr<MoveTowardsTarget> self, glm::vec3 targetPos, float speed,
                                     float jumpHeightModifier);
    engine::Routine ParabolaMovement(std::shared_ptr<MoveTowardsTarget> self, glm::vec3 targetPos, float speed, float arcHeight,
                                     engine::Ref<LaneObject> myLaneObject);
};

}  // namespace Brivo
