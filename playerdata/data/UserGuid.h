#pragma once
// The user GUID: 16 random bytes in the platform GUID's standard layout (first field little-endian
// 32-bit, then two little-endian 16-bit fields, then eight bytes in order), kept in the save as two
// big-endian 64-bit halves.
#include <array>
#include <cstdint>
#include <string>

namespace Varnel {

struct UserGuid {
    using Bytes = std::array<std::uint8_t, 16>;

    // A new random (version 4) GUID.
    static Bytes NewBytes();
    // The 8-4-4-4-12 lower-case text: bytes 3 2 1 0 - 5 4 - 7 6 - 8 9 - 10..15.
    static std::string Text(const Bytes& bytes);
    static std::int64_t High(const Bytes& bytes);  // bytes 0..7, big-endian
    static std::int64_t Low(const Bytes& bytes);   // bytes 8..15, big-endian
    static Bytes FromHalves(std::int64_t high, std::int64_t low);
};

}  // namespace Varnel
