/*
 * Converts between bytes and Base64 text 24 bits at a time, three bytes to four characters of 6
 * bits each. Encode indexes kAlphabet and Decode goes back through Value, so both must keep the
 * same order.
 */
#include "engine/platform/Base64.h"

#include "engine/platform/Utf8.h"

namespace engine {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One or two bytes are left, with zero bits filling the gap. The single byte 0x4D gives
        // indexes 19 and 16, so "TQ==".
        const std::uint32_t v = (bytes[i] << 16) | (rest == 2 ? bytes[i + 1] << 8 : 0);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string Base64::Encode(std::string_view bytes) {
    return Encode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text) {
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    int inGroup = 0;
    int padding = 0;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        if (c == '=') {
            // Padding only completes the last group, after at least two characters.
            if (inGroup < 2) return std::nullopt;
            ++padding;
            // Six zero bits stand in for the missing character, so the real ones end up where the
            // shifts below expect them. "TQ==" yields one byte, "TWE=" two.
            group <<= 6;
            if (++inGroup == 4) {
                out.push_back(static_cast<std::uint8_t>(group >> 16));
                if (padding == 1) out.push_back(static_cast<std::uint8_t>(group >> 8));
                inGroup = 0;
            }
            continue;
        }
        const int v = Value(c);
        // `padding` is never set back, so text after a padded group is refused, as in "TQ==TQ==".
        if (v < 0 || padding > 0) return std::nullopt;
        group = (group << 6) | static_cast<std::uint32_t>(v);
        if (++inGroup == 4) {
            out.push_back(static_cast<std::uint8_t>(group >> 16));
            out.push_back(static_cast<std::uint8_t>(group >> 8));
            out.push_back(static_cast<std::uint8_t>(group));
            inGroup = 0;
            group = 0;
        }
    }
    // An unfinished group such as "TWF" without its fourth character is refused, not completed.
    if (inGroup != 0) return std::nullopt;
    return out;
}

std::optional<std::string> Base64::DecodeToText(std::string_view text) {
    auto bytes = Decode(text);
    if (!bytes) return std::nullopt;
    return Utf8::FromBytes(*bytes);
}

}  // namespace engine
