#pragma once
// The base record of a network packet. Nothing in the game sends packets; the class belongs to the
// codec module.
#include <cstdint>
#include <string_view>

#include "playerdata/codec/ByteData.h"

namespace Network {

class Packet {
public:
    static constexpr std::int32_t minLen = 6;  // the smallest packet, in bytes

    ByteData m_bd;
    std::int16_t m_id = 0;
    std::int32_t m_len = 0;
    bool m_valid = false;

    // 0 for an empty text, else its length in UTF-16 code units.
    static std::int16_t getStringLen(std::string_view text);
};

}  // namespace Network
