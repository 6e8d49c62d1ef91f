/*
 * Checks how a seed is drawn from a wall clock that the fixture pins, with and without a session
 * seed mixed in. Clock and session seed are shared by the whole process, so each test ends by
 * putting both back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <vector>

#include "core/tools/ClockSeed.h"
#include "engine/time/Time.h"

namespace {

constexpr double kSecond = 1798761600.0;  // 2027-01-01 00:00:00 UTC

class ClockSeeds : public ::testing::Test {
protected:
    // The callback reads now on each call, so changing the field moves the clock; TearDown must
    // remove it before the fixture dies.
    void SetUp() override { engine::Time::SetWallClock([this] { return now; }); }
    void TearDown() override {
        Brivo::SetSessionSeed(std::nullopt);
        engine::Time::SetWallClock({});
    }
    // The fraction must be cut off, not rounded: the seed ends in 600, not 601.
    double now = kSecond + 0.75;
};

TEST_F(ClockSeeds, WithoutASessionSeedTheSeedIsTheClocksSeconds) {
    EXPECT_EQ(Brivo::ClockSeed(), 1798761600u);
    Brivo::SetSessionSeed(5);
    Brivo::SetSessionSeed(std::nullopt);
    EXPECT_EQ(Brivo::ClockSeed(), 1798761600u) << "taking the session seed back";
}

TEST_F(ClockSeeds, ASessionSeedGivesTheSameSeedOnThePinnedClockAndNearSeedsLandApart) {
    Brivo::SetSessionSeed(5);
    const std::uint32_t five = Brivo::ClockSeed();
    EXPECT_EQ(Brivo::ClockSeed(), five);
    EXPECT_NE(five, 1798761600u + 5u);
    now += 1;
    EXPECT_EQ(Brivo::ClockSeed(), five + 1u) << "the seconds still count";

    // The level cuts its seed down to a bound and seeds its five streams from seed, seed + 1, ...:
    // session seeds one apart must not share a stream.
    now = kSecond;
    std::vector<std::uint32_t> cut;
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        Brivo::SetSessionSeed(seed);
        cut.push_back(Brivo::ClockSeed() % 100000u);
    }
    // Five streams cover seed to seed + 4, so a gap of 5 is the smallest without overlap.
    for (std::size_t i = 0; i < cut.size(); ++i)
        for (std::size_t j = i + 1; j < cut.size(); ++j)
            EXPECT_GE(std::max(cut[i], cut[j]) - std::min(cut[i], cut[j]), 5u) << "session seeds " << i + 1 << " and " << j + 1;
}

}  // namespace
