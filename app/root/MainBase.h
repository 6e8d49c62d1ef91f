#pragma once
// The application root: one component of the "Init" scene that survives every scene load and lives
// as long as the app. It owns the game state (SetGameState is the only way to change it), runs the
// root frame step (frame clocks, slow motion, the shader time, the back key, the resource registry's
// step and the calls handed over from other threads), and holds the run statistics, the error-report
// metadata and hooks, the app's random generator and the main-thread identity. `Main` is the game's
// one subclass; framework code reaches it as `_instance`.
//
// Threads: CallOnMainThread and IsLudraMainThread may be called from any thread; everything else
// runs on the main thread. The hand-over list's lock is held only to append or to take one call,
// never while a call runs.
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/enums/GAMESTATE.h"
#include "engine/core/Ref.h"
#include "engine/loop/Loop.h"
#include "engine/platform/MT19937.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
}
namespace Varnel::Database {
class AccountData;
}
namespace Varnel::Skills {
class SkillExecuter;
}
namespace Brivo {
class UserData;
}

namespace Varnel {

class DummyEventSystemBase;
class LocalNotificationsControllerBase;
class RuntimeStatisticsBase;

class MainBase : public engine::Component {
public:
    MainBase();
    ~MainBase() override;

    // The device locale as the Java bridge reports it: language and country; a throw reads as "ex".
    using LocaleSource = std::function<std::pair<std::string, std::string>()>;

    static engine::Ref<MainBase> _instance;
    static engine::Ref<engine::Camera> ActiveCamera;
    // The placeholder UI event system made by start-up; while it is current, touches reach the UI
    // through the input handler.
    static engine::Ref<DummyEventSystemBase> DummyEventSystemInstance;
    static bool quitting;
    // The selected account, which the database keeps.
    static std::shared_ptr<Varnel::Database::AccountData>& account;
    static std::thread::id ludraMainThread;
    static float deltaTime;
    static std::int32_t deltaTimeMillis;
    static float deltaTimeMillisFraction;
    // At most 1 s: a stall does not turn into one huge step.
    static float unscaledDeltaTime;
    static std::int32_t unscaledDeltaTimeMillis;
    static float unscaledDeltaTimeFraction;
    // 1, 2, ..., 127, 1, ...; never 0.
    static std::uint8_t byteFrameCounter;
    // Shared builder for keys and messages on the main thread.
    static std::string StringBuilder;

    std::string GameStartType;
    bool ResStartLoad = false;
    float ResLoadTime = 0;
    bool GameStartTiming = false;
    float GameTime = 0;
    bool IsResurrection = false;
    engine::Ref<LocalNotificationsControllerBase> LocalNotificationControllerBase;
    engine::Ref<Skills::SkillExecuter> skillExecuter;
    engine::Ref<Skills::SkillExecuter> skillExecuterNoKill;
    float customTime = 0;  // the shader time, kept in [0, 100)
    engine::MT19937 RandomGenerator;
    std::unique_ptr<RuntimeStatisticsBase> RuntimeStatisticsBaseValues;
    // While true, failures are expected (menu loading, quitting) and report no error.
    bool menuIsLoading = false;
    bool runValueCleanOngoing = false;
    bool _ignoreApplicationPause = false;
    float _ignoreApplicationPauseTime = 0;
    // Error-report metadata, in the order each key was first set.
    std::vector<std::pair<std::string, std::string>> errorReportingMetaDatas;
    std::string currentCulture;
    float slowTimeDuration = 0;
    float slowTimeValue = 1;
    bool slowTime = false;
    float fixedTimeValue = 0.02f;
    float slowDownSpeed = 50;

    static Brivo::UserData* UserDataInstance();
    static bool IsLudraMainThread();
    // Whether a root exists; safe from any thread.
    static bool RootExists() { return rootCount_.load() > 0; }

    // Any thread: the call runs on the main thread at the end of a root frame step. The callback
    // carries its data; an empty one is skipped.
    static void CallOnMainThread(std::function<void()> callback);
    // Runs the handed-over calls, also those added while it runs; a throwing call is logged and
    // the rest still run.
    static void CheckCallOnMainThread();

    void SetGameState(Brivo::Enums::GAMESTATE s);
    // The frame clocks; the root's frame step calls it, the start-up loader while no root exists.
    static void FirstUpdate();
    // The same from given frame times (the engine's scaled and unscaled seconds).
    static void FirstUpdate(float engineDeltaTime, float engineUnscaledDeltaTime);

    // Sets quitting (and the root's menuIsLoading, so that failing loads are expected), then asks
    // the engine to quit.
    static void quit();
    // Moves the time scale towards `targetTimeScale` and the fixed step towards 1 ms.
    void slowDownTime(float targetTimeScale, float speed);
    // Meant to start the ad mediation SDK; there is none in this game.
    void initIronSource(const std::string& userId);

    static std::int32_t SecondsSinceEpoch();
    static std::int32_t SecondsSinceEpochNow();
    // The floor's clock seed (core/tools/ClockSeed.h): the clock's seconds, mixed with the session
    // seed a headless run sets.
    static std::uint32_t ClockSeed();
    static void SetSessionSeed(std::optional<std::uint32_t> seed);

    // Refreshes currentCulture: language ("??" when empty) + "_" + country when there is one.
    void GetCurrentCultureString();
    static void SetLocaleSource(LocaleSource source);

    static void SetCustomMetadataCallback();
    static void SetErrorLogMetaData(const std::string& key, const std::string& value);
    static std::string GetErrorReportingMetaDatasString();
    static std::string GetStackTraceString(int skipFrames);
    static void SendErrorMessageToServer(const std::string& message, std::string stackTraceString, int skipFrames);

    // Called by the UI event table's default handler of Button_Back.
    virtual void HandleEscapeButton() {}

    // Scene flow. One scene at a time is loaded, its activation held until the loading screen's
    // fade is over and the run's values are cleared.
    static bool ReadyToActivateScene();
    // Loads the scene of that name and waits until it is active; a load still pending after 10 s is
    // reported once and waited for further (there is no time-out).
    static engine::Routine LoadScene(std::string scene);
    static constexpr float kSceneLoadStuckSeconds = 10.0f;
    // Why the last LoadScene's scene did not load (its file and the reason); empty when it did.
    static const std::string& LastSceneLoadFailure();
    // From the menu into a run, through "LoadingScreen" into "Level".
    void loadLevel();
    engine::Routine LevelLoading();
    // Runs RunValueClearer on the shared scheduler.
    virtual void ClearRunValues();
    engine::Routine RunValueClearer();
    // Back to the menu, through "LoadingScreen" into "MainMenu". A second call while a menu load
    // runs is reported and ignored.
    virtual void loadMenu();
    // Start-up runs it directly to reach the menu; it then skips "LoadingScreen".
    virtual engine::Routine MenuLoading();
    // True when no start-up loader exists.
    virtual bool MenuLoading_UseLoadingScreenScene();
    // Starts the soft restart.
    void doApplicationReload();

    // Hooks of the scene flow: each answers the handle of a routine to wait for, or an empty one.
    virtual engine::RoutineHandle LevelLoading_Start() { return {}; }
    virtual engine::RoutineHandle LevelLoading_Done() { return {}; }
    virtual engine::RoutineHandle RunValueClearer_Done() { return {}; }
    virtual engine::RoutineHandle MenuLoading_LoadingScreenActivated() { return {}; }
    virtual engine::RoutineHandle MenuLoading_Done() { return {}; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Empties the hand-over list and resets the clocks (tests).
    static void ResetStaticsForTests();

protected:
    virtual std::unique_ptr<RuntimeStatisticsBase> CreateRuntimeStatistics();
    virtual void SetCustomMetadata(std::string& loadings);
    virtual void SendErrorMessageToServerImpl(std::int32_t problem_id, const std::string& message,
                                              const std::string& stacktrace,
                                              const std::vector<std::string>& metadataNames,
                                              const std::vector<std::string>& metadataStrings) = 0;

    // True (after reporting it once per menu load) when a menu load is already running.
    bool MenuLoadAlreadyRunning();

private:
    // True when start-up is running and the scene just loaded failed: start-up is stopped then.
    static bool StopStartupOnFailedScene();
    static void StepMillis(float seconds, std::int32_t& millis, float& fraction);

    static std::atomic<int> rootCount_;
    static std::mutex callOnMainThreadLock_;
    static std::deque<std::function<void()>> callOnMainThreadList;
    bool counted_ = false;
    bool secondMenuLoadReported_ = false;
};

}  // namespace Varnel
