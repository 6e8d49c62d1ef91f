#pragma once
// Bytes, 16-bit and 24-bit values packed into 32-bit integers and back, first byte lowest.
// Sorting packed 24 + 8 values sorts by the 24-bit part first: the movement code keys its sweep
// hits so (distance in thousandths, hit index in the low byte).
#include <cstdint>

namespace Varnel::Collections {

class IntPacker {
public:
    IntPacker() = delete;

    static constexpr std::int32_t Int24Min = -8388608;
    static constexpr std::int32_t Int24Max = 8388607;

    // b2 is the high byte: from 128 on the value is negative.
    static std::int16_t BytesToShort(std::uint8_t b1, std::uint8_t b2) {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(b1 | (b2 << 8)));
    }
    static std::uint32_t BytesToInt(std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
        return static_cast<std::uint32_t>(b1) | static_cast<std::uint32_t>(b2) << 8 | static_cast<std::uint32_t>(b3) << 16;
    }
    static std::uint32_t BytesToInt(std::uint8_t b1, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4) {
        return BytesToInt(b1, b2, b3) | static_cast<std::uint32_t>(b4) << 24;
    }
    // The low byte; the high one in b2.
    static std::uint8_t ShortToBytes(std::int16_t key, std::uint8_t& b2) {
        const auto bits = static_cast<std::uint16_t>(key);
        b2 = static_cast<std::uint8_t>(bits >> 8);
        return static_cast<std::uint8_t>(bits);
    }
    // Bytes 0..2; byte 3 is dropped.
    static void IntToBytes(std::uint32_t key, std::uint8_t& b1, std::uint8_t& b2, std::uint8_t& b3) {
        b1 = static_cast<std::uint8_t>(key);
        b2 = static_cast<std::uint8_t>(key >> 8);
        b3 = static_cast<std::uint8_t>(key >> 16);
    }
    static void IntToBytes(std::uint32_t key, std::uint8_t& b1, std::uint8_t& b2, std::uint8_t& b3, std::uint8_t& b4) {
        IntToBytes(key, b1, b2, b3);
        b4 = static_cast<std::uint8_t>(key >> 24);
    }
    // Only the low 24 bits of int24 survive.
    static std::int32_t Int24AndUint8ToInt(std::int32_t int24, std::uint8_t uint8) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(int24) << 8 | uint8);
    }
    // Undoes Int24AndUint8ToInt for every int24 in Int24Min..Int24Max (the shift keeps the sign).
    static void IntToInt24AndUint8(std::int32_t val, std::int32_t& int24, std::uint8_t& uint8) {
        uint8 = static_cast<std::uint8_t>(val & 0xFF);
        int24 = val >> 8;
    }
};

}  // namespace Varnel::Collections
