/*
 * Samples the shared impulses on the chosen clock and scales the sum by this listener's gain.
 */
#include "engine/cameras/ImpulseListener.h"

namespace engine {

ImpulseDisplacement ImpulseListener::Displacement(bool unscaled) const {
    ImpulseDisplacement d = ImpulseManager::Sample(unscaled);
    d.position *= gain;
    d.rotation *= gain;
    return d;
}

}  // namespace engine
