/*
 * Tracks the start-up milestones, drives the splash bar and sets up what the loading routine
 * needs. Awake clears the records of an earlier start and builds the stage weights; OnStart then
 * creates the event system, starts the clock and launches InitLoad. InitLoad reports each
 * milestone to LoadDone, which moves the bar, while Update eases it in between. A failure goes
 * through StopStartup, which keeps the reason for the routine to test.
 */
#include "app/loading/LoadingBase.h"

#include <cmath>
#include <numeric>

#include "app/input/DummyEventSystemBase.h"
#include "core/config/FeatureOnOffAssetBase.h"
#include "core/logging/Log.h"
#include "app/root/Main.h"
#include "app/root/MainBase.h"
#include "app/resources/ResLoadBase.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/platform/CrashReporter.h"
#include "engine/render/Camera.h"
#include "engine/routines/ComponentRoutines.h"
#include "engine/routines/Waits.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "meta/app/RuntimeKit.h"
#include "meta/splash/SplashPanelController.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/db/Database.h"
#include "playerdata/settings/SettingsBase.h"

namespace Varnel {

engine::Ref<LoadingBase> LoadingBase::_instance;
bool LoadingBase::fastStartup = false;
bool LoadingBase::useAssetBundles = true;

namespace {

// This list, the Done frame and the stop reason live outside the component, so they can still be
// read after InitLoad has destroyed it.
std::vector<LoadingBase::LoadProgress>& Reached() {
    static std::vector<LoadingBase::LoadProgress> reached;
    return reached;
}

std::int64_t& DoneAt() {
    static std::int64_t frame = 0;
    return frame;
}

std::string& Stopped() {
    static std::string reason;
    return reason;
}

constexpr const char* kFeaturesPath = "ScriptObjectAssets/Features";
constexpr const char* kFeaturesExtension = ".asset";

float RealNow() { return engine::Time::realtimeSinceStartup(); }

}  // namespace

std::string_view LoadingBase::ToString(LoadProgress p) {
    switch (p) {
        case LoadProgress::Start: return "Start";
        case LoadProgress::LoadDatabase1: return "LoadDatabase1";
        case LoadProgress::LoadDatabase2: return "LoadDatabase2";
        case LoadProgress::InitSceneLoadDone: return "InitSceneLoadDone";
        case LoadProgress::InitSceneActivated: return "InitSceneActivated";
        case LoadProgress::ConnectedToServer: return "ConnectedToServer";
        case LoadProgress::AccountCreated: return "AccountCreated";
        case LoadProgress::GooglePlayLinked: return "GooglePlayLinked";
        case LoadProgress::MainMenuActivated: return "MainMenuActivated";
        case LoadProgress::Done: return "Done";
    }
    // Reached only by a value outside the enum; without a default label, a compiler can warn about
    // a milestone missing above.
    return "Unknown";
}

LoadingBase::LoadingBase() = default;
LoadingBase::~LoadingBase() = default;

// Start and Done share entry 0, whose estimate is 0, so neither adds to the bar.
std::size_t LoadingBase::LoadInfoIndex(LoadProgress p) {
    const auto i = static_cast<std::int32_t>(p);
    return i >= 1 && i <= 8 ? static_cast<std::size_t>(i) : 0;
}

std::int32_t LoadingBase::GetEstimateLoadTime(LoadProgress p) const { return loadInfos[LoadInfoIndex(p)].estimatedMillis; }

float LoadingBase::GetProgressIncrement(LoadProgress p) const { return loadInfos[LoadInfoIndex(p)].weight; }

void LoadingBase::SetLoadInfoValues() {
    // The sum is 8805, so InitSceneLoadDone (5000) gets a weight of about 0.57.
    static constexpr std::int32_t kEstimates[kLoadInfoCount] = {0, 1500, 200, 5000, 1000, 105, 0, 0, 1000};
    for (int i = 0; i < kLoadInfoCount; ++i) loadInfos[i].estimatedMillis = kEstimates[i];
}

void LoadingBase::UpdateLoadInfos() {
    // Clears the measured times as well, so this belongs before the first milestone.
    loadInfos = {};
    SetLoadInfoValues();
    std::int64_t sum = 0;
    for (const LoadProgressInfo& info : loadInfos) sum += info.estimatedMillis;
    // A table of zeros would make every share NaN; it leaves the bar to the final jump instead.
    for (LoadProgressInfo& info : loadInfos)
        info.weight = sum > 0 ? static_cast<float>(info.estimatedMillis) / static_cast<float>(sum) : 0.0f;
}

// The target is the finished share plus the next stage's weight. With 0.2 finished and a next
// weight of 0.5, the bar goes 0.2, 0.35, 0.455 and so on towards 0.7. The step is per call, so the
// easing speed follows the frame rate.
float LoadingBase::StepBar() {
    if (CurrentProgress == LoadProgress::MainMenuActivated) return 1.0f;
    const auto next = static_cast<LoadProgress>(static_cast<std::int32_t>(CurrentProgress) + 1);
    lerpSliderValue += (GetProgressIncrement(next) + sliderValue - lerpSliderValue) * 0.3f;
    return lerpSliderValue;
}

void LoadingBase::LoadDone(LoadProgress p) {
    Brivo::RuntimeKit::SetSplashLoadingTxt(std::string(ToString(p)));
    const float now = RealNow();
    // Must run before TimeEnterState moves on: a stage entered at 2.0 s and finished at 3.5 s is
    // recorded as 1500.
    loadInfos[LoadInfoIndex(p)].actualMillis = static_cast<std::int32_t>((now - TimeEnterState) * 1000.0f);
    CurrentProgress = p;
    TimeEnterState = now;
    sliderValue += GetProgressIncrement(p);
    // Drops the eased value for the exact sum, so the next stage eases from its true start.
    lerpSliderValue = sliderValue;
    Reached().push_back(p);
    if (p == LoadProgress::Done) DoneAt() = engine::Time::frameCount();
    engine::Log::Info("start-up: " + std::string(ToString(p)));
}

std::string LoadingBase::ActualLoadTimesText() const {
    std::string text = "load times";
    // Starts at 1 because entry 0 is no stage; Done writes its time there.
    for (int p = 1; p <= 8; ++p) {
        text += "\n";
        text += ToString(static_cast<LoadProgress>(p));
        text += " millis ";
        text += std::to_string(loadInfos[p].actualMillis);
    }
    return text;
}

void LoadingBase::PrintActualLoadTimes() const { engine::Log::Info(ActualLoadTimesText()); }

engine::Routine LoadingBase::InitLoad_ConsentScreen() { co_return; }

void LoadingBase::DestroyLoadingCanvas() {
    Brivo::SplashPanelController* panel = splashPanelController.Get();
    if (!panel) return;
    if (engine::Transform* parent = panel->gameObject()->transform()->parent())
        engine::SceneObject::Destroy(parent->gameObject());
    else
        engine::SceneObject::Destroy(panel->gameObject());
    // With the reference gone, Update stops driving the bar and a second call returns early.
    splashPanelController.Reset();
}

// Not a coroutine: the switches are applied during the call, and the empty routine returned tells
// InitLoad there is nothing to await. Only muted flags act; without user data the audio stays as
// it is.
engine::Routine LoadingBase::LoadingDone() {
    Brivo::DataHandler* handler = Brivo::DataHandler::instance.Get();
    const Brivo::UserData* data = handler ? handler->getUserData() : nullptr;
    if (data) {
        using Flag = UserDataHandling::IntValueFlag;
        if (data->getIntFlag(Flag::MusicMuted)) ApplyMusicSwitch(false);
        if (data->getIntFlag(Flag::SoundsMuted)) ApplySoundSwitch(false);
    }
    return {};
}

engine::Routine LoadingBase::ApplySettingsFromDatabase() { co_await nullptr; }

const std::vector<LoadingBase::LoadProgress>& LoadingBase::ReachedMilestones() { return Reached(); }
const std::string& LoadingBase::StopReason() { return Stopped(); }
std::int64_t LoadingBase::DoneFrame() { return DoneAt(); }

// The first reason is kept; later calls still log and quit. This does not end the calling routine,
// which must return by itself. The reason must not be empty, since InitLoad recognises a stopped
// start-up by a non-empty StopReason.
void LoadingBase::StopStartup(const std::string& reason, bool reported) {
    if (Stopped().empty()) Stopped() = reason;
    if (!reported) Log::WriteError(reason);
    MainBase::quit();
}

void LoadingBase::ResetStaticsForTests() {
    Reached().clear();
    Stopped().clear();
    DoneAt() = 0;
    _instance.Reset();
    fastStartup = false;
    useAssetBundles = true;
}

void LoadingBase::Awake() {
    _instance = this;
    Log::ExceptionsToLog = 10;
    engine::CrashReporter::SetCaptureExceptions(true);
    fastStartup = false;
    useAssetBundles = true;
    Reached().clear();
    Stopped().clear();
    DoneAt() = 0;
    Brivo::SplashPanelController* panel = splashPanelController.Get();
    if (panel) panel->Initialize();
    // Goes through the virtual SetLoadInfoValues, so a subclass's estimates apply.
    UpdateLoadInfos();
    if (panel) {
        engine::Transform* canvas = panel->gameObject()->transform()->parent();
        // The root is kept, not just the canvas, so that the whole tree above the panel survives
        // scene loads. A panel without a parent is kept itself.
        engine::SceneObject::DontDestroyOnLoad(canvas ? canvas->root()->gameObject() : panel->gameObject());
    }
    engine::SceneObject::DontDestroyOnLoad(gameObject()->transform()->root()->gameObject());
}

void LoadingBase::OnDestroy() {
    // InitLoad may have cleared the reference already, or another component may have taken it;
    // only its own entry is removed.
    if (_instance.Get() == this) _instance.Reset();
}

void LoadingBase::Update() {
    if (Brivo::SplashPanelController* panel = splashPanelController.Get()) panel->SetBarProcess(StepBar());
    // Repeats every frame until Main has an instance.
    if (!Brivo::Main::instance) MainBase::FirstUpdate();
}

void LoadingBase::OnStart() {
    engine::SceneObject* eventSystemObject = engine::SceneObject::Create("EventSystem");
    auto* eventSystem = eventSystemObject->AddComponent<Varnel::DummyEventSystemBase>();
    MainBase::DummyEventSystemInstance = eventSystem;
    eventSystem->dummyInputModule = eventSystemObject->AddComponent<Varnel::DummyInputModuleBase>();
    engine::EventSystem::setCurrent(eventSystem);
    engine::SceneObject::DontDestroyOnLoad(eventSystemObject);

    // Starts the clock for LoadDatabase1; without it that stage would also include the time the
    // start-up commands took.
    TimeEnterState = RealNow();
    CurrentProgress = LoadProgress::Start;
    // Optional: without a tagged camera MyMainCamera is left as it was.
    if (engine::SceneObject* camera = engine::SceneObject::FindWithTag(engine::Camera::kMainCameraTag))
        MyMainCamera = camera->transform();
    MainBase::StringBuilder.clear();
    MainBase::StringBuilder.reserve(100);
    MainBase::ludraMainThread = std::this_thread::get_id();
    InstallLogHook();
    // The engine's collector is not incremental: no time slice to set.
    engine::Routine routine = InitLoad();
    // Comes last, so the routine finds the event system, the clock and the log hook in place.
    engine::StartRoutine(this, std::move(routine));
}

}  // namespace Varnel
