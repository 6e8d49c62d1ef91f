// Physics queries on a stretch of track of 500 colliders: the mover's 5 m capsule sweep (up to 20
// hits), the look-ahead ray and the ground line cast, an overlap check, and the sweep while the
// character moves every frame (so each query first re-syncs the world). Reports microseconds per
// query, hits per query and heap allocations per query (operator new and Bullet's allocator).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletMemory.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace {
// Atomic because any thread may allocate. Relaxed order is enough, as the number guards no other
// data. The constant initial value is in place before dynamic initialisation, so allocations made
// by other static objects are counted correctly.
std::atomic<std::uint64_t> gNewCalls{0};

void* CountedNew(std::size_t size) {
    gNewCalls.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

// These replacements hold for the whole program. New and delete have to be replaced together: the
// memory comes from malloc and must go back through free.
void* operator new(std::size_t size) { return CountedNew(size); }
void* operator new[](std::size_t size) { return CountedNew(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
// The sized forms can ignore the size, since free needs only the pointer.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using engine::Physics;
using engine::RaycastHit;

constexpr int kTrackColliders = 500;
constexpr float kTrackLength = 100.0f;
constexpr float kLaneX[3] = {-2.0f, 0.0f, 2.0f};
constexpr int kCharacterLayer = 9;

struct Track {
    engine::SceneObject* character = nullptr;
    int colliders = 0;
};

engine::SceneObject* Place(const char* name, glm::vec3 position) {
    engine::SceneObject* o = engine::SceneObject::Create(name);
    o->transform()->setPosition(position);
    return o;
}

// Per metre of track: coins along the lanes, obstacles, every few metres a ramp and a lane trigger,
// all hung under block objects the way the level builds them.
Track& TheTrack() {
    // The static local is built by the first benchmark that asks, and the later ones share the
    // same scene. A scene reset after that would leave the stored character pointer dangling.
    static Track track = [] {
        Track t;
        engine::SceneManager::ResetAll();
        engine::SceneObject* block = nullptr;
        for (int i = 0; t.colliders < kTrackColliders; ++i) {
            // One collider every 0.4 along z: i = 1 gives 0.4 and i = 499 gives 199.6, so the
            // colliders cover twice kTrackLength.
            const float z = kTrackLength * float(i) / float(kTrackColliders) * 2.0f;
            // True for i = 0, so a block exists before the first object is hung under it. A new
            // one follows every 16 units, 13 in all.
            if (i % 40 == 0) block = Place("Block", {0, 0, z});
            engine::SceneObject* o = nullptr;
            // Of the 500 colliders this makes 250 coins, 125 obstacles, 63 ramps and 62 triggers.
            // Each kind has its own layer, by which the queries below select.
            switch (i % 8) {
                case 0:
                case 2:
                case 4:
                case 6: {
                    o = Place("Coin", {kLaneX[i % 3], 0.5f, z});
                    o->AddComponent<engine::SphereCollider>()->setRadius(0.35f);
                    o->setLayer(10);
                    break;
                }
                case 1:
                case 5: {
                    // Halving the index moves successive obstacles through the lanes: i = 1, 5 and
                    // 9 give x = -2, 2 and 0.
                    o = Place("Obstacle", {kLaneX[(i / 2) % 3], 0, z});
                    auto* box = o->AddComponent<engine::BoxCollider>();
                    box->setSize({1.8f, 1.0f, 0.6f});
                    // Raised by half the height, so the box stands on y = 0 and reaches 1.
                    box->setCenter({0, 0.5f, 0});
                    o->setLayer(8);
                    break;
                }
                case 3: {
                    o = Place("Ramp", {kLaneX[(i / 4) % 3], 1, z});
                    o->transform()->setLocalEulerAngles({-15, 0, 0});
                    o->AddComponent<engine::BoxCollider>()->setSize({1.8f, 0.5f, 8});
                    o->setLayer(11);
                    break;
                }
                case 7: {
                    o = Place("Trigger", {0, 1, z});
                    auto* box = o->AddComponent<engine::BoxCollider>();
                    // Six units wide around x = 0, so the thin gate spans all three lanes.
                    box->setSize({6, 2, 0.2f});
                    box->setIsTrigger(true);
                    o->setLayer(12);
                    break;
                }
            }
            // Positions were set in world space, so parenting must keep them. Otherwise the coin
            // for i = 50, at z = 20 under the block at 16, would end up at 36.
            o->transform()->SetParent(block->transform(), true);
            ++t.colliders;
        }
        t.character = Place("Character", {0, 0, 0});
        auto* stand = t.character->AddComponent<engine::CapsuleCollider>();
        // Centre 0.9 with height 1.8 puts the feet at y = 0 and the top at 1.8.
        stand->setCenter({0, 0.9f, 0});
        stand->setHeight(1.8f);
        stand->setRadius(0.4f);
        t.character->setLayer(kCharacterLayer);
        return t;
    }();
    return track;
}

// Allocations made inside the queries themselves, not by the benchmark loop around them.
std::uint64_t AllocationsSoFar() { return gNewCalls.load() + engine::physics_detail::BulletAllocationCount(); }

// Wraps one query and adds the difference between the totals before and after it: 100 before and
// 103 after add 3. The totals are program-wide, so an allocation on another thread during the
// query would count as well.
struct AllocationCounter {
    std::uint64_t count = 0;
    template <class Fn>
    auto operator()(Fn&& query) {
        const std::uint64_t before = AllocationsSoFar();
        // Held in a local so that the second reading comes after the query and before the return.
        // The type follows the query: int for the casts that count hits, bool for the line cast.
        auto result = query();
        count += AllocationsSoFar() - before;
        return result;
    }
};

// Start positions spread over the track so that queries do not all hit the same cached nodes.
glm::vec3 StartAt(std::int64_t i) { return {0, 0, float(i % 180) * 0.5f}; }

// Every layer except the character's. The moving benchmark puts the character at the start of its
// own sweep, where it would otherwise be among the candidates.
const engine::LayerMask kTrackMask = ~engine::LayerBit(kCharacterLayer);

void Report(benchmark::State& state, std::int64_t hits, const AllocationCounter& allocs) {
    // The total is divided by the iterations: 3,000 hits over 1,000 queries show as 3.
    state.counters["hits"] = benchmark::Counter(double(hits), benchmark::Counter::kAvgIterations);
    state.counters["allocs"] = benchmark::Counter(double(allocs.count), benchmark::Counter::kAvgIterations);
}

void BM_CapsuleSweep5m(benchmark::State& state) {
    TheTrack();
    // The array's length caps the number of hits returned. It lives on the stack, so the buffer
    // itself adds no heap allocation.
    RaycastHit hits[20];
    std::int64_t i = 0, total = 0;
    Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, hits);  // first sync outside the measurement
    AllocationCounter allocs;
    for (auto _ : state) {
        // Starts run from z = 0 to 89.5 and then repeat, so a 5 m sweep stays well inside the 200
        // units of colliders.
        const glm::vec3 p = StartAt(i++);
        const int n = allocs([&] {
            // End points at 0.5 and 1.3 with radius 0.4 cover y = 0.1 to 1.7, a little inside the
            // character's own 0 to 1.8.
            return Physics::CapsuleCastAll(p + glm::vec3(0, 0.5f, 0), p + glm::vec3(0, 1.3f, 0), 0.4f, {0, 0, 1}, hits,
                                           5.0f, kTrackMask);
        });
        benchmark::DoNotOptimize(n);
        total += n;
    }
    Report(state, total, allocs);
}
BENCHMARK(BM_CapsuleSweep5m)->Unit(benchmark::kMicrosecond);

void BM_CapsuleSweep5mCharacterMoving(benchmark::State& state) {
    Track& track = TheTrack();
    RaycastHit hits[20];
    std::int64_t i = 0, total = 0;
    Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, hits);
    AllocationCounter allocs;
    for (auto _ : state) {
        const glm::vec3 p = StartAt(i++);
        track.character->transform()->setPosition(p);  // the frame's move: the next query re-syncs
        // The move above is timed but lies outside the counted call. Its own allocations do not
        // show, while those of the re-sync do, because that happens within the query.
        const int n = allocs([&] {
            return Physics::CapsuleCastAll(p + glm::vec3(0, 0.5f, 0), p + glm::vec3(0, 1.3f, 0), 0.4f, {0, 0, 1}, hits,
                                           5.0f, kTrackMask);
        });
        benchmark::DoNotOptimize(n);
        total += n;
    }
    Report(state, total, allocs);
}
BENCHMARK(BM_CapsuleSweep5mCharacterMoving)->Unit(benchmark::kMicrosecond);

// A capsule lying across all three lanes: far more than 20 colliders in 5 m, so the buffer fills
// and the nearest hits displace the farther ones.
void BM_CapsuleSweep5mFullBuffer(benchmark::State& state) {
    TheTrack();
    RaycastHit hits[20];
    std::int64_t i = 0, total = 0;
    Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, hits);
    AllocationCounter allocs;
    for (auto _ : state) {
        const glm::vec3 p = StartAt(i++);
        const int n = allocs([&] {
            // The end points differ in x here, so the capsule lies on its side and reaches from
            // -3.5 to 3.5. It starts one unit behind p.
            return Physics::CapsuleCastAll(p + glm::vec3(-2.5f, 0.6f, -1.0f), p + glm::vec3(2.5f, 0.6f, -1.0f), 1.0f,
                                           {0, 0, 1}, hits, 5.0f, kTrackMask);
        });
        benchmark::DoNotOptimize(n);
        total += n;
    }
    Report(state, total, allocs);
}
BENCHMARK(BM_CapsuleSweep5mFullBuffer)->Unit(benchmark::kMicrosecond);

void BM_RayLookAhead30m(benchmark::State& state) {
    TheTrack();
    RaycastHit hits[20];
    std::int64_t i = 0, total = 0;
    Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, hits);
    AllocationCounter allocs;
    for (auto _ : state) {
        // Lane and start both follow i. As 180 is divisible by 3, each start always meets the same
        // lane, which makes 180 different rays.
        const glm::vec3 p = StartAt(i) + glm::vec3(kLaneX[i % 3], 0.5f, 0);
        // Advanced separately because the line above reads i twice; an increment inside that
        // expression would leave the order of the reads undefined.
        ++i;
        const int n = allocs([&] {
            // The mask names the four layers of track objects, so the character is left out.
            // Collide is passed so that the trigger gates on layer 12 are reported as well.
            return Physics::RaycastAll(p, {0, 0, 1}, hits, 30.0f,
                                       engine::LayerBit(8) | engine::LayerBit(10) | engine::LayerBit(11) |
                                           engine::LayerBit(12),
                                       engine::QueryTriggers::Collide);
        });
        benchmark::DoNotOptimize(n);
        total += n;
    }
    Report(state, total, allocs);
}
BENCHMARK(BM_RayLookAhead30m)->Unit(benchmark::kMicrosecond);

void BM_GroundLinecast(benchmark::State& state) {
    TheTrack();
    RaycastHit hit;
    std::int64_t i = 0, total = 0;
    Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit);
    AllocationCounter allocs;
    for (auto _ : state) {
        const glm::vec3 p = StartAt(i++);
        const bool found = allocs([&] {
            // Straight down the middle lane for 20 units, from 0.6 above the start. Only obstacles
            // and ramps count as ground; coins and triggers are masked out.
            return Physics::Linecast(p + glm::vec3(0, 0.6f, 0), p - glm::vec3(0, 19.4f, 0), hit,
                                     engine::LayerBit(8) | engine::LayerBit(11));
        });
        benchmark::DoNotOptimize(found);
        // At most one hit per query, so the reported average is the share of starts that found
        // ground. The scene has no floor, so a start with nothing below it adds 0.
        total += found ? 1 : 0;
    }
    Report(state, total, allocs);
}
BENCHMARK(BM_GroundLinecast)->Unit(benchmark::kMicrosecond);

void BM_OverlapCapsule(benchmark::State& state) {
    TheTrack();
    // Room for eight colliders; an overlap yields the colliders themselves, with no hit details.
    engine::Ref<engine::Collider> found[8];
    std::int64_t i = 0, total = 0;
    // Any query brings the world up to date, so this one keeps the first sync out of the timing.
    Physics::OverlapSphere({0, 0, 0}, 1, found);
    AllocationCounter allocs;
    for (auto _ : state) {
        const glm::vec3 p = StartAt(i++);
        const int n = allocs([&] {
            return Physics::OverlapCapsule(p + glm::vec3(0, 0.5f, 0), p + glm::vec3(0, 1.3f, 0), 0.4f, found,
                                           kTrackMask);
        });
        benchmark::DoNotOptimize(n);
        total += n;
    }
    Report(state, total, allocs);
}
BENCHMARK(BM_OverlapCapsule)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
