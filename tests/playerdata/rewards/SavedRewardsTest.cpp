/*
 * One session runs a series of reward operations, its int slots are copied, and the session is
 * closed and the game destroyed. A second game on the same folder is then launched and compared
 * with the copy, so whatever matches must have come through the save.
 */
#include "tests/playerdata/rewards/RewardsFixture.h"

namespace rewards_test {
namespace {

using SavedRewards = RewardsFixture;

// What the reward operations change is in the save row after the next save point and comes back
// with the next start.
TEST_F(SavedRewards, ChestsCalendarLeaderboardAndFlagsSurviveARestart) {
    // The fixture has only started the database, so the save is read and the session opened here.
    // The data pointer from SetUp predates both and is taken again.
    game->ReadSave();
    game->StartSession();
    data = &game->data();
    tuning->LoginRewards = {{GLOBALTYPE::Currency_Coins, 250}};
    tuning->leaderboardSettings.rewards = {1000};

    handler->AddNewChest(GLOBALTYPE::Chest_Better);
    handler->AddNewChest(GLOBALTYPE::Chest_Good);
    handler->AddNewChest(GLOBALTYPE::Chest_Good);
    handler->ClaimLoginCalendarReward();
    handler->LeaderboardStartUpCheck(false);
    handler->Leaderboard_AddUserScore(12345);
    handler->AddSpins(2, 1);
    EXPECT_TRUE(handler->CheckIfFirstCollision());
    handler->isMusicEnabled(false);
    // Copied now, because data points into the game that is destroyed below.
    const auto saved = data->intValues;
    const auto flags = std::make_pair(data->getIntFlag(IntValueFlag::LoginRewardCollected),
                                      data->getIntFlag(IntValueFlag::FirstCollisionDone));
    handler->CloseSession(false);  // the pause save
    game.reset();

    testing_support::Game second(folder.path());
    second.Launch();
    const Brivo::UserData& loaded = second.data();
    // Slots are picked by name because a launch changes others itself, such as the launch and
    // session counts.
    for (IntValues slot : {IntValues::Chest_Slot_1, IntValues::Chest_Timer_Seconds, IntValues::Good_Chest_Count,
                           IntValues::Coins, IntValues::LoginCalendarClaimCount, IntValues::LoginCalendarLastClaimDate,
                           IntValues::LoginRewardsClaimed, IntValues::UserLeaderboard_Score,
                           IntValues::Time_LeaderboardStart, IntValues::Leaderboards_OpponentScore_1,
                           IntValues::Leaderboards_OpponentScore_11, IntValues::WheelOfFortune_Spins_Left}) {
        SCOPED_TRACE(static_cast<int>(slot));
        EXPECT_EQ(loaded.getInt(slot), saved[static_cast<std::size_t>(slot)]);
    }
    // Only the calendar's 250 coins are in the total: the chests were added but not opened.
    EXPECT_EQ(loaded.getInt(IntValues::Coins), 250);
    EXPECT_EQ(loaded.getInt(IntValues::Good_Chest_Count), 2);
    EXPECT_TRUE(flags.first && flags.second);
    EXPECT_TRUE(loaded.getIntFlag(IntValueFlag::FirstCollisionDone));
    // The flag is the inverse of the call: isMusicEnabled(false) sets it.
    EXPECT_TRUE(loaded.getIntFlag(IntValueFlag::MusicMuted));
    EXPECT_FALSE(second.handler->CheckIfFirstCollision()) << "once per save, not once per start";
}

}  // namespace
}  // namespace rewards_test
