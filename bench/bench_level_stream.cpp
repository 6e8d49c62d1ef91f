// The streamed track over 20 km at 1/60 s frames at top speed, with no runner: the player's z is
// driven forward and the level manager lays, builds, activates and removes blocks within its job
// budget. Reported beside their references: the level frame time (p50, p99, max) against the
// budget, the longest single job step, frames from a block's promise to its activation, the
// shortest road ahead and the frames with less than 50 m ahead (goal 0). A second run drains the
// queue with no budget, one job step per call, for blocks per second. A third drives the shipped
// sites of a new player (their blocks as the sites hand them out, the site changes, lane entrances
// and junction turns of the real content) and counts the frames over the level's budget per 10,000
// and the worst frame. That rig has the game's load queue, so its figures hold the loading of the
// blocks' templates (lane objects, props, triggers) that building them waits for.
// Its clocks are pinned as in a seeded headless run, so the drive is the same on every run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/animation/AnimationModule.h"
#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioModule.h"
#include "engine/render/RenderModule.h"
#include "game/RegisterGameTypes.h"
#include "level/streaming/LevelController_ActivateNextBlock.h"
#include "tests/level/streaming/ShippedTrack.h"
#include "tests/level/streaming/StreamRig.h"
#include "tests/playerdata/LogCapture.h"

namespace {

// Top running speed; the runner's speed steps come with the runner, this is their ceiling.
constexpr float kTopSpeed = 40.0f;
constexpr float kDistance = 20000.0f;
constexpr std::uint32_t kSeed = 20260101;

struct Figures {
    double p50 = 0, p99 = 0, max = 0, budget = 0;
    double longestStep = 0;
    int promiseToActiveMax = 0;
    double promiseToActiveMean = 0;
    float shortestAhead = 0;
    int framesShort = 0;
    double blocksPerSecond = 0;
    std::size_t blocks = 0;
    std::size_t frames = 0;
};
Figures figures;

constexpr float kShippedDistance = 8000.0f;

struct ShippedFigures {
    std::size_t frames = 0;
    int overBudget = 0;
    double worst = 0;
    double p99 = 0;
    double budget = 0;
    std::size_t sites = 0;
    int turns = 0;
    std::size_t blocks = 0;
    std::size_t templatesLoaded = 0;
    std::size_t loadsFailed = 0;
    float shortestAhead = 0;
    const char* error = nullptr;
};
ShippedFigures shipped;

double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
}

void BM_LevelStream20km(benchmark::State& state) {
    testing_support::LogCapture quiet;
    for (auto _ : state) {
        leveltest::StreamRig rig(kSeed, leveltest::MakeFixtureSite(), kTopSpeed);
        if (!rig.Start()) {
            state.SkipWithError("the level did not start");
            return;
        }
        const std::size_t first = rig.frames().size();
        rig.DriveTo(kDistance);
        std::vector<double> steps;
        figures.shortestAhead = 1e9f;
        figures.framesShort = 0;
        for (std::size_t i = first; i < rig.frames().size(); ++i) {
            const auto& f = rig.frames()[i];
            steps.push_back(f.levelStepSeconds);
            figures.shortestAhead = std::min(figures.shortestAhead, f.activeAhead);
            figures.framesShort += f.activeAhead < Brivo::LevelManager::MinimumDistanceAvailableDefault;
            figures.budget = f.budget;
        }
        figures.p50 = Percentile(steps, 0.5);
        figures.p99 = Percentile(steps, 0.99);
        figures.max = Percentile(steps, 1.0);
        figures.frames = steps.size();
        const auto& latency = rig.promiseToActiveFrames();
        figures.promiseToActiveMax = latency.empty() ? 0 : *std::max_element(latency.begin(), latency.end());
        double sum = 0;
        for (int l : latency) sum += l;
        figures.promiseToActiveMean = latency.empty() ? 0 : sum / static_cast<double>(latency.size());
        figures.blocks = rig.built().size();
    }
}

// Blocks queued one after another and the queue drained one step per call: every job's own cost.
void BM_BlocksWithNoBudget(benchmark::State& state) {
    testing_support::LogCapture quiet;
    constexpr int kBlocks = 2000;
    for (auto _ : state) {
        leveltest::StreamRig rig(kSeed, leveltest::MakeFixtureSite(), kTopSpeed);
        if (!rig.Start()) {
            state.SkipWithError("the level did not start");
            return;
        }
        Brivo::LevelManager& level = rig.level();
        Varnel::JobQueue& queue = *level.MyJobQueue;
        double longest = 0, total = 0;
        for (int b = 0; b < kBlocks; ++b) {
            const auto start = std::chrono::steady_clock::now();
            level.CheckPlayerPosition();
            double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            longest = std::max(longest, spent);
            total += spent;
            while (!queue.AllDone()) {
                const auto stepStart = std::chrono::steady_clock::now();
                queue.Update(1e-9f);  // the deadline is tested between steps: one step per call
                spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - stepStart).count();
                longest = std::max(longest, spent);
                total += spent;
            }
        }
        figures.longestStep = longest;
        figures.blocksPerSecond = kBlocks / total;
    }
}

// The shipped content at top speed; the junction turns stand the player still as the runner does.
void BM_ShippedSites8km(benchmark::State& state) {
    testing_support::LogCapture quiet;
    // The templates' renderers, sounds and animators.
    engine::RenderModule::Install();
    engine::AudioModule::Install();
    engine::AnimationModule::Install();
    Brivo::RegisterGameTypes();
    engine::AssetStore::SetContentRoot(BRIVO_CONTENT_DIR);
    // As in a headless run, a load completes two frames after it is asked, the job budget counts
    // clock reads and a combine is handed back on its due frame, whatever the machine's load: the
    // drive is the same every time, and the frame that takes a load or a combine pays for it.
    const leveltest::HeadlessTiming pinned;
    for (auto _ : state) {
        leveltest::ShippedContent content;
        if (!content.Load()) {
            state.SkipWithError(content.error.c_str());
            return;
        }
        leveltest::SiteRig rig(kSeed, content.sites, kTopSpeed, content.tuning);
        content.Install(rig);
        const leveltest::LoadQueueRig loads(*rig.registry);
        if (!rig.stream.Start()) {
            state.SkipWithError("the level did not start");
            return;
        }
        const std::size_t first = rig.stream.frames().size();
        const leveltest::Drive d = leveltest::DriveTurningAtJunctions(rig, kShippedDistance, 60 * 60 * 10);
        if (d.turnStuck || rig.playerZ() < kShippedDistance) shipped.error = "the drive stalled";
        std::vector<double> steps;
        shipped.overBudget = 0;
        for (std::size_t i = first; i < rig.stream.frames().size(); ++i) {
            const auto& f = rig.stream.frames()[i];
            steps.push_back(f.levelStepSeconds);
            shipped.overBudget += f.levelStepSeconds > f.budget;
            shipped.budget = f.budget;
        }
        shipped.frames = steps.size();
        shipped.worst = Percentile(steps, 1.0);
        shipped.p99 = Percentile(steps, 0.99);
        shipped.sites = d.visited.size();
        shipped.turns = d.turns;
        shipped.blocks = rig.stream.built().size();
        shipped.shortestAhead = d.shortestAhead;
        std::tie(shipped.templatesLoaded, shipped.loadsFailed) = leveltest::LoadQueueRig::Outcomes();
        if (shipped.templatesLoaded == 0) shipped.error = "no block template was loaded";
    }
    engine::AssetStore::Reset();
}

BENCHMARK(BM_LevelStream20km)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlocksWithNoBudget)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShippedSites8km)->Iterations(1)->Unit(benchmark::kMillisecond);

void Line(const char* what, double value, double reference, const char* unit) {
    std::printf("%-40s %12.4f %s   reference %10.4f %s   ratio %.3f\n", what, value, unit, reference, unit,
                reference != 0 ? value / reference : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double budgetMs = figures.budget * 1000;
    std::printf("\n20 km at %.0f m/s, %zu frames of 1/60 s, %zu blocks built\n", kTopSpeed, figures.frames, figures.blocks);
    Line("level frame time p50", figures.p50 * 1000, budgetMs, "ms");
    Line("level frame time p99", figures.p99 * 1000, budgetMs, "ms");
    Line("level frame time max", figures.max * 1000, budgetMs, "ms");
    Line("longest single job step", figures.longestStep * 1000, budgetMs, "ms");
    // A block needs its instantiation, its build jobs and its activation: a few frames at most.
    Line("frames from promise to active (max)", figures.promiseToActiveMax, 3, "frames");
    Line("frames from promise to active (mean)", figures.promiseToActiveMean, 3, "frames");
    Line("shortest road ahead (activated)", figures.shortestAhead, Brivo::LevelManager::MinimumDistanceAvailableDefault, "m");
    Line("frames with less than 50 m ahead", figures.framesShort, 0, "frames");
    // At top speed the track needs one 6 m piece every 0.15 s; a block is several pieces.
    Line("blocks per second with no budget", figures.blocksPerSecond, kTopSpeed / 6.0, "blocks/s");

    std::printf("\nshipped sites, %.0f km at %.0f m/s: %zu frames, %zu blocks built, %zu sites, %d junction turns%s%s\n",
                kShippedDistance / 1000, kTopSpeed, shipped.frames, shipped.blocks, shipped.sites, shipped.turns,
                shipped.error ? ", " : "", shipped.error ? shipped.error : "");
    const double perTenThousand = shipped.frames ? 10000.0 * shipped.overBudget / static_cast<double>(shipped.frames) : 0;
    std::printf("templates loaded: %zu, loads that found no file: %zu\n", shipped.templatesLoaded, shipped.loadsFailed);
    Line("frames over the budget per 10,000", perTenThousand, 0, "frames");
    Line("worst level frame", shipped.worst * 1000, shipped.budget * 1000, "ms");
    Line("level frame time p99", shipped.p99 * 1000, shipped.budget * 1000, "ms");
    Line("shortest road ahead (activated)", shipped.shortestAhead, Brivo::LevelManager::MinimumDistanceAvailableDefault, "m");
    return 0;
}
