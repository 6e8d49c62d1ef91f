#pragma once
// The running camera dolly: a point that follows a target with its own policy per axis (follow all
// the time, only when told, or never; at once or at a limited speed; with the offset it had when
// the target was attached, a fixed one, or one that only keeps the side), so that the run cameras
// look at a steady point while the character jumps, slides and changes lanes. Works in the late
// step, after the character has moved.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace engine {
class Transform;
}  // namespace engine

namespace Brivo {

class TargetFollower : public engine::Component {
public:
    struct Axis {
        enum class UpdateStyle : std::int32_t { Off = 0, Instant = 1, Smooth = 2 };
        enum class UpdateInterval : std::int32_t { Automatic = 0, Triggered = 1, Manual = 2 };
        enum class OffsetType : std::int32_t { NoOffset = 0, Automatic = 1, Fixed = 2, Centered = 3 };

        UpdateStyle AxisStyle = UpdateStyle::Instant;
        UpdateInterval AxisInterval = UpdateInterval::Automatic;
        OffsetType Offset = OffsetType::NoOffset;
        float CurrentValue = 0;
        // The raw target coordinate.
        float targetValue = 0;
        float OffsetValue = 0;
        // Own minus target coordinate when the target was attached.
        float InitOffsetValue = 0;
        // Look-direction bias.
        float CenterOffsetValue = 0;
        // Units per second of the Smooth style.
        float Smoothening = 0;
        float LastUpdateTime = 0;
        bool TargetReached = false;

        // The target coordinate with the offset applied.
        float TargetValue() const;
        float CenterValue() const;
        float CenterPortion() const;
        // Only a Triggered axis takes it; immediate also moves the current value there.
        void Trigger(float value, bool immediate);
        // One frame with the target now at v.
        void Step(float v, float deltaTime, float now);
    };
    struct CameraSettings {
        Axis X;
        Axis Y;
        Axis Z;
    };

    // Serialised.
    engine::Ref<engine::Transform> Target;
    CameraSettings Settings;

    engine::Transform* MyTransform = nullptr;
    glm::vec3 temp{0.0f};
    glm::vec3 PositionDifference{0.0f};

    static void Register();

    void Awake() override;
    void LateUpdate() override;

    // Attaches the target: each axis starts from its own coordinate and learns its offset.
    void SetTarget(engine::Transform* target);
    void TriggerX(float targetValue, bool immediate);
    void TriggerY(float targetValue, bool immediate);
    void TriggerZ(float targetValue, bool immediate);
    // Each Triggered axis takes the target's coordinate; nothing without a target.
    void TriggerAll(bool immediate);
    void Estimate(float x, float y, float z);
    void WarpToTarget();
};

}  // namespace Brivo
