#pragma once
// Places its object between two local poses by a progress value, position and scale each along
// its own curve; curve values are clamped to 0..1, so the object never leaves the segment.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/tween/AnimationCurve.h"

namespace Brivo {

class TransformLerp : public engine::Component {
public:
    // Serialised.
    glm::vec3 StartPosition{0.0f};
    glm::vec3 EndPosition{0.0f};
    engine::AnimationCurve PositionCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    glm::vec3 StartScale{1.0f};
    glm::vec3 EndScale{1.0f};
    engine::AnimationCurve ScaleCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

    static void Register();

    void DoProgress(float progress);
};

}  // namespace Brivo
