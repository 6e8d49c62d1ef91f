#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding). Decoding skips spaces, tabs and line breaks,
// and refuses anything else that is not Base64 (a wrong character, padding in the middle, a length
// that does not come out whole) by answering nothing.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    static std::string Encode(std::string_view bytes);
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
    // Decoded bytes as text; invalid UTF-8 sequences become U+FFFD (see Utf8).
    static std::optional<std::string> DecodeToText(std::string_view text);
};

}  // namespace engine
