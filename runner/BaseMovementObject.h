#pragma once
// The character's kinematic mover: no physics simulation. The per-frame step sets this frame's
// forward displacement; the mode adds its lateral and vertical parts; the late step sweeps the
// active collider along it, hands every touched collider to the subclass as enter, stay or exit,
// checks overlaps, lets the subclass check the ground and then moves the transform. It also owns the
// speed model and the run's distance and time counters. Main thread only; the late step allocates
// nothing (every buffer is made once).
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "core/tuning/MovementSettings.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"
#include "level/world/CurveController.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace Brivo {

class BaseMovementObject : public engine::Component {
public:
    // Bit sets: bit 2 moves the character, bit 4 accepts input verbs.
    enum class CONTROLSTATE : std::int32_t {
        NoControl = 0,
        MovementControl = 2,
        InputControl = 4,
        FullControl = 6,
        DeclineControl = 8,
        RiseControl = 16,
        AnimationControl = 24,
    };
    static bool HasControl(CONTROLSTATE state, CONTROLSTATE bit) {
        return (static_cast<std::int32_t>(state) & static_cast<std::int32_t>(bit)) != 0;
    }

    // One per movement mode, owned by the global tuning and shared by reference.
    using BaseMovementSettings = Brivo::BaseMovementSettings;

    static constexpr int MaxRaycastHits = 20;
    static constexpr int HistorySize = 10;
    static constexpr float raycastExtraDistance = 0.0f;
    static constexpr float raycastMinDist = 0.01f;
    // Longest forward step of one frame, metres: a long frame must not jump through the track.
    static constexpr float kMaxForwardStep = 5.0f;

    // The mode's record in the global tuning; none until InitSettings.
    BaseMovementSettings* BaseSettings = nullptr;
    CONTROLSTATE ControlState = CONTROLSTATE::FullControl;
    glm::vec3 Movement{0.0f};
    glm::vec3 RaycastMovement{0.0f};
    glm::vec3 MovementMultiplier{1.0f};
    float SpeedUpModifier = 1;
    float GeneralSpeedModifier = 1;
    engine::LayerMask CollisionMask = 0;
    engine::LayerMask SurroundMask = 0;
    std::array<engine::Ref<engine::Collider>, 8> Overlaps{};
    std::array<engine::RaycastHit, MaxRaycastHits> HitsUnsorted{};
    std::vector<std::int32_t> HitsSortHelper;
    std::array<engine::Ref<engine::Collider>, MaxRaycastHits> Previous{};
    std::array<engine::Ref<engine::Collider>, MaxRaycastHits> Current{};
    int PreviousCount = 0;
    int CurrentCount = 0;
    int OverlapCount = 0;
    int HitCount = 0;
    int GroundLayer = 0;
    int CollidedOnThisFrame = 0;
    engine::Ref<engine::Collider> ActiveCollider;
    glm::vec3 CapsuleDirection{0.0f};
    float DistanceTravelledCounter = 0;
    float RunDurationCounter = 0;
    glm::vec3 StartPosition{0.0f};
    glm::vec3 EndPosition{0.0f};
    glm::vec3 StartCenterPosition{0.0f};
    glm::vec3 EndCenterPosition{0.0f};
    engine::Ref<engine::Transform> MyTransform;

    BaseMovementObject();

    // --- virtual operations, in slot order ---
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    virtual void InitSettings(BaseMovementSettings& settings);
    virtual void OnEnter(const engine::RaycastHit& hit) = 0;
    virtual void OnExit(engine::Collider* collider) = 0;
    virtual void OnStay(const engine::RaycastHit& hit) = 0;
    virtual void CheckHighGround() = 0;

    // --- speed model ---
    float SpeedIncreasePerStep() const;
    float SpeedIncreased() const;
    float BaseMovementSpeed() const;
    float TargetMovementSpeed() const;
    float CurrentMovementSpeed() const;
    float SpeedModifiedMult() const;

    // --- active collider geometry (0 / nothing without an active collider) ---
    float CharacterWidth() const;
    float CharacterHeight() const;
    void SetCharacterWidth(float width);
    void SetCharacterHeight(float height);
    void SetActiveCollider(engine::Collider* collider);

    glm::vec3 GetCenterInWorld() const { return GetCenterInWorld(0.0f); }
    glm::vec3 GetCenterInWorld(float distance) const;
    void ResetState();
    void FixMovement();

    // The packed order of one hit: trigger-layer hits first, each group by distance in millimetres,
    // ties by index. Exposed for the dispatch test.
    static std::int32_t HitSortKey(float distance, bool onTriggerLayer, int index);

protected:
    void CheckMovement();
    void CheckHits();
    void CheckHit(const engine::RaycastHit& hit);
    void CheckExit();
    void CheckSurrounding();
    void DoMovement();
    void CleanUp();

private:
    // The two end-sphere centres of the active capsule in world space.
    void CapsulePoints(glm::vec3& p0, glm::vec3& p1, float& radius) const;
    void CountDistance(float whole);
};

}  // namespace Brivo
