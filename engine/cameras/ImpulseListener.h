#pragma once
// Put on a brain's object: the brain adds what it hears, times `gain`, to the pose it shows.
#include "engine/cameras/ImpulseManager.h"
#include "engine/scene/Component.h"

namespace engine {

class ImpulseListener : public Component {
public:
    float gain = 1.0f;  // serialised

    ImpulseDisplacement Displacement(bool unscaled) const;
};

}  // namespace engine
