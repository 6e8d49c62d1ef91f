/*
 * Gets a text's length by converting it to UTF-16 and counting units.
 */
#include "playerdata/codec/Packet.h"

#include "playerdata/codec/Utf16.h"

namespace Network {

std::int16_t Packet::getStringLen(std::string_view text) {
    if (text.empty()) return 0;
    return static_cast<std::int16_t>(ToUtf16(text).size());
}

}  // namespace Network
