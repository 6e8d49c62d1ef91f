/*
 * Runs a day-long score contest between the player and a list of simulated opponents whose scores
 * sit in save slots. LeaderboardStartUpCheck drives it: it opens the first round, later raises the
 * opponents' scores by the time passed, and after a full day returns the final table, pays the
 * player's rank and starts a new round. Leaderboard_HaveChallengeEnded may notice the end earlier
 * and sets a flag that stops the player's score; the next start-up check that closes the round
 * clears it.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "core/logging/Log.h"
#include "core/tools/Tools.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/DataHandlerLookups.h"

namespace Brivo {

using Varnel::Log;
using Varnel::Tools;
using Varnel::UserDataHandling::IntValueFlag;
using Varnel::UserDataHandling::IntValues;

namespace {

constexpr std::int32_t kDaySeconds = 86400;

IntValues ScoreSlot(const Structs::Opponent& opponent) { return static_cast<IntValues>(opponent.scoreSaveValue); }

// A variation factor between varMin and varMax in steps of 1e-5, both ends included.
float DrawVariation(const GeneralConfigsAsset::LeaderboardSettings& settings) {
    // RandomInt draws whole numbers, so the bounds are scaled up and the result down: 0.5 to 1.5
    // becomes 50000 to 150000, and a draw of 75000 gives 0.75.
    const int low = static_cast<int>(settings.varMin * 100000.0f);
    const int high = static_cast<int>(settings.varMax * 100000.0f);
    return static_cast<float>(DataHandlerLookups::AppRandom().RandomInt(low, high)) / 100000.0f;
}

}  // namespace

std::vector<Structs::Opponent> DataHandler::MakeOpponents() {
    struct Row {
        const char* name;
        ResLoadImages icon;
    };
    static constexpr Row kRows[] = {
        {"晶晶", ResLoadImages::Mini_JingJing},         {"鸡咕咕", ResLoadImages::Mini_JiGuGu},
        {"兔美美", ResLoadImages::Mini_RoDurEdo},       {"团子", ResLoadImages::Mini_TuanZi},
        {"胖哒", ResLoadImages::Mini_RudiVe},           {"熊孩子", ResLoadImages::Mini_ZuzirOreRo},
        {"星灵", ResLoadImages::Mini_XingLiPiPi},       {"贝拉拉", ResLoadImages::Mini_BeiLaLa},
        {"鲷鱼烧", ResLoadImages::Mini_DiaoYuShao},     {"爆爆蛋", ResLoadImages::Mini_BaoBaoDan},
        {"萌圆圆", ResLoadImages::Mini_MengYuanYuan},
    };
    std::vector<Structs::Opponent> list;
    // Each row takes the next slot number, so the enum's score values must be consecutive, one per
    // row. Reordering the rows would hand saved scores to other opponents.
    std::int32_t slot = static_cast<std::int32_t>(IntValues::Leaderboards_OpponentScore_1);
    for (const Row& row : kRows) list.emplace_back(row.name, row.icon, slot++);
    return list;
}

std::int32_t DataHandler::Leaderboard_UserScore() const { return userData->getInt(IntValues::UserLeaderboard_Score); }

void DataHandler::Leaderboard_AddUserScore(std::int32_t score) {
    // Points earned after the end was noticed are dropped, so the final rank stays as it was.
    if (userData->getIntFlag(IntValueFlag::Leaderboard_ChallengeEnded)) return;
    userData->modifyInt(IntValues::UserLeaderboard_Score, score);
}

// Ties go to the player, as just strictly higher scores count: 500 against 700, 500 and 300 is
// rank 2. The result runs from 1 to the number of opponents plus one.
std::int32_t DataHandler::GetLeaderboardRank() const {
    const std::int32_t user = Leaderboard_UserScore();
    std::int32_t rank = 1;
    for (const Structs::Opponent& opponent : opponents)
        if (userData->getInt(ScoreSlot(opponent)) > user) ++rank;
    return rank;
}

bool DataHandler::Leaderboard_HaveChallengeEnded() {
    if (userData->getIntFlag(IntValueFlag::Leaderboard_ChallengeEnded)) return true;
    const std::int32_t start = userData->getInt(IntValues::Time_LeaderboardStart);
    // A start of zero means no round has begun. The subtraction is done in 64 bits so that it
    // cannot overflow.
    if (start > 0 && static_cast<std::int64_t>(Tools::getSecondsSinceEpochNow()) - start >= kDaySeconds) {
        userData->setIntFlag(IntValueFlag::Leaderboard_ChallengeEnded, true);
        return true;
    }
    return false;
}

// The returned list is empty while a round is still running; it has rows for the very first round
// and for one that has just ended.
std::vector<Structs::OpponentFinalScore> DataHandler::LeaderboardStartUpCheck(bool showRewards) {
    const std::int32_t now = Tools::getSecondsSinceEpochNow();
    const std::int32_t start = userData->getInt(IntValues::Time_LeaderboardStart);
    std::vector<Structs::OpponentFinalScore> result;
    if (start <= 0) {
        userData->setInt(IntValues::Time_LeaderboardStart, now);
        ResetLeaderboards(true, showRewards);
        result = ReturnInFinalScoreFormat(opponents);
        // One past the number of opponents is last place, the rank a new player starts from.
        userData->setInt(IntValues::Leaderboard_Previous_Seen_Rank, static_cast<std::int32_t>(opponents.size()) + 1);
    } else {
        // Scores are brought up to date before the end is tested, so the final table and the
        // reward rank include the latest gain.
        CalcOpponentScores(now);
        const std::int64_t elapsed = static_cast<std::int64_t>(now) - start;
        if (elapsed > kDaySeconds - 1) {
            // The table must be copied before ResetLeaderboards overwrites the scores.
            result = ReturnInFinalScoreFormat(opponents);
            // The start moves on by whole days, so rounds keep their time of day: 200000 elapsed
            // seconds add 172800, and the new round is already 27200 seconds old.
            userData->modifyInt(IntValues::Time_LeaderboardStart,
                                static_cast<std::int32_t>(elapsed / kDaySeconds * kDaySeconds));
            ResetLeaderboards(false, showRewards);
            userData->setIntFlag(IntValueFlag::Leaderboard_ChallengeEnded, false);
        }
    }
    // Written last, because CalcOpponentScores needs the previous check time to work out the gain.
    userData->setInt(IntValues::Time_LeaderboardCheck, now);
    return result;
}

void DataHandler::ResetLeaderboards(bool firstRound, bool showRewards) {
    // The reward comes first because the rank is read from the scores that the lines below
    // replace. The first round has no earlier result to pay for.
    if (!firstRound) GiveLeaderboardReward(showRewards);
    for (const Structs::Opponent& opponent : opponents)
        userData->setInt(ScoreSlot(opponent), DataHandlerLookups::AppRandom().RandomInt(100, 1000));
    userData->setInt(IntValues::UserLeaderboard_Score, 0);
}

void DataHandler::GiveLeaderboardReward(bool) {
    const std::vector<std::int32_t>& rewards = DataHandlerLookups::Tuning().leaderboardSettings.rewards;
    const std::int32_t rank = GetLeaderboardRank();
    // Rank 1 takes the first entry, and a rank past the end of the list earns nothing.
    if (rank <= static_cast<std::int32_t>(rewards.size())) CoinsGiven(rewards[static_cast<std::size_t>(rank - 1)], true);
}

void DataHandler::CalcOpponentScores(std::int32_t secondsNow) {
    const GeneralConfigsAsset::LeaderboardSettings& settings = DataHandlerLookups::Tuning().leaderboardSettings;
    const std::int32_t last = userData->getInt(IntValues::Time_LeaderboardCheck);
    const bool ownBases = opponents.size() == settings.character24hBaseValues.size();
    // On a mismatch every opponent falls back to the shared base24HScore instead of a base of its
    // own.
    if (!ownBases) Log::WriteError("Opponent count do not match");
    const float hours = static_cast<float>(static_cast<std::int64_t>(secondsNow) - last) / 3600.0f;
    // A long absence counts as one day at most: 6 hours give 0.25, 60 hours give 1. With a base of
    // 2000 and a variation of 1, six hours add 500 points.
    const float share = std::min(hours, 24.0f) / 24.0f;
    std::int32_t highest = 0;
    for (std::size_t i = 0; i < opponents.size(); ++i) {
        const std::int32_t base = ownBases ? settings.character24hBaseValues[i] : settings.base24HScore;
        const float variation = DrawVariation(settings);
        // A clock set back gives a negative share: scores never go down.
        const auto gain = std::max(0, static_cast<std::int32_t>(share * variation * static_cast<float>(base)));
        highest = std::max(highest, userData->modifyInt(ScoreSlot(opponents[i]), gain));
    }
    if (opponents.empty()) return;
    // The first opponent always leads.
    const float variation = DrawVariation(settings);
    // The highest score includes this opponent's own, so a variation of 1.5 puts it 15 points
    // above the best of all.
    userData->setInt(ScoreSlot(opponents.front()), highest + static_cast<std::int32_t>(variation * 10.0f));
}

std::vector<Structs::OpponentFinalScore> DataHandler::ReturnInFinalScoreFormat(
    const std::vector<Structs::Opponent>& list) const {
    std::vector<Structs::OpponentFinalScore> rows;
    rows.reserve(list.size());
    for (const Structs::Opponent& opponent : list)
        rows.emplace_back(opponent.name, opponent.icon, userData->getInt(ScoreSlot(opponent)));
    return rows;
}

}  // namespace Brivo
