/*
 * Keeps the frame state that other code reads from statics: frame times, whole milliseconds and a
 * small frame counter, next to the slow-motion scale. Update drives these in a fixed order and
 * ends by running the callbacks queued with CallOnMainThread. The later functions collect key and
 * value pairs about the app's state, held by the root and copied to the crash reporter, and build
 * error reports from them. RootLogHost hands those functions to the log as the library loads.
 * Since much of the state is static, it outlasts a root that is replaced.
 */
#include "app/root/MainBase.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "scenes/input/EventHandlerBase.h"
#include "core/config/FeatureOnOffAssetBase.h"
#include "core/config/GameConstant.h"
#include "app/input/InputHandler.h"
#include "app/input/DummyEventSystemBase.h"
#include "app/root/LocalNotificationsControllerBase.h"
#include "core/logging/Log.h"
#include "app/resources/ResLoadBase.h"
#include "playerdata/data/RuntimeStatisticsBase.h"
#include "core/tools/ClockSeed.h"
#include "core/tools/Tools.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/CrashReporter.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/db/AccountData.h"
#include "playerdata/settings/SettingsBase.h"
#include "runmodes/skills/SkillExecuter.h"

namespace Varnel {

engine::Ref<MainBase> MainBase::_instance;
engine::Ref<engine::Camera> MainBase::ActiveCamera;
bool MainBase::quitting = false;
// A reference, so this is the same variable as Database::selectedAccount under a second name;
// assigning to either changes both.
std::shared_ptr<Varnel::Database::AccountData>& MainBase::account = Database::selectedAccount;
// Static initialisation runs on the thread that starts the program; start-up and resume record it again.
std::thread::id MainBase::ludraMainThread = std::this_thread::get_id();
float MainBase::deltaTime = 0;
std::int32_t MainBase::deltaTimeMillis = 0;
float MainBase::deltaTimeMillisFraction = 0;
float MainBase::unscaledDeltaTime = 0;
std::int32_t MainBase::unscaledDeltaTimeMillis = 0;
float MainBase::unscaledDeltaTimeFraction = 0;
std::uint8_t MainBase::byteFrameCounter = 1;
std::string MainBase::StringBuilder = [] {
    std::string builder;
    builder.reserve(100);
    return builder;
}();
// Goes up in Awake and down once per root, in OnDestroy or the destructor; each root's counted_
// flag keeps the two in balance.
std::atomic<int> MainBase::rootCount_{0};
std::mutex MainBase::callOnMainThreadLock_;
std::deque<std::function<void()>> MainBase::callOnMainThreadList;

namespace {

std::pair<std::string, std::string> LocaleFromEnvironment() {
    // The desktop's stand-in for the platform locale: "ja_JP.UTF-8" gives ("ja", "JP").
    std::string locale;
    // The first variable that is set and not empty wins, in the order POSIX gives them; an empty
    // LC_ALL does not hide LANG.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            locale = value;
            break;
        }
    }
    // Cuts off the encoding and the modifier: "de_DE@euro" becomes "de_DE", and "C.UTF-8" becomes
    // "C", which the next check turns into an empty locale.
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale == "C" || locale == "POSIX") return {"", ""};
    const auto underscore = locale.find('_');
    if (underscore == std::string::npos) return {locale, ""};
    return {locale.substr(0, underscore), locale.substr(underscore + 1)};
}

MainBase::LocaleSource& CurrentLocaleSource() {
    // Built on first use, so a source can be set even while other statics are still being
    // initialised.
    static MainBase::LocaleSource source = LocaleFromEnvironment;
    return source;
}

}  // namespace

MainBase::MainBase() = default;

MainBase::~MainBase() {
    // Covers a root that is destroyed without OnDestroy having run; after OnDestroy the flag is
    // false and nothing is subtracted twice.
    if (counted_) rootCount_.fetch_sub(1);
}

void MainBase::Awake() {
    // Must come first: SetGameState does nothing while RuntimeStatisticsBaseValues is null. The
    // call is virtual, so a derived root supplies its own type here.
    RuntimeStatisticsBaseValues = CreateRuntimeStatistics();
    SetGameState(Brivo::Enums::GAMESTATE::Init);
    // No check for a second root: a later one simply replaces the first.
    _instance = this;
    if (!counted_) {
        counted_ = true;
        rootCount_.fetch_add(1);
    }
    engine::SceneObject::DontDestroyOnLoad(gameObject());
    if (engine::SceneObject* startCamera = engine::SceneObject::FindWithTag(engine::Camera::kMainCameraTag))
        ActiveCamera = startCamera->GetComponent<engine::Camera>();
    if (Skills::SkillExecuter* shared = skillExecuter.Get()) shared->UseScheduler(engine::RoutineScheduler::Shared());
    if (Skills::SkillExecuter* own = skillExecuterNoKill.Get()) own->UseOwnScheduler();
    // Update passes this id to the shader global each frame, so it has to be looked up before the
    // first Update.
    Brivo::GameConstant::shader_id_customTime = engine::Shader::PropertyToID("_CustomTime");
    RandomGenerator = engine::MT19937(ClockSeed());
    errorReportingMetaDatas.clear();
    errorReportingMetaDatas.reserve(7);
    GetCurrentCultureString();
}

void MainBase::OnDestroy() {
    if (counted_) {
        counted_ = false;
        rootCount_.fetch_sub(1);
    }
}

void MainBase::SetGameState(Brivo::Enums::GAMESTATE s) {
    // Setting the state that already holds changes nothing, and so leaves the current touches
    // alive too.
    if (!RuntimeStatisticsBaseValues || RuntimeStatisticsBaseValues->GameState == s) return;
    RuntimeStatisticsBaseValues->GameState = s;
    // Touches begun under the old state give no gestures under the new one.
    if (Brivo::InputHandler* input = Brivo::InputHandler::instance.Get()) input->IgnoreAllCurrentTouches();
}

void MainBase::Update() {
    const float dt = engine::Time::deltaTime();
    if (ResStartLoad) ResLoadTime += dt;
    if (GameStartTiming) GameTime += dt;
    if (slowTime) {
        // Counted in unscaled time, so that slowing the clock does not stretch the duration.
        slowTimeDuration -= engine::Time::unscaledDeltaTime();
        float scale = engine::Time::timeScale();
        // Each frame covers a part of the distance still left, and the fixed step below moves at
        // twice the rate. With target 0.2, speed 4 and dt 0.02 the factor is 0.04, so a scale of 1
        // goes to 0.968. The clamp keeps a long frame from shooting past the target.
        scale += (slowTimeValue - scale) * std::clamp(dt * slowDownSpeed * 0.5f, 0.0f, 1.0f);
        engine::Time::setTimeScale(scale);
        float step = engine::Time::fixedDeltaTime();
        step += (fixedTimeValue - step) * std::clamp(dt * slowDownSpeed, 0.0f, 1.0f);
        engine::Time::setFixedDeltaTime(step);
        // Both conditions are needed: the scale has come within 0.1 of its target and the duration
        // has run out. Time then jumps back to normal speed instead of easing back.
        if (std::fabs(scale - slowTimeValue) < 0.1f && slowTimeDuration < 0) {
            engine::Time::setTimeScale(1);
            engine::Time::setFixedDeltaTime(0.02f);
            slowTime = false;
        }
    }
    customTime += dt;
    // Wrapped so that the float stays small enough to keep fine steps: 99.99 plus 0.02 goes on at
    // 0.01. A shader that uses it sees a jump there unless its pattern repeats every 100 s.
    if (customTime >= 100) customTime -= 100;
    engine::Shader::SetGlobalFloat(Brivo::GameConstant::shader_id_customTime, customTime);
    // Refreshes the static frame values. The code above reads the engine's clock directly; what
    // follows in this frame can rely on the statics.
    FirstUpdate();
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        Brivo::InputHandler* input = Brivo::InputHandler::instance.Get();
        // This leaves the whole of Update, so the queued callbacks and the pause countdown below
        // wait for the next frame.
        if (input && input->inputUsedForFrame > 0) return;  // this frame's input is already taken
        if (Input::EventHandlerBase* events = Input::EventHandlerBase::_instance.Get())
            events->EventReceivedTarget(Input::ID::Button_Back, "", transform());
    }
    if (ResLoadBase* registry = ResLoadBase::_instance.Get()) registry->FirstUpdate();
    if (_ignoreApplicationPauseTime > 0) {
        // One frame takes off at most 1 s, so a long stall cannot use up the wait at once: with 5
        // s left, a 30 s frame leaves 4.
        _ignoreApplicationPauseTime -= std::min(engine::Time::unscaledDeltaTime(), 1.0f);
        if (_ignoreApplicationPauseTime <= 0) _ignoreApplicationPause = false;
    }
    CheckCallOnMainThread();
}

void MainBase::FirstUpdate() { FirstUpdate(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime()); }

void MainBase::FirstUpdate(float engineDeltaTime, float engineUnscaledDeltaTime) {
    Log::FrameCount.fetch_add(1);
    const unsigned next = byteFrameCounter + 1u;
    // Counts 1 to 127 and starts again at 1, never showing 0: after 127 the sum is 128, whose low
    // seven bits are 0 and whose top bit adds the 1.
    byteFrameCounter = static_cast<std::uint8_t>((next & 127u) + ((next >> 7) & 1u));
    deltaTime = engineDeltaTime;
    StepMillis(deltaTime, deltaTimeMillis, deltaTimeMillisFraction);
    // The cap keeps a stall from reaching timers that add this up as one huge step; deltaTime is
    // passed on as the engine gives it.
    unscaledDeltaTime = std::min(engineUnscaledDeltaTime, 1.0f);
    StepMillis(unscaledDeltaTime, unscaledDeltaTimeMillis, unscaledDeltaTimeFraction);
}

void MainBase::StepMillis(float seconds, std::int32_t& millis, float& fraction) {
    // The carried fraction keeps whole milliseconds summed over frames within 1 ms of the frame time.
    const float m = seconds * 1000.0f;
    // Two frames of 16.6 ms show it: the first gives 16 and carries 0.6, the second brings the
    // carry to 1.2 and so gives 17, leaving 0.2.
    const float whole = std::trunc(m);
    fraction += m - whole;
    const float carry = std::trunc(fraction);
    millis = static_cast<std::int32_t>(whole) + static_cast<std::int32_t>(carry);
    fraction -= carry;
}

void MainBase::CallOnMainThread(std::function<void()> callback) {
    // Can be called from another thread; the callback runs later, on the thread that calls Update,
    // so what it captures must live until then.
    std::lock_guard lock(callOnMainThreadLock_);
    callOnMainThreadList.push_back(std::move(callback));
}

void MainBase::CheckCallOnMainThread() {
    for (;;) {
        std::function<void()> call;
        {
            // The lock covers just the removal and is gone before the call, because a callback may
            // itself use CallOnMainThread and would otherwise block on this mutex. The loop runs
            // until the list is empty, so a callback queued that way still runs in this frame, and
            // one that queues itself again each time would never let the loop end.
            std::lock_guard lock(callOnMainThreadLock_);
            if (callOnMainThreadList.empty()) return;
            call = std::move(callOnMainThreadList.front());
            callOnMainThreadList.pop_front();
        }
        // An empty function would throw when called, so it is dropped.
        if (!call) continue;
        // A callback that throws is logged here, so that the ones queued behind it still run and
        // the exception does not leave Update.
        try {
            call();
        } catch (const std::exception& e) {
            Log::WriteError(std::string("Call on main thread exception ") + e.what() + "\n" +
                            engine::Log::CurrentStackTrace());
        } catch (...) {
            Log::WriteError("Call on main thread exception unknown\n" + engine::Log::CurrentStackTrace());
        }
    }
}

void MainBase::quit() {
    quitting = true;
    if (MainBase* root = _instance.Get()) root->menuIsLoading = true;
    engine::AppInfo::Quit();
}

void MainBase::slowDownTime(float targetTimeScale, float speed) {
    slowTimeValue = targetTimeScale;
    slowDownSpeed = speed;
    slowTime = true;
    // Update eases the physics step toward this value along with the time scale. slowTimeDuration
    // is left as it is: if it is already below 0, the slow-down ends once the scale is within 0.1
    // of its target.
    fixedTimeValue = 0.001f;
}

Brivo::UserData* MainBase::UserDataInstance() { return Brivo::DataHandler::UserDataInstance(); }

bool MainBase::IsLudraMainThread() { return std::this_thread::get_id() == ludraMainThread; }

std::int32_t MainBase::SecondsSinceEpoch() { return Tools::getSecondsSinceEpoch(); }
std::int32_t MainBase::SecondsSinceEpochNow() { return Tools::getSecondsSinceEpochNow(); }

std::uint32_t MainBase::ClockSeed() { return Brivo::ClockSeed(); }
void MainBase::SetSessionSeed(std::optional<std::uint32_t> seed) { Brivo::SetSessionSeed(seed); }

void MainBase::SetLocaleSource(LocaleSource source) {
    // An empty source brings back the environment's locale. currentCulture keeps its value until
    // GetCurrentCultureString runs again, as it does in Awake.
    CurrentLocaleSource() = source ? std::move(source) : LocaleSource(LocaleFromEnvironment);
}

void MainBase::GetCurrentCultureString() {
    std::string language, country;
    try {
        std::tie(language, country) = CurrentLocaleSource()();
    } catch (...) {
        language = country = "ex";
    }
    std::string culture = language.empty() ? "??" : language;
    if (!country.empty()) culture += "_" + country;
    currentCulture = culture;
}

void MainBase::initIronSource(const std::string&) {}

std::unique_ptr<RuntimeStatisticsBase> MainBase::CreateRuntimeStatistics() {
    return std::make_unique<RuntimeStatisticsBase>();
}

void MainBase::SetCustomMetadata(std::string&) {}

void MainBase::ResetStaticsForTests() {
    {
        std::lock_guard lock(callOnMainThreadLock_);
        callOnMainThreadList.clear();
    }
    deltaTime = unscaledDeltaTime = 0;
    deltaTimeMillis = unscaledDeltaTimeMillis = 0;
    deltaTimeMillisFraction = unscaledDeltaTimeFraction = 0;
    byteFrameCounter = 1;
    quitting = false;
    ActiveCamera.Reset();
    // The calling thread counts as the main one from here on. _instance and the root count are not
    // touched, so a live root stays registered.
    ludraMainThread = std::this_thread::get_id();
}

void MainBase::SetCustomMetadataCallback() {
    // Captures nothing and looks the root up at each call, so it can stay installed when the root
    // is replaced or gone; with no root the text is just "q0" or "q1".
    static const Log::DSetCustomMetadata callback = [] {
        std::string loadings;
        MainBase* root = _instance.Get();
        // Virtual, and called first so that the derived root's parts lead the text, as in "re0 is2
        // fps60 mL0 gs3 q0 cu-ja_JP".
        if (root) root->SetCustomMetadata(loadings);
        if (root) {
            const int state = root->RuntimeStatisticsBaseValues
                                  ? static_cast<int>(root->RuntimeStatisticsBaseValues->GameState)
                                  : 0;
            loadings.append("mL").append(root->menuIsLoading ? "1" : "0").append(" gs");
            loadings.append(std::to_string(state)).append(" ");
        }
        loadings.append("q").append(quitting ? "1" : "0");
        if (root) loadings.append(" cu-").append(root->currentCulture);
        SetErrorLogMetaData("loading", loadings);
    };
    Log::CallbackSetCustomMetadata = callback;
}

void MainBase::SetErrorLogMetaData(const std::string& key, const std::string& value) {
    if (!IsLudraMainThread()) return;  // the store and the crash reporter's metadata are main-thread state
    // The crash reporter's copy is what an exception's report file carries.
    engine::CrashReporter::SetUserMetadata(key, value);
    MainBase* root = _instance.Get();
    if (!root) return;
    // A known key gets its new value in place, so each key appears once and reports list the keys
    // in the order they were first set.
    for (auto& [k, v] : root->errorReportingMetaDatas) {
        if (k == key) {
            v = value;
            return;
        }
    }
    root->errorReportingMetaDatas.emplace_back(key, value);
}

std::string MainBase::GetErrorReportingMetaDatasString() {
    MainBase* root = _instance.Get();
    if (!root) return "main null";
    std::string out;
    for (const auto& [k, v] : root->errorReportingMetaDatas) {
        if (!out.empty()) out += "\n";
        out += k + ": " + v;
    }
    return out;
}

std::string MainBase::GetStackTraceString(int skipFrames) {
    std::istringstream lines(engine::Log::CurrentStackTrace());
    std::string line, out;
    for (int i = 0; std::getline(lines, line); ++i)
        if (i >= skipFrames) out += line + "\n";
    return out;
}

void MainBase::SendErrorMessageToServer(const std::string& message, std::string stackTraceString, int skipFrames) {
    // The extra 1 hides this function's own frame. A trace passed in by the caller is used whole,
    // and skipFrames then has no effect.
    if (stackTraceString.empty()) stackTraceString = GetStackTraceString(skipFrames + 1);
    std::int32_t problemId = 0;
    if (!stackTraceString.empty()) {
        std::uint32_t hash = 2166136261u;  // FNV-1a: equal stacks give equal ids
        for (unsigned char c : stackTraceString) hash = (hash ^ c) * 16777619u;
        // 0 is kept for a report without a stack, so a hash that happens to be 0 becomes 1. Hashes
        // above 2147483647 come out as negative ids.
        problemId = hash == 0 ? 1 : static_cast<std::int32_t>(hash);
    }
    std::vector<std::string> names, strings;
    MainBase* root = _instance.Get();
    if (root) {
        for (const auto& [k, v] : root->errorReportingMetaDatas) {
            names.push_back(k);
            strings.push_back(v);
        }
    }
    // names and strings are read as pairs by index, so each push to one needs a push to the other.
    names.push_back("frame");
    strings.push_back(std::to_string(Log::FrameCount.load()));
    // Without a root there is no implementation to call, and the report is dropped here.
    if (root) root->SendErrorMessageToServerImpl(problemId, message, stackTraceString, names, strings);
}

namespace {

// The log's view of the settings and of the root, given to it as this library loads.
class RootLogHost final : public LogHost {
public:
    constexpr RootLogHost() = default;

    bool SettingsExist() const override { return SettingsBase::Exists(); }
    bool ShowDebugDetailed(std::int32_t level) const override {
        SettingsBase* settings = SettingsBase::_instance.Get();
        // Before the settings exist each level counts as switched on, so early start-up messages
        // are not lost.
        if (!settings) return true;
        const std::int32_t levels = settings->featuresAssetBase ? settings->featuresAssetBase->detailedDebugLevels : 0;
        // All bits asked for must be set: with levels 5, a level of 4 passes but 3 does not, since
        // 5 & 3 is 1. With no feature asset levels is 0, and a level above 0 fails.
        return (levels & level) == level;
    }
    bool SendToCloudDiagnostics() const override {
        SettingsBase* settings = SettingsBase::_instance.Get();
        if (!settings) return true;
        // Missing settings mean yes, but settings without a feature asset mean no.
        return settings->featuresAssetBase && settings->featuresAssetBase->sendCustomErrorsToLudraCloudDiagnostics;
    }
    bool IsMainThread() const override { return MainBase::IsLudraMainThread(); }
    bool RootExists() const override { return MainBase::RootExists(); }
    std::string ErrorReportingMetaData() const override { return MainBase::GetErrorReportingMetaDatasString(); }
    // The stack's frames are counted from the log's call: this hop is one more to skip.
    std::string StackTrace(int skipFrames) const override { return MainBase::GetStackTraceString(skipFrames + 1); }
    void SendErrorMessageToServer(const std::string& message, std::string stackTrace, int skipFrames) const override {
        MainBase::SendErrorMessageToServer(message, std::move(stackTrace), skipFrames + 1);
    }
    void CallOnMainThread(std::function<void()> callback) const override {
        MainBase::CallOnMainThread(std::move(callback));
    }
};

// constinit has the object ready before any code runs at load time, so the pointer given to the
// log below is valid whatever the order of initialisation. Being static, it also stays valid for
// as long as the log holds it.
constinit const RootLogHost kRootLogHost;
// The variable exists for its initialiser: the comma expression calls SetHost at load and then
// yields true.
[[maybe_unused]] const bool kRootLogHostGiven = (Log::SetHost(&kRootLogHost), true);

}  // namespace

}  // namespace Varnel
