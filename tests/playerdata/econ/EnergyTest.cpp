/*
 * Pins how mission energy comes back over time, how it is used up and where it is capped. The
 * fixture freezes the wall clock, so a recovery that began some seconds ago is made by writing an
 * earlier start into the timer slot. Each table row then sets the energy, makes one handler call
 * and compares what is left. The maximum comes from the save slot or from the tuning, and the
 * tests set whichever one they depend on.
 */
#include <gtest/gtest.h>

#include "core/tools/Tools.h"
#include "tests/playerdata/econ/EconTestSupport.h"

namespace econtest {
namespace {

// A tick is 100 nanoseconds.
constexpr std::int64_t kTicksPerSecond = 10000000LL;

class Energy : public Economy {
protected:
    // The order counts: the base fixture creates the game first, then the clock is frozen, and
    // only then is now read, so that it equals the time the handler sees. The base TearDown puts
    // the clock back.
    void SetUp() override {
        Economy::SetUp();
        engine::Time::SetWallClock([] { return 1700000000.0; }, 0);
        now = Varnel::Tools::getTicks();
    }
    std::int64_t now = 0;
};

// Only whole intervals give energy. 1500 seconds at 600 each make two, so 2 energy become 4 and
// the clock restarts at now, losing the odd 300 seconds. With 4 energy the same two intervals stop
// at the maximum of 5.
TEST_F(Energy, RecoveryGivesWholeIntervalsOverTheClock) {
    struct Case {
        const char* name;
        std::int32_t energy, max, interval;
        std::int64_t startedSecondsAgo;  // -1: no recovery running
        std::int32_t energyAfter;
        // What the timer slot holds afterwards: 0 once the energy is full, the current time when a
        // recovery starts or has just paid out, or the old start while nothing was gained.
        enum { Cleared, Now, Kept } clock;
    };
    const Case cases[] = {
        {"capped by the maximum, then full", 4, 5, 600, 1500, 5, Case::Cleared},
        {"two intervals, the rest dropped", 2, 5, 600, 1500, 4, Case::Now},
        {"less than an interval", 2, 5, 600, 599, 2, Case::Kept},
        {"no recovery running yet", 2, 5, 600, -1, 2, Case::Now},
        {"full with no recovery running", 5, 5, 600, -1, 5, Case::Cleared},
        {"an interval of 0 gives nothing", 2, 5, 0, 100000, 2, Case::Kept},
        {"bought energy above the maximum is kept", 8, 5, 600, 6000, 8, Case::Cleared},
        {"a raised maximum", 5, 7, 600, 1200, 7, Case::Cleared},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        handler().tuning.MissionEnergyRecoveryInterval = c.interval;
        data().setInt(IntValues::MissionMaxEnergy, c.max);
        data().setInt(IntValues::Mission_Energy, c.energy);
        // A stored 0 means that no recovery is running, the same value that a full player is left
        // with.
        const std::int64_t start = c.startedSecondsAgo < 0 ? 0 : now - c.startedSecondsAgo * kTicksPerSecond;
        data().setLong(LongValues::Mission_Timer, start);
        const double elapsed = handler().CheckMissionTimer();
        // Without a running recovery there is no start to measure from, so the returned seconds
        // are compared only for the other rows.
        if (c.startedSecondsAgo >= 0) {
            EXPECT_NEAR(elapsed, static_cast<double>(c.startedSecondsAgo), 1e-6);
        }
        EXPECT_EQ(data().getInt(IntValues::Mission_Energy), c.energyAfter);
        const std::int64_t clock = data().getLong(LongValues::Mission_Timer);
        switch (c.clock) {
            case Case::Cleared: EXPECT_EQ(clock, 0); break;
            case Case::Now: EXPECT_EQ(clock, now); break;
            case Case::Kept: EXPECT_EQ(clock, start); break;
        }
    }
}

// With 0x20 set the call succeeds even at 0 energy and takes nothing. With 0x40 it still needs at
// least one energy but leaves it in place, so 3 stays 3 while 0 is refused.
TEST_F(Energy, UsingEnergyFollowsTheTuningFlags) {
    struct Case {
        const char* name;
        std::int32_t flags;
        std::int32_t energy;
        bool answer;
        std::int32_t after;
    };
    const Case cases[] = {
        {"one used", 0, 3, true, 2},
        {"none left", 0, 0, false, 0},
        {"energy switched off", 0x20, 0, true, 0},
        {"used only on a loss", 0x40, 3, true, 3},
        {"used only on a loss, none left", 0x40, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        configs().BooleanFlags = c.flags;
        data().setInt(IntValues::Mission_Energy, c.energy);
        EXPECT_EQ(handler().TryUseEvergy(), c.answer);
        EXPECT_EQ(handler().GetEnergyAmount(), c.after);
    }
}

// The maximum limits what is added, not what is already held: 4 + 3 stops at 5, but 7 stays 7
// after a fill or a capped gift. The loop leaves the saved maximum alone, so the limit of 5 is the
// fixture's tuning.
TEST_F(Energy, EnergyStaysBetweenZeroAndTheMaximum) {
    struct Case {
        const char* name;
        std::int32_t energy;
        void (*op)(Brivo::DataHandler&);
        std::int32_t after;
    };
    const Case cases[] = {
        {"use one", 2, [](Brivo::DataHandler& h) { h.UseOneEnergy(); }, 1},
        {"use one at 0", 0, [](Brivo::DataHandler& h) { h.UseOneEnergy(); }, 0},
        {"fill", 1, [](Brivo::DataHandler& h) { h.FillEnergy(); }, 5},
        {"fill above the maximum keeps it", 7, [](Brivo::DataHandler& h) { h.FillEnergy(); }, 7},
        {"given up to the maximum", 4, [](Brivo::DataHandler& h) { h.EnergyGiven(3, true); }, 5},
        {"given below the maximum", 1, [](Brivo::DataHandler& h) { h.EnergyGiven(3, false); }, 4},
        {"given above the maximum is not taken back", 7, [](Brivo::DataHandler& h) { h.EnergyGiven(1, true); }, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data().setInt(IntValues::Mission_Energy, c.energy);
        c.op(handler());
        EXPECT_EQ(handler().GetEnergyAmount(), c.after);
    }
    data().setInt(IntValues::MissionMaxEnergy, 9);
    EXPECT_EQ(handler().MaxEnergy(), 9);
    data().setInt(IntValues::MissionMaxEnergy, 2);
    EXPECT_EQ(handler().MaxEnergy(), 5);  // the tuning's maximum is the floor
}

}  // namespace
}  // namespace econtest
