#pragma once
// The game's player-data facade (DataHandler::instance): its data version (8) with the upgrade steps,
// its session hooks, the after-load check, and of the currency, character, mission and reward
// operations the ones that the start-up, the save load and the sessions call.
#include <cstdint>
#include <memory>

#include "playerdata/data/DataHandlerBase.h"
#include "playerdata/data/DataHandlerTuning.h"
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
    // Mission and stunt checks after every load. The missions asset and the character records are
    // not part of the game yet, so there is nothing to restore or unlock.
    void loadMissions() {}
    void SafetyCheckMissionUnlocks() {}
    void SafetyCheckStuntUnlocks() { UnlockAllFreeStunts(); }
    std::int32_t UnlockAllFreeStunts() { return 0; }

    void Awake() override;

protected:
    std::shared_ptr<Varnel::UserDataHandling::UserDataBase> CreateUserData() override;
    void OpenSessionImpl(Varnel::LocalDateTime userDateTime, Varnel::LocalDateTime previousLogin) override;
    std::int32_t GetUserDataVersion() override { return 8; }
    void UpdateUserDataToVersion(std::int32_t currentVersion, std::int32_t version) override;
    void UpdateUserDataToVersion1() override;
};

}  // namespace Brivo
