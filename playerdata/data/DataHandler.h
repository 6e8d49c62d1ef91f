#pragma once
// The game's player-data facade (DataHandler::instance): its data version (8) with the upgrade steps,
// its session hooks, the after-load check, and of the currency, character, mission and reward
// operations the ones that the start-up, the save load and the sessions call.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/enums/GLOBALTYPE.h"
#include "app/structs/Opponent.h"
#include "app/structs/OpponentFinalScore.h"
#include "app/structs/Value.h"
#include "playerdata/data/DataHandlerBase.h"
#include "playerdata/data/DataHandlerTuning.h"
#include "playerdata/data/UserData.h"

namespace Brivo {

class GeneralConfigsAsset;

class DataHandler : public Varnel::DataHandlerBase {
public:
    static engine::Ref<DataHandler> instance;

    std::shared_ptr<UserData> userData;
    std::int32_t runCountSessionStart = 0;
    DataHandlerTuning tuning;

    UserData* getUserData() const { return userData.get(); }
    // The after-load check: tutorial state, energy recovery, the shop's free item.
    void checkUserData();

    bool HasNoAds() const;
    // Energy recovery; answers the seconds elapsed on the recovery clock.
    double CheckMissionTimer();
    std::int32_t MaxEnergy() const;
    void EnergyGiven(std::int32_t amount, bool updateUI);
    bool checkFreeItemAvailability();
    bool CheckTutorial();
    // Mission and stunt checks after every load. The missions asset and the character records are
    // not part of the game yet, so there is nothing to restore or unlock.
    void loadMissions() {}
    void SafetyCheckMissionUnlocks() {}
    void SafetyCheckStuntUnlocks() { UnlockAllFreeStunts(); }
    std::int32_t UnlockAllFreeStunts() { return 0; }

    // Coins and currencies; the chests and the calendar pay through them.
    void CoinsGiven(std::int32_t amount, bool updateAnalytics);
    void GiveCurrency(Enums::GLOBALTYPE type, std::int32_t amount, bool updateUI);
    // The global tuning in use; null before it is loaded.
    static const GeneralConfigsAsset* Configs();

    // -- Chests: one slot with an opening timer (UTC seconds) and stored chests waiting for it.
    std::int32_t ChestTimerOpeningSeconds() const;
    void ChestTimerOpeningSeconds(std::int32_t seconds);
    bool IsChestTypeValid(Enums::GLOBALTYPE type) const;
    static Varnel::UserDataHandling::IntValues GetChestTypeSaveValue(Enums::GLOBALTYPE type);
    std::int32_t GetChestCount(Enums::GLOBALTYPE type) const;
    static Varnel::UserDataHandling::IntValues GetSlotSaveValue(std::int32_t slotIndex);
    Enums::GLOBALTYPE GetSlotChestType(std::int32_t slotIndex) const;
    void ResetChestTimer();
    void SkipChestTimer();
    void AddNewChest(Enums::GLOBALTYPE type);
    // The slot's chest once its timer ran out (None before); the slot refills from the stored chests.
    Enums::GLOBALTYPE TryOpenSlotOneChest();
    std::vector<Structs::Value> OpenChest(Enums::GLOBALTYPE type);

    // -- The daily leaderboard against computer opponents (local wall-clock seconds).
    std::vector<Structs::Opponent> opponents = MakeOpponents();
    static std::vector<Structs::Opponent> MakeOpponents();
    std::int32_t Leaderboard_UserScore() const;
    void Leaderboard_AddUserScore(std::int32_t score);
    std::int32_t GetLeaderboardRank() const;
    bool Leaderboard_HaveChallengeEnded();
    std::vector<Structs::OpponentFinalScore> LeaderboardStartUpCheck(bool showRewards);
    void ResetLeaderboards(bool firstRound, bool showRewards);
    void GiveLeaderboardReward(bool showReward);
    void CalcOpponentScores(std::int32_t secondsNow);
    std::vector<Structs::OpponentFinalScore> ReturnInFinalScoreFormat(const std::vector<Structs::Opponent>& list) const;

    // -- The login calendar (local days).
    std::int32_t GetDaysSinceLastLoginCalendarClaim() const;
    void StartNewLoginCalendarCycle();
    std::vector<Structs::Value> ClaimLoginCalendarReward();

    // -- The wheel of fortune's spins and its free-spin wait (local wall-clock seconds).
    std::int32_t GetWheelOfFortuneSpinsLeft() const;
    void AddSpins(std::int32_t spins, std::int32_t getvideo);
    void StartFreeSpinTimer();
    void StopFreeSpinTimer();
    void IncreaseWoFSpinCount();
    std::int32_t GetWoFSpinCount() const;
    std::int32_t CheckFreeSpinTimer();
    void CheckForExtraFreeSpin() {}

    // -- Tutorials and one-time flags.
    void CheckGlideTutorial();
    void GlideTutorialDone(bool done);
    bool IsStuntTutorialDone() const;
    void SetStuntTutorialDone(bool done);
    bool CheckIfFirstCollision();
    bool isMusicEnabled() const;
    void isMusicEnabled(bool enabled);
    bool isEffectSoundsEnabled() const;
    void isEffectSoundsEnabled(bool enabled);
    bool IsNotificationsEnabled() const;
    void IsNotificationsEnabled(bool enabled);

    void Awake() override;

protected:
    std::shared_ptr<Varnel::UserDataHandling::UserDataBase> CreateUserData() override;
    void OpenSessionImpl(Varnel::LocalDateTime userDateTime, Varnel::LocalDateTime previousLogin) override;
    std::int32_t GetUserDataVersion() override { return 8; }
    void UpdateUserDataToVersion(std::int32_t currentVersion, std::int32_t version) override;
    void UpdateUserDataToVersion1() override;
};

}  // namespace Brivo
