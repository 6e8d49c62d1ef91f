#pragma once
// Steady handheld-style sway on the virtual camera of the same object: each axis a sine wave at
// `frequency` x frequencyGain, a third of a turn apart, scaled by amplitudeGain (the game grows
// it with the flight speed). Offsets are in the camera's own axes; rotation in degrees.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

class CameraNoise : public Component {
public:
    // Serialised.
    glm::vec3 positionAmplitude{0.0f};
    glm::vec3 rotationAmplitude{0.0f};
    float frequency = 1.0f;  // Hz
    float amplitudeGain = 1.0f;
    float frequencyGain = 1.0f;

    glm::vec3 PositionAt(float time) const;
    glm::vec3 RotationAt(float time) const;
};

}  // namespace engine
