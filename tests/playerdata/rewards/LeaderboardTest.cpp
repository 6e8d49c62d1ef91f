/*
 * Tests the leaderboard against eleven computer opponents whose scores live in consecutive save
 * values. A start-up check deals the first scores, later raises them by the time passed, and at
 * the end of a challenge pays the player's rank and deals again. Rank is derived from the stored
 * scores whenever it is asked for, so payment has to come before the new deal. The random
 * variation is pinned to 1, which makes the gains exact, while dealt scores are checked only by
 * range.
 */
#include <algorithm>
#include <vector>

#include "tests/playerdata/rewards/RewardsFixture.h"

namespace rewards_test {
namespace {

class Leaderboard : public RewardsFixture {
protected:
    void SetUp() override {
        RewardsFixture::SetUp();
        auto& settings = tuning->leaderboardSettings;
        settings.base24HScore = 50;
        settings.varMin = 1;
        settings.varMax = 1;  // no variation: gains are exact
        settings.rewards = {500, 300, 100};
        // One daily gain for each opponent, in opponent order. They are multiples of 24, so a
        // quarter of a day is a whole number too: 24 gives 6 and 2400 gives 600.
        settings.character24hBaseValues = {2400, 240, 480, 720, 960, 1200, 1440, 1680, 1920, 2160, 24};
    }
    // Goes through the handler's own table, so the tests use the same save value as the code for a
    // given opponent.
    IntValues Slot(int opponent) const { return static_cast<IntValues>(handler->opponents[static_cast<std::size_t>(opponent)].scoreSaveValue); }
    void SetScores(const std::vector<std::int32_t>& scores) {
        for (std::size_t i = 0; i < scores.size(); ++i) data->setInt(Slot(static_cast<int>(i)), scores[i]);
    }
    std::vector<std::int32_t> Scores() const {
        std::vector<std::int32_t> out;
        for (int i = 0; i < 11; ++i) out.push_back(Int(Slot(i)));
        return out;
    }
};

TEST_F(Leaderboard, ElevenOpponentsInTheirOwnSlots) {
    const char* names[] = {"晶晶", "鸡咕咕", "兔美美", "团子", "胖哒", "熊孩子", "星灵", "贝拉拉", "鲷鱼烧", "爆爆蛋", "萌圆圆"};
    ASSERT_EQ(handler->opponents.size(), 11u);
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE(i);
        const auto& opponent = handler->opponents[static_cast<std::size_t>(i)];
        EXPECT_EQ(opponent.name, names[i]);
        EXPECT_NE(opponent.icon, Brivo::ResLoadImages::None);
        // The slots have to be consecutive and in table order, because the expected save value is
        // worked out from the index.
        EXPECT_EQ(opponent.scoreSaveValue, static_cast<int>(IntValues::Leaderboards_OpponentScore_1) + i);
    }
    EXPECT_EQ(handler->opponents[4].icon, Brivo::ResLoadImages::Mini_RudiVe);
}

// The rank is one more than the number of opponents with a strictly higher score. A score of 650
// has 900, 800 and 700 above it and is fourth; 100 has eight above it and is ninth, ahead of the
// two it ties with. Below all eleven the rank is 12.
TEST_F(Leaderboard, RankCountsOnlyHigherOpponents) {
    struct Case {
        const char* name;
        std::int32_t user;
        std::int32_t rank;
    };
    SetScores({900, 800, 700, 600, 500, 400, 300, 200, 100, 100, 50});
    for (const Case& c : {Case{"above all", 901, 1}, Case{"a tie ranks the player first", 900, 1},
                          Case{"between", 650, 4}, Case{"tie with two at the bottom", 100, 9},
                          Case{"below all eleven", 49, 12}}) {
        SCOPED_TRACE(c.name);
        data->setInt(IntValues::UserLeaderboard_Score, c.user);
        EXPECT_EQ(handler->GetLeaderboardRank(), c.rank);
    }
}

TEST_F(Leaderboard, OpponentsGainByTheHoursSinceTheLastUpdateCappedAtADay) {
    struct Case {
        const char* name;
        std::int32_t secondsSinceCheck;
        // The part of a day credited: 6 of 24 hours is 0.25, anything longer than a day stays at
        // 1, and a check time in the future counts as 0.
        double dayShare;
    };
    const std::int32_t now = static_cast<std::int32_t>(kJan31Noon);
    for (const Case& c : {Case{"six hours", 6 * 3600, 0.25}, Case{"a full day", 24 * 3600, 1.0},
                          Case{"thirty hours count as twenty-four", 30 * 3600, 1.0},
                          Case{"a clock set back gains nothing", -5 * 3600, 0.0}}) {
        SCOPED_TRACE(c.name);
        SetScores(std::vector<std::int32_t>(11, 1000));
        data->setInt(IntValues::Time_LeaderboardCheck, now - c.secondsSinceCheck);
        handler->CalcOpponentScores(now);
        std::vector<std::int32_t> expected;
        for (std::int32_t base : tuning->leaderboardSettings.character24hBaseValues)
            expected.push_back(1000 + static_cast<std::int32_t>(c.dayShare * base));
        // The first opponent always leads by ten (the variation of 1 times 10).
        expected[0] = *std::max_element(expected.begin(), expected.end()) + 10;
        EXPECT_EQ(Scores(), expected);
    }
}

// Two values for eleven opponents cannot be matched up, so the whole list is dropped, including
// the two entries it has. Everyone gains base24HScore, 50 for the full day, and the lead of ten
// makes the first 60.
TEST_F(Leaderboard, ABaseListOfTheWrongLengthFallsBackToTheCommonBase) {
    tuning->leaderboardSettings.character24hBaseValues = {100, 200};
    SetScores(std::vector<std::int32_t>(11, 0));
    data->setInt(IntValues::Time_LeaderboardCheck, 0);
    handler->CalcOpponentScores(24 * 3600);
    EXPECT_TRUE(log.Has("Opponent count do not match"));
    std::vector<std::int32_t> expected(11, 50);
    expected[0] = 60;
    EXPECT_EQ(Scores(), expected);
}

TEST_F(Leaderboard, FirstStartDealsScoresAndADayLaterPaysTheRank) {
    const std::int32_t start = static_cast<std::int32_t>(kJan31Noon);
    const auto rows = handler->LeaderboardStartUpCheck(false);
    ASSERT_EQ(rows.size(), 11u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].name, handler->opponents[i].name);
        EXPECT_GE(rows[i].score, 100);
        EXPECT_LE(rows[i].score, 1000);
        EXPECT_EQ(rows[i].score, Int(Slot(static_cast<int>(i))));
    }
    EXPECT_EQ(Int(IntValues::Time_LeaderboardStart), start);
    EXPECT_EQ(Int(IntValues::Time_LeaderboardCheck), start);
    // Twelve is last place, below all eleven opponents, which fits a player who starts at 0.
    EXPECT_EQ(Int(IntValues::Leaderboard_Previous_Seen_Rank), 12);
    EXPECT_EQ(handler->Leaderboard_UserScore(), 0);

    SetNow(kJan31Noon + 3600);
    // An empty list means that no new challenge was dealt. The opponents' scores are still brought
    // up to date by this call.
    EXPECT_TRUE(handler->LeaderboardStartUpCheck(false).empty());
    EXPECT_FALSE(handler->Leaderboard_HaveChallengeEnded());
    // Second place: the update put the first opponent ten above everyone else.
    handler->Leaderboard_AddUserScore(Int(Slot(0)) - 1);
    tuning->leaderboardSettings.character24hBaseValues.assign(11, 0);  // the final update moves only the leader
    data->setInt(IntValues::Coins, 7);

    SetNow(kJan31Noon + 86400 * 2 + 5);  // two whole days and a bit
    EXPECT_TRUE(handler->Leaderboard_HaveChallengeEnded());
    const std::int32_t before = handler->Leaderboard_UserScore();
    handler->Leaderboard_AddUserScore(50);  // an ended challenge takes no score
    EXPECT_EQ(handler->Leaderboard_UserScore(), before);
    ASSERT_EQ(handler->GetLeaderboardRank(), 2);

    const auto final = handler->LeaderboardStartUpCheck(false);
    EXPECT_EQ(final.size(), 11u);
    // Rank 2 takes the second entry of the reward list, 300, on top of the 7 coins.
    EXPECT_EQ(Int(IntValues::Coins), 7 + 300);
    // The start moves on by whole days and not to the current time. The 5 extra seconds are left
    // out, so challenges keep turning over at the same time of day.
    EXPECT_EQ(Int(IntValues::Time_LeaderboardStart), start + 2 * 86400);
    EXPECT_FALSE(data->getIntFlag(IntValueFlag::Leaderboard_ChallengeEnded));
    // The new challenge clears the player's score, and the loop below finds the opponents back in
    // the range of a first deal.
    EXPECT_EQ(handler->Leaderboard_UserScore(), 0);
    for (int i = 0; i < 11; ++i) {
        EXPECT_GE(Int(Slot(i)), 100);
        EXPECT_LE(Int(Slot(i)), 1000);
    }
}

TEST_F(Leaderboard, RanksBeyondTheRewardListPayNothing) {
    SetScores(std::vector<std::int32_t>(11, 500));
    // Both scores are below eleven opponents at 500, giving rank 12 against a list of three
    // rewards. A score of 500 ties with them all, ranks first and earns the first reward.
    for (std::int32_t user : {0, 499}) {
        SCOPED_TRACE(user);
        data->setInt(IntValues::UserLeaderboard_Score, user);
        data->setInt(IntValues::Coins, 0);
        handler->GiveLeaderboardReward(true);
        EXPECT_EQ(Int(IntValues::Coins), 0);
    }
    data->setInt(IntValues::UserLeaderboard_Score, 500);
    handler->GiveLeaderboardReward(true);
    EXPECT_EQ(Int(IntValues::Coins), 500);
}

}  // namespace
}  // namespace rewards_test
