// Whole headless run frames: the real game started in-process as the `brivo` binary starts it with
// --start-run, the run handed over, the speed step raised to the last one, then measured frame by
// frame (level streaming, runner, physics, UI). Prints p50 / p99 / max frame time over 20,000 frames
// (and the main thread's CPU time p50 / p99 / max, which a busy machine inflates less) and heap allocations per
// frame, each time beside the 16.7 ms frame budget of 60 frames a second with its ratio, and the
// allocations beside the goal of none. Then the same run is put into the
// wall run (1,200 frames, jumping from wall to wall every second) and into the super-hero flight
// (measured once the flight has control, until it lands or for 1,200 frames), printed the same way.
//
// Last, once the flight has landed back on the track, the character is killed and the revive offer left to run out: once the run's result has
// shown for a second, its frames are measured (2,000).
//
// The character must live through the measurement: it is made invulnerable until cleared, which
// moves it to a safe spot over holes and takes no damage from hits (the facade's own operation).
//
// The metres are the run's own count (its score): the track turns at junctions and is laid again
// from the origin after a flight, so the character's z is no distance. Each measurement also prints
// its worst frames, split into the loop's phases, with the main thread's CPU time beside the wall
// time (a frame the machine took the CPU from shows less CPU than wall).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <ctime>
#include <unistd.h>
#include <vector>

#include "app/root/Main.h"
#include "engine/loop/Loop.h"
#include "engine/routines/RecycledBlocks.h"
#include "engine/time/Time.h"
#include "game/GameHost.h"
#include "level/EnergyController.h"
#include "level/LevelManager.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "meta/panels/SettlementPanelMediator.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "runmodes/SuperFlyer.h"
#include "runner/MainCharacterController.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/PastFirstRun.h"
#include "ui/UIManagerImpl.h"
#include "ui/UIManger.h"

namespace {

constexpr double kFrameBudgetUs = 1e6 / 60.0;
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
        // The first run's tutorial prompts would hold the run still: a later run is measured.
        brivo_test::PassFirstRunOnceStarted();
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
        // The mission's goal would end the run after a kilometre or so: its meters count as already won.
        if (Brivo::EnergyController* energy = Brivo::LevelManager::Instance()->energyController.Get())
            for (auto& meter : energy->runtimeEnergies)
                if (meter.energyType != Brivo::EnergyType::Power) meter.win = true;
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
    // The metres the run has counted.
    static float Metres() { return static_cast<float>(Brivo::LevelManager::Instance()->CurrentRunScore()); }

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

// The main thread's own CPU time: what a frame costs, less the waits of a busy machine.
double ThreadCpuUs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Where in the loop a frame spent its time: marks taken by handlers that run first in their phase,
// and the frame's start and end; each span runs from one mark to the next.
enum Mark { kStart, kCompletions, kUpdateHandlers, kRoutines, kLateHandlers, kDraw, kEndOfFrame, kEnd, kMarks };
constexpr std::size_t kSpans = kMarks - 1;
constexpr std::array<const char*, kSpans> kSpanNames = {"clocks+input",         "completions+fixed+update",
                                                        "update handlers",      "routines+late update",
                                                        "late handlers",        "draw",
                                                        "end of frame+destroy"};

using Clock = std::chrono::steady_clock;
std::array<Clock::time_point, kMarks> marks;

void MarkAt(engine::FramePhase phase, Mark mark) {
    engine::Loop::AddPhaseHandler(phase, [mark] { marks[mark] = Clock::now(); }, INT_MIN);
}
void InstallMarks() {
    static const bool installed = [] {
        MarkAt(engine::FramePhase::Completions, kCompletions);
        MarkAt(engine::FramePhase::Update, kUpdateHandlers);
        MarkAt(engine::FramePhase::Routines, kRoutines);
        MarkAt(engine::FramePhase::LateUpdate, kLateHandlers);
        MarkAt(engine::FramePhase::Draw, kDraw);
        MarkAt(engine::FramePhase::EndOfFrame, kEndOfFrame);
        return true;
    }();
    (void)installed;
}

struct Frame {
    double us = 0, cpuUs = 0;
    std::size_t index = 0;
    std::array<float, kSpans> spanUs{};
};
constexpr std::size_t kWorstShown = 5;

struct Figures {
    double p50Us = 0, p99Us = 0, maxUs = 0, allocationsPerFrame = 0, cpuP50Us = 0, cpuP99Us = 0, cpuMaxUs = 0;
    float metres = 0;
    std::size_t frames = 0;
    bool alive = false, have = false;
    std::vector<Frame> worst;  // slowest first
};
Figures runFigures, flightFigures, wallFigures, resultFigures;

// The frame just run, its spans from the marks.
Frame Spans(double us, double cpuUs, std::size_t index, Clock::time_point end) {
    Frame f{us, cpuUs, index, {}};
    marks[kEnd] = end;
    for (std::size_t i = 0; i < kSpans; ++i)
        f.spanUs[i] = static_cast<float>(std::chrono::duration<double, std::micro>(marks[i + 1] - marks[i]).count());
    return f;
}

// Keeps the slowest frames seen, slowest first; no allocation once full.
void KeepWorst(std::vector<Frame>& worst, const Frame& f) {
    if (worst.size() == kWorstShown && f.us <= worst.back().us) return;
    if (worst.size() == kWorstShown) worst.pop_back();
    worst.insert(std::upper_bound(worst.begin(), worst.end(), f, [](const Frame& a, const Frame& b) { return a.us > b.us; }), f);
}

// Frames measured one by one while `more` holds (at most `limit`); `between` runs before each.
template <class More, class Between>
void Measure(benchmark::State& state, Figures& figures, std::size_t limit, More more, Between between) {
    InstallMarks();
    std::vector<double> us, cpu;
    us.reserve(limit);
    cpu.reserve(limit);
    figures.worst.reserve(kWorstShown + 1);
    long allocated = 0;
    const float from = HeadlessRun::Metres();
    for (auto _ : state) {
        if (us.size() < limit && more()) {
            between(us.size());
            allocation_counter::CountedAllocations counted;
            const double c0 = ThreadCpuUs();
            const auto t0 = Clock::now();
            marks.fill(t0);
            engine::Loop::RunFrame();
            const auto t1 = Clock::now();
            const double frameCpu = ThreadCpuUs() - c0;
            allocated += counted.Count();
            const double frameUs = std::chrono::duration<double, std::micro>(t1 - t0).count();
            KeepWorst(figures.worst, Spans(frameUs, frameCpu, us.size(), t1));
            cpu.push_back(frameCpu);
            us.push_back(frameUs);
        }
    }
    if (us.empty()) {
        state.SkipWithError("no frame was measured");
        return;
    }
    figures.metres = HeadlessRun::Metres() - from;
    figures.alive = HeadlessRun::Alive();
    figures.frames = us.size();
    std::sort(us.begin(), us.end());
    figures.p50Us = us[us.size() / 2];
    figures.p99Us = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    figures.maxUs = us.back();
    std::sort(cpu.begin(), cpu.end());
    figures.cpuP50Us = cpu[cpu.size() / 2];
    figures.cpuP99Us = cpu[std::min(cpu.size() - 1, cpu.size() * 99 / 100)];
    figures.cpuMaxUs = cpu.back();
    figures.allocationsPerFrame = static_cast<double>(allocated) / static_cast<double>(us.size());
    figures.have = true;
    state.counters["p50_us"] = figures.p50Us;
    state.counters["p99_us"] = figures.p99Us;
    state.counters["max_us"] = figures.maxUs;
    state.counters["cpu_p50_us"] = figures.cpuP50Us;
    state.counters["cpu_p99_us"] = figures.cpuP99Us;
    state.counters["cpu_max_us"] = figures.cpuMaxUs;
    state.counters["allocs_per_frame"] = figures.allocationsPerFrame;
}

constexpr std::size_t kRunFrames = 20000;
constexpr std::size_t kModeFrames = 1200;
// Frames a mode may take to take control before it is given up.
constexpr int kModeStartLimit = 600;
// Frames the flight may take to land back on the track after its measured frames: it covers
// 1,620 m from its take-off at about 20 m/s and more (some 4,200 frames in all).
constexpr int kFlightEndLimit = 6000;

Brivo::MainCharacterController* Player() { return Brivo::LevelManager::Instance()->MainCharacterController.Get(); }

void BM_RunFrame(benchmark::State& state) {
    HeadlessRun& game = Game();
    if (!game.ready()) {
        state.SkipWithError(game.error().c_str());
        return;
    }
    Measure(state, runFigures, kRunFrames, [] { return true; }, [](std::size_t) {});
}

void BM_FlightFrame(benchmark::State& state) {
    HeadlessRun& game = Game();
    if (!game.ready() || !HeadlessRun::Alive()) {
        state.SkipWithError("no run to fly in");
        return;
    }
    if (!Brivo::SuperFlyer::StartFlightInRun()) {
        state.SkipWithError("the flight did not start");
        return;
    }
    // Launch and flash first: the flight proper has the flyer in full control.
    const auto flying = [] {
        const Brivo::BaseMovementController* mode = Player()->ActiveController.Get();
        return Brivo::LevelManager::Instance()->CurrentGameMode == Brivo::Enums::GameMode::SuperHero && mode &&
               mode->ControlState == Brivo::BaseMovementObject::CONTROLSTATE::FullControl;
    };
    for (int f = 0; f < kModeStartLimit && !flying(); ++f) engine::Loop::RunFrame();
    if (!flying()) {
        state.SkipWithError("the flight took no control");
        return;
    }
    Measure(state, flightFigures, kModeFrames, flying, [](std::size_t) {});
    // Back on the track for what follows.
    for (int f = 0; f < kFlightEndLimit && Brivo::LevelManager::Instance()->CurrentGameMode != Brivo::Enums::GameMode::Default; ++f)
        engine::Loop::RunFrame();
}

void BM_WallRunFrame(benchmark::State& state) {
    HeadlessRun& game = Game();
    Brivo::LevelManager* level = Brivo::LevelManager::Instance();
    if (!game.ready() || !HeadlessRun::Alive() || level->CurrentGameMode != Brivo::Enums::GameMode::Default) {
        state.SkipWithError("no run on the track to take to the walls");
        return;
    }
    level->ChangeGameMode(Brivo::Enums::GameMode::WallRun, 0);
    // The wall runner's routines start over the next frames.
    for (int f = 0; f < 10; ++f) engine::Loop::RunFrame();
    const auto onWall = [] { return Brivo::LevelManager::Instance()->CurrentGameMode == Brivo::Enums::GameMode::WallRun; };
    if (!onWall()) {
        state.SkipWithError("the wall run did not start");
        return;
    }
    // Across to the other wall every second, as a player swipes.
    Measure(state, wallFigures, kModeFrames, onWall, [](std::size_t i) {
        if (i % 60 == 0) Player()->HandleSwipeInput((i / 60) % 2 == 0 ? -100.0f : 100.0f, 0);
    });
    if (onWall()) level->EndGameMode(0);
}

constexpr std::size_t kResultFrames = 2000;
// The revive offer's countdown and the death's animation come first.
constexpr int kResultOpenLimit = 3000;
constexpr int kResultSettleFrames = 60;

bool ResultShows() {
    if (!MorvaneUI::UIManagerImpl::Existing()) return false;
    const Brivo::SettlementPanelMediator* panel = MorvaneUI::UIManger::GetPanel<Brivo::SettlementPanelMediator>();
    return panel && panel->IsVisible;
}

void BM_ResultFrame(benchmark::State& state) {
    HeadlessRun& game = Game();
    if (!game.ready() || !HeadlessRun::Alive()) {
        state.SkipWithError("no run to end");
        return;
    }
    // Killed in the middle of a mode, the character's mode would go on running under the result.
    if (Brivo::LevelManager::Instance()->CurrentGameMode != Brivo::Enums::GameMode::Default) {
        state.SkipWithError("the run is not back on the track");
        return;
    }
    Brivo::MainCharacterController* player = Player();
    player->SetInvulnerable(false, 0);
    player->ZeroEnergy(Brivo::MainCharacterController::EndGameSituation::Collision);
    for (int f = 0; f < kResultOpenLimit && !ResultShows(); ++f) engine::Loop::RunFrame();
    if (!ResultShows()) {
        state.SkipWithError("the run's result did not show");
        return;
    }
    for (int f = 0; f < kResultSettleFrames; ++f) engine::Loop::RunFrame();
    Measure(state, resultFigures, kResultFrames, [] { return true; }, [](std::size_t) {});
}

void Print(const char* what, const Figures& f) {
    if (!f.have) return;
    std::printf("%s over %zu frames (%.0f m, character %s), beside the frame budget of %.0f us:\n"
                "  p50 %.1f us (ratio %.4f), p99 %.1f us (ratio %.4f), max %.1f us (ratio %.4f); "
                "main thread's CPU p50 %.1f us, p99 %.1f us, max %.1f us; heap allocations per frame %.3f (goal: %.0f)\n",
                what, f.frames, f.metres, f.alive ? "alive" : "dead", kFrameBudgetUs, f.p50Us, f.p50Us / kFrameBudgetUs, f.p99Us,
                f.p99Us / kFrameBudgetUs, f.maxUs, f.maxUs / kFrameBudgetUs, f.cpuP50Us, f.cpuP99Us, f.cpuMaxUs, f.allocationsPerFrame,
                kGoalAllocationsPerFrame);
    for (const Frame& w : f.worst) {
        std::printf("    frame %zu: %.1f us (CPU %.1f us):", w.index, w.us, w.cpuUs);
        for (std::size_t i = 0; i < kSpans; ++i)
            if (w.spanUs[i] >= 0.05f * static_cast<float>(w.us)) std::printf(" %s %.1f", kSpanNames[i], w.spanUs[i]);
        std::printf("\n");
    }
}

}  // namespace

BENCHMARK(BM_RunFrame)->Iterations(kRunFrames)->Unit(benchmark::kMicrosecond);
// The wall run first: it ends at once when asked, while a flight runs its whole script before the
// track is back.
BENCHMARK(BM_WallRunFrame)->Iterations(kModeFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlightFrame)->Iterations(kModeFrames)->Unit(benchmark::kMicrosecond);
// The run ends last.
BENCHMARK(BM_ResultFrame)->Iterations(kResultFrames)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\n");
    Print("run frame at the top speed step", runFigures);
    Print("super-hero flight frame", flightFigures);
    Print("wall-run frame", wallFigures);
    Print("run's result frame (the run over, its result up)", resultFigures);
    std::printf("recycled blocks the main thread keeps (routine frames and states, coin movers): %zu, %zu bytes\n",
                engine::RecycledBlocks::KeptBlocks(), engine::RecycledBlocks::KeptBytes());
    benchmark::Shutdown();
    std::fflush(stdout);
    Game().Remove();
    // The game's workers and singletons live for the process, as in the binary.
    std::_Exit(0);
}
