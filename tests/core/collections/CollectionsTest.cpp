/*
 * Checks the integer packing helpers and the small lists, dictionaries and arrays of
 * Varnel::Collections, and pins what they do when misused. The packing tests need no set-up, while
 * the container tests share a fixture that captures the log and clears the scene, because some
 * misuse is logged rather than thrown and one test stores references to scene objects. Fixed lists
 * throw on a bad read, insert or removal but only log a bad Set. Dictionaries and arrays never
 * throw here: a look-up that finds nothing gives an empty value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/logging/Log.h"
#include "core/collections/Array.h"
#include "core/collections/IntPacker.h"
#include "core/collections/List_int.h"
#include "core/collections/SmallDictionary.h"
#include "engine/loop/Loop.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tests/playerdata/LogCapture.h"

namespace {

using namespace Varnel::Collections;

// Runs fn and returns the text of the exception it throws, so a test can compare the exact
// message. E is named by the caller and also catches types derived from it; an exception of
// another type passes through and fails the test. If nothing is thrown, a failure is recorded and
// the text is empty.
template <class E, class Fn>
std::string ThrownMessage(Fn&& fn) {
    try {
        fn();
    } catch (const E& e) {
        return e.what();
    }
    ADD_FAILURE() << "nothing of the expected type was thrown";
    return {};
}

class Collections : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Loop::ResetForTests();
        Varnel::Log::ExceptionsToLog.store(0);
    }
    // The flush comes after the scene reset so that objects destroyed by the reset are gone before
    // the next test.
    void TearDown() override {
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
    }
    // Built with the fixture, before SetUp runs, so it captures log lines for the whole test.
    testing_support::LogCapture log;
};

TEST(IntPacker, BytesGoLowestFirstAndComeBackWhole) {
    EXPECT_EQ(IntPacker::BytesToShort(0x34, 0x12), 0x1234);
    EXPECT_EQ(IntPacker::BytesToShort(0x00, 0x80), -32768);  // a high byte from 128 on is negative
    // The first byte is the lowest: 1 + 2 * 256 + 3 * 65536 = 0x030201. The fourth byte counts as
    // 0 when left out.
    EXPECT_EQ(IntPacker::BytesToInt(1, 2, 3), 0x030201u);
    EXPECT_EQ(IntPacker::BytesToInt(0xFF, 0, 0, 0x80), 0x800000FFu);

    std::uint8_t b1, b2, b3, b4;
    // The low byte is returned and the high byte is written to the argument: -2 is 0xFFFE, which
    // gives 0xFE and 0xFF.
    EXPECT_EQ(IntPacker::ShortToBytes(-2, b2), 0xFE);
    EXPECT_EQ(b2, 0xFF);
    IntPacker::IntToBytes(0xA1B2C3D4u, b1, b2, b3, b4);
    EXPECT_EQ(IntPacker::BytesToInt(b1, b2, b3, b4), 0xA1B2C3D4u);
    IntPacker::IntToBytes(0xA1B2C3D4u, b1, b2, b3);
    EXPECT_EQ(IntPacker::BytesToInt(b1, b2, b3), 0xB2C3D4u);  // byte 3 dropped
}

TEST(IntPacker, Int24AndByteRoundTripAndSortByTheWiderPartFirst) {
    std::int32_t int24 = 0;
    std::uint8_t uint8 = 0;
    // The packed form is int24 * 256 + uint8. For -1 all 32 bits are set, so the upper part keeps
    // its sign and gives -1 while the low byte gives 255.
    IntPacker::IntToInt24AndUint8(-1, int24, uint8);
    EXPECT_EQ(int24, -1);
    EXPECT_EQ(uint8, 255);
    EXPECT_EQ(IntPacker::Int24AndUint8ToInt(-1, 255), -1);
    for (std::int32_t value : {IntPacker::Int24Min, -70000, -1, 0, 1, 4242, IntPacker::Int24Max}) {
        for (std::uint8_t low : {std::uint8_t{0}, std::uint8_t{7}, std::uint8_t{255}}) {
            IntPacker::IntToInt24AndUint8(IntPacker::Int24AndUint8ToInt(value, low), int24, uint8);
            EXPECT_EQ(int24, value);
            EXPECT_EQ(uint8, low);
        }
    }
    // One above the largest value is 8388608, and times 256 that is 2^31, which wraps round to the
    // lowest 32-bit integer.
    EXPECT_EQ(IntPacker::Int24AndUint8ToInt(IntPacker::Int24Max + 1, 0), IntPacker::Int24Min * 256);  // high bits go

    // Sweep hits: distance in thousandths, index in the low byte.
    std::vector<std::int32_t> keys = {IntPacker::Int24AndUint8ToInt(1500, 0), IntPacker::Int24AndUint8ToInt(200, 9),
                                      IntPacker::Int24AndUint8ToInt(200, 3)};
    // Plain integer order sorts by distance first and index second: 200 with 3 packs to 51203, 200
    // with 9 to 51209 and 1500 with 0 to 384000.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::int32_t>{IntPacker::Int24AndUint8ToInt(200, 3), IntPacker::Int24AndUint8ToInt(200, 9),
                                               IntPacker::Int24AndUint8ToInt(1500, 0)}));
}

TEST_F(Collections, FixedListsThrowOnMisuseAndKeepUnusedSlotsZero) {
    List_int_4 list;
    for (int v : {10, 20, 30, 40}) list.Add(v);
    EXPECT_EQ(ThrownMessage<std::runtime_error>([&] { list.Add(50); }), "List full 4");

    List_int_4 two;
    two.Add(1);
    two.Add(2);
    // The maximum in the message is the last used index, Count() - 1. Insert also accepts the
    // count itself, as the append below shows.
    EXPECT_EQ(ThrownMessage<std::out_of_range>([&] { two.Insert(3, 9); }), "Index out of range 3 max 1");
    EXPECT_EQ(ThrownMessage<std::out_of_range>([&] { (void)two[2]; }), "Index out of range 2 max 1");
    two.Insert(2, 3);  // at the count: appends
    two.Insert(0, 0);
    EXPECT_EQ(two.Count(), 4);
    EXPECT_EQ((std::vector<int>{two[0], two[1], two[2], two[3]}), (std::vector<int>{0, 1, 2, 3}));

    List_int_4 copy = two;  // a value: the copy is separate
    copy.RemoveAt(0);
    EXPECT_EQ(two[0], 0);
    // Removing moves the later values down and zeroes the slot that falls free, so {0, 1, 2, 3}
    // becomes {1, 2, 3, 0}.
    EXPECT_EQ(copy.v, (std::array<std::int32_t, 4>{1, 2, 3, 0}));

    List_int_16 sixteen;
    for (int v : {1, 2, 3}) sixteen.Add(v);
    sixteen.RemoveAt(0);
    EXPECT_EQ(sixteen.Count(), 2);
    EXPECT_EQ(sixteen[0], 2);
    EXPECT_EQ(sixteen[1], 3);
    EXPECT_EQ(sixteen.v[2], 0);
    EXPECT_THROW(sixteen.RemoveAt(2), std::out_of_range);

    // Writes: inside the capacity without counting, outside it only logged.
    sixteen.Set(10, 77);
    EXPECT_EQ(sixteen.Count(), 2);
    EXPECT_EQ(sixteen.v[10], 77);
    sixteen.Set(16, 5);
    sixteen.Set(-1, 5);
    EXPECT_TRUE(log.Has("Index oob 16"));
    EXPECT_TRUE(log.Has("Index oob -1"));
    sixteen.Clear();
    EXPECT_EQ(sixteen.Count(), 0);
    EXPECT_EQ(sixteen.v[0], 0);
}

TEST_F(Collections, SmallDictionariesKeepDuplicatesReuseRemovedSlotsAndDouble) {
    auto a = std::make_shared<int>(1), b = std::make_shared<int>(2), c = std::make_shared<int>(3);
    Int16SmallDictionary<std::shared_ptr<int>> dict(2);
    dict.Add(7, a);
    dict.Add(7, b);  // no duplicate check: the older wins look-ups
    EXPECT_EQ(dict.Get(7), a);
    EXPECT_EQ(dict.Count(), 2);

    // Remove returns the slot it emptied, or -1 if the key is absent, and stores its second
    // argument there as the new key. Only the first match goes, so the duplicate in slot 1 takes
    // over.
    EXPECT_EQ(dict.Remove(7, -1), 0);
    EXPECT_EQ(dict.Get(7), b);  // the second slot now answers
    EXPECT_EQ(dict.Remove(7, -1), 1);
    EXPECT_EQ(dict.Get(7), nullptr);
    EXPECT_FALSE(dict.Contains(7));
    EXPECT_EQ(dict.Remove(7, -1), -1);
    // Count covers the slots used so far, emptied ones included, so removing does not lower it.
    EXPECT_EQ(dict.Count(), 2);
    dict.AddOverride(9, c);  // fills the first removed slot
    EXPECT_EQ(dict.GetFromIndex(0), c);
    EXPECT_EQ(dict.GetKeyFromIndex(0), 9);
    EXPECT_EQ(dict.GetKeyFromIndex(1), -1);
    EXPECT_EQ(dict.Count(), 2);
    EXPECT_EQ(dict.GetFromIndex(2), nullptr);
    // An index outside the slots gives key 0, which cannot be told from a stored key of 0.
    EXPECT_EQ(dict.GetKeyFromIndex(-1), 0);

    Int32SmallDictionary<std::shared_ptr<int>> growing(2);
    // The third Add doubles the capacity from 2 to 4 and the fifth from 4 to 8.
    for (int i = 0; i < 5; ++i) growing.Add(100000 + i, a);
    EXPECT_EQ(growing.Count(), 5);
    EXPECT_EQ(growing.Capacity(), 8);
    EXPECT_TRUE(growing.Contains(100004));

    // Doubling 0 would stay at 0, so growth from an empty table needs a least size.
    Int32SmallDictionary<std::shared_ptr<int>> empty(0);
    empty.Add(1, a);
    EXPECT_EQ(empty.Get(1), a);
}

TEST_F(Collections, AReferenceToADestroyedObjectCountsAsAnEmptySlot) {
    Int32SmallDictionary<engine::Ref<engine::SceneObject>> templates(4);
    engine::SceneObject* gone = engine::SceneObject::Create("gone");
    engine::SceneObject* kept = engine::SceneObject::Create("kept");
    templates.Add(1, gone);
    templates.Add(2, kept);
    engine::SceneObject::DestroyImmediate(gone);
    EXPECT_FALSE(templates.Get(1));
    engine::SceneObject* fresh = engine::SceneObject::Create("fresh");
    // The slot of the destroyed object is reused although key 1 was never removed, so the count
    // stays at 2.
    templates.AddOverride(3, fresh);
    EXPECT_EQ(templates.Count(), 2);
    EXPECT_EQ(templates.Get(3).Get(), fresh);
    EXPECT_EQ(templates.Get(2).Get(), kept);
}

TEST_F(Collections, ArraysReadEmptyOutsideAndGrowByDoublingOnWrites) {
    auto value = std::make_shared<int>(5);
    Array<std::shared_ptr<int>> array(10);
    // Index 25 needs a length of at least 26, so 10 doubles to 20 and then to 40. Reads past the
    // end give empty and do not grow the array.
    array.Set(25, value);
    EXPECT_EQ(array.Length(), 40);
    EXPECT_EQ(array.Get(25), value);
    EXPECT_EQ(array[39], nullptr);
    EXPECT_EQ(array[40], nullptr);
    EXPECT_EQ(array[-1], nullptr);

    array.Set(-1, value);
    EXPECT_TRUE(log.Has("Negative index used in Array -1"));
    EXPECT_EQ(array.Length(), 40);

    Array<std::shared_ptr<int>> none(0);
    none.Set(0, value);
    EXPECT_EQ(none.Get(0), value);
}

}  // namespace
