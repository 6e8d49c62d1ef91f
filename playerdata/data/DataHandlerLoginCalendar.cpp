/*
 * Hands out a cycle of login rewards, one per claim, in the order of the tuning's list. The claim
 * count doubles as the index of the next reward, and LoginRewardCollected blocks a second claim
 * until it is cleared. StartNewLoginCalendarCycle resets both, and the last claim date tells how
 * many days have passed since.
 */
#include "core/logging/Log.h"
#include "core/tools/Tools.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/DataHandlerLookups.h"

namespace Brivo {

using Varnel::Tools;
using Varnel::UserDataHandling::IntValueFlag;
using Varnel::UserDataHandling::IntValues;
using Enums::GLOBALTYPE;

// The claim date is stored from the same full-day clock, so the division yields whole days.
std::int32_t DataHandler::GetDaysSinceLastLoginCalendarClaim() const {
    return (Tools::getSecondsSinceEpochFromOnlyFullDays() - userData->getInt(IntValues::LoginCalendarLastClaimDate)) / 86400;
}

void DataHandler::StartNewLoginCalendarCycle() {
    // A cycle's days turn at nine in the morning.
    userData->setInt(IntValues::LoginCalendarCycleStart, Tools::getSecondsSinceEpochFromOnlyFullDays() + 32400);
    userData->setInt(IntValues::LoginCalendarClaimCount, 0);
    userData->setIntFlag(IntValueFlag::LoginRewardCollected, false);
}

std::vector<Structs::Value> DataHandler::ClaimLoginCalendarReward() {
    const std::vector<Structs::Value>& rewards = DataHandlerLookups::Tuning().LoginRewards;
    const std::int32_t claimed = userData->getInt(IntValues::LoginCalendarClaimCount);
    // With seven rewards the valid counts are 0 to 6; a count of 7 means the cycle is used up.
    if (claimed < 0 || claimed >= static_cast<std::int32_t>(rewards.size())) {
        Varnel::Log::WriteError("Every login calendar reward already claimed. Cycle should have been restarted.");
        return {};
    }
    if (userData->getIntFlag(IntValueFlag::LoginRewardCollected)) return {};
    userData->setInt(IntValues::LoginCalendarClaimCount, claimed + 1);
    const Structs::Value reward = rewards[static_cast<std::size_t>(claimed)];
    std::vector<Structs::Value> result;
    // Coins are paid directly and leave the result empty; a chest is opened at once and its
    // contents are returned.
    if (reward.Type == GLOBALTYPE::Currency_Coins)
        GiveCurrency(GLOBALTYPE::Currency_Coins, reward.Amount, false);
    else if (IsChestTypeValid(reward.Type))
        result = OpenChest(reward.Type);
    userData->setInt(IntValues::LoginCalendarLastClaimDate, Tools::getSecondsSinceEpochFromOnlyFullDays());
    userData->setIntFlag(IntValueFlag::LoginRewardCollected, true);
    userData->modifyInt(IntValues::LoginRewardsClaimed, 1);
    return result;
}

}  // namespace Brivo
