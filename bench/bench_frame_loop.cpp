// Frame loop overhead: one frame with N live components whose hooks do almost nothing, reported as
// nanoseconds per component per frame beside a plain loop of virtual calls over compact objects,
// the same plain loop over the engine's components where they lie, and the hooks' work with no
// call at all.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/loop/Loop.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"

namespace {

constexpr double kRatioGoal = 3.0;

struct Counter : engine::Component {
    int updates = 0;
    void Update() override { ++updates; }
    void LateUpdate() override { ++updates; }
};

// The reference: what the hooks cost without the engine around them.
struct PlainHooks {
    virtual ~PlainHooks() = default;
    virtual void Update() = 0;
    virtual void LateUpdate() = 0;
};
struct PlainCounter final : PlainHooks {
    int updates = 0;
    void Update() override { ++updates; }
    void LateUpdate() override { ++updates; }
};
// Never made unless asked for: with two kinds the compiler cannot tell which hook a call reaches,
// so the reference makes real virtual calls (with one, it turns the loop into bare increments).
struct PlainIdle final : PlainHooks {
    void Update() override {}
    void LateUpdate() override {}
};

void BM_FrameLoop(benchmark::State& state) {
    engine::Loop::ResetForTests();
    engine::Loop::SetFixedFrameTime(1.0 / 60.0);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) engine::SceneObject::Create("c")->AddComponent<Counter>();
    engine::Loop::RunFrame();  // Start hooks
    for (auto _ : state) engine::Loop::RunFrame();
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::SceneManager::ResetAll();
    engine::Frame::FlushDestroyed();
}

// The same plain loop, over the engine's own components where they lie in memory: what is left of
// the gap to the reference is where the components are, not the walk.
void BM_PlainLoopOverComponents(benchmark::State& state) {
    engine::Loop::ResetForTests();
    engine::Loop::SetFixedFrameTime(1.0 / 60.0);
    const int n = static_cast<int>(state.range(0));
    std::vector<engine::Component*> items;
    for (int i = 0; i < n; ++i) items.push_back(engine::SceneObject::Create("c")->AddComponent<Counter>());
    engine::Loop::RunFrame();
    for (auto _ : state) {
        for (engine::Component* c : items) c->Update();
        for (engine::Component* c : items) c->LateUpdate();
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::SceneManager::ResetAll();
    engine::Frame::FlushDestroyed();
}

// Both hooks of every item, per iteration, reported per item.
template <class Item>
void RunPlainHooks(benchmark::State& state, std::vector<std::unique_ptr<Item>>& items) {
    for (auto _ : state) {
        for (auto& it : items) it->Update();
        for (auto& it : items) it->LateUpdate();
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_component"] = benchmark::Counter(static_cast<double>(state.iterations()) * items.size(),
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PlainVirtualLoop(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const bool idle = state.range(1) != 0;
    std::vector<std::unique_ptr<PlainHooks>> items;
    for (int i = 0; i < n; ++i) {
        if (idle)
            items.push_back(std::make_unique<PlainIdle>());
        else
            items.push_back(std::make_unique<PlainCounter>());
    }
    RunPlainHooks(state, items);
}

// The hooks' own work where the compiler sees each object's type: no call is left, only the
// increments. The floor no loop of calls reaches.
void BM_InlinedHooksLoop(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<PlainCounter>> items;
    for (int i = 0; i < n; ++i) items.push_back(std::make_unique<PlainCounter>());
    RunPlainHooks(state, items);
}

}  // namespace

BENCHMARK(BM_FrameLoop)->Arg(1000);
BENCHMARK(BM_PlainLoopOverComponents)->Arg(1000);
BENCHMARK(BM_PlainVirtualLoop)->Args({1000, 0});
BENCHMARK(BM_InlinedHooksLoop)->Arg(1000);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Collect both results to print the ratio the reader is after.
    struct Collector : benchmark::ConsoleReporter {
        double engineNs = 0, plainNs = 0, inPlaceNs = 0, inlinedNs = 0;
        void ReportRuns(const std::vector<Run>& runs) override {
            ConsoleReporter::ReportRuns(runs);
            for (const Run& r : runs) {
                auto it = r.counters.find("ns_per_component");
                if (it == r.counters.end()) continue;
                const double ns = it->second.value * 1e9;
                if (r.benchmark_name().find("FrameLoop") != std::string::npos) engineNs = ns;
                if (r.benchmark_name().find("PlainVirtual") != std::string::npos) plainNs = ns;
                if (r.benchmark_name().find("OverComponents") != std::string::npos) inPlaceNs = ns;
                if (r.benchmark_name().find("InlinedHooks") != std::string::npos) inlinedNs = ns;
            }
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.engineNs > 0 && reporter.plainNs > 0)
        std::printf("\nframe loop, 1000 components: %.2f ns per component per frame; plain virtual calls over compact "
                    "objects: %.2f ns; ratio %.2fx (goal %.1fx)\n",
                    reporter.engineNs, reporter.plainNs, reporter.engineNs / reporter.plainNs, kRatioGoal);
    if (reporter.engineNs > 0 && reporter.inPlaceNs > 0)
        std::printf("plain virtual calls over the engine's components where they lie: %.2f ns; the frame loop is %.1fx that\n",
                    reporter.inPlaceNs, reporter.engineNs / reporter.inPlaceNs);
    if (reporter.engineNs > 0 && reporter.inlinedNs > 0)
        std::printf("the hooks' work with the calls inlined away (no call at all): %.2f ns; the frame loop is %.1fx that\n",
                    reporter.inlinedNs, reporter.engineNs / reporter.inlinedNs);
    benchmark::Shutdown();
    return 0;
}
