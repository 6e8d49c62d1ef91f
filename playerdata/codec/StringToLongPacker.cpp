/*
 * Both directions go through UTF-16 units, one byte for each, with a zero byte ending a short
 * text.
 */
#include "playerdata/codec/StringToLongPacker.h"

#include <cstring>

#include "playerdata/codec/Utf16.h"

namespace Network {

std::int64_t StringToLongPacker::pack(std::string_view text) {
    if (text.empty()) return 0;
    // Clears what an earlier, longer text left behind.
    std::memset(work_, 0, sizeof work_);
    const std::u16string units = ToUtf16(text);
    for (std::size_t i = 0; i < units.size() && i < 8; ++i) work_[i] = static_cast<std::uint8_t>(units[i] & 0x7F);
    std::uint64_t v = 0;
    // From the last byte down, so the first character ends lowest: "AB" gives 0x4241.
    for (int i = 7; i >= 0; --i) v = (v << 8) | work_[i];
    longWork_[0] = static_cast<std::int64_t>(v);
    return longWork_[0];
}

std::string StringToLongPacker::unpack(std::int64_t value) {
    if (value == 0) return {};
    longWork_[0] = value;
    const auto v = static_cast<std::uint64_t>(value);
    std::u16string out;
    for (int i = 0; i < 8; ++i) {
        work_[i] = static_cast<std::uint8_t>(v >> (8 * i));
        if (work_[i] == 0) break;
        out += static_cast<char16_t>(work_[i]);
    }
    return FromUtf16(out);
}

}  // namespace Network
