#pragma once
// Digests over OpenSSL's libcrypto: MD5 (file and text fingerprints, written as 32 lower-case hex
// digits) and SHA-512 (save integrity; the two inputs are hashed as one consecutive message).
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Hash {
public:
    using Md5Digest = std::array<std::uint8_t, 16>;
    using Sha512Digest = std::array<std::uint8_t, 64>;

    static Md5Digest Md5(std::span<const std::uint8_t> bytes);
    // MD5 of the text's bytes (UTF-8 as stored).
    static std::string Md5Hex(std::string_view text);
    // MD5 of a whole file, read in pieces; nothing when it cannot be read.
    static std::optional<std::string> Md5HexOfFile(const std::string& path, std::string* error = nullptr);

    static Sha512Digest Sha512(std::span<const std::uint8_t> first, std::span<const std::uint8_t> second = {});

    static std::string ToHex(std::span<const std::uint8_t> bytes);
};

}  // namespace engine
