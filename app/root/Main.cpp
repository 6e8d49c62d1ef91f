/*
 * Adds the game's own data and services to the root that MainBase runs. Awake goes through
 * MainBase::Awake, which calls back into CreateRuntimeStatistics here, and then puts the run's
 * screens into the RunContext. Start hooks up the error-log metadata and the low-memory listener,
 * whose id is kept so that OnDestroy or the destructor can take it off again. SetCustomMetadata is
 * called through the root to describe the state of the run in short tagged text.
 */
#include "app/root/Main.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

#include "core/config/GameConstant.h"
#include "app/input/InputHandler.h"
#include "app/root/LocalNotificationsControllerBase.h"
#include "core/logging/RenderTimeCollector.h"
#include "app/resources/ResLoadBase.h"
#include "engine/assets/AssetStore.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/time/Time.h"
#include "level/LevelManager.h"
#include "meta/hud/LevelEventSource.h"
#include "playerdata/data/IntValues.h"
#include "playerdata/data/Mission.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "playerdata/data/SessionStatistics.h"
#include "playerdata/data/UserData.h"
#include "level/tools/GameUtil.h"
#include "level/context/RunContext.h"
#include "meta/panels/PanelRunScreens.h"
#include "level/world/CurveController.h"
#include "scenes/notifications/NotificationLog.h"

namespace Brivo {

namespace {
// Whole metres toward zero; a position far out of range reads as the nearest 32-bit value.
std::string TruncatedText(float value) {
    if (std::isnan(value)) return "0";
    // Clamped as double because 2147483647 has no exact float: it would round up to 2147483648,
    // and casting that to 32 bits is undefined. Within the range the cast drops the fraction, so
    // -12.9 gives -12.
    const double clamped = std::clamp(static_cast<double>(value), -2147483648.0, 2147483647.0);
    return std::to_string(static_cast<std::int32_t>(clamped));
}
}  // namespace

engine::Ref<Main> Main::instance;

Main::Main() : flowPanels(std::make_unique<SceneFlowPanels>()) {}
// The listener captures this, so it must not outlive the object, even when OnDestroy has not run.
Main::~Main() { engine::Loop::RemoveLowMemoryListener(lowMemoryListener_); }

void Main::Awake() {
    LocalNotificationController = LocalNotificationControllerBase;
    MainBase::Awake();
    LoadingScreenObjects.clear();
    LoadingScreenObjects.reserve(1);
    instance = this;
    LevelEventSource::Install();
    // The run opens the meta game's screens and feeds its HUD through these.
    RunContext context = RunContext::Current();
    // One field of a copy is changed and the copy installed, so the other parts of the current
    // context stay as they were.
    context.screens = &PanelRunScreens::Instance();
    RunContext::Install(context);
    notificationLog = std::make_unique<NotificationLog>();
}

void Main::Start() {
    SetCustomMetadataCallback();
    // Removing the old listener first keeps a single one if Start runs again; with two, each
    // warning would be counted twice.
    engine::Loop::RemoveLowMemoryListener(lowMemoryListener_);
    lowMemoryListener_ = engine::Loop::AddLowMemoryListener([this] { OnLowMemory(); });
}

void Main::OnDestroy() {
    engine::Loop::RemoveLowMemoryListener(lowMemoryListener_);
    lowMemoryListener_ = 0;
    MainBase::OnDestroy();
}

void Main::Update() {
    MainBase::Update();
    if (!CurveController::Instance()) CurveController::Reset();
}

std::unique_ptr<Varnel::RuntimeStatisticsBase> Main::CreateRuntimeStatistics() {
    auto stats = std::make_unique<RuntimeStatisticsData>();
    // A borrowed pointer: the base owns the object through RuntimeStatisticsBaseValues, so whoever
    // replaces that object must set this pointer again.
    runtimeStatisticsDataValues = stats.get();
    return stats;
}

// Destroys the former statistics, so a raw pointer to them must not be kept across this call.
void Main::CreateOrClearSessionStatistics() { sessionStatisticsValues = std::make_unique<SessionStatistics>(); }

void Main::SetTimescale(float timeScale, bool killSlomo) {
    if (GameUtil::SlowMotionHandle.IsValid()) {
        if (!killSlomo) return;
        engine::RoutineScheduler::Shared().Kill(GameUtil::SlowMotionHandle);
        GameUtil::SlowMotionHandle = {};
    }
    engine::Time::setTimeScale(timeScale);
}

void Main::HandleEscapeButton() {
    // MainBase::Update sends no Button_Back while this count is above 0, so raising it marks the
    // key press as used.
    if (InputHandler* input = InputHandler::instance.Get()) input->inputUsedForFrame += 1;
}

void Main::OnLowMemory() {
    onLowMemoryCount += 1;
    const float now = engine::Time::realtimeSinceStartup();
    const float sinceLast = now - onLowMemoryTime;
    // The stored time moves on with a clean-up, not with an ignored warning: after a clean-up at
    // 100 s, a warning at 105 s is just counted and one at 110 s cleans again. It starts at 0, so
    // warnings in the clock's first 10 s bring no clean-up. A clock that went back by 1 s or more
    // does not block one.
    if (sinceLast > -1 && sinceLast < 10) return;
    onLowMemoryTime = now;
    // The caches go first, so that assets held by them alone can count as unused in the unload
    // below.
    if (Varnel::ResLoadBase* registry = Varnel::ResLoadBase::_instance.Get()) registry->ClearCaches();
    engine::AssetStore::UnloadUnusedAssets();
    // The engine's garbage collection needs no call.
}

// Stores block, positions and misc itself but just appends to loadings, which the callback in
// MainBase completes and stores. Each part added to it therefore ends in a space.
void Main::SetCustomMetadata(std::string& loadings) {
    const LevelManager* level = LevelManager::Instance();
    SetErrorLogMetaData("block", instance.Get() ? LevelManager::GetCurrentBlockString() : std::string());

    std::string positions;
    if (const engine::Transform* player = GameConstant::PlayerTransform.Get()) {
        const glm::vec3 p = player->position();
        // A player at (12.9, 0.5, 340.2) gives "p12,0,340 ".
        positions.append("p").append(TruncatedText(p.x)).append(",").append(TruncatedText(p.y)).append(",");
        positions.append(TruncatedText(p.z)).append(" ");
    }
    if (level) positions.append("z").append(TruncatedText(level->zPosForNextBlock)).append(" ");
    SetErrorLogMetaData("positions", positions);

    // Comes out like "t95 sc12 m3 mc40 c2". A part whose source is absent is left out, so a reader
    // must go by the tags and not by position.
    std::string misc("t");
    misc.append(std::to_string(static_cast<std::int64_t>(engine::Time::realtimeSinceStartupAsDouble())));
    UserData* userData = UserDataInstance();
    if (userData)
        misc.append(" sc").append(std::to_string(userData->getInt(Varnel::UserDataHandling::IntValues::SessionCount)));
    if (const Mission* mission = GameUtil::GetCurrentMission()) {
        misc.append(" m").append(std::to_string(runtimeStatisticsDataValues ? runtimeStatisticsDataValues->CurrentMissionIndex : -1));
        misc.append(" mc").append(std::to_string(mission->completion));
    }
    // Read as stored: a report must not change the save, as the selection getter's repair would.
    if (userData) misc.append(" c").append(std::to_string(userData->getInt(Varnel::UserDataHandling::IntValues::CurrentCharacter)));
    SetErrorLogMetaData("misc", misc);

    if (level) {
        loadings.append("re").append(level->RunEnding ? "1" : "0").append(" is");
        loadings.append(std::to_string(level->InitializeState)).append(" ");
    }
    if (Varnel::RenderTimeCollector* collector = Varnel::RenderTimeCollector::instance.Get()) {
        // Halves go to the even neighbour (58.5 shows 58, 59.5 shows 60).
        const int previous = std::fegetround();
        // nearbyint follows the current rounding mode, so the mode is set for this one call and
        // then put back for the code that runs after it.
        std::fesetround(FE_TONEAREST);
        const auto fps = static_cast<std::int64_t>(std::nearbyint(collector->fps));
        std::fesetround(previous);
        loadings += "fps" + std::to_string(fps) + " ";
    } else {
        loadings += "ad1 ";
    }
}

}  // namespace Brivo
