/*
 * Turns a time into a repeating position and rotation offset, computed afresh from the fields with
 * no stored state.
 */
#include "engine/cameras/CameraNoise.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

glm::vec3 Wave(float time, float hz) {
    const float a = glm::two_pi<float>() * hz * time, third = glm::two_pi<float>() / 3.0f;
    // At time 0 this is about (0, 0.87, -0.87), so y and z start displaced.
    return {std::sin(a), std::sin(a + third), std::sin(a + 2.0f * third)};
}

}  // namespace

glm::vec3 CameraNoise::PositionAt(float time) const {
    return positionAmplitude * amplitudeGain * Wave(time, frequency * frequencyGain);
}

glm::vec3 CameraNoise::RotationAt(float time) const {
    return rotationAmplitude * amplitudeGain * Wave(time, frequency * frequencyGain);
}

}  // namespace engine
