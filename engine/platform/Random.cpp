/*
 * One process-wide MT19937 stream sits behind a mutex; a draw takes one output under the lock and
 * maps it outside.
 */
#include "engine/platform/Random.h"

#include <algorithm>
#include <mutex>
#include <random>

#include "engine/platform/MT19937.h"

namespace engine {
namespace {

struct GlobalRandom {
    std::mutex mutex;
    MT19937 stream{std::random_device{}()};
};

// Never deleted, so it stays usable while static objects are destroyed at exit.
GlobalRandom& G() {
    static GlobalRandom* g = new GlobalRandom();
    return *g;
}

}  // namespace

void Random::InitState(std::uint32_t seed) {
    std::lock_guard lock(G().mutex);
    G().stream.Seed(seed);
}

std::uint32_t Random::NextUInt32() {
    std::lock_guard lock(G().mutex);
    return G().stream.NextUInt32();
}

float Random::value() { return static_cast<float>(MT19937::MapUnitClosed(NextUInt32())); }

float Random::Range(float minInclusive, float maxInclusive) {
    const double u = MT19937::MapUnitClosed(NextUInt32());
    // The subtraction runs in double, so bounds far apart do not overflow float.
    const double v = minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * u;
    // Rounding must not step outside the bounds the caller gave.
    const double lo = std::min(minInclusive, maxInclusive);
    const double hi = std::max(minInclusive, maxInclusive);
    return static_cast<float>(std::clamp(v, lo, hi));
}

int Random::Range(int minInclusive, int maxExclusive) {
    // Drawn before the bounds are compared, so an empty range also advances the stream.
    const std::uint32_t x = NextUInt32();
    if (minInclusive == maxExclusive) return minInclusive;
    if (minInclusive < maxExclusive) return MT19937::MapInclusive(x, minInclusive, maxExclusive - 1);
    // Reversed bounds: Range(5, 2) maps onto 3 to 5.
    return MT19937::MapInclusive(x, maxExclusive + 1, minInclusive);
}

}  // namespace engine
