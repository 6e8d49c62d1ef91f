// The application root's scene flow: the scene loader, the way into a run and the way back to the
// menu. Everything runs in routines on the main thread, interleaving only at their waits.
#include <cmath>
#include <exception>
#include <sstream>

#include "app/root/ApplicationReload.h"
#include "scenes/input/EventHandlerBase.h"
#include "app/loading/LoadingBase.h"
#include "app/loading/LoadingScreenBase.h"
#include "core/logging/Log.h"
#include "app/root/MainBase.h"
#include "app/resources/ResLoadBase.h"
#include "playerdata/data/RuntimeStatisticsBase.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/routines/ComponentRoutines.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "playerdata/data/UserData.h"
#include "runmodes/skills/SkillExecuter.h"
#include "sdk/analytics/FrameEvents.h"

namespace Varnel {

namespace {

// The synchronous form reads another folder than the asynchronous one.
constexpr const char* kBundledScenesFolder = "Assets/Project_Assets/BundleScenes/";

// Reads the loaded general configs when the registry has them. Before that, a freshly built
// UiSettings supplies its default value, so MenuLoading has a fade length even during start-up.
float MenuLoadingScreenFadeDuration() {
    ResLoadBase* registry = ResLoadBase::_instance.Get();
    if (registry && registry->GeneralConfigs) return registry->GeneralConfigs->uiSettings.MenuLoadingScreenFadeDuration;
    return Brivo::GeneralConfigsAsset::UiSettings{}.MenuLoadingScreenFadeDuration;
}

std::string ProgressText(float progress) {
    std::ostringstream out;
    out << progress;
    return out.str();
}

// The one store behind LastSceneLoadFailure. LoadScene clears it at its start and fills it at its
// end, so the text describes the latest load and must be read before the next LoadScene begins.
std::string& SceneLoadFailure() {
    static std::string failure;
    return failure;
}

void BlockUIEventsThisFrame() {
    if (Input::EventHandlerBase* events = Input::EventHandlerBase::_instance.Get()) events->BlockFrameEvents();
}

}  // namespace

// Two things hold a scene back: a loading screen that is still darkening, and a RunValueClearer
// between its first and last step. A missing screen or a missing root holds nothing.
bool MainBase::ReadyToActivateScene() {
    if (LoadingScreenBase* screen = LoadingScreenBase::_instance.Get(); screen && screen->darkenLerpEnabled)
        return false;
    MainBase* root = _instance.Get();
    return !(root && root->runValueCleanOngoing);
}

const std::string& MainBase::LastSceneLoadFailure() { return SceneLoadFailure(); }

engine::Routine MainBase::LoadScene(std::string scene) {
    SceneLoadFailure().clear();
    // This form has no held activation, so the wait for the fade and the clearing has to come
    // before the load. It leaves the failure text empty, which callers read as success.
    if (LoadingBase::fastStartup || !LoadingBase::useAssetBundles) {
        while (!ReadyToActivateScene()) co_await nullptr;
        if (ResLoadBase* registry = ResLoadBase::_instance.Get()) registry->ClearCaches();
        engine::SceneManager::LoadScene(kBundledScenesFolder + scene + ResLoadBase::kSceneExtension);
        co_await nullptr;
        co_return;
    }
    std::shared_ptr<engine::AsyncOperation> load = ResLoadBase::LoadBundledSceneAsync(scene);
    // Activation is held before the first wait, so the scene cannot appear while the screen still
    // darkens or the run's values are being cleared.
    load->setAllowSceneActivation(false);
    bool errorPrinted = false;
    float elapsed = 0;
    co_await nullptr;
    bool activationAllowed = false;
    for (bool firstFrame = true;; firstFrame = false) {
        // Counted in unscaled time, so slow motion does not delay the report. A frame adds at most
        // 1 s, so a single long stall cannot reach the 10 s limit.
        elapsed += unscaledDeltaTime;
        const bool ready = ReadyToActivateScene();
        if (!firstFrame && !errorPrinted && elapsed >= kSceneLoadStuckSeconds) {
            errorPrinted = true;
            Log::WriteError("Scene load stuck '" + scene + "' progress " + ProgressText(load->progress()) +
                            " readyToActivate " + (ready ? "True" : "False"));
        }
        // Both conditions must hold in the same frame: progress 0.95 while the screen still
        // darkens keeps waiting. Once allowed, activation is not taken back, even if a later frame
        // finds ReadyToActivateScene false.
        if (!activationAllowed && load->progress() >= 0.9f && ready) {
            activationAllowed = true;
            load->setAllowSceneActivation(true);
        }
        if (load->isDone()) break;
        co_await nullptr;
    }
    // Kept for the caller, which checks LastSceneLoadFailure after its wait; LoadScene itself
    // neither throws nor logs the reason here.
    SceneLoadFailure() = load->failure();
}

void MainBase::loadLevel() {
    // Without run statistics the state counts as DatabaseLoad, so the check below refuses the run.
    const Brivo::Enums::GAMESTATE state =
        RuntimeStatisticsBaseValues ? RuntimeStatisticsBaseValues->GameState : Brivo::Enums::GAMESTATE::DatabaseLoad;
    if (state != Brivo::Enums::GAMESTATE::MainMenu) {
        Log::WriteError("Bad GameState to enter level " + std::to_string(static_cast<int>(state)) + " " +
                        Brivo::Enums::ToString(state));
        return;
    }
    // The state leaves MainMenu before the routine starts, so a second loadLevel during the load
    // is refused by the check above.
    SetGameState(Brivo::Enums::GAMESTATE::LoadingScreen);
    BlockUIEventsThisFrame();
    engine::Routine levelLoading = LevelLoading();
    engine::StartRoutine(this, std::move(levelLoading));
}

engine::Routine MainBase::LevelLoading() {
    ResStartLoad = true;
    ResLoadTime = 0;
    engine::Log::Info("LevelLoading");
    co_await nullptr;
    Log::SetCustomMetaData();
    const engine::RoutineHandle start = LevelLoading_Start();
    if (start.IsValid()) co_await start;
    if (RuntimeStatisticsBaseValues) RuntimeStatisticsBaseValues->SaveAndClearRuntimeStatistics(true, false);
    engine::Routine loadingScreen = LoadScene("LoadingScreen");
    co_await std::move(loadingScreen);
    // A fast start skips the unloading, the save and both extra frames, and goes straight on to
    // the level scene.
    if (!LoadingBase::fastStartup) {
        std::shared_ptr<engine::AsyncOperation> unload = engine::AssetStore::UnloadUnusedAssets();
        co_await unload;
        if (Brivo::UserData* userData = UserDataInstance()) userData->SaveToDatabase(0, 0, {}, true);
        co_await nullptr;
        // The engine collects its garbage itself; the frame it took is kept.
        co_await nullptr;
    }
    engine::Routine level = LoadScene("Level");
    co_await std::move(level);
    // Tested before the failure text: while quitting, failing loads are expected and must not be
    // reported as a level that cannot start.
    if (quitting) co_return;
    if (!LastSceneLoadFailure().empty()) {
        // No run can start without its scene, and the loading screen would wait for it for ever.
        LoadingBase::StopStartup("The " + LastSceneLoadFailure() + ": no run can start, the game quits");
        co_return;
    }
    const engine::RoutineHandle done = LevelLoading_Done();
    if (done.IsValid()) co_await done;
    ResStartLoad = false;
    GameStartTiming = true;
    GameTime = 0;
    // Cut down to hundredths of a second, not rounded: 3.876 becomes 387.6, then 387, then 3.87.
    ResLoadTime = std::floor(ResLoadTime * 100) / 100;
    IsResurrection = false;
}

// RunValueClearer ends by stopping everything on the shared scheduler, so work that must outlive
// the clearing cannot be started there.
void MainBase::ClearRunValues() {
    engine::Routine clearer = RunValueClearer();
    engine::RoutineScheduler::Shared().Start(std::move(clearer), this);
}

engine::Routine MainBase::RunValueClearer() {
    // From here until the flag falls, ReadyToActivateScene answers false, and a LoadScene running
    // alongside keeps its scene inactive.
    runValueCleanOngoing = true;
    // With an executer present, the killed skills get one frame before the hook runs. Without one
    // there is no wait, and the clearing goes through in one go.
    if (Skills::SkillExecuter* skills = skillExecuter.Get()) {
        skills->KillAllSkills();
        co_await nullptr;
    }
    // The handle is not waited for here, so an override has to finish its work before it returns.
    RunValueClearer_Done();
    // Must come before StopAll, which ends this routine too: a flag still set at that point would
    // hold back scene activation from then on.
    runValueCleanOngoing = false;
    // Ends this routine too; the skills on skillExecuterNoKill's own scheduler keep running.
    engine::RoutineScheduler::Shared().StopAll();
}

// The warning comes once per menu load, because MenuLoading resets the reported flag at its end.
// Since quit also sets menuIsLoading, a menu load asked for after it is ignored as well.
bool MainBase::MenuLoadAlreadyRunning() {
    if (!menuIsLoading) return false;
    if (!secondMenuLoadReported_) {
        secondMenuLoadReported_ = true;
        Log::WriteWarning("MainBase", "already loading menu True");
    }
    return true;
}

void MainBase::loadMenu() {
    // A second clearing and menu load on top of a running one would tear the menu down twice.
    if (MenuLoadAlreadyRunning()) return;
    if (RuntimeStatisticsBaseValues && RuntimeStatisticsBaseValues->GameState == Brivo::Enums::GAMESTATE::MainMenu)
        Log::WriteWarning("MainBase", "GameState already MainMenu");
    // Set before any routine starts, so a second call in the same frame already finds a load
    // running.
    menuIsLoading = true;
    BlockUIEventsThisFrame();
    // Runs alongside MenuLoading, not before it: the two meet in ReadyToActivateScene, which keeps
    // the next scene inactive until the clearing is over.
    ClearRunValues();
    engine::Routine menuLoading = MenuLoading();
    engine::StartRoutine(this, std::move(menuLoading));
}

bool MainBase::StopStartupOnFailedScene() {
    // A start-up whose menu cannot load has nothing to show; later menu loads go on as they can.
    if (LastSceneLoadFailure().empty() || !LoadingBase::_instance) return false;
    LoadingBase::StopStartup("The " + LastSceneLoadFailure() + ": start-up stops");
    return true;
}

bool MainBase::MenuLoading_UseLoadingScreenScene() { return !LoadingBase::_instance; }

engine::Routine MainBase::MenuLoading() {
    // Start-up runs this directly, without loadMenu: it still counts as the one menu load running.
    menuIsLoading = true;
    const float fade = MenuLoadingScreenFadeDuration();
    // Darkens from transparent to opaque black. ReadyToActivateScene waits for this fade, so the
    // old scene is covered before it goes. During start-up the fade is left out.
    if (LoadingScreenBase* screen = LoadingScreenBase::_instance.Get(); screen && !LoadingBase::_instance)
        screen->LerpScreenDarken(fade, false, {0, 0, 0, 0}, {0, 0, 0, 1});
    Log::SetCustomMetaData();
    if (MenuLoading_UseLoadingScreenScene()) {
        SetGameState(Brivo::Enums::GAMESTATE::LoadingScreen);
        engine::Routine loadingScreen = LoadScene("LoadingScreen");
        co_await std::move(loadingScreen);
        if (StopStartupOnFailedScene()) co_return;
    } else {
        while (!ReadyToActivateScene()) co_await nullptr;
    }
    // By now the fade and the clearing are over, so the hook may destroy what the run left behind.
    const engine::RoutineHandle activated = MenuLoading_LoadingScreenActivated();
    if (activated.IsValid()) co_await activated;
    co_await nullptr;
    engine::Routine mainMenu = LoadScene("MainMenu");
    co_await std::move(mainMenu);
    if (StopStartupOnFailedScene()) co_return;
    // Set before the hook, which may send the start command for a new run: loadLevel accepts no
    // other state.
    SetGameState(Brivo::Enums::GAMESTATE::MainMenu);
    const engine::RoutineHandle done = MenuLoading_Done();
    // An analytics channel that cannot be made must not keep the app out of its menu.
    try {
        Harlo::EndFrameEvent endFrame;
        endFrame.frame = 1;
        Harlo::EndFrameEvent::Send(endFrame);
    } catch (const std::exception& e) {
        Log::WriteError(std::string("end_frame not sent: ") + e.what());
    }
    if (done.IsValid()) co_await done;
    // A run can end in slow motion, and the menu must not inherit its time scale.
    engine::Time::setTimeScale(1);
    LoadingScreenBase* screen = LoadingScreenBase::_instance.Get();
    // The start-up canvas goes only when a loading screen exists. If that screen is visible, it
    // then fades from black back to transparent.
    if (LoadingBase* loader = LoadingBase::_instance.Get(); loader && screen) loader->DestroyLoadingCanvas();
    if (screen && screen->LoadingScreenVisible()) screen->LerpScreenDarken(fade, true, {0, 0, 0, 1}, {0, 0, 0, 0});
    // Cleared as the last step, so a loadMenu call during the hook's routine is still ignored.
    menuIsLoading = false;
    secondMenuLoadReported_ = false;
}

void MainBase::doApplicationReload() {
    engine::SceneObject* holder = engine::SceneObject::Create("Application reload");
    holder->AddComponent<ApplicationReload>();
}

}  // namespace Varnel
