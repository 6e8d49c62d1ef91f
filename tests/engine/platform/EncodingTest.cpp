/*
 * Checks the engine's text and byte conversions against fixed expected values: GUID text, MD5 and
 * SHA-512 digests, Base64, and the repair and shortening of UTF-8 text. Most tests walk a table of
 * inputs and compare exact output, with malformed input expected to be refused or replaced. Where
 * a conversion has two directions, a round trip is checked as well. Base64 and UTF-8 meet in one
 * place, because decoding to text also repairs broken sequences.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/platform/Base64.h"
#include "engine/platform/Guid.h"
#include "engine/platform/Hash.h"
#include "engine/platform/Utf8.h"
#include "tests/engine/platform/TempFolder.h"

namespace {
using engine::Base64;
using engine::Guid;
using engine::Hash;
using engine::Utf8;

// A view, not a copy: the text must outlive the span. The callers pass literals or strings that
// stay alive through the call.
std::span<const std::uint8_t> Bytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(Guid, TextFollowsThePlatformByteLayout) {
    std::array<std::uint8_t, 16> bytes{};
    for (int i = 0; i < 16; ++i) bytes[i] = static_cast<std::uint8_t>(i);
    const Guid g{std::span<const std::uint8_t, 16>(bytes)};
    // The first three groups are printed with their bytes reversed, so 00 01 02 03 becomes
    // 03020100 and 04 05 becomes 0504. The last eight bytes keep their order.
    EXPECT_EQ(g.ToString(), "03020100-0504-0706-0809-0a0b0c0d0e0f");
    // Parsing takes upper-case digits and a surrounding pair of braces; printing gives lower case
    // without braces.
    EXPECT_EQ(Guid::Parse("03020100-0504-0706-0809-0A0B0C0D0E0F"), g);
    EXPECT_EQ(Guid::Parse("{03020100-0504-0706-0809-0a0b0c0d0e0f}"), g);
    EXPECT_EQ(g.ToByteArray(), bytes);
    EXPECT_TRUE(Guid().IsEmpty());
    EXPECT_EQ(Guid().ToString(), "00000000-0000-0000-0000-000000000000");
}

TEST(Guid, ParseRefusesMalformedText) {
    // Among these are texts one digit short and one too long, and an opening brace with no
    // partner. The last has the right 36 characters but a hyphen in the wrong place.
    for (const char* bad : {"", "03020100-0504-0706-0809-0a0b0c0d0e0", "03020100-0504-0706-0809-0a0b0c0d0e0f0",
                            "03020100_0504-0706-0809-0a0b0c0d0e0f", "0302010g-0504-0706-0809-0a0b0c0d0e0f",
                            "{03020100-0504-0706-0809-0a0b0c0d0e0f", "030201000504-0706-0809-0a0b0c0d0e0f-"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Guid::Parse(bad));
    }
}

TEST(Guid, NewGuidsAreVersionFourAndDistinct) {
    std::set<std::string> seen;
    for (int i = 0; i < 500; ++i) {
        const std::string text = Guid::NewGuid().ToString();
        ASSERT_EQ(text.size(), 36u);
        // Position 14 follows two groups and two hyphens (8+1+4+1) and holds the version digit.
        // Position 19 holds the variant, whose top two bits are 10, so it can only be 8, 9, a or
        // b.
        EXPECT_EQ(text[14], '4') << text;
        EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
        EXPECT_EQ(Guid::Parse(text)->ToString(), text);
        seen.insert(text);
    }
    // A set drops duplicates, so a repeated GUID would make it smaller than 500.
    EXPECT_EQ(seen.size(), 500u);
}

TEST(Hash, Md5OfTextsAndFiles) {
    struct Case {
        std::string text, hex;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {"中文", "a7bac2239fcdcb3a067903d8077c4a07"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Hash::Md5Hex(c.text), c.hex);
        EXPECT_EQ(Hash::ToHex(Hash::Md5(Bytes(c.text))), c.hex);
    }

    testing_support::TempFolder dir;
    std::string big;
    for (int i = 0; i < 256 * 1000; ++i) big += static_cast<char>(i & 0xFF);  // several read pieces
    // The unnamed stream closes at the end of this statement, so the whole file is on disk before
    // it is hashed. Binary mode keeps the bytes unchanged.
    std::ofstream(dir / "big.bin", std::ios::binary) << big;
    EXPECT_EQ(Hash::Md5HexOfFile(dir / "big.bin"), "1da708a75e25110b1341d16814feb52d");
    std::string error;
    EXPECT_FALSE(Hash::Md5HexOfFile(dir / "missing.bin", &error));
    EXPECT_NE(error.find("missing.bin"), std::string::npos);
}

TEST(Hash, Sha512OfTwoInputsIsTheDigestOfBothInOrder) {
    const std::string abc =
        "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
        "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f";
    EXPECT_EQ(Hash::ToHex(Hash::Sha512(Bytes("abc"))), abc);
    // Cutting the input in two, even with an empty first part, must not change the digest; only
    // the order of the bytes counts.
    EXPECT_EQ(Hash::ToHex(Hash::Sha512(Bytes("ab"), Bytes("c"))), abc);
    EXPECT_EQ(Hash::ToHex(Hash::Sha512(Bytes(""), Bytes("abc"))), abc);
    EXPECT_NE(Hash::Sha512(Bytes("c"), Bytes("ab")), Hash::Sha512(Bytes("ab"), Bytes("c")));
}

TEST(Base64, StandardVectorsBothWays) {
    // Lengths that leave 1, 2 or 0 bytes after groups of three end in two, one or no padding
    // signs. For "f", 0x66 splits into 011001 and 10 filled up to 100000, which are 25 and 32, or
    // Z and g.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(Base64::Encode(plain), encoded);
        EXPECT_EQ(Base64::DecodeToText(encoded), plain);
    }
    std::vector<std::uint8_t> all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(i));
    // Covers every byte value, including those that are not valid text, so the raw decoder must
    // not repair anything.
    EXPECT_EQ(Base64::Decode(Base64::Encode(all)), all);
    EXPECT_EQ(Base64::DecodeToText("Zm9v\r\nYmFy\n"), "foobar") << "line breaks are skipped";
}

TEST(Base64, MalformedTextIsRefused) {
    // Covers missing, misplaced and surplus padding, a foreign character, data after the padding
    // and lengths that are not a multiple of four.
    for (const char* bad : {"Z", "Zg=", "Zg=a", "=Zg=", "Zg===", "Zm9v!", "Zg==Zg==", "Zm9vY"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Base64::Decode(bad));
    }
}

TEST(Utf8, BrokenSequencesAreFoundAndReplaced) {
    struct Case {
        std::string text;
        bool valid;
        std::string sanitized;
    } cases[] = {
        {"plain", true, "plain"},
        {"中文 ok", true, "中文 ok"},
        {"\xF0\x9F\x98\x80", true, "\xF0\x9F\x98\x80"},
        {"a\xC0\xAFz", false, "a\xEF\xBF\xBDz"},           // overlong '/'
        {"\xED\xA0\x80", false, "\xEF\xBF\xBD"},            // surrogate
        {"\xF4\x90\x80\x80", false, "\xEF\xBF\xBD"},        // above U+10FFFF
        {"\xE4\xB8", false, "\xEF\xBF\xBD"},                // cut short
        {"x\xFF", false, "x\xEF\xBF\xBD"},
    };
    // Each broken sequence in the table becomes a single U+FFFD (EF BF BD), whether it was one
    // byte long or four. Valid text comes back unchanged.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Utf8::IsValid(c.text), c.valid);
        EXPECT_EQ(Utf8::Sanitize(c.text), c.sanitized);
        EXPECT_TRUE(Utf8::IsValid(Utf8::Sanitize(c.text)));
    }
    // Decoding to text passes through the same repair, so the lone FF becomes EF BF BD.
    EXPECT_EQ(Base64::DecodeToText(Base64::Encode(std::string("\xFFok"))), "\xEF\xBF\xBDok");
}

TEST(Utf8, ExcerptsOfUntrustedTextAreShortAndPrintable) {
    struct Case {
        std::string text;
        std::size_t max;
        std::string excerpt;
    } cases[] = {
        {"tap", 40, "tap"},
        {std::string("a\0b", 3), 40, "a\\x00b"},
        {"\x1B[2J\r\n\t", 40, "\\x1B[2J\\x0D\\x0A\\x09"},   // a terminal escape stays inert
        {"\xC3\xA9\x7F", 40, "\\xC3\\xA9\\x7F"},
        {"back\\x41", 40, "back\\x5Cx41"},                  // a literal backslash cannot pose as an escape
        {std::string(10'000'000, 'w'), 5, "wwwww... (10000000 bytes)"},
        {"abcdef", 6, "abcdef"},
        {"", 5, ""},
    };
    // Escaping works byte by byte, so even a valid é appears as two escapes. A text exactly at the
    // limit is kept whole, as with "abcdef" and 6; a longer one ends with dots and its full size
    // in bytes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.excerpt);
        EXPECT_EQ(Utf8::Excerpt(c.text, c.max), c.excerpt);
    }
}

}  // namespace
