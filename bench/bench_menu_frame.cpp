// Whole headless menu frames: the real game started in-process as the `brivo` binary starts it,
// run until the start-up is done and the menu has settled, then measured frame by frame.
// Prints p50 / p99 / max frame time, heap allocations per frame, and the resident memory after
// 2,000 and after 60,000 menu frames, each beside its reference.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/loop/Loop.h"
#include "engine/time/Time.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/HeadlessMenu.h"
#include "tests/support/ResidentMemory.h"

namespace {

// Where the engine stood before frames were made to cost nothing without change.
constexpr double kReferenceP50Us = 23.0;
constexpr double kReferenceP99Us = 40.0;
constexpr double kReferenceAllocationsPerFrame = 18.0;
constexpr double kMemoryLimitRatio = 1.01;

HeadlessMenu& Game() {
    static HeadlessMenu* game = new HeadlessMenu(BRIVO_CONTENT_DIR, "bench_menu_frame");  // for the process
    return *game;
}

struct Figures {
    double p50Us = 0, p99Us = 0, maxUs = 0, allocationsPerFrame = 0;
    double memory2k = 0, memory60k = 0;
    bool haveFrames = false, haveMemory = false;
} figures;

void BM_MenuFrame(benchmark::State& state) {
    HeadlessMenu& game = Game();
    if (!game.ready()) {
        state.SkipWithError(game.error().c_str());
        return;
    }
    std::vector<double> us;
    us.reserve(static_cast<std::size_t>(state.max_iterations));
    long allocated = 0;
    for (auto _ : state) {
        allocation_counter::CountedAllocations counted;
        const auto t0 = std::chrono::steady_clock::now();
        engine::Loop::RunFrame();
        const auto t1 = std::chrono::steady_clock::now();
        allocated += counted.Count();
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    std::sort(us.begin(), us.end());
    figures.p50Us = us[us.size() / 2];
    figures.p99Us = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    figures.maxUs = us.back();
    figures.allocationsPerFrame = static_cast<double>(allocated) / static_cast<double>(us.size());
    figures.haveFrames = true;
    state.counters["p50_us"] = figures.p50Us;
    state.counters["p99_us"] = figures.p99Us;
    state.counters["max_us"] = figures.maxUs;
    state.counters["allocs_per_frame"] = figures.allocationsPerFrame;
}

// Frames counted from the start of the game, start-up included.
void BM_MenuMemory(benchmark::State& state) {
    HeadlessMenu& game = Game();
    if (!game.ready()) {
        state.SkipWithError(game.error().c_str());
        return;
    }
    for (auto _ : state) {
        while (engine::Time::frameCount() < 2000) engine::Loop::RunFrame();
        figures.memory2k = ResidentMegabytes();
        while (engine::Time::frameCount() < 60000) engine::Loop::RunFrame();
        figures.memory60k = ResidentMegabytes();
    }
    figures.haveMemory = true;
    state.counters["rss_2k_MB"] = figures.memory2k;
    state.counters["rss_60k_MB"] = figures.memory60k;
}

}  // namespace

BENCHMARK(BM_MenuMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuFrame)->Iterations(20000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (figures.haveFrames) {
        std::printf("\nmenu frame over 20,000 frames: p50 %.1f us (before: %.1f us, ratio %.2f), p99 %.1f us "
                    "(before: %.1f us, ratio %.2f), max %.1f us\n",
                    figures.p50Us, kReferenceP50Us, figures.p50Us / kReferenceP50Us, figures.p99Us, kReferenceP99Us,
                    figures.p99Us / kReferenceP99Us, figures.maxUs);
        std::printf("heap allocations per menu frame: %.3f (target 0; before: %.0f)\n", figures.allocationsPerFrame,
                    kReferenceAllocationsPerFrame);
    }
    if (figures.haveMemory && figures.memory2k > 0)
        std::printf("resident memory after 2,000 menu frames %.1f MB, after 60,000 %.1f MB: ratio %.4f (limit %.2f)\n",
                    figures.memory2k, figures.memory60k, figures.memory60k / figures.memory2k, kMemoryLimitRatio);
    benchmark::Shutdown();
    std::fflush(stdout);
    Game().Remove();
    // The game's workers and singletons live for the process, as in the binary.
    std::_Exit(0);
}
