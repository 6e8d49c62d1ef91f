/*
 * Validation and repair walk the text with one helper that measures the well-formed sequence at an
 * index: IsValid stops at the first break, while Sanitize replaces it and goes on. Excerpt ignores
 * sequences and renders raw bytes as printable ASCII.
 */
#include "engine/platform/Utf8.h"

namespace engine {
namespace {

// Length of the well-formed sequence at `i`, or 0 when it is broken (overlong forms, surrogates and
// values above U+10FFFF included).
std::size_t SequenceLength(std::string_view s, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    if (c < 0x80) return 1;
    std::size_t len;
    // Limits for the second byte, narrowed by some lead bytes: E0 80 would start an overlong form,
    // and ED A0 a surrogate.
    unsigned char lo = 0x80, hi = 0xBF;
    // C0 and C1 are left out because they could only start overlong forms.
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    // Must come before the reads below; a sequence cut off by the end of the text counts as
    // broken.
    if (i + len > s.size()) return 0;
    if (b(i + 1) < lo || b(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < len; ++k)
        if ((b(i + k) & 0xC0) != 0x80) return 0;
    return len;
}

}  // namespace

bool Utf8::IsValid(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = SequenceLength(text, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string Utf8::Sanitize(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = SequenceLength(text, i);
        if (n > 0) {
            out.append(text, i, n);
            i += n;
            continue;
        }
        // U+FFFD in UTF-8. The bytes 61 E2 82 62 give "a", one U+FFFD and "b": E2 fails and 82 is
        // skipped with it.
        out += "\xEF\xBF\xBD";
        ++i;
        // Continuation bytes that belong to the broken piece go with it.
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return out;
}

std::string Utf8::Excerpt(std::string_view text, std::size_t maxBytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The limit counts input bytes; an escaped byte takes four characters, so the result can be
    // longer.
    const std::string_view shown = text.substr(0, maxBytes);
    for (const char ch : shown) {
        const auto c = static_cast<unsigned char>(ch);
        // The backslash is escaped too, so a literal one in the input cannot pass for an escape; a
        // line feed becomes \x0A.
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += ch;
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    if (text.size() > shown.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

std::string Utf8::FromBytes(std::span<const std::uint8_t> bytes) {
    return Sanitize(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace engine
