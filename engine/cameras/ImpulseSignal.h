#pragma once
// The raw shape of a shake, as a data asset: each axis a cosine wave at `frequency` with its own
// phase (degrees), scaled by the amplitudes (metres in the camera's axes, degrees of rotation).
// A frequency of 0 gives a steady push. `duration` is the length the shake was authored for; the
// game times its envelope by it.
//   {"$type": "ImpulseSignal", "duration": 0.4, "frequency": 12, "positionAmplitude": [0.05, 0.1, 0]}
#include <glm/glm.hpp>

#include "engine/assets/DataAsset.h"

namespace engine {

class ImpulseSignal : public DataAsset {
public:
    // Serialised.
    float duration = 0.5f;
    float frequency = 10.0f;  // Hz
    glm::vec3 positionAmplitude{0.0f, 0.1f, 0.0f};
    glm::vec3 rotationAmplitude{0.0f};
    glm::vec3 phase{0.0f, 120.0f, 240.0f};

    glm::vec3 PositionAt(float time) const;
    glm::vec3 RotationAt(float time) const;
};

}  // namespace engine
