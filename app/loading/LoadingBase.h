#pragma once
// The start-up loading component of the first scene. Once the meta game's start-up commands have
// completed it runs the loading routine (database, the "Init" scene, feature switches, warm-ups,
// translations, the save read, the main menu), drives the splash bar from a table of estimated stage
// times and posts each reached milestone's name as the splash text. While it runs, `_instance` is set;
// it is cleared just before the component and the splash canvas are destroyed.
//
// A start-up that cannot go on (a scene, the UI's core source, the localisation document or the
// feature switches that do not load, a channel that cannot be built, a database that cannot be
// opened, a save read that never finishes) stops through StopStartup and quits with a message
// naming the cause and the file; a save it never read is left as stored.
//
// The engine log hook turns the engine's own errors, failed assertions and exceptions into error
// reports of the application root, under the Log facade's budget (ExceptionsToLog) and its
// non-waiting lock (ErrorLock). Reports from other threads are counted and sent on the main thread.
// A message that finds the lock taken makes no report; it is already in the engine log, so nothing
// is lost, and the hook's own re-logged exception is ignored that way.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}
namespace Brivo {
class SplashPanelController;
}

namespace Varnel {

class Loc;

class LoadingBase : public engine::Component {
public:
    enum class LoadProgress : std::int32_t {
        Start = 0,
        LoadDatabase1 = 1,
        LoadDatabase2 = 2,
        InitSceneLoadDone = 3,
        InitSceneActivated = 4,
        ConnectedToServer = 5,
        AccountCreated = 6,
        GooglePlayLinked = 7,
        MainMenuActivated = 8,
        Done = 9,
    };
    static constexpr int kLoadInfoCount = 9;
    static std::string_view ToString(LoadProgress p);

    struct LoadProgressInfo {
        std::int32_t estimatedMillis = 0;
        std::int32_t actualMillis = 0;
        float weight = 0;  // the stage's share of the bar
    };

    static constexpr const char* kSaveDataStuck = "Load save data stuck";

    LoadingBase();
    ~LoadingBase() override;

    static engine::Ref<LoadingBase> _instance;
    // When true the database's start-up loads sleep 1 ms on the main thread between checks and hand
    // finished jobs back themselves, instead of waiting frame by frame. Nothing sets it true.
    static bool fastStartup;
    static bool useAssetBundles;

    // Authored.
    engine::Ref<Brivo::SplashPanelController> splashPanelController;
    bool printLoadTimes = false;

    std::array<LoadProgressInfo, kLoadInfoCount> loadInfos{};
    LoadProgress CurrentProgress = LoadProgress::Start;
    float TimeEnterState = 0;
    float sliderValue = 0;
    float lerpSliderValue = 0;
    engine::Ref<engine::Transform> MyMainCamera;
    std::shared_ptr<engine::AsyncOperation> loadScene;

    // Entry p for 1..8, entry 0 otherwise.
    static std::size_t LoadInfoIndex(LoadProgress p);
    std::int32_t GetEstimateLoadTime(LoadProgress p) const;
    float GetProgressIncrement(LoadProgress p) const;
    // Fills the table and the weights (each stage's estimate over the sum of all).
    void UpdateLoadInfos();
    // The bar value of this frame: 1 once the menu is active, else eased 30 % of the way towards the
    // end of the running stage's share. Moves lerpSliderValue.
    float StepBar();
    // One milestone: splash text, measured time, bar jump.
    void LoadDone(LoadProgress p);
    // "load times" and one line per stage 1..8.
    std::string ActualLoadTimesText() const;
    void PrintActualLoadTimes() const;

    virtual bool ForcedOnline() { return false; }
    virtual bool InitSceneAllDone() { return true; }
    virtual engine::Routine InitLoad_ConsentScreen();
    // Destroys the splash canvas (the parent of the splash panel) and forgets the panel.
    virtual void DestroyLoadingCanvas();
    // Applies the saved music and sound switches; an invalid routine when there is nothing to wait for.
    virtual engine::Routine LoadingDone();
    virtual engine::Routine ApplySettingsFromDatabase();
    virtual void SetLoadInfoValues();

    bool CheckIfNeedToLoadScene() const { return false; }
    void tryCreateReporter() {}
    void StartBySplash() {}

    // The start step, once the start-up commands are done: placeholder event system, clocks, the log
    // hook, then the loading routine.
    void OnStart();
    // The loading routine.
    engine::Routine InitLoad();
    // Loads the legacy translation table and switches to the stored (else the system's) language.
    void loadTranslations();
    // The stored language's id in the table; the system language's when the stored name is none of it.
    static int ChooseLanguageId(const Loc& table, const std::string& storedName);

    // The milestones reached so far, in order (the headless summary prints them).
    static const std::vector<LoadProgress>& ReachedMilestones();
    // The frame in which Done was reached; 0 before.
    static std::int64_t DoneFrame();
    // Why start-up stopped early; empty otherwise.
    static const std::string& StopReason();
    // Reports `reason` as an error (unless the failing part already did), quits, and keeps the reason.
    static void StopStartup(const std::string& reason, bool reported = false);
    static void ResetStaticsForTests();

    // The engine log callback; runs on the thread that wrote the message.
    static void HandleLog(const std::string& text, const std::string& stackTrace, engine::LogType type);
    // Makes (main thread) or forwards (other threads) one report; true when it did.
    static bool HandleLog_SendToServer(const std::string& text, std::string stackTrace, engine::LogType type);
    // Registers HandleLog on the engine log, replacing an earlier registration; it stays for the
    // rest of the app's life.
    static void InstallLogHook();
    static void RemoveLogHook();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The save read counts as stuck only once both limits are passed.
    static bool SaveReadStuck(float elapsedSeconds, int frames) { return elapsedSeconds >= 10.0f && frames > 600; }

private:
    // The steps of the loading routine that reach the long-lived services of the "Init" scene.
    void DetachAudioListener();
    void WarmupInput();
    engine::Routine WarmupShaders();
    engine::Routine RunMenuLoading();
    void ApplyMusicSwitch(bool enabled);
    void ApplySoundSwitch(bool enabled);

    // Runs a forwarded report on the main thread.
    static void ForwardToMainThread(const std::string& message, const std::string& stackTrace);
    static engine::Log::CallbackId logHookId_;
};

}  // namespace Varnel
