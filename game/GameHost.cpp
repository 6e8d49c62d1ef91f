#include "game/GameHost.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <memory>

#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/loop/Loop.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/CrashReporter.h"
#include "engine/platform/Files.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Seeding.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/RegisterUIComponents.h"
#include "app/loading/LoadingBase.h"
#include "game/RegisterGameTypes.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/IntValues.h"
#include "playerdata/db/DatabaseWorker.h"
#include "ui/UIManger.h"
#include "ui/UIPanel.h"

namespace Brivo {
namespace {
constexpr std::int64_t kDefaultHeadlessFrames = 600;
constexpr int kHeadlessLoadFrames = 2;  // asynchronous loads complete this many frames after they start
constexpr const char* kFirstScene = "Scenes/Boot.scene";
// Headless runs start at a fixed instant so that every clock-derived value repeats run to run.
constexpr double kHeadlessStartUtc = 1798761600.0;  // 2027-01-01 00:00:00 UTC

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
    if (MorvaneUI::UIManger::HasInstance()) {
        for (const auto& [name, panel] : MorvaneUI::UIManger::Panels()) {
            const MorvaneUI::UIPanel* p = panel.Get();
            if (!p || !p->IsVisible) continue;
            if (!panels.empty()) panels += " ";
            panels += name;
        }
    }
    std::printf("brivo: open panels: %s\n", panels.empty() ? "(none)" : panels.c_str());
    if (const DataHandler* handler = DataHandler::instance.Get(); handler && handler->getUserData())
        std::printf("brivo: launch count %d\n", handler->getUserData()->getInt(Varnel::UserDataHandling::IntValues::LaunchCount));
}

}  // namespace

GameHost::GameHost(CommandLine options) : options_(std::move(options)) {}

int GameHost::Run() {
    if (const int failed = Start()) return failed;
    engine::Loop::Run(options_.frames > 0 ? options_.frames : kDefaultHeadlessFrames);
    return Finish();
}

int GameHost::Start() {
    if (!options_.dataDir.empty()) {
        if (auto r = engine::AppInfo::SetPersistentDataPath(options_.dataDir); !r.ok) {
            std::fprintf(stderr, "brivo: cannot use the data folder %s: %s\n", options_.dataDir.c_str(), r.error.c_str());
            return 1;
        }
    }
    const std::string dataDir = engine::AppInfo::persistentDataPath();
    engine::Log::SetLogFile(engine::AppInfo::DataFilePath("brivo.log"));
    engine::CrashReporter::SetCaptureExceptions(true);

    engine::AssetStore::SetContentRoot(options_.contentDir);
    engine::RenderModule::Install();
    engine::AudioModule::Install();
    engine::Input::Install();
    RegisterGameTypes();
    if (options_.headless) {
        engine::Loop::SetFixedFrameTime(options_.fixedDt);
        engine::SeedAllGenerators(options_.seed);
        engine::Files::SetAsyncWritesInline(true);
        engine::AssetStore::SetDeterministicFrames(kHeadlessLoadFrames);
        engine::Time::SetWallClock([] { return kHeadlessStartUtc + engine::Time::realtimeSinceStartupAsDouble(); });
        Varnel::Database::DatabaseWorker::SetHandBackInFrame(true);
        // Whole-game tests make the save read hang this way; nothing else sets it.
        if (const char* hold = std::getenv("BRIVO_TEST_HOLD_SAVE_READ"); hold && std::string(hold) == "1")
            Varnel::Database::DatabaseWorker::HoldQueuedJobsForTests(Varnel::Database::ID::ReadSaveData);
    } else {
        engine::Loop::SetTargetFrameRate(60);
    }
    if (!options_.inputScript.empty()) {
        std::string error;
        auto script = engine::InputScript::Load(options_.inputScript, error);
        if (!script) {
            std::fprintf(stderr, "brivo: input script %s: %s\n", options_.inputScript.c_str(), error.c_str());
            return 2;
        }
        engine::Input::SetSource(std::make_shared<engine::InputScript>(std::move(*script)));
    }

    const std::int64_t frames = options_.frames > 0 ? options_.frames : kDefaultHeadlessFrames;
    engine::Log::Info("brivo: headless run of " + std::to_string(frames) + " frames, data folder " + dataDir);
    if (!engine::SceneManager::LoadScene(kFirstScene)) {
        std::fprintf(stderr, "brivo: the first scene %s could not be loaded (see the log)\n", kFirstScene);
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
    engine::Log::SetLogFile("");
    const std::string& stopped = Varnel::LoadingBase::StopReason();
    if (!stopped.empty()) {
        std::fprintf(stderr, "brivo: start-up stopped: %s\n", stopped.c_str());
        return 1;
    }
    return engine::Loop::exitCode();
}

}  // namespace Brivo
