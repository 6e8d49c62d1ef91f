#pragma once
// The strength of an impulse over its life: full for sustainTime, then easing to nothing over
// decayTime (half a cosine wave), 0 before it starts and after it ends.
namespace engine {

struct ImpulseEnvelope {
    float sustainTime = 0.2f;
    float decayTime = 0.7f;

    float duration() const;
    float Value(float elapsed) const;
};

}  // namespace engine
