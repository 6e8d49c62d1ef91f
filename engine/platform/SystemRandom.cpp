/*
 * Clock-seeded generators take their seed from one shared, mutex-guarded source, then draw from a
 * private stream that has no lock.
 */
#include "engine/platform/SystemRandom.h"

#include <chrono>
#include <limits>
#include <mutex>

namespace engine {
namespace {

struct SeedSource {
    std::mutex mutex;
    std::optional<std::uint32_t> base;
    std::uint32_t made = 0;
};

SeedSource& Seeds() {
    static SeedSource* s = new SeedSource();
    return *s;
}

std::uint32_t NextTimeSeed() {
    SeedSource& s = Seeds();
    std::lock_guard lock(s.mutex);
    const std::uint32_t n = s.made++;
    // With base 100 the generators get 100, 101, 102 and so on, wrapping past 2^32.
    if (s.base) return *s.base + n;
    // Two generators made in the same clock tick must still differ, hence the count.
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    // The multiplier is odd, so different counts give different terms modulo 2^32.
    return static_cast<std::uint32_t>(ticks) ^ static_cast<std::uint32_t>(ticks >> 32) ^ (n * 0x9E3779B9u);
}

}  // namespace

SystemRandom::SystemRandom() : stream_(NextTimeSeed()) {}

int SystemRandom::Next() { return Next(0, std::numeric_limits<int>::max()); }

int SystemRandom::Next(int maxExclusive) { return Next(0, maxExclusive); }

int SystemRandom::Next(int minInclusive, int maxExclusive) {
    // Drawn before the bounds check, so an empty range still uses one output.
    const std::uint32_t x = stream_.NextUInt32();
    if (maxExclusive <= minInclusive) return minInclusive;
    return MT19937::MapInclusive(x, minInclusive, maxExclusive - 1);
}

// Dividing by 2^32, not 2^32 - 1 as MapUnitClosed does, keeps the largest draw below 1.
double SystemRandom::NextDouble() { return stream_.NextUInt32() / 4294967296.0; }

void SystemRandom::SetTimeSeedOverride(std::optional<std::uint32_t> base) {
    SeedSource& s = Seeds();
    std::lock_guard lock(s.mutex);
    s.base = base;
    s.made = 0;
}

}  // namespace engine
