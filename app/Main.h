#pragma once
// The game's application root. It adds the run's set-up values that the level manager reads, the
// session statistics, the menu-arrival override, and the low-memory handling; the scene flow
// between the menu and a run builds on it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/MainBase.h"
#include "app/enums/GameMode.h"
#include "engine/core/Ref.h"
#include "engine/loop/Loop.h"
#include "engine/scene/Transform.h"

namespace Brivo {

class NotificationLog;
class RuntimeStatisticsData;
class SessionStatistics;

class Main : public Varnel::MainBase {
public:
    Main();
    ~Main() override;

    static engine::Ref<Main> instance;

    // 0: none chosen yet, the level manager draws one.
    std::uint32_t LevelGenerationSeed = 0;
    RuntimeStatisticsData* runtimeStatisticsDataValues = nullptr;
    std::unique_ptr<SessionStatistics> sessionStatisticsValues;
    std::unique_ptr<NotificationLog> notificationLog;
    Enums::GameMode StartingGameMode = Enums::GameMode::Default;
    float StartingLevelGenZPos = 0;
    // Menu objects carried into the run.
    std::vector<engine::Ref<engine::Transform>> LoadingScreenObjects;
    Enums::GAMESTATE OverrideGameStateOnMenuLoaded = Enums::GAMESTATE::MainMenu;
    std::string OverrideGameStateOnMenuLoadedArg;
    engine::Ref<Varnel::LocalNotificationsControllerBase> LocalNotificationController;
    float onLowMemoryTime = 0;
    std::int32_t onLowMemoryCount = 0;

    // Sets the engine's time scale. While the legacy slow motion runs the call is ignored, unless
    // `killSlomo` stops it first.
    static void SetTimescale(float timeScale, bool killSlomo);
    void CreateOrClearSessionStatistics();
    // At most one clean-up per 10 s of real time; every warning is counted.
    void OnLowMemory();

    void HandleEscapeButton() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    std::unique_ptr<Varnel::RuntimeStatisticsBase> CreateRuntimeStatistics() override;
    void SetCustomMetadata(std::string& loadings) override;
    void SendErrorMessageToServerImpl(std::int32_t, const std::string&, const std::string&,
                                      const std::vector<std::string>&, const std::vector<std::string>&) override {}

private:
    engine::Loop::HandlerId lowMemoryListener_ = 0;
};

}  // namespace Brivo
