#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/utils/DataUtils.h"
#include "core/utils/InvariantNumber.h"
#include "core/utils/RangedFloat.h"
#include "core/utils/RangedInt.h"
#include "core/utils/StringExtensions.h"
#include "core/utils/ThreadedJob.h"
#include "core/utils/VectorExtensions.h"
#include "engine/platform/Random.h"

namespace {

TEST(DataUtilsText, IntegersAndTruncatedDecimals) {
    struct IntCase {
        std::int32_t value;
        const char* text;
    };
    for (const IntCase c : {IntCase{0, "0"}, IntCase{7, "7"}, IntCase{-45, "-45"}, IntCase{2147483647, "2147483647"},
                            IntCase{INT_MIN, "-2147483648"}})
        EXPECT_EQ(DataUtils::intToString(c.value), c.text);

    struct FloatCase {
        float value;
        std::int32_t decimals;
        const char* text;
    };
    for (const FloatCase c : {FloatCase{2.999f, 2, "2.99"}, FloatCase{-0.5f, 1, "-0.5"}, FloatCase{3.0f, 0, "3"},
                              FloatCase{1.5f, 2, "1.50"}, FloatCase{0.07f, 1, "0.0"}, FloatCase{12.25f, 4, "12.2500"},
                              FloatCase{-7.0f, 2, "-7.00"}})
        EXPECT_EQ(DataUtils::floatToString(c.value, c.decimals), c.text) << c.value;

    EXPECT_EQ(DataUtils::doubleToString(123456789012.5, 1), "123456789012.5");
    EXPECT_EQ(DataUtils::doubleToString(-0.125, 3), "-0.125");
    EXPECT_EQ(DataUtils::doubleToString(1e17, 2), "1E+17");
}

TEST(DataUtilsText, DigitsIntoArraysAndByteHelpers) {
    std::vector<std::uint8_t> bytes(8, '.');
    EXPECT_EQ(DataUtils::intToStringByteArr(-305, bytes, 2), 4);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "..-305..");
    std::vector<char> chars(4, '.');
    EXPECT_EQ(DataUtils::intToStringCharArr(12, chars, 1), 2);
    EXPECT_EQ(std::string(chars.begin(), chars.end()), ".12.");

    std::vector<int> numbers = {1, 2, 3, 4, 5};
    DataUtils::reverse(std::span<int>(numbers), 1, 3);
    EXPECT_EQ(numbers, (std::vector<int>{1, 4, 3, 2, 5}));
    DataUtils::reverse(std::span<int>(numbers), 0, 1);
    EXPECT_EQ(numbers, (std::vector<int>{1, 4, 3, 2, 5}));

    std::vector<std::uint8_t> buffer = {9, 9, 1, 2, 3, 7};
    DataUtils::cutDataFromArrayStart(buffer, 2, 3);
    EXPECT_EQ(buffer, (std::vector<std::uint8_t>{1, 2, 3, 0, 0, 7}));
    std::vector<std::uint8_t> overlap = {9, 1, 2, 3};
    DataUtils::cutDataFromArrayStart(overlap, 1, 3);
    EXPECT_EQ(overlap, (std::vector<std::uint8_t>{1, 2, 3, 0}));

    EXPECT_TRUE(DataUtils::arraysMatch(std::vector<std::uint8_t>{1, 2}, std::vector<std::uint8_t>{1, 2}));
    EXPECT_FALSE(DataUtils::arraysMatch(std::vector<std::uint8_t>{1, 2}, std::vector<std::uint8_t>{1, 2, 3}));

    const std::vector<std::uint8_t> key = {0x0F, 0xF0};
    const std::vector<std::uint8_t> plain = {1, 2, 3};
    const std::vector<std::uint8_t> secret = DataUtils::encrypt_XOR(plain, key);
    EXPECT_EQ(secret, (std::vector<std::uint8_t>{0x0E, 0xF2, 0x0C}));
    std::vector<std::uint8_t> back = secret;
    DataUtils::encrypt_XOR_noAlloc(back, key);
    EXPECT_EQ(back, plain);
    EXPECT_EQ(DataUtils::encrypt_XOR(plain, {}), plain);  // no key: nothing to mix in

    EXPECT_EQ(DataUtils::IntPow(3, 4), 81);
    EXPECT_EQ(DataUtils::IntPow(2, 31), INT_MIN);  // wraps as a 32-bit integer
    EXPECT_EQ(DataUtils::IntPow(5, 0), 1);
    EXPECT_EQ(DataUtils::IntPow(2, -1), 0);
}

TEST(DataUtilsDigests, HashesSaltsAndPuzzles) {
    EXPECT_EQ(DataUtils::base64Hashed("abc"),
              "3a81oZNherrMQXNJriBBMRLm+k6JqX6iCp7u5ktV05ohkpkqJ0/BqDa6PCOj/uu9RU1EI2Q86A4qmslPpUyknw==");
    engine::Random::InitState(3);
    std::string salt;
    const std::string salted = DataUtils::base64HashedSalted("pass", salt);
    EXPECT_EQ(salt.size(), 8u);
    EXPECT_EQ(salt.find_first_not_of(DataUtils::chars), std::string::npos);
    EXPECT_EQ(salted, DataUtils::base64Hashed("pass" + salt));

    // The digest of "ab" + "cd" + "42".
    const std::string challenge = "gQamWnfe/q2LLkt7SDYOOEAVn484Ddu1ijGkhkGkSvSXWxo0+Lb50DnaQDts1szhFsPDm9694Upa8quOlfzsLg==";
    EXPECT_EQ(DataUtils::solveSHA512Puzzle(challenge, "ab", "cd", 100), 42);
    EXPECT_EQ(DataUtils::solveSHA512Puzzle(challenge, "ab", "cd", 41), 0);
    EXPECT_EQ(DataUtils::solveSHA512Puzzle("not base64!", "ab", "cd", 100), 0);

    DataUtils::AsyncPuzzleSolver solver("ab", "cd", challenge, 100);
    solver.Start();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!solver.Update() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(solver.IsDone());
    EXPECT_EQ(solver.iters.load(), 42);

    const std::string longer = DataUtils::randomString(40);  // longer than the shared buffer
    EXPECT_EQ(longer.size(), 40u);
    EXPECT_EQ(longer.find_first_not_of(DataUtils::chars), std::string::npos);
    EXPECT_EQ(DataUtils::randomString(3).size(), 3u);
}

// Counts until aborted; the last count is handed over on the polling thread.
class CountingJob : public ThreadedJob {
public:
    ~CountingJob() override { Abort(); }
    int handedOver = -1;
    std::thread::id finishedOn;
    std::atomic<int> count{0};

protected:
    void ThreadFunction() override {
        while (!AbortRequested() && count.load() < limit) count.fetch_add(1);
    }
    void OnFinished() override {
        handedOver = count.load();
        finishedOn = std::this_thread::get_id();
    }

public:
    int limit = 1000;
};

TEST(ThreadedJobs, ResultsAreHandedOverOnThePollingThreadAndAbortStopsTheWorker) {
    CountingJob job;
    EXPECT_FALSE(job.Update());
    job.Start();
    while (!job.Update()) std::this_thread::yield();
    EXPECT_EQ(job.handedOver, 1000);
    EXPECT_EQ(job.finishedOn, std::this_thread::get_id());

    CountingJob endless;
    endless.limit = INT_MAX;
    endless.Start();
    endless.Abort();
    EXPECT_TRUE(endless.IsDone());
    EXPECT_LT(endless.count.load(), INT_MAX);
}

TEST(StringShortcuts, ClipsPrefixesQuotesAndSplits) {
    EXPECT_EQ(stringExtensions::CountMatch("a/b/c", '/'), 2);
    EXPECT_TRUE(stringExtensions::ContainsChar("abc", 'c'));
    EXPECT_EQ(stringExtensions::ClipFromEnd("a/b/c", '/'), "a/b");
    EXPECT_EQ(stringExtensions::ClipFromEnd("/b", '/'), "");  // only from position 2 on
    EXPECT_EQ(stringExtensions::ClipFromStart("a/b/c", '/'), "b/c");
    EXPECT_EQ(stringExtensions::ClipFromStart("abc/", '/'), "");  // not at the last position
    EXPECT_EQ(stringExtensions::ReadFromEndUntil("a/b/c", '/'), "c");
    EXPECT_EQ(stringExtensions::ReadFromEndUntil("ab", '/'), "ab");
    EXPECT_EQ(stringExtensions::RemovePrefix("Prefabs/Coin", "Prefabs/"), "Coin");
    EXPECT_EQ(stringExtensions::RemovePrefix("Prefabs/", "Prefabs/"), "Prefabs/");
    EXPECT_EQ(stringExtensions::RemovePrefix("Coin", "Prefabs/"), "Coin");
    EXPECT_EQ(stringExtensions::ToStringQuoted("Init"), "'Init'");
    EXPECT_EQ(stringExtensions::ToStringQuoted(static_cast<const std::string*>(nullptr)), "null");

    std::string builder = "key ";
    stringExtensions::ToStringQuoted("a", builder);
    StringBuilderExtensions::AppendQuoted(builder, "b");
    EXPECT_EQ(StringBuilderExtensions::ToStringAndClear(builder), "key 'a''b'");
    EXPECT_TRUE(builder.empty());
    builder += "again";
    EXPECT_EQ(StringBuilderExtensions::ToStringAndClear(builder), "again");

    const std::string text = ",a,,b,";
    std::vector<std::string> pieces;
    EXPECT_EQ(stringExtensions::ForEachSplit(text, ',', [&](StringRef piece) { pieces.push_back(piece.GetString()); }), 0);
    EXPECT_EQ(pieces, (std::vector<std::string>{"", "a", "", "b"}));
    pieces.clear();
    stringExtensions::ForEachSplit("x,yz", ',', [&](StringRef piece) { pieces.push_back(piece.ToString()); });
    EXPECT_EQ(pieces, (std::vector<std::string>{"x", "yz"}));
}

TEST(StringShortcuts, AViewComparesAndHashesAsItsPart) {
    const std::string text = "Prefabs/Coin.prefab";
    const StringRef coin(text, 8, 4);
    EXPECT_EQ(coin.Length(), 4);
    EXPECT_EQ(coin[0], 'C');
    EXPECT_TRUE(coin == std::string_view("Coin"));
    EXPECT_FALSE(coin == std::string_view("Coins"));
    EXPECT_FALSE(coin == static_cast<const std::string*>(nullptr));
    EXPECT_EQ(std::hash<StringRef>{}(coin), std::hash<std::string_view>{}("Coin"));
}

TEST(NumberText, StandardFormsSwitchToExponentsAtTheTypesPrecision) {
    struct Case {
        double value;
        const char* text;
    };
    for (const Case c : {Case{1.5, "1.5"}, Case{1e15, "1E+15"}, Case{123456789012345.0, "123456789012345"},
                         Case{1e-5, "1E-05"}, Case{0.0001, "0.0001"}, Case{-2.5e20, "-2.5E+20"}, Case{100.0, "100"}})
        EXPECT_EQ(RunnerText::ShortestText(c.value), c.text);
    EXPECT_EQ(RunnerText::ShortestText(0.1f), "0.1");
    EXPECT_EQ(RunnerText::ShortestText(1e7f), "1E+07");
    EXPECT_EQ(RunnerText::ShortestText(1234567.0f), "1234567");

    std::string sb = "stale";
    sb.clear();
    EXPECT_EQ(Vector3Extensions::ToStringFull({1.5f, -0.25f, 3.0f}, sb), "(1.5, -0.25, 3)");
    EXPECT_TRUE(sb.empty());
}

TEST(VectorShortcuts, ComponentsByIndexAndMisuse) {
    glm::vec3 v(1, 5, 3);
    Vector3Extensions::SetMax(v, 0, 4);
    Vector3Extensions::SetMin(v, 1, 2);
    Vector3Extensions::SetMax(v, 2, -1);
    EXPECT_EQ(v, glm::vec3(4, 2, 3));
    EXPECT_THROW(Vector3Extensions::SetMax(v, 3, 0), std::out_of_range);
    glm::vec4 w(0.0f);
    Vector4Extensions::SetMax(w, 3, 2);
    EXPECT_EQ(w.w, 2.0f);
    glm::vec2 u(0.0f);
    EXPECT_THROW(Vector2Extensions::SetMin(u, -1, 0), std::out_of_range);
    std::int32_t n = 5;
    Int32Extensions::SetMax(n, 9);
    Int32Extensions::SetMin(n, 7);
    EXPECT_EQ(n, 7);
}

TEST(Ranges, PicksStayInsideAndTheAuthoredFormRoundTrips) {
    engine::Random::InitState(11);
    const RangedInt whole(2, 5);
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) seen.insert(whole.GetRandomValue());
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
    const RangedFloat range(-1.0f, 1.0f);
    for (int i = 0; i < 300; ++i) {
        const float f = range.GetRandomValue();
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }

    RangedFloat moved(1.0f, 2.0f);
    moved.SetRange(5.0f);
    EXPECT_EQ(moved.MaxValue, 6.0f);
    EXPECT_EQ(moved.Range(), 5.0f);

    const RangedFloat read = nlohmann::json::parse(R"({"MinValue": 0.5, "MaxValue": 4})").get<RangedFloat>();
    EXPECT_EQ(read.MinValue, 0.5f);
    EXPECT_EQ(read.MaxValue, 4.0f);
    const RangedInt partial = nlohmann::json::parse(R"({"MaxValue": 9})").get<RangedInt>();
    EXPECT_EQ(partial.MinValue, 0);
    EXPECT_EQ(nlohmann::json(RangedInt(3, 8)), nlohmann::json::parse(R"({"MinValue": 3, "MaxValue": 8})"));
}

}  // namespace
