/*
 * Spreads one seed over the engine's generators, or returns them to unpredictable seeding.
 */
#include "engine/platform/Seeding.h"

#include <random>

#include "engine/platform/Guid.h"
#include "engine/platform/Random.h"
#include "engine/platform/SystemRandom.h"

namespace engine {

void SeedAllGenerators(std::uint32_t seed) {
    // Distinct derived seeds, so the generators do not mirror one another.
    std::seed_seq seq{seed};
    std::uint32_t derived[3];
    seq.generate(derived, derived + 3);
    Random::InitState(seed);
    SystemRandom::SetTimeSeedOverride(derived[0]);
    // Two 32-bit values form the 64-bit seed; the cast must precede the shift, as shifting a
    // 32-bit value by 32 is undefined.
    Guid::SetSeed((static_cast<std::uint64_t>(derived[1]) << 32) | derived[2]);
}

void UnseedGenerators() {
    Random::InitState(std::random_device{}());
    SystemRandom::SetTimeSeedOverride(std::nullopt);
    Guid::SetSeed(std::nullopt);
}

}  // namespace engine
