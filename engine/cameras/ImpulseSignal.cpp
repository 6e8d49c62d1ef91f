/*
 * Evaluates the shake's waves at a time since the impulse began; fading is left to the envelope.
 */
#include "engine/cameras/ImpulseSignal.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

glm::vec3 Wave(float time, float hz, glm::vec3 phaseDegrees) {
    const float a = glm::two_pi<float>() * hz * time;
    const glm::vec3 p = glm::radians(phaseDegrees);
    // With the default phases, time 0 gives (1, -0.5, -0.5), so a shake starts displaced.
    return {std::cos(a + p.x), std::cos(a + p.y), std::cos(a + p.z)};
}

}  // namespace

glm::vec3 ImpulseSignal::PositionAt(float time) const { return positionAmplitude * Wave(time, frequency, phase); }

glm::vec3 ImpulseSignal::RotationAt(float time) const { return rotationAmplitude * Wave(time, frequency, phase); }

}  // namespace engine
