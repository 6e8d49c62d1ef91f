#pragma once
// The owner of the player's saved values: it creates the slot store, upgrades freshly loaded data to
// the program's data version, rebuilds the user GUID from its two slots, opens and closes play
// sessions and writes the save row whenever the data changed. It lives on the application's main
// object and reacts to pause, resume and quit. Main thread only.
#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "playerdata/data/LocalDateTime.h"
#include "playerdata/data/UserDataBase.h"

namespace Varnel {

class DataHandlerBase : public engine::Component {
public:
    DataHandlerBase();
    ~DataHandlerBase() override;

    static engine::Ref<DataHandlerBase> _instance;

    std::shared_ptr<UserDataHandling::UserDataBase> userDataBase;
    bool _sessionOpen = false;
    bool _sessionOpenOnce = false;

    // Upgrades the data to GetUserDataVersion() and makes sure the GUID text exists; answers the
    // version the data had when loaded (the program's version after a forced downgrade).
    std::int32_t initUserData(std::int32_t currentVersion);
    void OpenSession();
    void CloseSession(bool applicationQuit);
    void savePlayerData(bool applicationQuit, bool clearRuntimeStats, bool saveStats, bool asyncSave,
                        bool sendToServer, bool disconnectNetwork);

    virtual std::int32_t GetSecondsSinceEpoch();
    virtual LocalDateTime GetUserLocalDateTime();
    std::int32_t getSecondsSinceFirstLaunch();
    std::int32_t getHoursSinceFirstLaunch() { return getSecondsSinceFirstLaunch() / 3600; }
    std::int32_t getDaysSinceFirstLaunch() { return getSecondsSinceFirstLaunch() / 86400; }
    void ResetIntValues(int start, int end, std::int32_t value);
    void ResetIntFlag(int start, int end, bool value);
    void ResetStatValues(int start, int end, std::int64_t value);
    bool IsNotificationPersmissionGiven();

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

protected:
    virtual std::shared_ptr<UserDataHandling::UserDataBase> CreateUserData();
    virtual void OnPause() {}
    virtual void OpenSessionImpl(LocalDateTime, LocalDateTime) {}
    virtual void CloseSessionImpl(std::int32_t) {}
    virtual void LoadUserGuid();
    virtual std::int32_t GetUserDataVersion() { return 1; }
    virtual void UpdateUserDataToVersion(std::int32_t currentVersion, std::int32_t version);
    virtual void UpdateUserDataToVersion1();
    virtual void savePlayerData_sendToServer(std::int32_t, const std::vector<std::uint8_t>&, std::int32_t) {}

    // The "-" in front of the GUID text under the office-server and LAN feature switches.
    static std::string GuidPrefix();
};

}  // namespace Varnel
