#pragma once
// The game's player-data facade (DataHandler::instance): its data version (8) with the upgrade steps,
// its session hooks, the after-load check, and of the currency, character, mission and reward
// operations the ones that the start-up, the save load and the sessions call.
#include <cstdint>
#include <memory>
#include <vector>

#include "playerdata/data/DataHandlerBase.h"
#include "app/enums/Character.h"
#include "app/enums/GLOBALTYPE.h"
#include "app/enums/Site.h"
#include "app/structs/Value.h"
#include "level/data/AccessoryType.h"
#include "playerdata/data/DataHandlerTuning.h"
#include "playerdata/data/Mission.h"
#include "playerdata/data/UserData.h"

namespace Brivo {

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
    // Stunt checks after every load. The character records are not part of the game yet, so there is
    // nothing to unlock.
    void SafetyCheckStuntUnlocks() { UnlockAllFreeStunts(); }
    std::int32_t UnlockAllFreeStunts() { return 0; }

    // -- Missions (DataHandlerMissions.cpp). The records live in the registry's missions asset; each
    // change of one is stored in its packed slot at once, so the next save point writes it.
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
    void SafetyCheckMissionUnlocks();
    void CheckRewardsGiven(const std::vector<Mission::Rewards>& rewardGroups, std::int32_t missionIndex);
    bool TryClaimDailyMissions();

    // -- The currency, unlock and chest paths the missions pay through (DataHandlerRewards.cpp).
    void GiveCurrency(Enums::GLOBALTYPE type, std::int32_t amount, bool updateUI);
    std::vector<Structs::Value> OpenChest(Enums::GLOBALTYPE type);
    void AddNewChest(Enums::GLOBALTYPE type);
    bool IsCharacterUnlocked(Enums::Character character) const;
    bool TryToUnlockCharacter(Enums::Character character);
    bool IsAccessoryUnlocked(AccessoryType accessory) const;
    bool TryUnlockAccessory(AccessoryType accessory);
    bool IsSiteUnlocked(Enums::Site site) const;
    void UnlockSite(Enums::Site site);
    bool IsPowerUpUnlocked(Enums::GLOBALTYPE powerUpType) const;
    void UnlockPowerUp(Enums::GLOBALTYPE powerUpType);

    void Awake() override;

protected:
    std::shared_ptr<Varnel::UserDataHandling::UserDataBase> CreateUserData() override;
    void OpenSessionImpl(Varnel::LocalDateTime userDateTime, Varnel::LocalDateTime previousLogin) override;
    std::int32_t GetUserDataVersion() override { return 8; }
    void UpdateUserDataToVersion(std::int32_t currentVersion, std::int32_t version) override;
    void UpdateUserDataToVersion1() override;
};

}  // namespace Brivo
