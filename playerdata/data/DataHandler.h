#pragma once
// The game's player-data facade (DataHandler::instance): its data version (8) with the upgrade steps,
// its session hooks, the after-load check, and of the currency, character, mission and reward
// operations the ones that the start-up, the save load and the sessions call.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/enums/Character.h"
#include "core/enums/GLOBALTYPE.h"
#include "core/enums/LaneObjectType.h"
#include "core/enums/Site.h"
#include "core/structs/Opponent.h"
#include "core/structs/OpponentFinalScore.h"
#include "core/structs/Value.h"
#include "playerdata/tables/AccessoryType.h"
#include "playerdata/tables/CharacterInfoAsset.h"
#include "playerdata/tables/StuntType.h"
#include "core/enums/AttributeType.h"
#include "playerdata/data/DataHandlerBase.h"
#include "playerdata/data/DataHandlerTuning.h"
#include "playerdata/data/Mission.h"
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
    // The running handler's save; null without one.
    static UserData* UserDataInstance();
    // The after-load check: tutorial state, energy recovery, the shop's free item.
    void checkUserData();

    bool HasNoAds() const;
    // Energy recovery; answers the seconds elapsed on the recovery clock.
    double CheckMissionTimer();
    std::int32_t MaxEnergy() const;
    void EnergyGiven(std::int32_t amount, bool updateUI);
    bool checkFreeItemAvailability();
    bool CheckTutorial();
    // Stunt checks after every load. The character records are not part of the game yet, so there is
    // nothing to unlock.
    void SafetyCheckStuntUnlocks() { UnlockAllFreeStunts(); }

    // -- What the player owns of the characters: selection, unlocks, accessories, stunt and power-up
    // levels, sites. The records come from the registry's character, accessory and theme assets; a
    // character, accessory or site outside them is refused with an error and changes nothing.
    using Character = Enums::Character;
    using CharacterPowerUps = CharacterInfoAsset::CharacterPowerUps;

    // The last stunt TryUpgradeStunt priced: its index and its character's stunt list.
    std::int32_t StuntLevelIndex = 0;
    std::vector<CharacterInfoAsset::Stunt> CharacterStunt;

    Character SelectedCharacter();
    void SelectedCharacter(Character character);
    bool IsCharacterUnlocked(Character character) const;
    bool IsCharacterAvailable(Character) const { return true; }
    void UnlockCharacter(std::int32_t roleId);
    bool TryToUnlockCharacter(Character character);
    std::int32_t GetUnlockedCharacterCount() const;
    float GetCharacterAttributes(AttributeType type);
    std::string GetCharacterString(Character character) const;
    std::string GetCharacterString(Character character, AccessoryType accessory) const;

    bool IsAccessoryUnlocked(AccessoryType accessory) const;
    bool TryUnlockAccessory(AccessoryType accessory);
    AccessoryType GetCharactersEquippedAccessory(Character character) const;
    bool TrySetCharacterEquippedAccessory(Character character, AccessoryType accessory);

    std::int32_t GetCharacterStuntLevel(Character character, StuntType stuntType) const;
    bool IsCharacterStuntUnlocked(Character character, StuntType stuntType) const;
    std::int32_t GetCharacterUnlockedStuntCount(Character character) const;
    std::int32_t GetUnlockedStuntCount(Character character) const;
    bool TryUpgradeStunt(Character character, StuntType stuntType);
    std::int32_t UnlockAllFreeStuntsForCharacter(Character character);
    std::int32_t UnlockAllFreeStunts();
    bool IsStuntsUnlocked() const;
    bool IsStuntsAvailable() const;

    std::int32_t GetCharacterPowerUpLevel(Character character, Enums::LaneObjectType collectableType) const;
    std::int32_t GetCharacterPowerUpLevel(Character character, Enums::GLOBALTYPE powerUp) const;
    std::int32_t GetPowerUpLevelWithSaveIntValue(Varnel::UserDataHandling::IntValues slot) const;
    float GetCharacterPowerUpCurrentDuration(Character character, Enums::GLOBALTYPE powerUp) const;
    std::int32_t GetCharacterPowerUpNextLevelPrice(Character character, Enums::GLOBALTYPE powerUp) const;
    bool TryUpgradePowerUp(Character character, Enums::GLOBALTYPE powerUp);
    bool IsPowerUpUnlocked(Enums::GLOBALTYPE powerUp) const;
    void UnlockPowerUp(Enums::GLOBALTYPE powerUp);
    static Varnel::UserDataHandling::IntValueFlag GetPowerUpDataSaveValue(Enums::GLOBALTYPE powerUp);
    bool IsSelectedCharacterPowerUpUnlocked(Enums::LaneObjectType) const { return true; }
    bool IsSuperHeroUnlocked() const;
    void IncreaseSuperHeroCount();
    std::int32_t GetSuperHeroCount() const;
    void UnlockPowerUps() {}
    void UnlockSites() {}
    void UnlockAllCharacters() {}
    void TryUnlockAll() {}

    bool IsSiteUnlocked(Enums::Site site) const;
    void UnlockSite(Enums::Site site);


    // Currencies, energy and purchases. Every amount lives in an integer slot and passes the store's
    // limits; the meta game's own coins and diamonds are a different store.
    std::int32_t CurrentCoinAmount() const;
    void CoinsGiven(std::int32_t amount, bool updateAnalytics);
    void CharSkinFragmentGiven(std::int32_t amount);
    bool TrySpendCoins(std::int32_t amount);
    std::int32_t CurrentCharacterTokenAmount() const;
    void CharacterTokensGiven(std::int32_t amount);
    bool TrySpendCharacterTokens(std::int32_t amount);
    bool TrySpendCharactTokens(std::int32_t amount);
    bool TrySpendPowerUpTokens(Enums::GLOBALTYPE tokenType, std::int32_t amount);
    static Varnel::UserDataHandling::IntValues CurrencySaveValue(Enums::GLOBALTYPE type);
    std::int32_t GetResourceAmount(Enums::GLOBALTYPE type) const;
    bool CheckIfEnoughResource(const Structs::Value& value) const;
    bool CheckIfEnoughResources(const std::vector<Structs::Value>& values) const;
    bool TrySpendCurrency(const Structs::Value& value);
    bool TrySpendCurrencies(const std::vector<Structs::Value>& values);
    void PurchaseCurrency(const Structs::Value& cost, const Structs::Value& bought);
    void GiveCurrency(Enums::GLOBALTYPE type, std::int32_t amount, bool updateUI);
    std::int32_t GetEnergyAmount() const;
    bool TryUseEvergy();
    void UseOneEnergy();
    void FillEnergy();
    std::int32_t HasFreeRevievesCount() const;
    bool AreOffersStillForced() const;
    bool ShouldInterstitialBeShown() const;
    void RealMoneyPurchaseDone(const std::string& itemID, bool restore);
    void HandlePurchase(std::int32_t itemIndex, bool freeItem, bool specialOffer, bool subscription);
    std::int32_t GetMissionFixedDoneCount() const;
    bool CanAffordNextRepairable() const;
    bool TryToBuyNextRepairablesLevel();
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

    // -- Missions (DataHandlerMissions.cpp). The records live in the registry's missions asset; each
    // change of one is stored in its packed slot at once, so the next save point writes it. The slot
    // keeps the best of the record and what it held: a run's record starts from the first stage, and
    // the rewards of a stage or a claim the slot already holds are not paid again.
    std::int32_t SelectedMissionIndex() const;
    void SelectedMissionIndex(std::int32_t index);
    std::int32_t GetCompletedMissionsCount() const;
    std::int32_t GetClaimedMissionsCount() const;
    // Sets the completed count only: the claimed count moves when a claim pays its rewards.
    void SetMissionCompleteCount(std::int32_t count);
    void AddMissionCompleteCount(std::int32_t count);
    std::int32_t GetNextMissionIndex() const;
    std::int32_t GetSelectedNextMissionIndex() const;
    std::int32_t GetMissionTargetValue(std::int32_t index) const;
    std::int32_t GetMissionPreviousTargetValue(std::int32_t index) const;
    float GetMissionDifficultyModifier(std::int32_t index) const;
    bool GetIfMissionHelpsWithFixes(std::int32_t index) const;
    void UpdateMissionProgress(std::int32_t index, std::int32_t progress, bool autoComplete);
    // Completes the current stage; answers the rewards paid (the first stage pays, later ones not).
    std::vector<Structs::Value> TryCompleteMission(std::int32_t index);
    bool TryClaimMission(std::int32_t index, bool skipRewardWindow);
    std::int32_t TryClaimUnclaimedMissions(std::int32_t completedCount, std::int32_t claimedCount);
    void CheckMissionUnlocks(std::int32_t index);
    void CheckRateMeState();
    // After every load: the records from their slots, then the unlocks their rewards promise.
    void loadMissions();
    // After a run, whose record in memory started from the first stage: every record as the save
    // holds it, the best of all runs.
    void RestoreMissionRecords();
    void SafetyCheckMissionUnlocks();
    void CheckRewardsGiven(const std::vector<Mission::Rewards>& rewardGroups, std::int32_t missionIndex);
    bool TryClaimDailyMissions();


    void Awake() override;

protected:
    std::shared_ptr<Varnel::UserDataHandling::UserDataBase> CreateUserData() override;
    void OpenSessionImpl(Varnel::LocalDateTime userDateTime, Varnel::LocalDateTime previousLogin) override;
    std::int32_t GetUserDataVersion() override { return 8; }
    void UpdateUserDataToVersion(std::int32_t currentVersion, std::int32_t version) override;
    void UpdateUserDataToVersion1() override;

private:
    // The record of c, or null (with an error naming c) outside the registry's character table.
    const CharacterInfoAsset::CharacterInfo* FindCharacter(Character c) const;
    // c's source: the character it copies, else c itself; None for an unknown c.
    Character SourceCharacter(Character c) const;
    std::int32_t CompletedMissions() const;
    // Logs a mission without targets once: its target is asked for every run frame.
    void ReportMissionWithoutTargets(std::int32_t index) const;

    mutable std::vector<std::int32_t> missionsReportedWithoutTargets_;
};

}  // namespace Brivo
