#include "engine/platform/MT19937.h"

namespace engine {

int MT19937::MapInclusive(std::uint32_t x, int minInclusive, int maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // The span reaches 2^32 for the full int range, so it is kept in 64 bits.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxInclusive) - minInclusive) + 1;
    const std::uint64_t offset = (static_cast<std::uint64_t>(x) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(offset));
}

int MT19937::RandomInt(int minInclusive, int maxInclusive) {
    return MapInclusive(NextUInt32(), minInclusive, maxInclusive);
}

double MT19937::RandomReal() { return MapUnitClosed(NextUInt32()); }

}  // namespace engine
