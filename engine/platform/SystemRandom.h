#pragma once
// A general-purpose generator made where it is needed, seeded from the clock unless given a seed.
// Next(a, b) is an integer in the half-open [a, b) (b <= a answers a); NextDouble is in [0, 1).
// Headless runs replace the clock seeds by a counted sequence (SetTimeSeedOverride) so every run
// draws the same numbers.
#include <cstdint>
#include <optional>

#include "engine/platform/MT19937.h"

namespace engine {

class SystemRandom {
public:
    SystemRandom();
    explicit SystemRandom(std::uint32_t seed) : stream_(seed) {}

    int Next();  // [0, 2^31 - 1)
    int Next(int maxExclusive);
    int Next(int minInclusive, int maxExclusive);
    double NextDouble();

    // With a base, the n-th clock-seeded generator made after this call is seeded base + n.
    static void SetTimeSeedOverride(std::optional<std::uint32_t> base);

private:
    MT19937 stream_;
};

}  // namespace engine
