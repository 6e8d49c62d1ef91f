#pragma once
// The impulses running now, shared by every listener. Each is timed on both clocks from the frame
// it was generated in, so a brain that ignores the time scale shakes on at time scale 0.
#include <memory>

#include <glm/glm.hpp>

#include "engine/cameras/ImpulseEnvelope.h"

namespace engine {

class ImpulseSignal;

struct ImpulseDisplacement {
    glm::vec3 position{0.0f};  // metres, camera axes
    glm::vec3 rotation{0.0f};  // Euler degrees
};

class ImpulseManager {
public:
    // `signal` is held until the impulse ends, whatever the source does with its slot meanwhile.
    static void Add(std::shared_ptr<const ImpulseSignal> signal, ImpulseEnvelope envelope, float gain);
    // The sum of every running impulse now; ended ones are dropped.
    static ImpulseDisplacement Sample(bool unscaled);
    static int activeCount();
    static void Clear();
};

}  // namespace engine
