// Cost of one delivery: EventKit publish of a value message to 1, 10 and 100 proxies, beside a
// plain loop over a vector of std::function holding the same handlers. Both report nanoseconds
// per delivery (one handler call); the summary prints the ratio for each size, from the median
// run when --benchmark_repetitions asks for several (a shared machine makes single runs noisy).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "framework/event/EventKit.h"

namespace {

struct ScoreChanged {
    int score = 0;
    float multiplier = 1.0f;
};

// The same handler in both runs: it adds the score to a sink the optimiser cannot drop.
struct Handler {
    long* sink;
    void operator()(ScoreChanged m) const { *sink += m.score; }
};

void BM_EventKitPublish(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    long sink = 0;
    MorvaneEvent::ProxyArray proxies;
    for (int i = 0; i < n; ++i) proxies.push_back(MorvaneEvent::MakeProxy<ScoreChanged>(Handler{&sink}));
    auto operation = MorvaneEvent::EventKit::NewOperation(proxies);
    MorvaneEvent::EventKit::Publish(ScoreChanged{});  // builds the handler array
    int score = 0;
    for (auto _ : state) {
        MorvaneEvent::EventKit::Publish(ScoreChanged{++score, 1.0f});
        benchmark::DoNotOptimize(sink);
    }
    state.counters["ns_per_delivery"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    operation.Release();
    engine::SceneManager::ResetAll();
    engine::Frame::FlushDestroyed();
}

void BM_PlainFunctionLoop(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    long sink = 0;
    std::vector<std::function<void(ScoreChanged)>> handlers;
    for (int i = 0; i < n; ++i) handlers.emplace_back(Handler{&sink});
    int score = 0;
    for (auto _ : state) {
        const ScoreChanged message{++score, 1.0f};
        for (const auto& h : handlers) h(message);
        benchmark::DoNotOptimize(sink);
    }
    state.counters["ns_per_delivery"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_EventKitPublish)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_PlainFunctionLoop)->Arg(1)->Arg(10)->Arg(100);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct Collector : benchmark::ConsoleReporter {
        std::map<std::string, std::map<long, std::vector<double>>> ns;  // benchmark -> proxies -> ns per run
        void ReportRuns(const std::vector<Run>& runs) override {
            ConsoleReporter::ReportRuns(runs);
            for (const Run& r : runs) {
                auto it = r.counters.find("ns_per_delivery");
                if (it == r.counters.end() || r.run_type != Run::RT_Iteration) continue;
                const std::string name = r.benchmark_name();
                const auto slash = name.find('/');
                const long arg = slash == std::string::npos ? 0 : std::stol(name.substr(slash + 1));
                ns[name.substr(0, slash)][arg].push_back(it->second.value * 1e9);
            }
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto median = [](std::vector<double> runs) {
        std::sort(runs.begin(), runs.end());
        return runs[runs.size() / 2];
    };
    const auto& kit = reporter.ns["BM_EventKitPublish"];
    const auto& plain = reporter.ns["BM_PlainFunctionLoop"];
    std::printf("\n");
    for (const auto& [n, kitRuns] : kit) {
        auto p = plain.find(n);
        if (p == plain.end()) continue;
        const double kitNs = median(kitRuns);
        const double plainNs = median(p->second);
        if (plainNs <= 0) continue;
        std::printf("%3ld proxies: EventKit %.2f ns per delivery, std::function loop %.2f ns, ratio %.2fx\n", n, kitNs,
                    plainNs, kitNs / plainNs);
    }
    benchmark::Shutdown();
    return 0;
}
