// Cost of combining one block's meshes: the main thread's copy of every source mesh's data, and the
// worker's whole work on those copies (transforms, normals, tangents, colours, uvs, indices), each
// beside a plain memcpy of the same vertex and index bytes. Microseconds per block; the summary
// prints both ratios. Each also counts its heap allocations per block once warm (the goal: none;
// the worker combines into the storage of the outputs it made before).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Mesh.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "level/combine/MeshCombinerBriv.h"
#include "tests/support/AllocationCounter.h"

namespace {

using Brivo::MeshCombiner;

// The summary in main prints both numbers. 40 meshes of 300 vertices make 12,000 vertices, and the
// 298 triangles of each mesh give 40 x 894 = 35,760 indices.
constexpr int kSources = 40;
constexpr int kVertsPerSource = 300;

// A block's worth of lane pieces and props: every channel the track meshes carry.
std::vector<std::shared_ptr<engine::Mesh>> BlockMeshes() {
    std::vector<std::shared_ptr<engine::Mesh>> meshes;
    for (int m = 0; m < kSources; ++m) {
        engine::MeshData d;
        for (int i = 0; i < kVertsPerSource; ++i) {
            const float f = static_cast<float>(i);
            d.vertices.push_back({f * 0.01f, static_cast<float>(i % 7), static_cast<float>(m)});
            d.normals.push_back(glm::normalize(glm::vec3(0.1f, 1.0f, f * 0.001f)));
            d.tangents.push_back({1.0f, 0.0f, 0.0f, 1.0f});
            // The cast wraps past 255: vertex 256 gets 0 again in the third channel, and vertex
            // 299 gets 43.
            d.colors.push_back({200, 180, static_cast<std::uint8_t>(i), 255});
            d.uv[0].push_back({f / kVertsPerSource, 0.5f});
            d.uv[1].push_back({0.25f, f / kVertsPerSource});
        }
        std::vector<std::int32_t> tris;
        // Overlapping triangles, from (0, 1, 2) to (297, 298, 299). The test on i + 2 keeps the
        // last index inside the vertex array.
        for (int i = 0; i + 2 < kVertsPerSource; ++i) tris.insert(tris.end(), {i, i + 1, i + 2});
        d.submeshes.push_back(std::move(tris));
        // Needs the filled vertices, and has to come before the move below, which gives the arrays
        // away.
        d.bounds = d.ComputeBounds();
        meshes.push_back(std::make_shared<engine::Mesh>(std::move(d)));
    }
    return meshes;
}

// Adds element count times element size for each channel, so an empty channel or unused uv set
// adds nothing. With a colour of four bytes, a source mesh has 300 x 60 bytes of vertex data and
// 894 x 4 of indices: 21,576 bytes, or 863,040 for the block.
std::size_t VertexBytes(const engine::MeshData& d) {
    std::size_t n = d.vertices.size() * sizeof(glm::vec3) + d.normals.size() * sizeof(glm::vec3) +
                    d.tangents.size() * sizeof(glm::vec4) + d.colors.size() * sizeof(engine::Color32);
    for (const auto& uv : d.uv) n += uv.size() * sizeof(glm::vec2);
    for (const auto& s : d.submeshes) n += s.size() * sizeof(std::int32_t);
    return n;
}

void PerBlock(benchmark::State& state, long allocations = 0) {
    // The rate is iterations per second, and kInvert turns it into seconds per iteration. The
    // stored value is therefore in seconds, and main multiplies it by 1e6: 1,000 iterations in
    // 0.05 s store 0.00005, shown in the summary as 50 us.
    state.counters["us_per_block"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_block"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_CopyOnMainThread(benchmark::State& state) {
    const auto meshes = BlockMeshes();
    MeshCombiner::CombineGroup group(nullptr, nullptr);
    auto copy = [&] {
        // Init belongs to the timed step, since a block needs it before its copies. The same group
        // serves each pass, so storage it keeps can be used again.
        group.Init(kSources);
        for (int m = 0; m < kSources; ++m) MeshCombiner::CopyMeshData(*meshes[static_cast<std::size_t>(m)], group.MeshDatas[static_cast<std::size_t>(m)]);
        benchmark::DoNotOptimize(group.MeshDatas.back().Vertices.data());
    };
    copy();  // warm
    // Starts after the warm pass, so the allocations of the first fill stay out of the count.
    allocation_counter::CountedAllocations counted;
    for (auto _ : state) copy();
    PerBlock(state, counted.Count());
}

void BM_CombineOnWorker(benchmark::State& state) {
    const auto meshes = BlockMeshes();
    engine::SceneObject* holder = engine::SceneObject::Create("Combiner");
    auto* combiner = holder->AddComponent<Brivo::MeshCombinerBriv>();
    MeshCombiner::CombineGroupList request(nullptr);
    // The reference is held for the whole benchmark. No other group is added to the list
    // afterwards, so growth of the list cannot move this one.
    MeshCombiner::CombineGroup& group = request.listGroups.emplace_back(nullptr, nullptr);
    group.Init(kSources);
    // The sources are copied once, ahead of the loop, so the timing covers the combine alone.
    for (int m = 0; m < kSources; ++m) {
        auto& md = group.MeshDatas[static_cast<std::size_t>(m)];
        MeshCombiner::CopyMeshData(*meshes[static_cast<std::size_t>(m)], md);
        // Mesh 0 stays at the origin and each later one lies 6 units further along z, up to 234
        // for mesh 39.
        md.L2w = glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, 6.0f * static_cast<float>(m)});
    }
    auto combine = [&] {
        group.RecycleOutputs();  // as a request used again: the outputs keep their storage
        combiner->Thread_CombineMeshes(group, request);
        benchmark::DoNotOptimize(group.ListOutput.back().Data.vertices.data());
    };
    combine();  // warm
    // Declared outside the block so that the count outlives the counter, which ends before the
    // clean-up below.
    long allocations = 0;
    {
        allocation_counter::CountedAllocations counted;
        for (auto _ : state) combine();
        allocations = counted.Count();
    }
    PerBlock(state, allocations);
    // The library may call a benchmark function several times while it looks for an iteration
    // count, and each call creates a holder. Without this clean-up they would pile up in the
    // scene.
    engine::SceneManager::ResetAll();
    engine::Frame::FlushDestroyed();
}

void BM_MemcpySameBytes(benchmark::State& state) {
    const auto meshes = BlockMeshes();
    std::size_t bytes = 0;
    for (const auto& m : meshes) bytes += VertexBytes(m->data());
    // Both buffers are filled here, so their pages have been touched before timing starts. One
    // contiguous block also spares the memcpy the walk over many small arrays.
    std::vector<unsigned char> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        // Makes the compiler treat the written bytes as read, so it cannot drop the copy or merge
        // repeated ones.
        benchmark::ClobberMemory();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    PerBlock(state);
}

}  // namespace

BENCHMARK(BM_CopyOnMainThread);
BENCHMARK(BM_CombineOnWorker);
BENCHMARK(BM_MemcpySameBytes);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct Collector : benchmark::ConsoleReporter {
        std::map<std::string, double> us;
        void ReportRuns(const std::vector<Run>& runs) override {
            ConsoleReporter::ReportRuns(runs);
            for (const Run& r : runs) {
                auto it = r.counters.find("us_per_block");
                // Aggregate rows such as a mean or median are left out. If a benchmark is
                // repeated, its last run replaces the earlier ones.
                if (it != r.counters.end() && r.run_type == Run::RT_Iteration) us[r.benchmark_name()] = it->second.value * 1e6;
            }
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The key must equal the reported name. An option such as UseRealTime adds a suffix to that
    // name, and the lookup would then insert 0. A benchmark left out by a filter gives 0 too, and
    // the test below skips the summary.
    const double copy = reporter.us["BM_CopyOnMainThread"];
    const double worker = reporter.us["BM_CombineOnWorker"];
    const double memcpyUs = reporter.us["BM_MemcpySameBytes"];
    if (copy > 0 && worker > 0 && memcpyUs > 0) {
        std::printf("\nOne block (%d meshes x %d vertices):\n", kSources, kVertsPerSource);
        std::printf("  main-thread copy %.1f us, memcpy of the same bytes %.1f us, ratio %.2fx\n", copy, memcpyUs, copy / memcpyUs);
        std::printf("  worker combine   %.1f us, memcpy of the same bytes %.1f us, ratio %.2fx\n", worker, memcpyUs, worker / memcpyUs);
    }
    benchmark::Shutdown();
    return 0;
}
