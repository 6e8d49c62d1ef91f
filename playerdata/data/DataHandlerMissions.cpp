// The data handler's mission operations: the global counters, progress, completion and claims with
// their rewards, and the repair of records and unlocks after a load. Every change of a record is
// written to its packed slot at once.
#include <algorithm>
#include <string>

#include "core/logging/Log.h"
#include "playerdata/data/RuntimeStatisticsBase.h"
#include "playerdata/tables/BOOLEANFLAGS.h"
#include "playerdata/tables/CurrenciesAsset.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "playerdata/tables/MissionsAsset.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/DataHandlerLookups.h"
#include "playerdata/host/PlayerDataHost.h"

namespace Brivo {

using Enums::GLOBALTYPE;
using Varnel::UserDataHandling::IntValueFlag;
using Varnel::UserDataHandling::IntValues;

namespace {

// The records live inside the asset, so a change through this pointer is seen by everyone who
// reads it. Null without the asset.
std::vector<Mission>* Missions() {
    MissionsAsset* missions = Varnel::PlayerDataHost::Get().Missions();
    return missions ? &missions->Missions : nullptr;
}

std::int32_t MissionCount() {
    const std::vector<Mission>* missions = Missions();
    return missions ? static_cast<std::int32_t>(missions->size()) : 0;
}

// Also false when the asset is missing, since the count is then zero. That is why code that passed
// this test may dereference Missions().
bool ValidIndex(std::int32_t index) { return index >= 0 && index < MissionCount(); }

// The mission at index, or null with the out-of-range message.
Mission* At(std::int32_t index) {
    if (!ValidIndex(index)) {
        Varnel::Log::WriteError("Mission index out of range. Returning. " + std::to_string(index));
        return nullptr;
    }
    return &(*Missions())[static_cast<std::size_t>(index)];
}

// Off while no configuration is loaded; unlike DataHandlerLookups::Tuning there is no fallback to
// defaults.
bool SimplifiedUIFlow() {
    const GeneralConfigsAsset* tuning = DataHandler::Configs();
    return tuning && tuning->CheckFlag(BOOLEANFLAGS::SimplifiedUIFlow);
}

// Null means either that the type is no chest or that the asset is missing; callers then treat the
// reward as a plain currency or unlock.
const CurrenciesAsset::Chest* FindChest(GLOBALTYPE type) {
    const CurrenciesAsset* currencies = DataHandlerLookups::Currencies();
    if (!currencies) return nullptr;
    for (const CurrenciesAsset::Chest& chest : currencies->Chests)
        if (chest.ChestType == type) return &chest;
    return nullptr;
}

// The reward group of a stage, or null with the message for a missing one.
const Mission::Rewards* Group(const std::vector<Mission::Rewards>& groups, std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(groups.size())) {
        Varnel::Log::WriteError("Invalid MissionRewards length");
        return nullptr;
    }
    return &groups[static_cast<std::size_t>(index)];
}

void AddStars(std::int32_t stars) {
    // Stars belong to the run's statistics, so they are dropped when there are none. Callers pass
    // the number of stages just gained.
    Varnel::RuntimeStatisticsBase* stats = Varnel::PlayerDataHost::Get().RunStatistics();
    if (stars > 0 && stats) stats->AddValue(Enums::RUNTIMESTAT::StarsGained, stars);
}

// The record as the save holds it; a mission without a slot has nothing saved.
Mission::Unpacked Saved(const UserData& data, const Mission& mission) {
    if (mission.SaveValueInt == IntValues::None) return {};
    return Mission::UnpackMissionSave(data.getInt(mission.SaveValueInt));
}

// A run plays its mission from the first stage, so the record in memory may be below the saved one:
// the slot keeps the best of both, and a replay never lowers what an earlier run earned.
// A record with no slot of its own would write slot 0, which is every other mission's "no slot".
void Store(UserData& data, const Mission& mission, std::int32_t index) {
    if (mission.SaveValueInt == IntValues::None) {
        Varnel::Log::WriteError("Mission " + std::to_string(index) + " has no save slot; its progress is not kept");
        return;
    }
    // Each field is compared by itself: a saved progress of 80 with 2 completed and 1 claimed,
    // against 30, 1 and 1 in memory, stays 80, 2 and 1.
    const Mission::Unpacked saved = Saved(data, mission);
    data.setInt(mission.SaveValueInt,
                Mission::PackMissionSave(std::max(saved.progress, mission.progress), std::max(saved.completed, mission.completion),
                                         std::max(saved.claimed, mission.claim)));
}

bool UseOneStarMissions() {
    const GeneralConfigsAsset* tuning = DataHandler::Configs();
    return tuning && tuning->CheckFlag(BOOLEANFLAGS::UseOneStarMissions);
}

// Whether the save holds a won mission: every stage, or the first one where one star ends the run.
bool WonInSave(const UserData& data, std::int32_t index) {
    // An index past the last mission counts as not won, which is what ends the loop in
    // AddMissionCompleteCount.
    if (!ValidIndex(index)) return false;
    const Mission& mission = (*Missions())[static_cast<std::size_t>(index)];
    // With no targets there is no stage to win, so the completed counter stops at such a mission.
    if (mission.targetMax.empty()) return false;
    const bool oneStage = UseOneStarMissions() || mission.MissionTargetType == MissionTargetType::SpecificTarget;
    const std::int32_t stages = oneStage ? 1 : static_cast<std::int32_t>(mission.targetMax.size());
    // The save is asked and not the record in memory, which a replay may have taken back to its
    // first stage. Three targets need 3 completed stages, or 1 under the one-stage rule.
    return Saved(data, mission).completed >= stages;
}

}  // namespace

std::int32_t DataHandler::SelectedMissionIndex() const { return userData->getInt(IntValues::SelectedMissionIndex); }

void DataHandler::SelectedMissionIndex(std::int32_t index) { userData->setInt(IntValues::SelectedMissionIndex, index); }

std::int32_t DataHandler::GetCompletedMissionsCount() const { return userData->getInt(IntValues::MissionsCompletedCount); }

std::int32_t DataHandler::GetClaimedMissionsCount() const { return userData->getInt(IntValues::MissionsClaimedCount); }

void DataHandler::SetMissionCompleteCount(std::int32_t count) {
    // Raising the claimed count here would mark missions claimed whose claim rewards were never paid,
    // and TryClaimUnclaimedMissions would then find nothing to pay.
    userData->setInt(IntValues::MissionsCompletedCount, count);
}

// The counter is also the next mission to play, and a load takes every mission below it for
// completed: it moves only past missions the save holds as won, in order. A replay of a won mission
// or a mission won ahead of the next one moves nothing until the missions before it are won.
void DataHandler::AddMissionCompleteCount(std::int32_t count) {
    // The size of count does not matter: any positive value just starts the scan below, which
    // finds the new counter from the save.
    if (count <= 0) return;
    std::int32_t completed = std::max(GetCompletedMissionsCount(), 0);
    const std::int32_t before = completed;
    while (WonInSave(*userData, completed)) ++completed;
    // With the counter at 3, missions 3 and 4 won and 5 not, it moves to 5. Mission records must
    // be stored before this is called, or the scan misses the latest win.
    if (completed != before) SetMissionCompleteCount(completed);
}

// The completed count is the index of the next mission because missions are numbered from zero.
// Once all are completed the result is -1.
std::int32_t DataHandler::GetNextMissionIndex() const {
    const std::int32_t next = GetCompletedMissionsCount();
    return ValidIndex(next) ? next : -1;
}

std::int32_t DataHandler::GetSelectedNextMissionIndex() const {
    const std::int32_t selected = SelectedMissionIndex();
    return ValidIndex(selected) ? selected + 1 : -1;
}

// Logs once per mission index, however often the target getters ask; the list remembers what was
// reported.
void DataHandler::ReportMissionWithoutTargets(std::int32_t index) const {
    if (std::find(missionsReportedWithoutTargets_.begin(), missionsReportedWithoutTargets_.end(), index) !=
        missionsReportedWithoutTargets_.end())
        return;
    missionsReportedWithoutTargets_.push_back(index);
    Varnel::Log::WriteError("Mission " + std::to_string(index) + " has no targets");
}

// A result of -1 stands for a bad index or a mission without targets, so callers must test for it
// before using it as a goal.
std::int32_t DataHandler::GetMissionTargetValue(std::int32_t index) const {
    const Mission* mission = At(index);
    if (!mission) return -1;
    if (mission->targetMax.empty()) {
        ReportMissionWithoutTargets(index);
        return -1;
    }
    return mission->GetNextTarget();
}

std::int32_t DataHandler::GetMissionPreviousTargetValue(std::int32_t index) const {
    const Mission* mission = At(index);
    if (!mission) return -1;
    if (mission->targetMax.empty()) {
        ReportMissionWithoutTargets(index);
        return -1;
    }
    const auto last = static_cast<std::int32_t>(mission->targetMax.size()) - 1;
    // Completion 2 gives the second target. Completion 0 has no earlier stage and is clamped to
    // the first target, and the upper bound keeps a finished mission on its last one.
    return mission->targetMax[static_cast<std::size_t>(std::clamp(mission->completion - 1, 0, last))];
}

float DataHandler::GetMissionDifficultyModifier(std::int32_t index) const {
    const Mission* mission = At(index);
    return mission ? mission->MissionDifficultyModifier : -1.0F;
}

bool DataHandler::GetIfMissionHelpsWithFixes(std::int32_t index) const {
    const Mission* mission = At(index);
    return mission && mission->HelpsWithFixes;
}

void DataHandler::UpdateMissionProgress(std::int32_t index, std::int32_t progress, bool autoComplete) {
    Mission* mission = At(index);
    if (!mission) return;
    const std::int32_t before = mission->completion;
    // One call may finish several stages, so the stars are the difference: completion going from 1
    // to 3 adds 2.
    if (mission->updateProgress(progress, autoComplete) == 2) AddStars(mission->completion - before);
    Store(*userData, *mission, index);
}

// Completes the current stage by raising the progress to its target. Returns what was paid, which
// is empty for later stages, replays and failures, so an empty list does not mean that nothing was
// completed.
std::vector<Structs::Value> DataHandler::TryCompleteMission(std::int32_t index) {
    std::vector<Structs::Value> paid;
    Mission* mission = At(index);
    if (!mission || mission->isMissionCompleted()) return paid;
    if (mission->targetMax.empty()) {
        Varnel::Log::WriteError("Mission " + std::to_string(index) + " has no targets");
        return paid;
    }
    // This and firstTime must be read before setProgress changes the record and Store changes the
    // slot; afterwards the old state is gone.
    const std::int32_t before = mission->completion;
    // A replay completes stages an earlier run already paid for.
    const bool firstTime = Saved(*userData, *mission).completed < 1;
    // The number of completed stages is also the index of the current one: completion 1 aims at
    // the second target.
    const auto stage = static_cast<std::size_t>(std::clamp(before, 0, static_cast<std::int32_t>(mission->targetMax.size()) - 1));
    if (mission->setProgress(mission->targetMax[stage], true) != 2) return paid;
    AddStars(mission->completion - before);
    // Only the first stage pays here; later stages pay through their claim.
    if (mission->completion == 1) {
        // A replay gets no group, so nothing is paid again, but the unlock check and the automatic
        // claim below still run.
        if (const Mission::Rewards* group = firstTime ? Group(mission->MissionRewards, 0) : nullptr) {
            for (const Mission::Reward& reward : group->TargetRewards) {
                if (const CurrenciesAsset::Chest* chest = FindChest(reward.RewardType)) {
                    if (!chest->OpensInstantly)
                        Varnel::Log::WriteError("There should not be chests of this type in mission rewards!");
                    // The chest's contents join the list, so the caller sees the rewards and not a
                    // chest. FindChest found the type, so Currencies() is not null here.
                    DataHandlerLookups::Currencies()->CreateChestRewardsToList(reward.RewardType, paid);
                    continue;
                }
                // Equal types are merged so that each shows up once: rewards of 50 and 30 coins
                // become one entry of 80.
                auto same = std::find_if(paid.begin(), paid.end(),
                                         [&](const Structs::Value& v) { return v.Type == reward.RewardType; });
                if (same != paid.end())
                    same->Amount += reward.RewardValue;
                else
                    paid.emplace_back(reward.RewardType, reward.RewardValue);
            }
        }
        // Paid after the list is complete, from the merged amounts, without refreshing the host's
        // texts one by one.
        for (const Structs::Value& value : paid) GiveCurrency(value.Type, value.Amount, false);
        CheckMissionUnlocks(index);
        // The simplified flow claims at once. TryClaimMission then stores the record itself, and
        // the Store below merges with that and lowers nothing.
        if (SimplifiedUIFlow()) TryClaimMission(index, false);
    }
    userData->setInt(IntValues::CurrentMissionAttempts, 0);
    Store(*userData, *mission, index);
    return paid;
}

// Claims the next completed stage, pays its claim rewards and those for reaching the following
// mission. The unnamed bool has no effect.
bool DataHandler::TryClaimMission(std::int32_t index, bool) {
    Mission* mission = At(index);
    if (!mission) return false;
    if (mission->isMissionClaimed()) {
        Varnel::Log::WriteError("Mission was already Claimed! " + std::to_string(index));
        return false;
    }
    if (!mission->claimMissionTarget()) {
        Varnel::Log::WriteError("Failed to claim mission! Mission index: " + std::to_string(index) + " canBeClaimed " +
                                (mission->isMissionReadyToBeClaimed() ? "True" : "False") + " claimCount " +
                                std::to_string(mission->claim) + " completionCount " + std::to_string(mission->completion));
        return false;
    }
    // A replay claims again what an earlier run claimed and was paid for: the run's record moves on,
    // the save and the wallet do not.
    if (Saved(*userData, *mission).claimed >= mission->claim) {
        // True lets the run go on as after any claim, although no reward is paid and
        // MissionsClaimedCount stays as it is.
        Store(*userData, *mission, index);
        return true;
    }
    // Placed after the replay exit, so claiming an old mission again does not bring up the rating
    // prompt.
    CheckRateMeState();
    // The claim above has already raised the count, hence the minus one: the first claim pays
    // group 0.
    if (const Mission::Rewards* group = Group(mission->MissionClaimRewards, mission->claim - 1)) {
        for (const Mission::Reward& reward : group->TargetRewards) {
            if (const CurrenciesAsset::Chest* chest = FindChest(reward.RewardType)) {
                if (chest->OpensInstantly)
                    Varnel::Log::WriteError("There should not be chests of this type in journal rewards!");
                // Opened on the spot and its contents paid. GiveCurrency would put the chest into
                // the timed slot or the counts instead.
                OpenChest(reward.RewardType);
            } else {
                GiveCurrency(reward.RewardType, reward.RewardValue, false);
            }
        }
    }
    // Claiming this mission is what makes the next one reached, so its reached rewards are paid
    // here. The last mission has no successor and skips this.
    if (ValidIndex(index + 1)) {
        const Mission& next = (*Missions())[static_cast<std::size_t>(index + 1)];
        const bool simplified = SimplifiedUIFlow();
        if (const Mission::Rewards* group = Group(next.MissionReachedRewards, 0)) {
            for (const Mission::Reward& reward : group->TargetRewards) {
                const CurrenciesAsset::Chest* chest = FindChest(reward.RewardType);
                if (chest && chest->OpensInstantly)
                    Varnel::Log::WriteError("There should not be chests of this type in journal rewards!");
                // The simplified flow gives just the site and character unlocks; other reached
                // rewards are passed over.
                if (simplified) {
                    if (reward.RewardType == GLOBALTYPE::Reward_UnlockSite ||
                        reward.RewardType == GLOBALTYPE::Reward_UnlockCharacter)
                        GiveCurrency(reward.RewardType, reward.RewardValue, false);
                } else if (chest) {
                    OpenChest(reward.RewardType);
                } else {
                    GiveCurrency(reward.RewardType, reward.RewardValue, false);
                }
            }
        }
    }
    // Stored after the replay test above, which needs the claim count the save held before this
    // claim.
    Store(*userData, *mission, index);
    // Raised for paid claims alone, so the counter can serve as the index of the first unclaimed
    // mission in TryClaimUnclaimedMissions.
    userData->modifyInt(IntValues::MissionsClaimedCount, 1);
    return true;
}

// Negative arguments mean that both counts are read from the save. Returns how many claims
// succeeded, which may be fewer than the gap between the counts.
std::int32_t DataHandler::TryClaimUnclaimedMissions(std::int32_t completedCount, std::int32_t claimedCount) {
    if (completedCount < 0 || claimedCount < 0) {
        completedCount = GetCompletedMissionsCount();
        claimedCount = GetClaimedMissionsCount();
    }
    if (completedCount < claimedCount) {
        Varnel::Log::WriteError("Claimed mission count was more than completed count. This is bad.");
        return 0;
    }
    if (completedCount == claimedCount) {
        Varnel::Log::WriteError("Claimed mission count was equal to completed count. No need to claim anything.");
        return 0;
    }
    // A save that counts more completed missions than the asset holds claims nothing at all,
    // rather than running into missing indexes.
    if (MissionCount() < completedCount) return 0;
    std::int32_t claimed = 0;
    // With 5 completed and 3 claimed, missions 3 and 4 are claimed. The bounds are local copies,
    // so the counter that TryClaimMission raises does not shift the loop.
    for (std::int32_t i = claimedCount; i < completedCount; ++i)
        if (TryClaimMission(i, false)) ++claimed;
    return claimed;
}

void DataHandler::CheckMissionUnlocks(std::int32_t index) {
    if (index == 0) userData->setIntFlag(IntValueFlag::PowerUp_SuperHero_Unlocked, true);
}

// The count must equal a listed value: with 3 and 10 in the list, 4 completed missions do nothing.
// Once RateMeYesClicked is set the prompt is not raised again.
void DataHandler::CheckRateMeState() {
    const GeneralConfigsAsset* configs = DataHandler::Configs();
    if (!configs || userData->getIntFlag(IntValueFlag::RateMeYesClicked)) return;
    const std::int32_t completed = GetCompletedMissionsCount();
    const auto& checks = configs->RateMeCheckMissionsCompleted;
    if (std::find(checks.begin(), checks.end(), completed) != checks.end())
        userData->setIntFlag(IntValueFlag::ShowRateMe, true);
}

// Fills the records from their slots, then brings them in line with the two global counters. A
// mission below a counter with no completion or claim of its own is repaired in its record; no
// reward is paid for that.
void DataHandler::loadMissions() {
    Varnel::Log::WriteError("SDK:  LoadMission ");
    std::vector<Mission>* missions = Missions();
    if (!missions) {
        Varnel::Log::WriteError("ResLoad or missionsAsset was null!");
        return;
    }
    const std::int32_t completed = GetCompletedMissionsCount();
    const std::int32_t claimed = GetClaimedMissionsCount();
    for (std::size_t n = 0; n < missions->size(); ++n) {
        Mission& mission = (*missions)[n];
        const auto i = static_cast<std::int32_t>(n);
        if (mission.SaveValueInt == IntValues::None) {
            Varnel::Log::WriteError("Mission " + std::to_string(i) + " has no save slot; its progress is not kept");
            continue;
        }
        mission.initMissionProgress(userData->getInt(mission.SaveValueInt));
        bool repaired = false;
        if (i < completed && mission.completion == 0 && !mission.targetMax.empty()) {
            Varnel::Log::WriteError("force mission completed " + std::to_string(i));
            // The repair grants the first stage alone, even if the mission has more targets.
            mission.setProgress(mission.targetMax[0], true);
            repaired = true;
        }
        if (i < claimed && mission.claim == 0) {
            Varnel::Log::WriteError("force mission claimed " + std::to_string(i));
            // The claim must stand left of the ||: the other way round, a repaired completion
            // would short-circuit it and the claim would be skipped.
            repaired = mission.claimMissionTarget() || repaired;
        }
        // The repaired record goes to its slot, so the repair runs once and not at every start.
        if (repaired) Store(*userData, mission, i);
    }
}

// Drops what a run changed in memory and takes the records back from the save. Unlike loadMissions
// it repairs nothing and writes nothing.
void DataHandler::RestoreMissionRecords() {
    std::vector<Mission>* missions = Missions();
    if (!missions) return;
    for (Mission& mission : *missions)
        if (mission.SaveValueInt != IntValues::None) mission.initMissionProgress(userData->getInt(mission.SaveValueInt));
}

// Sets character prices from the missions that reward them, then grants unlocks that claimed or
// reached missions should already have given. The reached pass runs second, so its price stands
// when a character appears in both kinds of reward.
void DataHandler::SafetyCheckMissionUnlocks() {
    std::vector<Mission>* missions = Missions();
    if (!missions) return;
    GeneralConfigsAsset* configs = Varnel::PlayerDataHost::Get().GeneralConfigs();
    // The mission that names a character sets the price (in completed missions) of that character.
    auto priceCharacters = [&](const std::vector<Mission::Rewards> Mission::*groups) {
        // Without the configuration the prices are skipped, but the unlock checks further down
        // still run.
        if (!configs) return;
        auto& entries = configs->characterUnlocks.unlockValues;
        for (std::size_t i = 0; i < missions->size(); ++i)
            for (const Mission::Rewards& group : (*missions)[i].*groups)
                for (const Mission::Reward& reward : group.TargetRewards) {
                    if (reward.RewardType != GLOBALTYPE::Reward_UnlockCharacter) continue;
                    // Characters are numbered from 1 while the entries start at 0, so 1 uses the
                    // first entry and the size itself is still valid.
                    if (reward.RewardValue < 1 || reward.RewardValue > static_cast<std::int32_t>(entries.size())) {
                        Varnel::Log::WriteError("Mission " + std::to_string(i) + " rewards character " +
                                                std::to_string(reward.RewardValue) + ", which has no unlock entry");
                        continue;
                    }
                    // A mission's index equals the number of missions before it: a character named
                    // by mission 5 costs 5 completed missions.
                    entries[static_cast<std::size_t>(reward.RewardValue - 1)].UnlockPriceRuntime = static_cast<std::int32_t>(i);
                }
    };
    const auto count = static_cast<std::int32_t>(missions->size());
    priceCharacters(&Mission::MissionClaimRewards);
    // The saved counter may be larger than the asset's list, so it is capped before it is used as
    // a loop end.
    const std::int32_t claimedEnd = std::min(GetClaimedMissionsCount(), count);
    for (std::int32_t i = 0; i < claimedEnd; ++i) CheckRewardsGiven((*missions)[static_cast<std::size_t>(i)].MissionClaimRewards, i);
    priceCharacters(&Mission::MissionReachedRewards);
    // The plus one takes in the next mission to play, which is reached but not completed: 4
    // completed missions check indexes 0 to 4.
    const std::int32_t reachedEnd = std::min(count, GetCompletedMissionsCount() + 1);
    for (std::int32_t i = 0; i < reachedEnd; ++i)
        CheckRewardsGiven((*missions)[static_cast<std::size_t>(i)].MissionReachedRewards, i);
}

// Grants missing unlocks and can be repeated freely, as each one is tested first. Currencies and
// chests fall to the default case, because nothing here could tell whether they were already paid.
void DataHandler::CheckRewardsGiven(const std::vector<Mission::Rewards>& rewardGroups, std::int32_t) {
    for (const Mission::Rewards& group : rewardGroups)
        for (const Mission::Reward& reward : group.TargetRewards) {
            switch (reward.RewardType) {
                case GLOBALTYPE::Reward_UnlockCharacter: {
                    const auto character = static_cast<Enums::Character>(reward.RewardValue);
                    if (!IsCharacterUnlocked(character)) TryToUnlockCharacter(character);
                    break;
                }
                case GLOBALTYPE::Reward_UnlockAccessory: {
                    const auto accessory = static_cast<AccessoryType>(reward.RewardValue);
                    if (!IsAccessoryUnlocked(accessory)) TryUnlockAccessory(accessory);
                    break;
                }
                case GLOBALTYPE::Reward_UnlockSite: {
                    const auto site = static_cast<Enums::Site>(reward.RewardValue);
                    if (!IsSiteUnlocked(site)) UnlockSite(site);
                    break;
                }
                case GLOBALTYPE::Reward_UnlockPowerUp: {
                    const auto powerUp = static_cast<GLOBALTYPE>(reward.RewardValue);
                    if (!IsPowerUpUnlocked(powerUp)) UnlockPowerUp(powerUp);
                    break;
                }
                default: break;
            }
        }
}

// The chest goes through AddNewChest, so it waits in the slot or in the counts and is not opened
// here. The flag blocks another claim until it is cleared.
bool DataHandler::TryClaimDailyMissions() {
    if (userData->getIntFlag(IntValueFlag::DailyMissionsClaimed)) return false;
    AddNewChest(GLOBALTYPE::Chest_Best);
    userData->setIntFlag(IntValueFlag::DailyMissionsClaimed, true);
    userData->modifyInt(IntValues::DailyRewardsClaimed, 1);
    return true;
}

}  // namespace Brivo
