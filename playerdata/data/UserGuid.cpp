#include "playerdata/data/UserGuid.h"

#include <openssl/rand.h>

#include <random>

namespace Varnel {

UserGuid::Bytes UserGuid::NewBytes() {
    Bytes b{};
    if (RAND_bytes(b.data(), static_cast<int>(b.size())) != 1) {
        std::random_device device;
        for (auto& x : b) x = static_cast<std::uint8_t>(device());
    }
    b[7] = static_cast<std::uint8_t>((b[7] & 0x0F) | 0x40);  // version 4, in the third field's high byte
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return b;
}

std::string UserGuid::Text(const Bytes& b) {
    static constexpr int order[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        const std::uint8_t v = b[static_cast<std::size_t>(order[i])];
        out += hex[v >> 4];
        out += hex[v & 0xF];
    }
    return out;
}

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
        b[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(high) >> (56 - 8 * i));
        b[static_cast<std::size_t>(8 + i)] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(low) >> (56 - 8 * i));
    }
    return b;
}

}  // namespace Varnel
