#pragma once
// A Mersenne Twister stream (std::mt19937 underneath) with the engine's own range rules. Every draw
// below takes exactly one 32-bit output x of the generator, whatever the bounds, so a stream stays
// in step however its draws are used:
//   RandomInt(min, max)  min + floor(x * (max - min + 1) / 2^32): [min, max], both ends included;
//                        max < min answers min.
//   RandomReal()         x / (2^32 - 1): [0, 1], x = 0 gives exactly 0 and x = 2^32 - 1 exactly 1.
//   RandomFloat()        RandomReal() rounded to float, still in [0, 1].
#include <cstdint>
#include <random>

namespace engine {

class MT19937 {
public:
    static constexpr std::uint32_t kDefaultSeed = 5489u;

    explicit MT19937(std::uint32_t seed = kDefaultSeed) : engine_(seed) {}
    void Seed(std::uint32_t seed) { engine_.seed(seed); }

    std::uint32_t NextUInt32() { return static_cast<std::uint32_t>(engine_()); }
    int RandomInt(int minInclusive, int maxInclusive);
    double RandomReal();
    float RandomFloat() { return static_cast<float>(RandomReal()); }

    // The range rules on a given output, shared with the other generators of the engine.
    static int MapInclusive(std::uint32_t x, int minInclusive, int maxInclusive);
    static double MapUnitClosed(std::uint32_t x) { return x / 4294967295.0; }

private:
    std::mt19937 engine_;
};

}  // namespace engine
