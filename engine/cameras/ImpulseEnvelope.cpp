/*
 * Computes an impulse's strength from its age, counting negative times as zero.
 */
#include "engine/cameras/ImpulseEnvelope.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {

float ImpulseEnvelope::duration() const { return std::max(0.0f, sustainTime) + std::max(0.0f, decayTime); }

float ImpulseEnvelope::Value(float elapsed) const {
    const float sustain = std::max(0.0f, sustainTime), decay = std::max(0.0f, decayTime);
    // The negated test also turns NaN away, and ending here first keeps a zero decay from being
    // divided by.
    if (!(elapsed >= 0.0f) || elapsed >= sustain + decay) return 0.0f;
    if (elapsed < sustain) return 1.0f;
    return 0.5f * (1.0f + std::cos(glm::pi<float>() * (elapsed - sustain) / decay));
}

}  // namespace engine
