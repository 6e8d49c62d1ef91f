#pragma once
// Seed of the generators seeded from the clock (the app's generator, the start site, the level's
// streams): the clock's seconds, mixed with the session seed when one is set. A headless run sets
// one, since its clock is pinned and would lay the same track whatever its seed.
#include <cstdint>
#include <optional>

namespace Brivo {

std::uint32_t ClockSeed();
// Empty: the clock's seconds alone.
void SetSessionSeed(std::optional<std::uint32_t> seed);

}  // namespace Brivo
