// The archive kit: currencies with their change messages, level results and star grades, roles,
// the daily reset and the cloud-version preference.
#include "meta/messages/ArchiveMessage.h"
#include "meta/clock/Timer.h"
#include "tests/meta/MetaTestSupport.h"
#include "tests/meta/panels/FixedLevels.h"

namespace {

using Brivo::ArchiveKit;
using Brivo::ArchiveMessage;
using metatest::Counter;

// Exercises the static calls of ArchiveKit on a freshly opened archive and a fixed level table.
// The tests change values through the kit and read them back through it, through Counter listeners
// for its messages, or from the stored JSON after some frames. The level table is shared state, so
// it is reset before the base teardown. A second fixture leaves the archive unopened to show that
// the kit then throws.
class ArchiveKitTest : public metatest::MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        OpenArchive();
        paneltest::UseFixedLevels();
    }
    void TearDown() override {
        Morvane::Excel2Json::Export::TableHelper::ResetForTests();
        MetaTest::TearDown();
    }
};

TEST_F(ArchiveKitTest, EachCurrencyChangePublishesItsOwnMessageOnceAndClampsAtZero) {
    // add and balance hold the kit's own functions, so one sequence of steps serves all three
    // currencies.
    struct Case {
        const char* name;
        std::function<void(int, bool)> add;
        std::function<int()> balance;
    };
    const Case cases[] = {
        {"coin", ArchiveKit::AddCoin, ArchiveKit::Coin},
        {"diamond", ArchiveKit::AddDiamond, ArchiveKit::Diamond},
        {"piece", ArchiveKit::AddRolePiece, ArchiveKit::RolePiece},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three counters listen in each round and start at 0, so a message sent for the wrong
        // currency is noticed too.
        Counter<ArchiveMessage::CoinValueChanged> coins;
        Counter<ArchiveMessage::DiamondValueChanged> diamonds;
        Counter<ArchiveMessage::PieceValueChange> pieces;
        // Starting from 0: adding 3 gives 3, taking 5 would give -2 and is held at 0, adding 0
        // leaves 0. Three calls, so three messages.
        c.add(3, false);
        c.add(-5, true);  // clamped
        EXPECT_EQ(c.balance(), 0);
        c.add(0, false);  // a change of 0 still announces itself
        EXPECT_EQ(c.balance(), 0);
        const int own = std::string(c.name) == "coin" ? coins.count : std::string(c.name) == "diamond" ? diamonds.count : pieces.count;
        // The own count and the sum of all counts must both be 3, which leaves 0 for the other two
        // currencies.
        EXPECT_EQ(own, 3);
        EXPECT_EQ(coins.count + diamonds.count + pieces.count, 3) << "no other currency's message";
    }
}

TEST_F(ArchiveKitTest, CurrencyChangesReachStorageWhenSaved) {
    ArchiveKit::AddCoin(120, true);
    ArchiveKit::AddDiamond(7, true);
    // The saves get a few frames to reach storage before the stored text is read.
    Frames(3);
    const auto stored = StoredJson();
    ASSERT_TRUE(stored.is_object());
    EXPECT_EQ(stored["Coin"], 120);
    EXPECT_EQ(stored["Diamond"], 7);
}

TEST_F(ArchiveKitTest, ReviveCoinsClampWithoutMessageAndLeaveCoinsAlone) {
    ArchiveKit::AddCoin(9, false);
    ArchiveKit::AddReviveCoin(2, false);
    // Created after the AddCoin above, so that call's message is not counted and a 0 speaks for
    // the revive coins alone.
    Counter<ArchiveMessage::CoinValueChanged> coins;
    ArchiveKit::AddReviveCoin(-5, true);
    EXPECT_EQ(ArchiveKit::ReviveCoinNumber(), 0);
    EXPECT_EQ(ArchiveKit::Coin(), 9);
    EXPECT_EQ(coins.count, 0);
}

TEST_F(ArchiveKitTest, BalanceNearTheTopDoesNotWrapAround) {
    ArchiveKit::AddCoin(INT32_MAX, false);
    // The sum does not fit in 32 bits; the balance must stop at 2147483647 instead of turning
    // negative.
    ArchiveKit::AddCoin(10, false);
    EXPECT_EQ(ArchiveKit::Coin(), INT32_MAX);
}

TEST_F(ArchiveKitTest, StarGradeFollowsTheLevelsThresholds) {
    // Level 0 asks 400 / 750 / 1250 metres; level 3 is a plot-fragment level.
    struct Case {
        int mapId;
        const char* value;
        int star;
    };
    // The pairs 399/400, 749/750 and 1249/1250 lie on both sides of a threshold: reaching it
    // exactly already earns the star. Level 3 is not held to three stars; there a result of 5
    // gives 5.
    const Case cases[] = {{0, "399", 0}, {0, "400", 1}, {0, "749", 1}, {0, "750", 2},
                          {0, "1249", 2}, {0, "1250", 3}, {0, "99999", 3}, {3, "5", 5}, {3, "0", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mapId) + " " + c.value);
        EXPECT_EQ(ArchiveKit::SetStar(c.mapId, c.value), c.star);
    }
}

TEST_F(ArchiveKitTest, StarGradeOfAResultThatIsNoNumberIsAnErrorNotAGuess) {
    // Text that cannot be parsed and a level id that is not in the table each throw their own
    // error, so neither can pass for a result of 0 stars.
    EXPECT_THROW(ArchiveKit::SetStar(0, "fast"), std::invalid_argument);
    EXPECT_THROW(ArchiveKit::SetStar(9999, "1"), MorvaneUtils::KeyNotFoundError);
}

TEST_F(ArchiveKitTest, AWorseLevelResultKeepsTheBetterOne) {
    ArchiveKit::SetMapPropValue(1, 11, 900, true);  // three stars
    ArchiveKit::SetMapPropValue(1, 4, 300, true);   // one star, lower score
    const Brivo::GameLevelData* level = ArchiveKit::GetCurrentMap(1);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->star, 3);
    EXPECT_EQ(level->score, 900);
    EXPECT_EQ(level->propValue, "11");

    // This call passes the value as text, the ones above as a number. The grade stays at three
    // stars, so the score decides and 950 replaces 900.
    ArchiveKit::SetMapPropValue(1, std::string("11"), 950, false);  // same grade, better score
    EXPECT_EQ(ArchiveKit::GetCurrentMap(1)->score, 950);

    // Runs score nothing: below level 0's first threshold the greater result stays, in any order.
    const std::int32_t first = std::stoi(Morvane::Excel2Json::Export::TableHelper::AllTables().map("id", 0).Task.Arg1);
    // kept is what the entry must hold after the run, which differs from value when the run is
    // refused.
    struct Run {
        std::int32_t value, kept;
    };
    // With a first threshold of 400 the runs are 100, 399 and 200. 100 replaces the new player's
    // 0, 399 replaces 100, and 200 is refused, so 399 stays. Star and score are 0 throughout,
    // which leaves only the value to decide.
    for (const Run& run : {Run{first / 4, first / 4}, Run{first - 1, first - 1}, Run{first / 2, first - 1}}) {
        SCOPED_TRACE(run.value);
        ArchiveKit::SetMapPropValue(0, run.value, 0, false);
        EXPECT_EQ(ArchiveKit::GetCurrentMap(0)->propValue, std::to_string(run.kept));
        EXPECT_EQ(ArchiveKit::GetCurrentMap(0)->star, 0);
    }
    ArchiveKit::SetMapPropValue(0, 800, 10, false);  // the new player's entry is replaced by a better one
    // 800 lies between the thresholds 750 and 1250, hence two stars; with the three of level 1 the
    // total is 5.
    EXPECT_EQ(ArchiveKit::GetLevelStar(0), 2);
    EXPECT_EQ(ArchiveKit::GetTotalStar(), 5);
    EXPECT_EQ(ArchiveKit::LevelData().size(), 2u) << "one entry per level";
    Frames(3);
    // Level 1 is at index 1 because the new player's archive already holds an entry for level 0.
    EXPECT_EQ(StoredJson()["LevelDatas"][1]["star"], 3);
}

TEST_F(ArchiveKitTest, RolesUnlockWithTheirBaseLevelsAndOnlyOwnedRolesCanBeEquipped) {
    // Role 1002 is not owned yet, so the call changes nothing and the starting role stays
    // equipped.
    ArchiveKit::SetUseRole(1002, false);
    EXPECT_EQ(ArchiveKit::EquipRoleID(), 1001);
    // Role 1002 starts with sensitivity 1, damage reduction 1, hp 1.
    EXPECT_EQ(ArchiveKit::GetRoleAttributeLv(Brivo::AttributeType::HpAttribute, 1002), 1);
    // The second unlock must not add another entry: the list holds 1001 from the start and 1002
    // once.
    ArchiveKit::UnlockRole(1002, false);
    ArchiveKit::UnlockRole(1002, false);
    EXPECT_EQ(ArchiveKit::Roles().size(), 2u);
    // The last argument is added to the level, not stored as the level: 1 plus 2 gives 3.
    // NoneAttribute stands for no level, so the 9 below has no effect and reads back as 0.
    ArchiveKit::SetRoleLv(1002, Brivo::AttributeType::HpAttribute, false, 2);
    ArchiveKit::SetRoleLv(1002, Brivo::AttributeType::NoneAttribute, false, 9);
    EXPECT_EQ(ArchiveKit::GetRoleAttributeLv(Brivo::AttributeType::HpAttribute, 1002), 3);
    EXPECT_EQ(ArchiveKit::GetRoleAttributeLv(Brivo::AttributeType::SensitivityAttribute, 1002), 1);
    EXPECT_EQ(ArchiveKit::GetRoleAttributeLv(Brivo::AttributeType::NoneAttribute, 1002), 0);
    ArchiveKit::SetUseRole(1002, false);
    EXPECT_EQ(ArchiveKit::EquipRoleID(), 1002);
}

TEST_F(ArchiveKitTest, DailyResetHappensOncePerDay) {
    ArchiveKit::UpdateSignDay(false);
    ArchiveKit::UpdateOnlineRewardReceivedTimes(2);
    ArchiveKit::UpdateDailyData();  // first call only stores the next midnight
    // The wall clock stands at 1700000000 s, which is 22:13:20 UTC. Midnight is 6400 s later, at
    // 1700006400 s, and is stored in milliseconds.
    const std::int64_t midnight = ArchiveKit::Database()->TomorrowTimeStampMs;
    EXPECT_EQ(midnight, 1700006400000) << "the UTC midnight after the wall clock";
    // Midnight has not been reached, so this second call must leave the daily marks alone.
    ArchiveKit::UpdateDailyData();
    EXPECT_TRUE(ArchiveKit::hasSignIn());
    EXPECT_EQ(ArchiveKit::OnlineRewardReceivedTimes(2), 1);

    // Five seconds past the stored midnight: the next update clears the marks and moves the limit
    // on by one day of 86400000 ms.
    SetWallClock(1700006400.0 + 5);
    ArchiveKit::UpdateDailyData();
    EXPECT_FALSE(ArchiveKit::hasSignIn());
    EXPECT_EQ(ArchiveKit::OnlineRewardReceivedTimes(2), 0);
    EXPECT_EQ(ArchiveKit::GetSignInDay(), 1) << "the sign-in day count survives the reset";
    EXPECT_EQ(ArchiveKit::Database()->TomorrowTimeStampMs, 1700006400000 + 86400000);
}

TEST_F(ArchiveKitTest, ShopCooldownNeverGoesNegative) {
    // The stamp is in seconds and starts a cooldown of 14400 s. After 20000 s the plain difference
    // would be -5600, which must read as 0.
    ArchiveKit::SetShopFreeTimeStamp(static_cast<std::int64_t>(metatest::kWallClock), false);
    EXPECT_FLOAT_EQ(ArchiveKit::TimeRemainingSec(), 14400.0f);
    SetWallClock(metatest::kWallClock + 20000);
    EXPECT_FLOAT_EQ(ArchiveKit::TimeRemainingSec(), 0.0f);
}

TEST_F(ArchiveKitTest, CloudVersionIsMinusOneUntilWrittenAndSurvivesBrokenText) {
    EXPECT_EQ(ArchiveKit::GetCloudArchiveLocalVersion("u1"), -1);
    ArchiveKit::WriteCloudArchiveLocalVersion("u1", 3);
    // Rereads the preferences, so the 3 below has to come from what was stored.
    engine::Prefs::Shared().Reload();
    EXPECT_EQ(ArchiveKit::GetCloudArchiveLocalVersion("u1"), 3);
    // Written directly under the kit's key, a fixed prefix plus the user id. "3x" starts with a
    // digit but is not a number as a whole, so the answer is -1 and not 3.
    engine::Prefs::Shared().SetString("##cloud_version_u2", "3x");
    EXPECT_EQ(ArchiveKit::GetCloudArchiveLocalVersion("u2"), -1);
}

// Opens no archive, unlike ArchiveKitTest, which does so in its SetUp.
class ArchiveKitWithoutArchive : public metatest::MetaTest {};

TEST_F(ArchiveKitWithoutArchive, EveryCallNeedsTheLoadedArchive) {
    EXPECT_THROW(ArchiveKit::AddCoin(1, false), MorvaneUtils::FrameworkError);
}

}  // namespace
