// Counts every heap allocation of this program, to pin that routines started over and over (a
// coin's flight every few frames) take their frames and states from recycled memory, and that the
// recycled memory is whole and separate for every routine that runs at the same time.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routines/RecycledBlocks.h"
#include "tests/engine/routines/RoutineFixture.h"
#include "tests/support/AllocationCounter.h"

namespace engine {
namespace {

using test::DestroyFlag;
using test::RoutineTest;

// A routine with locals that outlive a suspension, which it checks when it ends.
Routine Hop(int seed, int& finished, int& corrupted, bool* destroyed) {
    DestroyFlag flag(destroyed);
    std::array<std::int64_t, 12> locals{};
    for (std::size_t i = 0; i < locals.size(); ++i) locals[i] = seed * 100 + static_cast<int>(i);
    co_await nullptr;
    co_await nullptr;
    for (std::size_t i = 0; i < locals.size(); ++i)
        if (locals[i] != seed * 100 + static_cast<int>(i)) ++corrupted;
    ++finished;
}

TEST_F(RoutineTest, RoutinesStartedAgainAndAgainTakeNoHeapOnceWarm) {
    int finished = 0, corrupted = 0;
    std::vector<char> destroyed(64 * 4, 0);
    const auto startBatch = [&](int batch, int size) {
        for (int k = 0; k < size; ++k) {
            const int seed = batch * size + k;
            RoutineScheduler::Shared().Start(Hop(seed, finished, corrupted, reinterpret_cast<bool*>(&destroyed[seed % destroyed.size()])));
        }
    };
    // Warm: as many at once as the measured batches run.
    constexpr int kAtOnce = 16;
    startBatch(0, kAtOnce);
    RunFrames(4);
    long allocations = 0;
    {
        allocation_counter::CountedAllocations counted;
        for (int batch = 1; batch <= 10; ++batch) {
            startBatch(batch, kAtOnce);
            RunFrames(4);
        }
        allocations = counted.Count();
    }
    EXPECT_EQ(allocations, 0) << "allocations starting and running routines";
    EXPECT_EQ(finished, 11 * kAtOnce);
    EXPECT_EQ(corrupted, 0) << "routines running at once shared memory";
    EXPECT_EQ(Count(LogType::Error), 0u);
}

TEST(RecycledBlocks, AGivenBlockComesBackForItsOwnSizeStepOnly) {
    struct Case {
        std::size_t given, taken;
        bool sameBlock;
    };
    const Case cases[] = {
        {100, 100, true},
        {100, 128, true},    // one step: 65 to 128 bytes
        {100, 129, false},   // the next step
        {128, 64, false},
        {5000, 5000, false}, // past the largest kept size: back to the heap, not kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.given << " -> " << c.taken);
        void* given = RecycledBlocks::Take(c.given);
        static_cast<char*>(given)[c.given - 1] = 1;  // the whole size is usable
        const std::size_t kept = RecycledBlocks::KeptBlocks();
        RecycledBlocks::Give(given, c.given);
        EXPECT_EQ(RecycledBlocks::KeptBlocks(), kept + (c.given <= RecycledBlocks::kLargest ? 1 : 0));
        void* taken = RecycledBlocks::Take(c.taken);
        // Past the largest kept size the heap has the block back and may well hand it out again:
        // only the kept count above says it was not kept.
        if (c.given <= RecycledBlocks::kLargest) {
            EXPECT_EQ(taken == given, c.sameBlock);
        }
        static_cast<char*>(taken)[c.taken - 1] = 1;
        RecycledBlocks::Give(taken, c.taken);
    }
}

TEST(RecycledBlocks, KeepsAtMostItsBoundOfASize) {
    const std::size_t size = RecycledBlocks::kLargest - 8;
    std::vector<void*> blocks;
    for (std::size_t i = 0; i < RecycledBlocks::kKeptPerSize + 10; ++i) blocks.push_back(RecycledBlocks::Take(size));
    const std::size_t kept = RecycledBlocks::KeptBlocks();
    for (void* b : blocks) RecycledBlocks::Give(b, size);
    EXPECT_EQ(RecycledBlocks::KeptBlocks(), kept + RecycledBlocks::kKeptPerSize) << "the rest go back to the heap";
    EXPECT_GE(RecycledBlocks::KeptBytes(), RecycledBlocks::kKeptPerSize * RecycledBlocks::kLargest);
}

}  // namespace
}  // namespace engine
