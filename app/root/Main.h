#pragma once
// The game's application root. It adds the run's set-up values that the level manager reads, the
// session statistics, the menu-arrival override, the low-memory handling, and the game's side of
// the scene flow: the panels, music and characters around the menu-to-run changes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/enums/BackgroundMusic.h"
#include "app/root/MainBase.h"
#include "app/root/SceneFlowPanels.h"
#include "core/enums/GameMode.h"
#include "core/enums/Site.h"
#include "core/enums/SiteFlags.h"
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

    // The panels the flow opens and closes; never null.
    std::unique_ptr<SceneFlowPanels> flowPanels;

    engine::RoutineHandle LevelLoading_Start() override;
    engine::RoutineHandle LevelLoading_Done() override;
    void ClearRunValues() override;
    engine::RoutineHandle RunValueClearer_Done() override;
    engine::RoutineHandle MenuLoading_LoadingScreenActivated() override;
    engine::RoutineHandle MenuLoading_Done() override;

    using Varnel::MainBase::loadMenu;
    // Back to the menu with an arrival override; MainMenu never overwrites a stored one, the
    // argument always replaces the stored one.
    void loadMenu(const std::string& arg, Enums::GAMESTATE overrideState);
    // Back to the menu's map panel.
    void loadMenuMissionCompleted();
    // One of the sites 1..5 whose bit is set (all five for 0); MiniScene_MiniTown when none is.
    Enums::Site GetRandomStartingSite(Enums::SiteFlags allowedSites);
    // The allowed sites the player has unlocked; the allowed ones as they are when none of them is.
    static Enums::SiteFlags UnlockedStartSites(Enums::SiteFlags allowedSites);
    // The teleport of the menu characters into the run.
    engine::Routine LevelLoading_StartRoutine(bool loadLevelAfterAnims);
    // Carries the menu base into the run, where the level manager destroys it behind the player.
    void MoveZibBaseToLoadingScreenObjects();
    void DestroyCharacter();
    void DestroyLoadingScreenObjects();
    static BackgroundMusic GetBackgroundMusicBySite(Enums::Site site);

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
    bool IsMusicEnabled() const;
    void PlayBackgroundMusic(BackgroundMusic music);
    // Opens the panels and shows the menu character as the stored arrival override says.
    void ApplyMenuArrivalOverride();
    // A copy character selected becomes its source; a locked one gives way to character 1.
    void SettleMenuCharacter();

    engine::Loop::HandlerId lowMemoryListener_ = 0;
};

}  // namespace Brivo
