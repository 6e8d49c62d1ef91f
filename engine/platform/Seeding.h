#pragma once
// One call that fixes every engine generator, for headless and replayed runs: the global Random,
// the clock-seeded SystemRandom sequence and the GUID source. Streams the game seeds itself
// (MT19937 with a level seed) need nothing here.
#include <cstdint>

namespace engine {

void SeedAllGenerators(std::uint32_t seed);
// Back to unpredictable seeds (the window build).
void UnseedGenerators();

}  // namespace engine
