#pragma once
// The user GUID as the save keeps it: two big-endian 64-bit halves of the GUID's 16 bytes
// (the platform's standard byte layout, see engine/platform/Guid.h).
#include <array>
#include <cstdint>

namespace Varnel {

struct UserGuid {
    using Bytes = std::array<std::uint8_t, 16>;

    static std::int64_t High(const Bytes& bytes);  // bytes 0..7, big-endian
    static std::int64_t Low(const Bytes& bytes);   // bytes 8..15, big-endian
    static Bytes FromHalves(std::int64_t high, std::int64_t low);
};

}  // namespace Varnel
