#pragma once
// Packs up to 8 seven-bit characters into one 64-bit value and back (first character in the
// lowest byte). Nothing in the game uses it; it belongs to the codec module.
#include <cstdint>
#include <string>
#include <string_view>

namespace Network {

class StringToLongPacker {
public:
    std::int64_t pack(std::string_view text);
    std::string unpack(std::int64_t value);

private:
    std::uint8_t work_[8] = {};
    std::int64_t longWork_[1] = {};
};

}  // namespace Network
