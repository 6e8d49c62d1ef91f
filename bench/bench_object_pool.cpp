// Cost of one use of a pooled object: take a parked item (enabled, renamed) and return it (parked,
// disabled, renamed), beside what the pool saves: instantiating a copy of the same template and
// destroying it. Both report nanoseconds per use; the summary prints the ratio.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/pool/ObjectPool.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace {

// A coin as the run has them: a root with two children.
engine::SceneObject* MakeTemplate() {
    engine::SceneObject* coin = engine::SceneObject::Create("Coin");
    for (const char* part : {"Mesh", "Shadow"}) engine::SceneObject::Create(part)->transform()->SetParent(coin->transform(), false);
    // The template is inactive, and the instantiating benchmark switches its copy on explicitly.
    coin->SetActive(false);
    return coin;
}

void BM_ObjectPoolTakeReturn(benchmark::State& state) {
    engine::SceneObject* coin = MakeTemplate();
    engine::SceneObject* parked = engine::SceneObject::Create("Parked");
    {
        // The block ends the pool's life before ResetAll clears the scene, so the pool's
        // destructor runs while the template and the parked parent are still there.
        Varnel::Base::ObjectPool pool(coin->transform(), "coins", 64);
        pool.DefaultParent = parked->transform();
        pool.DefaultPositionOffsetPerItem = {0.0f, 0.0f, 2.0f};
        // Fills the pool ahead of the timing. Each pass returns its item before the next take, so
        // no more than one of the 64 is out at a time.
        for (int i = 0; i < 64; ++i) pool.AddItemToPool(true);
        for (auto _ : state) {
            const Varnel::Base::ObjectPool::ItemReference reference = pool.TakeItemReference(true);
            reference.MyItem->ReturnToPool(true);
            benchmark::DoNotOptimize(reference.IsAlive());
        }
        // Stored in seconds per use despite the counter's name; main multiplies by 1e9. Five
        // million uses in one second store 2e-7, which becomes 200 ns.
        state.counters["ns_per_use"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
    engine::SceneManager::ResetAll();
    engine::Frame::FlushDestroyed();
}

void BM_InstantiateDestroy(benchmark::State& state) {
    engine::SceneObject* coin = MakeTemplate();
    engine::SceneObject* parked = engine::SceneObject::Create("Parked");
    for (auto _ : state) {
        // Copies the root with its two children, under the same kind of parent that the pooled
        // items have. The quaternion takes w first, so (1, 0, 0, 0) is no rotation.
        engine::SceneObject* copy = engine::SceneObject::Instantiate(*coin, glm::vec3(0.0f), glm::quat(1, 0, 0, 0),
                                                                     parked->transform());
        copy->SetActive(true);
        // Destroying at once keeps that cost inside the timed pass. Deferred destruction would
        // leave work for FlushDestroyed after the loop and let copies pile up.
        engine::SceneObject::DestroyImmediate(copy);
    }
    state.counters["ns_per_use"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Removes the template and the parked parent, because the library may call this function again
    // with a larger iteration count.
    engine::SceneManager::ResetAll();
    engine::Frame::FlushDestroyed();
}

}  // namespace

BENCHMARK(BM_ObjectPoolTakeReturn);
BENCHMARK(BM_InstantiateDestroy);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct Collector : benchmark::ConsoleReporter {
        std::map<std::string, double> ns;
        void ReportRuns(const std::vector<Run>& runs) override {
            ConsoleReporter::ReportRuns(runs);
            for (const Run& r : runs) {
                auto it = r.counters.find("ns_per_use");
                // Keeps plain runs only, so an aggregate cannot overwrite a measured value.
                if (it != r.counters.end() && r.run_type == Run::RT_Iteration) ns[r.benchmark_name()] = it->second.value * 1e9;
            }
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A name that was not run yields 0 here, and the test below then avoids a division by zero.
    // For 200 ns pooled and 2,000 ns fresh the line shows a ratio of 0.100x and 10.0 times faster.
    const double pooled = reporter.ns["BM_ObjectPoolTakeReturn"];
    const double fresh = reporter.ns["BM_InstantiateDestroy"];
    if (pooled > 0 && fresh > 0)
        std::printf("\nOne use: pool take and return %.1f ns, instantiate and destroy %.1f ns, ratio %.3fx (%.1f times faster)\n",
                    pooled, fresh, pooled / fresh, fresh / pooled);
    benchmark::Shutdown();
    return 0;
}
