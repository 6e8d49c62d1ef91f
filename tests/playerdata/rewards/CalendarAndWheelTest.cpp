/*
 * Runs the login calendar and the wheel's free spins against a movable clock and checks the
 * outcome in the save values. Both features reckon in local time: the calendar stores the midnight
 * that began the last claim day, the wheel stores the local second at which its wait started. A
 * claim marks the day as collected, and a session start on a later local day takes that mark away,
 * so the calendar tests go through closing, moving the clock and reopening. The wheel needs no
 * session change, since asking for the timer is what refills the spins.
 */
#include <vector>

#include "tests/playerdata/rewards/RewardsFixture.h"

namespace rewards_test {
namespace {

// A calendar of four entries, short enough for one test to use up. It mixes coins, a chest and a
// type that pays nothing, so a claim can be seen to advance even when the player receives nothing.
class LoginCalendar : public RewardsFixture {
protected:
    void SetUp() override {
        RewardsFixture::SetUp();
        tuning->LoginRewards = {{GLOBALTYPE::Currency_Coins, 100},
                                {GLOBALTYPE::Chest_Good, 1},
                                {GLOBALTYPE::Resource_Wood, 9},  // neither coins nor a chest: nothing
                                {GLOBALTYPE::Currency_Coins, 400}};
        game->handler->OpenSession();
    }
    // A new local day as the next session start sees it.
    void NextSession(double utc, int localOffset) {
        // The clock moves while no session is open, so that the opening is the first to see the
        // new day and can clear LoginRewardCollected.
        handler->CloseSession(false);
        SetNow(utc, localOffset);
        handler->OpenSession();
    }
};

// Coins run 100, then 200 from the single reward in the chest, then still 200 for the wood, then
// 600. The wood day counts as a claim like the others, which is why four claims use up the
// calendar.
TEST_F(LoginCalendar, OneClaimPerLocalDayAcrossMidnightAndMonthEnds) {
    struct Day {
        const char* name;
        double utc;
        int localOffset;
        // Read before the claim. From the local midnight of 1 February to that of 28 February
        // gives 27; the first row's value is not compared, as there is no earlier claim to count
        // from.
        std::int32_t daysSinceClaim;
        std::int32_t coins;  // after the claim
        std::size_t chestRewards;
    };
    // 2027-01-31 23:30 local (UTC+9), then one claim a local day.
    const Day days[] = {
        {"first day", 1801405800.0, 9 * 3600, 0, 100, 0},
        {"half an hour later is the next day nine hours east", 1801407600.0 + 60, 9 * 3600, 1, 200, 1},
        {"the last day of February", 1803816000.0, 0, 27, 200, 0},
        {"the first of March", 1803902400.0, 0, 1, 600, 0},
    };
    data->setInt(IntValues::LoginCalendarLastClaimDate, 0);
    bool first = true;
    for (const Day& d : days) {
        SCOPED_TRACE(d.name);
        // The session opened in SetUp serves the first day, so only the later days need a new one.
        if (first)
            SetNow(d.utc, d.localOffset);
        else
            NextSession(d.utc, d.localOffset);
        if (!first) {
            EXPECT_EQ(handler->GetDaysSinceLastLoginCalendarClaim(), d.daysSinceClaim);
        }
        first = false;
        const std::int32_t claimsBefore = Int(IntValues::LoginRewardsClaimed);
        const auto result = handler->ClaimLoginCalendarReward();
        EXPECT_EQ(result.size(), d.chestRewards);
        EXPECT_EQ(Int(IntValues::Coins), d.coins);
        EXPECT_EQ(Int(IntValues::LoginRewardsClaimed), claimsBefore + 1);
        EXPECT_TRUE(data->getIntFlag(IntValueFlag::LoginRewardCollected));
        EXPECT_EQ(handler->GetDaysSinceLastLoginCalendarClaim(), 0);
        // The stored date is a local midnight written as seconds, hence a whole multiple of 86400.
        // On the first day 1801405800 + 32400 = 1801438200 is cut down to 1801353600.
        EXPECT_EQ(Int(IntValues::LoginCalendarLastClaimDate) % 86400, 0);

        // Twice on one day: nothing more.
        const std::int32_t generation = data->generationCount;
        // The result alone would not show a refused claim, because a coin day also returns an
        // empty list. The unchanged generation count is the stronger check.
        EXPECT_TRUE(handler->ClaimLoginCalendarReward().empty());
        EXPECT_EQ(data->generationCount, generation);
    }
    EXPECT_EQ(Int(IntValues::LoginCalendarClaimCount), 4);
    EXPECT_EQ(handler->GetChestCount(GLOBALTYPE::Chest_Good), 0);  // the calendar's chest opened at once
    EXPECT_EQ(Int(IntValues::Resource_Wood), 0);

    // A fifth day with four rewards: the claim count now equals the list length, so the claim logs
    // an error and pays nothing instead of wrapping round to the first reward.
    NextSession(1803988800.0, 0);
    EXPECT_TRUE(handler->ClaimLoginCalendarReward().empty());
    EXPECT_TRUE(log.Has("Every login calendar reward already claimed. Cycle should have been restarted."));
    EXPECT_EQ(Int(IntValues::Coins), 600);

    handler->StartNewLoginCalendarCycle();
    // The cycle starts nine hours after local midnight, whatever the time of the call: here it is
    // noon, yet 32400 is added to the midnight 1803945600.
    EXPECT_EQ(Int(IntValues::LoginCalendarCycleStart), 1803945600 + 32400);
    // The list holds only what came out of a chest. The 100 coins of the first entry go straight
    // to the balance, taking it from 600 to 700.
    EXPECT_EQ(handler->ClaimLoginCalendarReward().size(), 0u);
    EXPECT_EQ(Int(IntValues::Coins), 700);
}

TEST_F(LoginCalendar, ACorruptClaimCountIsRefused) {
    // The count is the index of the next reward, so with four entries 4 is the first value past
    // the end and -1 lies before the start. A refused claim leaves the count as it was and does
    // not repair it.
    for (std::int32_t count : {-1, 4, 1000}) {
        SCOPED_TRACE(count);
        log.Clear();
        data->setInt(IntValues::LoginCalendarClaimCount, count);
        EXPECT_TRUE(handler->ClaimLoginCalendarReward().empty());
        EXPECT_TRUE(log.Has("Every login calendar reward already claimed"));
        EXPECT_EQ(Int(IntValues::Coins), 0);
        EXPECT_EQ(Int(IntValues::LoginCalendarClaimCount), count);
    }
}

class WheelOfFortune : public RewardsFixture {
protected:
    void SetUp() override {
        RewardsFixture::SetUp();
        tuning->WheelOfFortune.freeSpinsAmount = 3;
        tuning->WheelOfFortune.freeSpinsDurationMinutes = 180;
    }
};

// The answer is the number of seconds waited so far, or 0 when no wait was running. A refill is
// made by the same call that finds the wait over, and that call still reports the elapsed time.
TEST_F(WheelOfFortune, FreeSpinsReturnAfterTheWait) {
    // Timer starts are local seconds, so the offset of 3600 passed to SetNow has to be added here
    // as well.
    const std::int32_t local = static_cast<std::int32_t>(kJan31Noon) + 3600;
    struct Case {
        const char* name;
        std::int32_t spins;
        std::int32_t timerStart;  // 0: stopped
        std::int32_t answer;
        std::int32_t spinsAfter;
        std::int32_t timerAfter;
    };
    // The wait is 180 * 60 = 10800 seconds. At 10799 nothing changes; at 10800 one spin becomes
    // three and the timer stops. A longer wait does not add up: after 86400 seconds the total is
    // still three.
    const Case cases[] = {
        {"all spins there", 3, 0, 0, 3, 0},
        {"all spins there keeps a stale timer", 4, local - 50, 0, 4, local - 50},
        {"a missing spin starts the wait", 2, 0, 0, 2, local},
        {"still waiting", 1, local - 179 * 60 - 59, 179 * 60 + 59, 1, local - 179 * 60 - 59},
        {"the wait is over: exactly the missing spins", 1, local - 180 * 60, 180 * 60, 3, 0},
        {"a day later still only up to the free amount", 0, local - 86400, 86400, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetNow(kJan31Noon, 3600);
        data->setInt(IntValues::WheelOfFortune_Spins_Left, c.spins);
        data->setInt(IntValues::WheelOfFortune_Timer_Start, c.timerStart);
        EXPECT_EQ(handler->CheckFreeSpinTimer(), c.answer);
        EXPECT_EQ(handler->GetWheelOfFortuneSpinsLeft(), c.spinsAfter);
        EXPECT_EQ(Int(IntValues::WheelOfFortune_Timer_Start), c.timerAfter);
    }
}

// Added spins stop the timer only when they reach the free amount of 3 and getvideo is zero: 1 + 1
// leaves it running, 1 + 2 stops it, and 1 + 5 with getvideo 1 leaves it running. Spins may exceed
// the free amount.
TEST_F(WheelOfFortune, SpinsFromAVideoKeepTheWaitRunning) {
    struct Case {
        std::int32_t spins, added, getvideo;
        bool timerRuns;
    };
    for (const Case& c : {Case{1, 1, 0, true}, Case{1, 2, 0, false}, Case{1, 5, 1, true}, Case{0, 3, 2, true}}) {
        // Packs both inputs into one number for the failure message: 5 added with getvideo 1 reads
        // 51.
        SCOPED_TRACE(c.added * 10 + c.getvideo);
        data->setInt(IntValues::WheelOfFortune_Spins_Left, c.spins);
        handler->StartFreeSpinTimer();
        handler->AddSpins(c.added, c.getvideo);
        EXPECT_EQ(handler->GetWheelOfFortuneSpinsLeft(), c.spins + c.added);
        EXPECT_EQ(Int(IntValues::WheelOfFortune_Timer_Start) != 0, c.timerRuns);
    }
    handler->IncreaseWoFSpinCount();
    handler->IncreaseWoFSpinCount();
    EXPECT_EQ(handler->GetWoFSpinCount(), 2);
}

}  // namespace
}  // namespace rewards_test

namespace rewards_test {
namespace {

TEST_F(WheelOfFortune, ANewSaveStartsWithTheTuningsFreeSpins) {
    tuning->WheelOfFortune.freeSpinsAmount = 4;
    for (std::int32_t stored : {0, 4}) {  // a new save, and one from before the wheel
        SCOPED_TRACE(stored);
        // Both handler pointers have to refer to the same new object, or setup and later reads
        // would work on different saves.
        handler->userDataBase = std::make_shared<Brivo::UserData>();
        handler->userData = std::static_pointer_cast<Brivo::UserData>(handler->userDataBase);
        handler->userData->intValues[static_cast<int>(IntValues::Version)] = stored;
        handler->initUserData(stored);
        // Four instead of the fixture's three shows that the number comes from the tuning. With
        // the full amount present, the timer check that follows starts no wait.
        EXPECT_EQ(handler->GetWheelOfFortuneSpinsLeft(), 4);
        EXPECT_EQ(handler->CheckFreeSpinTimer(), 0) << "nothing to wait for";
    }
}

}  // namespace
}  // namespace rewards_test

namespace rewards_test {
namespace {

// Days are differences between local midnights, not elapsed hours divided by 24. At 03:00 UTC on 1
// January an offset of -5 hours gives 22:00 on 31 December, so no day has passed; at 16:00 UTC on
// 31 December, +9 hours gives 01:00 on 1 January, so one has.
TEST_F(LoginCalendar, DaysAreCountedBetweenLocalMidnights) {
    constexpr std::int32_t kDec31 = 1798675200, kJan1 = 1798761600, kFeb28Leap = 1835308800, kMar1Leap = 1835481600;
    struct Case {
        const char* name;
        std::int32_t lastClaimMidnight;
        double utcNow;
        int localOffset;
        std::int32_t days;
        bool sessionClearsClaim;  // the session start after the claim day
    };
    const Case cases[] = {
        {"same local day, a second before midnight", kDec31, kJan1 - 1.0, 0, 0, false},
        {"new year", kDec31, kJan1 + 60.0, 0, 1, true},
        {"still the old year five hours west", kDec31, kJan1 + 3 * 3600.0, -5 * 3600, 0, false},
        {"already the new year nine hours east", kDec31, kJan1 - 8 * 3600.0, 9 * 3600, 1, true},
        {"a leap day lies between", kFeb28Leap, kMar1Leap + 12 * 3600.0, 0, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A session is still open here, from SetUp or from the previous case.
        handler->CloseSession(false);
        SetNow(c.lastClaimMidnight + 12 * 3600.0);
        handler->OpenSession();
        // The claim is written after the session has opened, since opening could itself clear the
        // flag. Only the second opening, at the case's own time, is then being tested.
        data->setInt(IntValues::LoginCalendarLastClaimDate, c.lastClaimMidnight);
        data->setIntFlag(IntValueFlag::LoginRewardCollected, true);
        handler->CloseSession(false);
        SetNow(c.utcNow, c.localOffset);
        handler->OpenSession();
        EXPECT_EQ(handler->GetDaysSinceLastLoginCalendarClaim(), c.days);
        EXPECT_EQ(data->getIntFlag(IntValueFlag::LoginRewardCollected), !c.sessionClearsClaim);
    }
}

}  // namespace
}  // namespace rewards_test
