#include "core/tools/ClockSeed.h"

#include "core/tools/Tools.h"

namespace Brivo {

namespace {
std::optional<std::uint32_t>& SessionSeed() {
    static std::optional<std::uint32_t> seed;
    return seed;
}
}  // namespace

std::uint32_t ClockSeed() {
    const auto seconds = static_cast<std::uint32_t>(Varnel::Tools::getSecondsSinceEpoch());
    if (!SessionSeed()) return seconds;
    // A bit mix of the seed, so that near seeds land far apart once the level cuts its seed down.
    std::uint32_t x = *SessionSeed() + 0x9E3779B9u;
    x = (x ^ (x >> 16)) * 0x85EBCA6Bu;
    x = (x ^ (x >> 13)) * 0xC2B2AE35u;
    return (x ^ (x >> 16)) + seconds;
}

void SetSessionSeed(std::optional<std::uint32_t> seed) { SessionSeed() = seed; }

}  // namespace Brivo
