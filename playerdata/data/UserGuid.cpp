/*
 * Converts a GUID's 16 bytes to two signed 64-bit halves and back, so that FromHalves restores the
 * exact bytes High and Low took apart.
 */
#include "playerdata/data/UserGuid.h"

namespace Varnel {

std::int64_t UserGuid::High(const Bytes& b) {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = (v << 8) | b[static_cast<std::size_t>(i)];
    return static_cast<std::int64_t>(v);
}

std::int64_t UserGuid::Low(const Bytes& b) {
    std::uint64_t v = 0;
    for (int i = 8; i < 16; ++i) v = (v << 8) | b[static_cast<std::size_t>(i)];
    return static_cast<std::int64_t>(v);
}

UserGuid::Bytes UserGuid::FromHalves(std::int64_t high, std::int64_t low) {
    Bytes b{};
    for (int i = 0; i < 8; ++i) {
        // With i = 0 the shift is 56 and takes the top byte; with i = 7 it is 0 and takes the
        // lowest.
        b[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(high) >> (56 - 8 * i));
        b[static_cast<std::size_t>(8 + i)] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(low) >> (56 - 8 * i));
    }
    return b;
}

}  // namespace Varnel
