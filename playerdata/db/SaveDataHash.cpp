/*
 * Computes the digest stored beside a save blob and checks it again on reading. Writing and
 * checking both go through HashHeader and the three-argument GenerateHash, so they agree when
 * length, version, salt and bytes all match. The overloads without a salt take a copy of the
 * shared one under saltMutex; those given a salt do not look at it, so a job that carries its own
 * copy is unaffected by a later SetSalt.
 */
#include "playerdata/db/SaveDataHash.h"

#include <memory>
#include <mutex>

#include "core/logging/Log.h"
#include "engine/platform/Hash.h"
#include "playerdata/codec/ByteArray.h"
#include "playerdata/codec/ByteData.h"
#include "playerdata/codec/Utf16.h"

namespace Varnel::Database {
namespace {
std::mutex saltMutex;
// The caller holds saltMutex for as long as it uses the reference.
std::string& SaltStore() {
    static std::string salt = SaveDataHash::kBuiltInSalt;
    return salt;
}
}  // namespace

std::string SaveDataHash::Salt() {
    std::lock_guard lock(saltMutex);
    return SaltStore();
}

bool SaveDataHash::SetSalt(const std::string& salt) {
    // The length is counted in UTF-16 units because the header stores the salt in that form; a
    // character outside the basic plane counts as two.
    if (Network::ToUtf16(salt).size() != kSaltLength) {
        Log::WriteError("save hash salt must have " + std::to_string(kSaltLength) + " characters; kept the old one");
        return false;
    }
    std::lock_guard lock(saltMutex);
    SaltStore() = salt;
    return true;
}

std::vector<std::uint8_t> SaveDataHash::HashHeader(std::int32_t blobLength, std::int32_t version,
                                                   const std::string& salt) {
    // 30 bytes is 4 for the length, 4 for the version and 11 * 2 for the salt.
    Network::ByteArray header(30);
    Network::ByteData writer;
    writer.m_data = &header;
    writer.writeInt32(blobLength);
    writer.writeInt32(version);
    writer.writeString(salt);
    return header.ToArray();
}

std::vector<std::uint8_t> SaveDataHash::GenerateHash(const std::vector<std::uint8_t>& blob, std::int32_t version) {
    return GenerateHash(blob, version, Salt());
}

std::vector<std::uint8_t> SaveDataHash::GenerateHash(const std::vector<std::uint8_t>& blob, std::int32_t version,
                                                     const std::string& salt) {
    const std::vector<std::uint8_t> header = HashHeader(static_cast<std::int32_t>(blob.size()), version, salt);
    const engine::Hash::Sha512Digest digest = engine::Hash::Sha512(header, blob);
    return std::vector<std::uint8_t>(digest.begin(), digest.end());
}

bool SaveDataHash::CheckHash(std::int32_t version, const std::optional<std::vector<std::uint8_t>>& blob,
                             const std::optional<std::vector<std::uint8_t>>& hash) {
    return CheckHash(version, blob, hash, Salt());
}

bool SaveDataHash::CheckHash(std::int32_t version, const std::optional<std::vector<std::uint8_t>>& blob,
                             const std::optional<std::vector<std::uint8_t>>& hash, const std::string& salt) {
    // A missing blob or hash fails here, while a present but empty blob is hashed like any other.
    if (!blob || !hash) {
        Log::WriteError(std::string("saveData null ") + (!blob ? "True" : "False") + " hash null " +
                        (!hash ? "True" : "False"));
        return false;
    }
    const std::vector<std::uint8_t> digest = GenerateHash(*blob, version, salt);
    // Equal lengths are also what makes indexing the stored hash in the loop below valid.
    if (digest.size() != hash->size()) {
        Log::WriteError("ReadSaveData hash lengths mismatch. Expected " + std::to_string(kDigestLength) + " got " +
                        std::to_string(hash->size()));
        return false;
    }
    for (std::size_t i = 0; i < digest.size(); ++i) {
        if (digest[i] != (*hash)[i]) {
            Log::WriteError("ReadSaveData hash not correct. Index " + std::to_string(i) + " saveData.Length " +
                            std::to_string(blob->size()) + " version " + std::to_string(version));
            return false;
        }
    }
    return true;
}

}  // namespace Varnel::Database
