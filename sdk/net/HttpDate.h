#pragma once
// HTTP dates ("Date" headers) to Unix seconds: the IMF-fixdate form
// "Sun, 06 Nov 1994 08:49:37 GMT" and the two obsolete forms servers may still send,
// "Sunday, 06-Nov-94 08:49:37 GMT" and "Sun Nov  6 08:49:37 1994".
#include <cstdint>
#include <optional>
#include <string_view>

namespace Pellon {

std::optional<std::int64_t> ParseHttpDate(std::string_view text);

}  // namespace Pellon
