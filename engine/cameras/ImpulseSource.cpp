/*
 * Hands the current signal, envelope and gain to the shared impulse list.
 */
#include "engine/cameras/ImpulseSource.h"

#include "engine/cameras/ImpulseManager.h"
#include "engine/cameras/ImpulseSignal.h"

namespace engine {

void ImpulseSource::GenerateImpulse() { ImpulseManager::Add(rawSignal, envelope, amplitudeGain); }

}  // namespace engine
