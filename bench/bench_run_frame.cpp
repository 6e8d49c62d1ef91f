// Whole headless run frames: the real game started in-process as the `brivo` binary starts it with
// --start-run, the run handed over, the speed step raised to the last one, then measured frame by
// frame (level streaming, runner, physics, UI). Prints p50 / p99 / max frame time over 20,000 frames
// and heap allocations per frame, beside the goal (p99 under 1 ms, no allocation).
//
// The character must live through the measurement: it is made invulnerable until cleared, which
// moves it to a safe spot over holes and takes no damage from hits (the facade's own operation).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "app/root/Main.h"
#include "engine/loop/Loop.h"
#include "engine/time/Time.h"
#include "game/GameHost.h"
#include "level/LevelManager.h"
#include "level/data/GeneralConfigsAsset.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "runner/MainCharacterController.h"
#include "tests/support/AllocationCounter.h"

namespace {

constexpr double kGoalP99Us = 1000.0;
constexpr double kGoalAllocationsPerFrame = 0.0;
constexpr std::int64_t kStartLimit = 5000;
// Frames run at the top step before measuring: pools fill, the road streams at its top rate.
constexpr std::int64_t kWarmUpFrames = 1200;

class HeadlessRun {
public:
    HeadlessRun() {
        dataDir_ = std::filesystem::temp_directory_path() / ("bench_run_frame." + std::to_string(getpid()));
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
        Brivo::CommandLine options;
        options.headless = true;
        options.startRun = true;
        options.dataDir = dataDir_.string();
        options.contentDir = BRIVO_CONTENT_DIR;
        host_ = std::make_unique<Brivo::GameHost>(options);
        if (host_->Start() != 0) {
            error_ = "the game did not start (see brivo.log in " + dataDir_.string() + ")";
            return;
        }
        for (std::int64_t f = 0; !Handed() && f < kStartLimit && !engine::Loop::isQuitting(); ++f) engine::Loop::RunFrame();
        if (!Handed()) {
            error_ = "no run was handed over in " + std::to_string(kStartLimit) + " frames";
            return;
        }
        Brivo::MainCharacterController* character = Brivo::LevelManager::Instance()->MainCharacterController.Get();
        character->SetInvulnerable(true, 0);
        TopSpeed();
        for (std::int64_t i = 0; i < kWarmUpFrames; ++i) engine::Loop::RunFrame();
        ready_ = Alive();
        if (!ready_) error_ = "the character died while warming up";
    }

    // The run's speed step is its last one.
    static void TopSpeed() {
        const Brivo::GeneralConfigsAsset* configs = Brivo::DataHandler::Configs();
        const int steps = configs ? configs->SpeedIncreaseSteps : Brivo::GeneralConfigsAsset::kDefaultSpeedIncreaseSteps;
        Brivo::Main::instance.Get()->runtimeStatisticsDataValues->SetValue(Brivo::Enums::RUNTIMESTAT::SpeedIncreaseCount,
                                                                           steps - 1);
    }
    static bool Handed() {
        const Brivo::LevelManager* level = Brivo::LevelManager::Instance();
        return level && level->InitializeDone() && level->MainCharacterController.Get();
    }
    static bool Alive() {
        const Brivo::LevelManager* level = Brivo::LevelManager::Instance();
        const Brivo::MainCharacterController* character = level ? level->MainCharacterController.Get() : nullptr;
        return character && character->State() == Brivo::MainCharacterController::CharacterState::Alive;
    }
    static float Z() { return Brivo::LevelManager::Instance()->MainCharacterController.Get()->transform()->position().z; }

    bool ready() const { return ready_; }
    const std::string& error() const { return error_; }
    void Remove() {
        if (host_) host_->Finish();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<Brivo::GameHost> host_;
    bool ready_ = false;
    std::string error_;
};

HeadlessRun& Game() {
    static HeadlessRun* game = new HeadlessRun();  // for the process
    return *game;
}

struct Figures {
    double p50Us = 0, p99Us = 0, maxUs = 0, allocationsPerFrame = 0;
    float metres = 0;
    bool alive = false, have = false;
} figures;

void BM_RunFrame(benchmark::State& state) {
    HeadlessRun& game = Game();
    if (!game.ready()) {
        state.SkipWithError(game.error().c_str());
        return;
    }
    std::vector<double> us;
    us.reserve(static_cast<std::size_t>(state.max_iterations));
    long allocated = 0;
    const float from = HeadlessRun::Z();
    for (auto _ : state) {
        allocation_counter::CountedAllocations counted;
        const auto t0 = std::chrono::steady_clock::now();
        engine::Loop::RunFrame();
        const auto t1 = std::chrono::steady_clock::now();
        allocated += counted.Count();
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    figures.metres = HeadlessRun::Z() - from;
    figures.alive = HeadlessRun::Alive();
    std::sort(us.begin(), us.end());
    figures.p50Us = us[us.size() / 2];
    figures.p99Us = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    figures.maxUs = us.back();
    figures.allocationsPerFrame = static_cast<double>(allocated) / static_cast<double>(us.size());
    figures.have = true;
    state.counters["p50_us"] = figures.p50Us;
    state.counters["p99_us"] = figures.p99Us;
    state.counters["max_us"] = figures.maxUs;
    state.counters["allocs_per_frame"] = figures.allocationsPerFrame;
}

}  // namespace

BENCHMARK(BM_RunFrame)->Iterations(20000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (figures.have) {
        std::printf("\nrun frame at the top speed step over 20,000 frames (%.0f m run, character %s): p50 %.1f us, "
                    "p99 %.1f us (goal: below %.0f us, ratio %.2f), max %.1f us\n",
                    figures.metres, figures.alive ? "alive" : "dead", figures.p50Us, figures.p99Us, kGoalP99Us,
                    figures.p99Us / kGoalP99Us, figures.maxUs);
        std::printf("heap allocations per run frame: %.3f (goal: %.0f)\n", figures.allocationsPerFrame,
                    kGoalAllocationsPerFrame);
    }
    benchmark::Shutdown();
    std::fflush(stdout);
    Game().Remove();
    // The game's workers and singletons live for the process, as in the binary.
    std::_Exit(0);
}
