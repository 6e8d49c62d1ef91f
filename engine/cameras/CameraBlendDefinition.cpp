/*
 * Turns progress through a blend into the new camera's share, clamping it first so overshoot
 * cannot extrapolate.
 */
#include "engine/cameras/CameraBlendDefinition.h"

#include <algorithm>

namespace engine {

float CameraBlendDefinition::Weight(float progress) const {
    const float t = std::clamp(progress, 0.0f, 1.0f);
    // At 0.25, EaseInOut gives 0.15625, EaseIn 0.0625 and EaseOut 0.4375.
    switch (style) {
    case CameraBlendStyle::Cut: return 1.0f;
    case CameraBlendStyle::EaseInOut: return t * t * (3.0f - 2.0f * t);
    case CameraBlendStyle::EaseIn: return t * t;
    case CameraBlendStyle::EaseOut: return 1.0f - (1.0f - t) * (1.0f - t);
    case CameraBlendStyle::Linear: return t;
    }
    return t;
}

}  // namespace engine
