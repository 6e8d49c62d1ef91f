#pragma once
// 128-bit identifiers in the usual platform byte layout: bytes 0..3 hold the first field
// little-endian, 4..5 and 6..7 the second and third little-endian, 8..15 follow in order. The text
// form is 8-4-4-4-12 lower-case hex: bytes 3 2 1 0 - 5 4 - 7 6 - 8 9 - 10..15.
// New ids are random (version 4, RFC variant); headless runs seed their source (SetSeed).
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Guid {
public:
    Guid() = default;  // all zero
    explicit Guid(std::span<const std::uint8_t, 16> bytes);

    static Guid NewGuid();
    // Accepts the 8-4-4-4-12 form, either case, optionally in braces.
    static std::optional<Guid> Parse(std::string_view text);
    // Unset: an unpredictable source again.
    static void SetSeed(std::optional<std::uint64_t> seed);

    const std::array<std::uint8_t, 16>& ToByteArray() const { return bytes_; }
    std::string ToString() const;
    bool IsEmpty() const;
    bool operator==(const Guid&) const = default;

private:
    std::array<std::uint8_t, 16> bytes_{};
};

}  // namespace engine
