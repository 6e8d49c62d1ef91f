/*
 * Checks how slot map handles, slot reuse and reset behave, with short strings as values. A
 * vacated slot is handed out again, so a handle must stop matching once its value is removed, even
 * when a new value sits in the same slot.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SlotMap.h"

namespace {

using engine::SlotHandle;
using engine::SlotMap;

// Collects the values by rising slot number; AtSlot gives null for a vacant slot, which is
// skipped.
std::vector<std::string> Walk(const SlotMap<std::string>& map) {
    std::vector<std::string> out;
    for (std::uint32_t i = 0; i < map.SlotLimit(); ++i)
        if (const std::string* v = map.AtSlot(i)) out.push_back(*v);
    return out;
}

TEST(SlotMap, AHandleOfARemovedValueNamesNothingEvenOnceItsSlotIsReused) {
    SlotMap<std::string> map;
    const SlotHandle a = map.Insert("a");
    const SlotHandle b = map.Insert("b");
    EXPECT_FALSE(a.IsEmpty());
    EXPECT_EQ(*map.Find(b), "b");
    EXPECT_TRUE(map.Remove(a));
    EXPECT_FALSE(map.Remove(a)) << "a stale handle removes nothing";
    const SlotHandle c = map.Insert("c");
    EXPECT_EQ(c.slot, a.slot) << "the vacated slot is reused";
    EXPECT_EQ(map.Find(a), nullptr);
    EXPECT_EQ(*map.Find(c), "c");
    EXPECT_EQ(map.Find(SlotHandle{}), nullptr) << "the empty handle names nothing";
    EXPECT_EQ(map.Find(SlotHandle{99, 1}), nullptr);
    EXPECT_EQ(map.Count(), 2u);
}

TEST(SlotMap, SlotsAreReusedMostRecentlyVacatedFirstAndWalkedInSlotOrder) {
    SlotMap<std::string> map;
    std::vector<SlotHandle> h;
    for (const char* v : {"a", "b", "c", "d"}) h.push_back(map.Insert(v));
    map.Remove(h[1]);
    map.Remove(h[2]);
    map.Insert("x");  // takes c's slot
    map.Insert("y");  // then b's
    EXPECT_EQ(Walk(map), (std::vector<std::string>{"a", "y", "x", "d"}));
    // No vacancy is left, so z gets a new slot at the end.
    map.Insert("z");
    EXPECT_EQ(Walk(map), (std::vector<std::string>{"a", "y", "x", "d", "z"}));
}

TEST(SlotMap, ResetStartsSlotUseAgainFromTheFirstSlot) {
    SlotMap<std::string> map;
    const SlotHandle first = map.Insert("a");
    map.Insert("b");
    map.Reset();
    EXPECT_TRUE(map.Empty());
    EXPECT_EQ(Walk(map), std::vector<std::string>{});
    // Reuse after single removals would start with the latest vacated slot; after Reset it starts
    // with the first.
    EXPECT_EQ(map.Insert("c").slot, first.slot);
}

}  // namespace
