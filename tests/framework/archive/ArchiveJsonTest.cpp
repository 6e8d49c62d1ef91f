// The stored form of values: numbers, texts, nulls; whatever is written must read back.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/archive/ArchiveData.h"

namespace ArchiveTests {
namespace {

using MorvaneArchive::ArchiveRecord;

// One member for each kind of value under test. The same Fields list serves writing and reading,
// and the order of its calls is the order of the members in the stored text.
struct Values : ArchiveRecord<Values> {
    float F = 0.0f;
    std::int64_t L = 0;
    std::int32_t I = 0;
    std::optional<std::string> S;

    template <class V, class Self>
    static void Fields(V& v, Self& self) {
        v("F", self.F);
        v("L", self.L);
        v("I", self.I);
        v("S", self.S);
    }
};

// The whole stored text of a Values record with F and S written as given.
std::string Stored(const std::string& f, const std::string& s) {
    // The text is compared as a whole, so the base members coming first, their zeros and the lack
    // of spaces are part of what is checked.
    return "{\"__WriteTimeStampMs\":0,\"__CreateTimeStampMs\":0,\"__Version\":0,\"__InitialVersion\":0,\"F\":" + f +
           ",\"L\":0,\"I\":0,\"S\":" + s + "}";
}

// Reads into a fresh record, so a member missing from the text keeps its default.
Values ReadBack(const std::string& json) {
    Values v;
    v.ReadJson(nlohmann::json::parse(json));
    return v;
}

TEST(ArchiveJson, SinglePrecisionNumbersAreShortestWithAFractionPartAndReadBackExactly) {
    // 1e20 already has an exponent and gets no ".0", while 16777216 (2 to the 24th) does.
    // 1.17549435e-38 is the smallest normal float; the eight digits of 1.1754944e-38 are enough to
    // get the same bits back.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {1.0f, "1.0"},     {0.0f, "0.0"},         {-2.0f, "-2.0"},   {0.1f, "0.1"},
        {0.6f, "0.6"},     {361.5f, "361.5"},     {1e20f, "1e+20"},  {1.17549435e-38f, "1.1754944e-38"},
        {16777216.0f, "16777216.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Values v;
        v.F = c.value;
        const std::string json = v.ToJson();
        EXPECT_EQ(json, Stored(c.text, "null"));
        EXPECT_EQ(ReadBack(json).F, c.value);
    }
}

TEST(ArchiveJson, NumbersJsonCannotHoldAreWrittenAsNullAndReadAsTheDefault) {
    for (float bad : {std::nanf(""), std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}) {
        Values v;
        v.F = bad;
        const std::string json = v.ToJson();
        EXPECT_EQ(json, Stored("null", "null"));
        // Starts from 0.5 and not from 0, so a reader that turned null into zero would be noticed.
        Values read;
        read.F = 0.5f;  // stands for a constructor's value
        read.ReadJson(nlohmann::json::parse(json));
        EXPECT_EQ(read.F, 0.5f);
    }
}

TEST(ArchiveJson, IntegersKeepTheirWholeRange) {
    Values v;
    v.L = std::numeric_limits<std::int64_t>::min();
    v.I = std::numeric_limits<std::int32_t>::max();
    const Values read = ReadBack(v.ToJson());
    EXPECT_EQ(read.L, v.L);
    EXPECT_EQ(read.I, v.I);
    EXPECT_EQ(ReadBack("{\"L\":9223372036854775807,\"I\":-2147483648}").L, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(ReadBack("{\"I\":7.0}").I, 7) << "a whole number with a fraction part";
    // The first two are one past the largest value of their type: a plain cast would wrap
    // 2147483648 to -2147483648. The others are a fraction, which must not be cut to 2, and a
    // boolean, which C++ would gladly turn into 1.
    for (const char* bad : {"{\"I\":2147483648}", "{\"L\":9223372036854775808}", "{\"I\":2.5}", "{\"I\":true}"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ReadBack(bad), MorvaneArchive::ArchiveFormatError);
    }
}

TEST(ArchiveJson, TextsAreEscapedAndAlwaysValidUtf8) {
    // The text with a zero byte is built with its length, 5, since a plain literal would end at
    // the zero. In the last case 0xC3 announces a two-byte character but 0x28 cannot continue it,
    // so 0xC3 alone becomes U+FFFD (EF BF BD) and the "(" stays; this is the one case that reads
    // back changed.
    const struct {
        std::string value;
        std::string text;
        std::string readBack;
    } cases[] = {
        {"plain", "\"plain\"", "plain"},
        {"quote \" and \\ back", "\"quote \\\" and \\\\ back\"", "quote \" and \\ back"},
        {"line\nfeed\ttab\r\b\f", "\"line\\nfeed\\ttab\\r\\b\\f\"", "line\nfeed\ttab\r\b\f"},
        {std::string("nul\0\x1f", 5), "\"nul\\u0000\\u001f\"", std::string("nul\0\x1f", 5)},
        {"跑酷 / ok", "\"跑酷 / ok\"", "跑酷 / ok"},
        {"bad \xC3\x28 byte", "\"bad \xEF\xBF\xBD( byte\"", "bad \xEF\xBF\xBD( byte"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Values v;
        v.S = c.value;
        const std::string json = v.ToJson();
        EXPECT_EQ(json, Stored("0.0", c.text));
        EXPECT_EQ(ReadBack(json).S, c.readBack);
    }
    // An absent text is stored as null, not as an empty text, and comes back absent.
    Values none;
    EXPECT_EQ(none.ToJson(), Stored("0.0", "null"));
    EXPECT_EQ(ReadBack(none.ToJson()).S, std::nullopt);
}

}  // namespace
}  // namespace ArchiveTests
