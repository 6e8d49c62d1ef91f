// Cost of one delivery: EventKit publish of a value message to 1, 10 and 100 proxies, beside a
// plain loop over a vector of std::function holding the same handlers. Both run in turns within one
// benchmark, in chunks of publishes timed apart, so that both meet the same machine (a shared
// machine drifts more between two benchmarks than the difference measured). Both report nanoseconds
// per delivery (one handler call); the summary prints the ratio for each size from the median of the
// runs (--benchmark_repetitions asks for more).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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

using Clock = std::chrono::steady_clock;

// Enough publishes that reading the clock costs nothing beside them.
constexpr int kChunk = 2000;

void BM_PublishBesidePlainLoop(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    long sink = 0;
    MorvaneEvent::ProxyArray proxies;
    std::vector<std::function<void(ScoreChanged)>> handlers;
    for (int i = 0; i < n; ++i) {
        proxies.push_back(MorvaneEvent::MakeProxy<ScoreChanged>(Handler{&sink}));
        handlers.emplace_back(Handler{&sink});
    }
    auto operation = MorvaneEvent::EventKit::NewOperation(proxies);
    MorvaneEvent::EventKit::Publish(ScoreChanged{});  // builds the handler array
    int score = 0;
    auto kitChunk = [&] {
        const auto start = Clock::now();
        for (int i = 0; i < kChunk; ++i) {
            MorvaneEvent::EventKit::Publish(ScoreChanged{++score, 1.0f});
            benchmark::DoNotOptimize(sink);
        }
        return Clock::now() - start;
    };
    auto plainChunk = [&] {
        const auto start = Clock::now();
        for (int i = 0; i < kChunk; ++i) {
            const ScoreChanged message{++score, 1.0f};
            for (const auto& h : handlers) h(message);
            benchmark::DoNotOptimize(sink);
        }
        return Clock::now() - start;
    };
    Clock::duration kit{}, plain{};
    bool kitFirst = true;
    for (auto _ : state) {
        if (kitFirst) {
            kit += kitChunk();
            plain += plainChunk();
        } else {
            plain += plainChunk();
            kit += kitChunk();
        }
        kitFirst = !kitFirst;
    }
    const double deliveries = static_cast<double>(state.iterations()) * kChunk * n;
    state.counters["kit_ns"] = std::chrono::duration<double, std::nano>(kit).count() / deliveries;
    state.counters["plain_ns"] = std::chrono::duration<double, std::nano>(plain).count() / deliveries;
    operation.Release();
    engine::SceneManager::ResetAll();
    engine::Frame::FlushDestroyed();
}

}  // namespace

BENCHMARK(BM_PublishBesidePlainLoop)->Arg(1)->Arg(10)->Arg(100)->Repetitions(5);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct Collector : benchmark::ConsoleReporter {
        std::map<long, std::vector<double>> kit, plain;  // proxies -> ns per delivery, one per run
        void ReportRuns(const std::vector<Run>& runs) override {
            ConsoleReporter::ReportRuns(runs);
            for (const Run& r : runs) {
                const auto k = r.counters.find("kit_ns");
                const auto p = r.counters.find("plain_ns");
                if (k == r.counters.end() || p == r.counters.end() || r.run_type != Run::RT_Iteration) continue;
                const std::string name = r.benchmark_name();
                const auto slash = name.find('/');
                const long arg = slash == std::string::npos ? 0 : std::stol(name.substr(slash + 1));
                kit[arg].push_back(k->second.value);
                plain[arg].push_back(p->second.value);
            }
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto median = [](std::vector<double> runs) {
        std::sort(runs.begin(), runs.end());
        return runs[runs.size() / 2];
    };
    std::printf("\n");
    for (const auto& [n, kitRuns] : reporter.kit) {
        const double kitNs = median(kitRuns);
        const double plainNs = median(reporter.plain[n]);
        if (plainNs <= 0) continue;
        std::printf("%3ld proxies: EventKit %.2f ns per delivery, std::function loop %.2f ns, ratio %.2fx (median of %zu runs)\n",
                    n, kitNs, plainNs, kitNs / plainNs, kitRuns.size());
    }
    benchmark::Shutdown();
    return 0;
}
