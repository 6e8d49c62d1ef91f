/*
 * Pins the random generators: exact outputs and range mapping for MT19937, and ranges and
 * repeatability for Random, SystemRandom and the shared seeding. MT19937 objects carry their own
 * stream, while Random and the seeding settings are static, so those tests seed before drawing and
 * clear overrides when done. Many checks depend on the order of draws, since a draw moves the
 * stream.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "engine/platform/Guid.h"
#include "engine/platform/MT19937.h"
#include "engine/platform/Random.h"
#include "engine/platform/Seeding.h"
#include "engine/platform/SystemRandom.h"

namespace {
using engine::MT19937;
using engine::Random;
using engine::SystemRandom;

TEST(MT19937, OutputsAreTheStandardTwister) {
    MT19937 standard;
    for (int i = 1; i < 10000; ++i) standard.NextUInt32();
    EXPECT_EQ(standard.NextUInt32(), 4123659995u) << "the 10000th output of the default seed";
    MT19937 seeded(42);
    EXPECT_EQ(seeded.NextUInt32(), 1608637542u);
    EXPECT_EQ(seeded.NextUInt32(), 3421126067u);
}

// These values pin the mapping: a level seed must give the same blocks on every build.
TEST(MT19937, RangeMappingIsPinnedForASeed) {
    // The 32-bit output is scaled over the inclusive range. Seed 42 first gives 1608637542, about
    // 0.3745 of 2^32; times the 11 values from -3 to 7 that is 4.12, and -3 + 4 is the expected 1.
    // The reals continue the same stream, so adding or removing a draw shifts everything after it.
    MT19937 stream(42);
    std::vector<int> ints;
    for (int i = 0; i < 8; ++i) ints.push_back(stream.RandomInt(-3, 7));
    EXPECT_EQ(ints, (std::vector<int>{1, 5, 7, -1, 5, 5, 3, 3}));
    EXPECT_DOUBLE_EQ(stream.RandomReal(), 0.1560186385540335);
    EXPECT_DOUBLE_EQ(stream.RandomReal(), 0.445832757615911);
    EXPECT_DOUBLE_EQ(stream.RandomReal(), 0.15599452381860338);
}

TEST(MT19937, BothEndsAreReachable) {
    // The corners: the smallest and largest output must hit min and max, the halves of the output
    // range split evenly over [0, 1], the full int range has 2^32 values and so overflows a 32-bit
    // span, and a max below min answers min.
    struct Case {
        std::uint32_t x;
        int min, max, expected;
    } cases[] = {
        {0u, -5, 5, -5},          {0xFFFFFFFFu, -5, 5, 5},          {0x80000000u, 0, 1, 1},
        {0x7FFFFFFFu, 0, 1, 0},   {0u, INT_MIN, INT_MAX, INT_MIN},  {0xFFFFFFFFu, INT_MIN, INT_MAX, INT_MAX},
        {12345u, 9, 9, 9},        {0xFFFFFFFFu, 9, 3, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << " in [" << c.min << ", " << c.max << "]");
        EXPECT_EQ(MT19937::MapInclusive(c.x, c.min, c.max), c.expected);
    }
    EXPECT_EQ(MT19937::MapUnitClosed(0u), 0.0);
    EXPECT_EQ(MT19937::MapUnitClosed(0xFFFFFFFFu), 1.0);
}

TEST(MT19937, EveryDrawTakesExactlyOneOutput) {
    // One stream makes four draws, two of them with bounds that leave no choice, and the other
    // skips four raw outputs; both must then stand at the same place.
    MT19937 a(7), b(7);
    a.RandomInt(3, 3);
    a.RandomInt(10, 2);
    a.RandomReal();
    a.RandomFloat();
    for (int i = 0; i < 4; ++i) b.NextUInt32();
    EXPECT_EQ(a.NextUInt32(), b.NextUInt32()) << "degenerate bounds still move the stream";
}

TEST(Random, SeededDrawsRepeatAndStayInTheirRanges) {
    Random::InitState(99);
    std::vector<float> first;
    for (int i = 0; i < 5; ++i) first.push_back(Random::Range(-1.0f, 1.0f));
    Random::InitState(99);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::Range(-1.0f, 1.0f), first[i]);

    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3) << "the upper bound of the integer range is excluded";
        seen.insert(v);
        const float f = Random::Range(2.0f, 2.5f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 2.5f);
        const float u = Random::value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        const float swapped = Random::Range(1.0f, -1.0f);
        ASSERT_GE(swapped, -1.0f);
        ASSERT_LE(swapped, 1.0f);
        // With the bounds reversed the first is still included and the second excluded, so only 5,
        // 4 and 3 may come.
        const int down = Random::Range(5, 2);
        ASSERT_GT(down, 2);
        ASSERT_LE(down, 5);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(Random::Range(4, 4), 4);
}

TEST(SystemRandom, HeadlessSeedsAreCountedFromTheOverride) {
    SystemRandom::SetTimeSeedOverride(500u);
    // Each default-constructed generator takes the next seed, here 500 for first and 501 for
    // second, so declaration order matters.
    SystemRandom first, second;
    SystemRandom expectFirst(500u), expectSecond(501u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(first.Next(0, 1000), expectFirst.Next(0, 1000));
        EXPECT_EQ(second.Next(0, 1000), expectSecond.Next(0, 1000));
    }
    // The override is static and would otherwise seed generators in later tests.
    SystemRandom::SetTimeSeedOverride(std::nullopt);

    SystemRandom r(3);
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        const int v = r.Next(0, 2);
        ASSERT_TRUE(v == 0 || v == 1);
        seen.insert(v);
        const double d = r.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(r.Next(6, 6), 6);
}

TEST(Seeding, OneSeedFixesEveryEngineGenerator) {
    auto run = [] {
        engine::SeedAllGenerators(2024);
        std::vector<std::string> out;
        out.push_back(std::to_string(Random::Range(0, 1000000)));
        out.push_back(std::to_string(SystemRandom().Next(0, 1000000)));
        out.push_back(engine::Guid::NewGuid().ToString());
        return out;
    };
    const auto a = run();
    const auto b = run();
    engine::UnseedGenerators();
    EXPECT_EQ(a, b);
    engine::SeedAllGenerators(2025);
    EXPECT_NE(engine::Guid::NewGuid().ToString(), a[2]);
    engine::UnseedGenerators();
}

}  // namespace
