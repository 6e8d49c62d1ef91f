#pragma once
// The engine's global random generator, for cosmetic and menu randomness on the main thread.
// An MT19937 stream underneath, so its draws follow the same mappings (see MT19937.h):
//   Range(float a, float b)  a + (b - a) * u with u in [0, 1]: the closed range between a and b.
//   Range(int a, int b)      the half-open [a, b); a == b answers a; a > b answers (b, a].
//   value()                  u in [0, 1], both ends included.
// It starts from an unpredictable seed; headless runs call InitState (or SeedAllGenerators) first.
#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(std::uint32_t seed);
    static float Range(float minInclusive, float maxInclusive);
    static int Range(int minInclusive, int maxExclusive);
    static float value();
    static std::uint32_t NextUInt32();
};

}  // namespace engine
