#pragma once
// Fires shakes: GenerateImpulse starts one with the signal in rawSignal, the envelope and the gain
// as they are at that moment. Without a signal it does nothing.
#include <memory>

#include "engine/cameras/ImpulseEnvelope.h"
#include "engine/scene/Component.h"

namespace engine {

class ImpulseSignal;

class ImpulseSource : public Component {
public:
    // Serialised.
    std::shared_ptr<ImpulseSignal> rawSignal;
    ImpulseEnvelope envelope;
    float amplitudeGain = 1.0f;

    void GenerateImpulse();
};

}  // namespace engine
