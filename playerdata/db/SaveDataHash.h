#pragma once
// The integrity hash of the save row: SHA-512 over a 30-byte header (the blob's length and format
// version, 32-bit big-endian, then the 11-character salt as UTF-16LE) followed by the whole blob.
// The salt is a setting: the same value for writing and checking, so a save stored under another
// salt fails the check.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Varnel::Database {

class SaveDataHash {
public:
    static constexpr int kDigestLength = 64;
    static constexpr int kSaltLength = 11;
    static constexpr const char* kBuiltInSalt = "Zib#Brv2019";

    // The current salt (main thread sets it; jobs copy it when they are made).
    static std::string Salt();
    // Replaces the salt; false (and nothing changes) unless it has exactly 11 characters.
    static bool SetSalt(const std::string& salt);

    static std::vector<std::uint8_t> HashHeader(std::int32_t blobLength, std::int32_t version, const std::string& salt);
    static std::vector<std::uint8_t> GenerateHash(const std::vector<std::uint8_t>& blob, std::int32_t version);
    static std::vector<std::uint8_t> GenerateHash(const std::vector<std::uint8_t>& blob, std::int32_t version,
                                                  const std::string& salt);
    static bool CheckHash(std::int32_t version, const std::optional<std::vector<std::uint8_t>>& blob,
                          const std::optional<std::vector<std::uint8_t>>& hash);
    static bool CheckHash(std::int32_t version, const std::optional<std::vector<std::uint8_t>>& blob,
                          const std::optional<std::vector<std::uint8_t>>& hash, const std::string& salt);
};

}  // namespace Varnel::Database
