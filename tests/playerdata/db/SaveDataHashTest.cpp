/*
 * Pins down how a save's hash is built and checked: the header's byte layout, the digest over
 * header and blob, and the changes that must make CheckHash fail. The salt set by SetSalt outlives
 * the call, so the second test puts the built-in one back.
 */
#include <gtest/gtest.h>

#include <openssl/sha.h>

#include "playerdata/db/SaveDataHash.h"
#include "tests/playerdata/LogCapture.h"

namespace {

using Varnel::Database::SaveDataHash;
using Bytes = std::vector<std::uint8_t>;

TEST(SaveDataHash, HashesTheHeaderThenTheBlob) {
    const Bytes blob(451, 0);
    const Bytes header = SaveDataHash::HashHeader(451, 1, SaveDataHash::kBuiltInSalt);
    // Two four-byte numbers take 8 bytes; the other 22 hold the salt at two bytes per character.
    ASSERT_EQ(header.size(), 30u);
    // Both numbers are big-endian: 451 is 0x01C3, followed by version 1.
    const Bytes start{0x00, 0x00, 0x01, 0xC3, 0x00, 0x00, 0x00, 0x01};
    EXPECT_TRUE(std::equal(start.begin(), start.end(), header.begin()));
    const std::string salt = SaveDataHash::kBuiltInSalt;
    for (std::size_t i = 0; i < salt.size(); ++i) {
        EXPECT_EQ(header[8 + 2 * i], static_cast<std::uint8_t>(salt[i]));
        EXPECT_EQ(header[9 + 2 * i], 0);
    }

    Bytes joined = header;
    joined.insert(joined.end(), blob.begin(), blob.end());
    Bytes expected(64);
    SHA512(joined.data(), joined.size(), expected.data());
    EXPECT_EQ(SaveDataHash::GenerateHash(blob, 1), expected);
}

TEST(SaveDataHash, AnyChangeFailsTheCheck) {
    testing_support::LogCapture log;
    Bytes blob(451);
    // The cast wraps at 256, so index 37 (259) stores 3.
    for (std::size_t i = 0; i < blob.size(); ++i) blob[i] = static_cast<std::uint8_t>(i * 7);
    const Bytes hash = SaveDataHash::GenerateHash(blob, 1);
    EXPECT_TRUE(SaveDataHash::CheckHash(1, blob, hash));

    Bytes flipped = blob;
    flipped[200] ^= 0x10;
    EXPECT_FALSE(SaveDataHash::CheckHash(1, flipped, hash));
    EXPECT_TRUE(log.Has("ReadSaveData hash not correct. Index "));
    EXPECT_TRUE(log.Has(" saveData.Length 451 version 1"));
    EXPECT_FALSE(SaveDataHash::CheckHash(2, blob, hash));  // the stored version is hashed too
    Bytes longer = blob;
    longer.push_back(0);
    EXPECT_FALSE(SaveDataHash::CheckHash(1, longer, hash));  // and the length

    // A hash of the wrong length has its own log message, separate from the one for differing
    // bytes.
    EXPECT_FALSE(SaveDataHash::CheckHash(1, blob, Bytes(hash.begin(), hash.begin() + 63)));
    EXPECT_TRUE(log.Has("ReadSaveData hash lengths mismatch. Expected 64 got 63"));
    EXPECT_FALSE(SaveDataHash::CheckHash(1, std::nullopt, hash));
    EXPECT_TRUE(log.Has("saveData null True hash null False"));

    // Another salt: the same save no longer checks.
    EXPECT_FALSE(SaveDataHash::SetSalt("short"));
    ASSERT_TRUE(SaveDataHash::SetSalt("Another1234"));
    EXPECT_FALSE(SaveDataHash::CheckHash(1, blob, hash));
    // Restoring the salt keeps later hashes comparable and shows that the refusal came from the
    // salt alone.
    ASSERT_TRUE(SaveDataHash::SetSalt(SaveDataHash::kBuiltInSalt));
    EXPECT_TRUE(SaveDataHash::CheckHash(1, blob, hash));
}

}  // namespace
