#pragma once
// UTF-8 checks. Text from outside (files, Base64 payloads) may hold broken sequences; Sanitize and
// FromBytes put one U+FFFD in place of each broken sequence (a bad lead byte with the continuation
// bytes after it), so their result is always valid UTF-8.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
public:
    static bool IsValid(std::string_view text);
    static std::string FromBytes(std::span<const std::uint8_t> bytes);
    static std::string Sanitize(std::string_view text);
    // A short readable form of untrusted text for error messages: printable ASCII stays, every other
    // byte (controls, NUL, non-ASCII) becomes \xNN, and text past `maxBytes` input bytes becomes
    // "..." with the full length.
    static std::string Excerpt(std::string_view text, std::size_t maxBytes = 40);
};

}  // namespace engine
