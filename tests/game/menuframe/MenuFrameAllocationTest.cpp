// A steady menu frame of the real game allocates nothing: counted over 1,000 frames with the
// global operator new replaced in this program.
#include <gtest/gtest.h>

#include "engine/loop/Loop.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/HeadlessMenu.h"

namespace {

TEST(MenuFrame, ASteadyMenuFrameAllocatesNothing) {
    HeadlessMenu game(BRIVO_SOURCE_DIR "/content", "test_game_menuframe");
    ASSERT_TRUE(game.ready()) << game.error();
    long allocations = 0;
    {
        allocation_counter::CountedAllocations counted;
        for (int i = 0; i < 1000; ++i) engine::Loop::RunFrame();
        allocations = counted.Count();
    }
    EXPECT_EQ(allocations, 0) << "heap allocations in 1,000 steady menu frames";
    game.Remove();
}

}  // namespace
