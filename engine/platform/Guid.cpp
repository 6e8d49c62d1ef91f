/*
 * Creates, prints and reads 128-bit ids held as 16 raw bytes. NewGuid and SetSeed share one
 * process-wide random engine behind a mutex, so a fixed seed replays the same ids as long as the
 * calls come in the same order. ToString and Parse walk the same byte-order table, which makes
 * them exact inverses.
 */
#include "engine/platform/Guid.h"

#include <algorithm>
#include <mutex>
#include <random>

namespace engine {
namespace {

// Byte index of each hex pair of the text form, in text order.
constexpr int kTextOrder[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};

// The mutex guards the engine: both drawing from it and replacing it happen under the lock.
struct GuidSource {
    std::mutex mutex;
    std::mt19937_64 engine{MakeUnpredictable()};

    static std::mt19937_64 MakeUnpredictable() {
        std::random_device device;
        // Eight draws are mixed by seed_seq, so the engine's large state does not hang on a single
        // 32-bit number.
        std::seed_seq seq{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seq);
    }
};

GuidSource& Source() {
    // Allocated once and never freed, so ids can still be made while other static objects are
    // being destroyed.
    static GuidSource* s = new GuidSource();
    return *s;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Guid::Guid(std::span<const std::uint8_t, 16> bytes) { std::copy(bytes.begin(), bytes.end(), bytes_.begin()); }

Guid Guid::NewGuid() {
    Guid g;
    {
        GuidSource& s = Source();
        std::lock_guard lock(s.mutex);
        // Both halves are drawn under one lock, so a concurrent call cannot slip between them and
        // change a seeded sequence.
        const std::uint64_t a = s.engine();
        const std::uint64_t b = s.engine();
        for (int i = 0; i < 8; ++i) {
            g.bytes_[i] = static_cast<std::uint8_t>(a >> (8 * i));
            g.bytes_[8 + i] = static_cast<std::uint8_t>(b >> (8 * i));
        }
    }
    // Version 4 sits in the high nibble of the third field (byte 7), the variant in byte 8.
    g.bytes_[7] = static_cast<std::uint8_t>((g.bytes_[7] & 0x0F) | 0x40);
    // Forces the top two bits to 10: 0xFF becomes 0x3F, then 0xBF. The fourth text group therefore
    // starts with 8, 9, a or b.
    g.bytes_[8] = static_cast<std::uint8_t>((g.bytes_[8] & 0x3F) | 0x80);
    return g;
}

void Guid::SetSeed(std::optional<std::uint64_t> seed) {
    GuidSource& s = Source();
    std::lock_guard lock(s.mutex);
    s.engine = seed ? std::mt19937_64(*seed) : GuidSource::MakeUnpredictable();
}

std::string Guid::ToString() const {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        const std::uint8_t b = bytes_[kTextOrder[i]];
        out += kHex[b >> 4];
        out += kHex[b & 0x0F];
    }
    return out;
}

std::optional<Guid> Guid::Parse(std::string_view text) {
    // 38 is the 36 characters plus two braces. A text with just one brace stays at 37 and fails
    // the next check.
    if (text.size() == 38 && text.front() == '{' && text.back() == '}') text = text.substr(1, 36);
    if (text.size() != 36) return std::nullopt;
    Guid g;
    std::size_t pos = 0;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            if (text[pos] != '-') return std::nullopt;
            ++pos;
        }
        // No bounds check is needed: 32 digits and 4 dashes use up exactly the 36 characters
        // tested above.
        const int hi = HexValue(text[pos]);
        const int lo = HexValue(text[pos + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // The first pair lands in byte 3; a pair "a7" is stored as 10 * 16 + 7 = 167.
        g.bytes_[kTextOrder[i]] = static_cast<std::uint8_t>(hi * 16 + lo);
        pos += 2;
    }
    return g;
}

bool Guid::IsEmpty() const {
    return std::all_of(bytes_.begin(), bytes_.end(), [](std::uint8_t b) { return b == 0; });
}

}  // namespace engine
