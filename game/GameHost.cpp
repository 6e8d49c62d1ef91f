#include "game/GameHost.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>
#include <memory>
#include <optional>

#include "engine/animation/AnimationModule.h"
#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Stopwatch.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/KeyGestures.h"
#include "engine/loop/Loop.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/CrashReporter.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/FakeHost.h"
#include "engine/platform/Files.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Seeding.h"
#include "engine/platform/Utf8.h"
#include "engine/render/RenderModule.h"
#include "engine/render/gl/GLRenderBackend.h"
#include "engine/text/TextShaper.h"
#include "engine/window/Window.h"
#include "engine/window/WindowInput.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/RegisterUIComponents.h"
#include "app/loading/LoadingBase.h"
#include "app/resources/ResLoad.h"
#include "app/root/MainBase.h"
#include "game/ArchiveSummary.h"
#include "game/HudSummary.h"
#include "game/RegisterGameTypes.h"
#include "level/combine/MeshCombiner.h"
#include "playerdata/tables/MissionsAsset.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/IntValues.h"
#include "playerdata/db/DatabaseWorker.h"
#include "playerdata/db/SaveFailures.h"
#include "sdk/config/AppConfig.h"
#include "framework/archive/ArchiveStorage.h"
#include "ui/UIManagerImpl.h"
#include "ui/UIPanel.h"

namespace Brivo {
namespace {
constexpr const char* kLogFile = "brivo.log";
constexpr int kSeededLoadFrames = 2;  // asynchronous loads complete this many frames after they start
constexpr const char* kFirstScene = "Scenes/Boot.scene";
// The developer scene for panels, instead of the game's start-up (--dev-panels).
constexpr const char* kDevPanelsScene = "Scenes/PanelTest.scene";
// Seeded runs start at a fixed instant so that every clock-derived value repeats run to run.
constexpr double kSeededStartUtc = 1798761600.0;  // 2027-01-01 00:00:00 UTC
// Seeded runs' time budgets (the level's job queue, shader warm-up) count this cost per look at the
// stopwatch instead of wall time: 50 us, so a level frame's 3 ms budget runs some sixty job steps.
constexpr std::int64_t kSeededTicksPerClockRead = engine::Stopwatch::kTicksPerSecond / 20000;

// The mission records as the game holds them after the load: index, progress, completed and claimed
// stages of every mission that has any.
void PrintMissions(const DataHandler& handler) {
    std::string records;
    if (const ResLoad* registry = ResLoad::instance.Get(); registry && registry->missionsAsset) {
        const auto& missions = registry->missionsAsset->Missions;
        for (std::size_t i = 0; i < missions.size(); ++i) {
            const Mission& m = missions[i];
            if (m.progress == 0 && m.completion == 0 && m.claim == 0) continue;
            records += " " + std::to_string(i) + ":" + std::to_string(m.progress) + "/" + std::to_string(m.completion) + "/" +
                       std::to_string(m.claim);
        }
    }
    std::printf("brivo: missions completed %d claimed %d records%s\n", handler.GetCompletedMissionsCount(),
                handler.GetClaimedMissionsCount(), records.empty() ? " (none)" : records.c_str());
}

void PrintStartupSummary() {
    std::string milestones;
    for (const auto p : Varnel::LoadingBase::ReachedMilestones()) {
        if (!milestones.empty()) milestones += " ";
        milestones += Varnel::LoadingBase::ToString(p);
    }
    std::printf("brivo: start-up milestones: %s\n", milestones.empty() ? "(none)" : milestones.c_str());
    if (const std::int64_t frame = Varnel::LoadingBase::DoneFrame(); frame > 0)
        std::printf("brivo: start-up done in frame %lld\n", static_cast<long long>(frame));
    std::string panels;
    // Only a manager that exists: asking the facade would set up again one whose set-up failed.
    if (const MorvaneUI::UIManagerImpl* ui = MorvaneUI::UIManagerImpl::Existing()) {
        for (const auto& [name, panel] : ui->Panels()) {
            const MorvaneUI::UIPanel* p = panel.Get();
            if (!p || !p->IsVisible) continue;
            if (!panels.empty()) panels += " ";
            panels += name;
        }
    }
    std::printf("brivo: open panels: %s\n", panels.empty() ? "(none)" : panels.c_str());
    PrintHudSummary();
    // Before the save is read the data in memory is a new player's, not what is stored.
    const auto& reached = Varnel::LoadingBase::ReachedMilestones();
    const bool saveRead = std::find(reached.begin(), reached.end(),
                                    Varnel::LoadingBase::LoadProgress::InitSceneActivated) != reached.end();
    if (const DataHandler* handler = DataHandler::instance.Get(); handler && handler->getUserData()) {
        if (saveRead) {
            std::printf("brivo: launch count %d\n", handler->getUserData()->getInt(Varnel::UserDataHandling::IntValues::LaunchCount));
            PrintMissions(*handler);
            PrintArchiveSummary();
        } else
            std::printf("brivo: launch count not read: the stored save is left as it was\n");
    }
}

// What the game holds stayed in memory; the line says the run did not store it.
bool PrintSaveFailures() {
    const std::size_t database = Varnel::Database::SaveFailures::Count();
    const std::size_t archive = MorvaneArchive::ArchiveStorage::FailedWrites();
    if (database == 0 && archive == 0) return false;
    const std::string last =
        database != 0 ? Varnel::Database::SaveFailures::Last() : MorvaneArchive::ArchiveStorage::LastFailedWrite();
    std::printf("brivo: saves failed: %zu of the database, %zu of the archive; the last: %s\n", database, archive,
                last.c_str());
    return true;
}

}  // namespace

GameHost::GameHost(CommandLine options) : options_(std::move(options)) {}

GameHost::~GameHost() {
    CloseWindow();
    if (host_) {
        host_->Detach();
        engine::HostBridge::Install(nullptr);
    }
}

int GameHost::Run() {
    if (const int failed = Start()) return failed;
    const bool pictured = RunFrames();
    // The frame limit ends the game as a quit does: the quit save is stored and the database closed.
    if (!engine::Loop::isQuitting()) engine::Loop::Quit(0);
    const int code = Finish();
    CloseWindow();
    return pictured || code != 0 ? code : 1;
}

bool GameHost::RunFrames() {
    if (options_.screenshot.empty() || !backend_) {
        engine::Loop::Run(options_.frames);  // 0: until the game quits
        return true;
    }
    if (options_.frames > 1) engine::Loop::Run(options_.frames - 1);
    if (engine::Loop::isQuitting()) {
        std::fprintf(stderr, "brivo: no screenshot written to %s: the game quit before frame %lld\n",
                     options_.screenshot.c_str(), static_cast<long long>(options_.frames));
        return false;
    }
    backend_->RequestScreenshot(options_.screenshot);
    engine::Loop::RunFrame();
    if (!backend_->screenshotTaken() || !backend_->screenshotError().empty()) {
        std::fprintf(stderr, "brivo: %s\n",
                     backend_->screenshotTaken() ? backend_->screenshotError().c_str()
                                                 : ("no screenshot written to " + options_.screenshot).c_str());
        return false;
    }
    std::printf("brivo: screenshot of frame %lld written to %s\n", static_cast<long long>(engine::Time::frameCount()),
                options_.screenshot.c_str());
    return true;
}

bool GameHost::OpenWindow(std::string& error) {
    window_ = engine::Window::Open(engine::WindowOptions{}, error);
    if (!window_) return false;
    engine::Window* window = window_.get();
    try {
        backend_ = std::make_shared<engine::GLRenderBackend>([window] { return window->drawableSize(); },
                                                             [window] { window->Present(); });
    } catch (const std::exception& e) {
        error = e.what();
        window_.reset();
        return false;
    }
    engine::RenderModule::SetBackend(backend_);
    // No sound device is no reason to stop: the back end then plays silently and says so once.
    engine::AudioModule::SetBackend(engine::SdlAudioBackend::Open());
    try {
        shaper_ = std::make_unique<engine::TextShaper>(engine::TextShaper::DefaultFonts());
        engine::TextShaper::Install(shaper_.get());
    } catch (const std::exception& e) {
        // The game still plays; its labels are blank.
        engine::Log::Error(std::string("brivo: labels are not drawn: ") + e.what());
    }
    return true;
}

void GameHost::CloseWindow() {
    if (!window_) return;
    engine::AudioModule::SetBackend(nullptr);
    // GL objects go while their context lives.
    engine::RenderModule::SetBackend(nullptr);
    backend_.reset();
    engine::TextShaper::Install(nullptr);
    shaper_.reset();
    window_.reset();
}

int GameHost::Start() {
    // A bad script is refused before the data folder is touched.
    std::optional<engine::InputScript> script;
    if (!options_.inputScript.empty()) {
        std::string error;
        script = engine::InputScript::Load(options_.inputScript, error);
        if (!script) {
            std::fprintf(stderr, "brivo: %s\n", error.c_str());
            return 2;
        }
    }
    if (!options_.hostScenario.empty()) {
        try {
            host_ = engine::FakeHost::FromFile(options_.hostScenario);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "brivo: %s\n", e.what());
            return 2;
        }
    }
    // Nothing is touched when the content pack is missing (a binary copied away from its share/).
    if (std::error_code ec; !options_.contentDir.empty() && !std::filesystem::is_directory(options_.contentDir, ec)) {
        std::fprintf(stderr, "brivo: no content pack at \"%s\" (give its folder with --content DIR)\n",
                     engine::Utf8::Excerpt(options_.contentDir, 200).c_str());
        return 1;
    }
    if (!options_.dataDir.empty()) {
        if (auto r = engine::AppInfo::SetPersistentDataPath(options_.dataDir); !r.ok) {
            // The reason names the folder already (cut short and escaped).
            std::fprintf(stderr, "brivo: %s\n", r.error.c_str());
            return 1;
        }
    }
    const std::string dataDir = engine::AppInfo::persistentDataPath();
    // Held for the life of the host; a second copy on the folder leaves before it writes anything there.
    std::string lockError;
    lock_ = engine::DataFolderLock::Acquire(dataDir, lockError);
    if (!lock_) {
        std::fprintf(stderr, "brivo: %s\n", lockError.c_str());
        return 1;
    }
    engine::Log::SetLogFile(engine::AppInfo::DataFilePath(kLogFile));
    engine::CrashReporter::SetCaptureExceptions(true);

    if (!options_.headless) {
        std::string windowError;
        if (!OpenWindow(windowError)) {
            std::fprintf(stderr, "brivo: %s (--headless runs the game without a window)\n", windowError.c_str());
            return 1;
        }
    }

    engine::AssetStore::SetContentRoot(options_.contentDir);
    engine::RenderModule::Install();
    engine::AudioModule::Install();
    engine::AnimationModule::Install();
    engine::Input::Install();
    RegisterGameTypes();
    // A window run on the fixed frame time plays the headless run's track: every clock, budget and
    // generator the track depends on is pinned the same way; only drawing and sound differ.
    if (options_.seededTrack()) {
        engine::Loop::SetFixedFrameTime(options_.fixedDt);
        engine::SeedAllGenerators(options_.seed);
        // The start site and the track are drawn from seeds the game takes from the clock.
        Varnel::MainBase::SetSessionSeed(options_.seed);
        engine::Files::SetAsyncWritesInline(true);
        engine::AssetStore::SetDeterministicFrames(kSeededLoadFrames);
        engine::Time::SetWallClock([] { return kSeededStartUtc + engine::Time::realtimeSinceStartupAsDouble(); });
        // Wall time would make the work done per frame, and so the whole run, depend on the machine.
        engine::Stopwatch::SetTimeSource([ticks = std::make_shared<std::atomic<std::int64_t>>(0)] {
            return ticks->fetch_add(kSeededTicksPerClockRead) + kSeededTicksPerClockRead;
        });
        Varnel::Database::DatabaseWorker::SetHandBackInFrame(true);
        MeshCombiner::SetHandBackInFrame(true);
    } else {
        engine::Loop::SetTargetFrameRate(60);
    }
    if (host_) {
        // The store channel is built at the SDK's first use, on the host installed here.
        engine::HostBridge::Install(host_);
        host_->Attach();
        Pellon::AppConfig::SetChannelOverride(Pellon::AppChannel::SarvoGoogle);
        engine::Log::Info("brivo: store channel with the fake host, scenario " + options_.hostScenario);
    }
    std::shared_ptr<engine::InputSource> source;
    if (script) source = std::make_shared<engine::InputScript>(std::move(*script));
    if (window_) source = std::make_shared<engine::WindowInput>(*window_, std::move(source));
    // Window or script, keys swipe and hold the same way.
    if (source) engine::Input::SetSource(std::make_shared<engine::KeyGestures>(std::move(source)));

    const std::int64_t frames = options_.frames;  // 0: until the game quits
    engine::Log::Info(std::string(options_.headless ? "brivo: headless run " : "brivo: window run ") +
                      (frames > 0 ? "of " + std::to_string(frames) + " frames" : std::string("until the game quits")) +
                      ", data folder " + dataDir);
    if (options_.startRun) starter_ = std::make_unique<RunStarter>();
    if (options_.autopilot) autopilot_ = std::make_unique<AutopilotStarter>();
    recorder_ = std::make_unique<RunRecorder>(options_.trace);
    const char* firstScene = options_.devPanels ? kDevPanelsScene : kFirstScene;
    if (!engine::SceneManager::LoadScene(firstScene)) {
        std::fprintf(stderr, "brivo: the first scene %s could not be loaded (see the log)\n", firstScene);
        return 1;
    }
    return 0;
}

int GameHost::Finish() {
    engine::Files::WaitForAsyncWrites();
    PrintStartupSummary();
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    std::printf("brivo: scene \"%s\" with %zu objects; ran %lld frames (%.2f s of game time); %zu components alive\n",
                scene->name().c_str(), scene->objects().size(), static_cast<long long>(engine::Time::frameCount()),
                engine::Time::time(), engine::Frame::LiveComponents());
    const bool savesFailed = PrintSaveFailures();
    if (host_)
        std::printf("brivo: host answered %zu calls; %zu scenario messages never sent\n", host_->calls().size(),
                    host_->pending());
    bool traceFailed = false;
    if (recorder_) {
        recorder_->Finish();
        std::fputs(recorder_->Summary().c_str(), stdout);
        if (const std::string error = recorder_->WriteTrace(); !error.empty()) {
            std::fprintf(stderr, "brivo: %s\n", error.c_str());
            traceFailed = true;
        }
    }
    engine::Log::SetLogFile("");
    const std::string& stopped = Varnel::LoadingBase::StopReason();
    if (!stopped.empty()) {
        std::fprintf(stderr, "brivo: %s: %s\n", Varnel::LoadingBase::DoneFrame() > 0 ? "stopped" : "start-up stopped",
                     stopped.c_str());
        return 1;
    }
    if ((savesFailed || traceFailed) && engine::Loop::exitCode() == 0) return 1;
    return engine::Loop::exitCode();
}

}  // namespace Brivo
