// The game clock: the system UTC clock until network time is known, then network time plus real
// time, deaf to the device clock.
#include <cmath>

#include "meta/clock/Timer.h"
#include "tests/meta/MetaTestSupport.h"

namespace {

using Brivo::Timer;

// Sets the wall clock and answers the network time request by hand to see which of the two Timer
// follows. Initialize leaves its callbacks with the scripted channel; until ntpSuccess is called
// Timer reads the system clock, and from then on it adds elapsed real time to the answer. A failed
// request changes nothing.
class GameClockTest : public metatest::MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        UseScriptedChannel();
    }
};

TEST_F(GameClockTest, BeforeNetworkTimeTheClockFollowsTheSystemUtcClock) {
    EXPECT_EQ(Timer::UnixTimeSeconds(), 1700000000);
    EXPECT_EQ(Timer::UnixTimeMilliseconds(), 1700000000000);
    // Seconds drop the fraction, milliseconds keep it: .75 becomes 750.
    SetWallClock(1700000123.75);
    EXPECT_EQ(Timer::UnixTimeSeconds(), 1700000123);
    EXPECT_EQ(Timer::UnixTimeMilliseconds(), 1700000123750);
    EXPECT_GT(Timer::Now().ToUniversalSeconds(), 1.6e9) << "never 1970 plus uptime";
}

TEST_F(GameClockTest, NetworkTimeFixesTheClockAndTheDeviceClockNoLongerMovesIt) {
    Frames(10);
    bool synced = false;
    Timer::Initialize([&] { synced = true; });
    ASSERT_TRUE(Channel().ntpSuccess);
    // Taken right before the answer, since the network time counts on from that moment.
    const double answeredAt = engine::Time::realtimeSinceStartupAsDouble();
    Channel().ntpSuccess(1800000000);
    EXPECT_TRUE(synced);
    EXPECT_EQ(Timer::UnixTimeSeconds(), 1800000000);

    Frames(200);
    SetWallClock(1600000000.0);  // the player moves the device clock back
    const double elapsed = engine::Time::realtimeSinceStartupAsDouble() - answeredAt;
    // More than a second must have passed, or a clock standing still at 1800000000 would pass the
    // check below.
    ASSERT_GT(elapsed, 1.0);
    EXPECT_EQ(Timer::UnixTimeSeconds(), 1800000000 + static_cast<std::int64_t>(std::trunc(elapsed)));
}

TEST_F(GameClockTest, AFailedRequestReportsAndLeavesTheClockAsItWas) {
    std::string error;
    Timer::Initialize({}, [&](const std::string& e) { error = e; });
    Channel().ntpFail("timeout");
    EXPECT_EQ(error, "timeout");
    EXPECT_FALSE(Timer::Impl()->IsSynchronized());
    EXPECT_EQ(Timer::UnixTimeSeconds(), 1700000000);
}

TEST_F(GameClockTest, DatesAreLocalButConversionsFromUnixTimeAreUtc) {
    SetWallClock(1700000000.0, 9 * 3600);  // 2023-11-15 07:13:20 at UTC+9
    const auto today = Timer::Today();
    EXPECT_EQ(today.Kind, MorvaneArchive::DateTimeKind::Local);
    EXPECT_DOUBLE_EQ(today.Seconds, 1700006400.0) << "local midnight of 15 November, as the local clock shows it";
    // The next local midnight reads 1700092800, one day of 86400 s further on. As a UTC instant it
    // comes 9 hours earlier, so 32400 s are taken off.
    EXPECT_DOUBLE_EQ(Timer::NextDay().ToUniversalSeconds(), 1700092800.0 - 9 * 3600);
    const auto epoch = Timer::FromUnixTimeSeconds(0);
    EXPECT_EQ(epoch.Kind, MorvaneArchive::DateTimeKind::Utc);
    EXPECT_DOUBLE_EQ(epoch.ToUniversalSeconds(), 0.0);
    EXPECT_DOUBLE_EQ(Timer::FromUnixTimeMilliseconds(1500).Seconds, 1.5);
}

}  // namespace
