#pragma once
// UTF-8 text to and from UTF-16 code units, the form the save formats store texts in.
// Broken UTF-8 or lone surrogates become U+FFFD.
#include <string>
#include <string_view>

namespace Network {

std::u16string ToUtf16(std::string_view utf8);
std::string FromUtf16(std::u16string_view utf16);

}  // namespace Network
