/*
 * Keeps one process-wide list of impulses, filled by Add and read by Sample, which first drops the
 * finished ones and then sums what is left. Sampling does not use an impulse up, so several
 * listeners in one frame each get the full shake.
 */
#include "engine/cameras/ImpulseManager.h"

#include <algorithm>
#include <vector>

#include "engine/cameras/ImpulseSignal.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

struct Impulse {
    std::shared_ptr<const ImpulseSignal> signal;
    ImpulseEnvelope envelope;
    float gain = 1.0f;
    float startScaled = 0.0f;
    float startUnscaled = 0.0f;
};

std::vector<Impulse>& Running() {
    static std::vector<Impulse> list;
    return list;
}

}  // namespace

void ImpulseManager::Add(std::shared_ptr<const ImpulseSignal> signal, ImpulseEnvelope envelope, float gain) {
    if (!signal) return;
    Running().push_back({std::move(signal), envelope, gain, Time::time(), Time::unscaledTime()});
}

ImpulseDisplacement ImpulseManager::Sample(bool unscaled) {
    auto& list = Running();
    const float scaledNow = Time::time(), unscaledNow = Time::unscaledTime();
    // Over on both clocks: nothing can show it any more.
    std::erase_if(list, [&](const Impulse& i) {
        const float d = i.envelope.duration();
        // At time scale 0 the scaled age stands still, so the entry stays after its unscaled life
        // is over.
        return scaledNow - i.startScaled > d && unscaledNow - i.startUnscaled > d;
    });
    ImpulseDisplacement out;
    for (const Impulse& i : list) {
        const float t = unscaled ? unscaledNow - i.startUnscaled : scaledNow - i.startScaled;
        const float strength = i.envelope.Value(t) * i.gain;
        if (strength == 0.0f) continue;
        out.position += i.signal->PositionAt(t) * strength;
        out.rotation += i.signal->RotationAt(t) * strength;
    }
    return out;
}

// Prunes nothing, so ended impulses count until the next Sample.
int ImpulseManager::activeCount() { return static_cast<int>(Running().size()); }

void ImpulseManager::Clear() { Running().clear(); }

}  // namespace engine
