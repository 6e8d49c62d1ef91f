/*
 * Exercises the slot store, fixed arrays of numbers addressed by enum values, and the blob it is
 * saved as. A setter checks the index, applies the limits table and raises generationCount, from
 * which a pending save is known. GenerateSaveData_v1 turns the arrays into bytes and LoadSave_v1
 * takes them back; LoadSave adds version and generation checks around the decode. The blob is five
 * big-endian 32-bit counts (ints, floats, doubles, longs, statistics), then the values in that
 * order: varints for the integers, fixed width for floats and doubles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "playerdata/data/RuntimeStatisticsBase.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "playerdata/codec/ByteArray.h"
#include "playerdata/codec/ByteData.h"
#include "playerdata/data/SaveValueLimitsAsset.h"
#include "playerdata/data/UserData.h"
#include "tests/playerdata/LogCapture.h"
#include "tests/playerdata/PlayerDataTestHost.h"

namespace {

using namespace Varnel::UserDataHandling;
using Brivo::Enums::RUNTIMESTAT;
using Bytes = std::vector<std::uint8_t>;

// The limits asset is shared with the test host, so a test that edits it changes what the store's
// setters enforce. The host outlives a single test, hence the reset on both sides.
class SlotStore : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::PlayerDataTestHost::Given().Reset();
        limits = SaveValueLimitsAsset::CreateDefault();
        testing_support::PlayerDataTestHost::Given().tables.saveValueLimitsAsset = limits;
        store = std::make_shared<Brivo::UserData>();
    }
    void TearDown() override {
        testing_support::PlayerDataTestHost::Given().Reset();
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
    }

    // Every slot, index 0 included, with values of every varint length and sign.
    static void Randomise(UserDataBase& s, std::uint32_t seed) {
        std::mt19937_64 random(seed);
        // Shifting by 0 to 63 bits spreads the magnitudes over all lengths and keeps the sign.
        // Plain random 64-bit values would nearly all need nine or ten varint bytes.
        auto any64 = [&] { return static_cast<std::int64_t>(random()) >> (random() % 64); };
        for (auto& v : s.intValues) v = static_cast<std::int32_t>(any64());
        // The quotient is always finite. A NaN would make ExpectSameSlots fail even on identical
        // bytes, since it is not equal to itself.
        for (auto& v : s.floatValues) v = static_cast<float>(any64()) / 7.0f;
        for (auto& v : s.doubleValues) v = static_cast<double>(any64()) / 3.0;
        for (auto& v : s.longValues) v = any64();
        for (auto& v : s.statValues) v = any64();
    }
    static void ExpectSameSlots(const UserDataBase& a, const UserDataBase& b) {
        EXPECT_EQ(a.intValues, b.intValues);
        EXPECT_EQ(a.floatValues, b.floatValues);
        EXPECT_EQ(a.doubleValues, b.doubleValues);
        EXPECT_EQ(a.longValues, b.longValues);
        EXPECT_EQ(a.statValues, b.statValues);
    }
    // A blob with the given header counts and `values` one-byte varints (0) after it.
    static Bytes Blob(std::int32_t ni, std::int32_t nf, std::int32_t nd, std::int32_t nl, std::int32_t ns, int extra = 0) {
        Network::ByteArray buffer(64);
        Network::ByteData w;
        w.m_data = &buffer;
        for (std::int32_t n : {ni, nf, nd, nl, ns}) w.writeInt32(n);
        // Each int gets its index plus one, so its value tells which element landed in a slot. A
        // negative count writes no values but stays negative in the header.
        for (int i = 0; i < ni; ++i) w.writeVarInt32(i + 1);
        for (int i = 0; i < nf; ++i) w.writeFloat(0);
        for (int i = 0; i < nd; ++i) w.writeDouble(0);
        for (int i = 0; i < nl; ++i) w.writeVarInt64(0);
        for (int i = 0; i < ns; ++i) w.writeVarInt64(0);
        for (int i = 0; i < extra; ++i) w.writeInt8(0);
        return buffer.ToArray();
    }

    testing_support::LogCapture log;
    std::shared_ptr<SaveValueLimitsAsset> limits;
    std::shared_ptr<Brivo::UserData> store;
};

TEST_F(SlotStore, AllZeroStateGivesThe451ByteBlob) {
    const Bytes blob = store->GenerateSaveData_v1();
    // 20 header bytes, 386 ints, a float of 4, a double of 8, 4 longs and 29 statistics: a zero
    // varint takes one byte, which makes 451.
    ASSERT_EQ(blob.size(), 451u);
    const Bytes header{0x00, 0x00, 0x01, 0x82, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00,
                       0x00, 0x01, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x1D};
    EXPECT_TRUE(std::equal(header.begin(), header.end(), blob.begin()));
    EXPECT_TRUE(std::all_of(blob.begin() + 20, blob.end(), [](std::uint8_t b) { return b == 0; }));
}

TEST_F(SlotStore, FlagsLiveInTheBitsOfTheFlagSlots) {
    struct Case {
        IntValueFlag flag;
        IntValues slot;
        std::uint32_t bits;
    };
    // Flag n sits in bit n % 32 of slot n / 32, counted from BooleanFlags1: 319 gives index 9, the
    // tenth slot, and bit 31.
    const Case cases[] = {
        {IntValueFlag::Site_SweetTown_Unlocked, IntValues::BooleanFlags1, 0x80000000u},   // flag 31
        {IntValueFlag::Site_FossilMuseum_Unlocked, IntValues::BooleanFlags2, 0x00000001u},  // flag 32
        {IntValueFlag::LAST, IntValues::BooleanFlags10, 0x80000000u},                     // flag 319
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.flag));
        auto s = std::make_shared<UserDataBase>();
        s->setIntFlag(c.flag, true);
        EXPECT_EQ(static_cast<std::uint32_t>(s->getInt(c.slot)), c.bits);
        EXPECT_TRUE(s->getIntFlag(c.flag));
        s->setIntFlag(c.flag, false);
        EXPECT_EQ(s->getInt(c.slot), 0);
    }
    EXPECT_FALSE(store->getIntFlag(static_cast<IntValueFlag>(320)));
    EXPECT_TRUE(log.Has("getIntFlag flag oob 320 320"));
    // None is flag 0 and is refused just like 320, which is one past LAST.
    store->setIntFlag(IntValueFlag::None, true);
    EXPECT_TRUE(log.Has("setIntFlag flag oob 0 None"));
    EXPECT_EQ(store->generationCount, 0);
}

TEST_F(SlotStore, OutOfRangeSlotsChangeNothing) {
    store->setInt(IntValues::None, 5);
    EXPECT_TRUE(log.Has("int value oob 0"));
    EXPECT_EQ(store->getInt(IntValues::MAX), 0);
    EXPECT_TRUE(log.Has("int value oob 386"));
    // An enum member is no proof of a slot: this one is 1380, while the array ends at index 385.
    EXPECT_EQ(store->getInt(IntValues::Zibbet_BroosterLevel), 0);
    EXPECT_TRUE(log.Has("int value oob 1380"));
    EXPECT_EQ(store->getFloat(FloatValues::MAX), 0.0f);
    EXPECT_TRUE(log.Has("float value oob 1"));
    EXPECT_EQ(store->getStat(RUNTIMESTAT::MAX), 0);
    EXPECT_TRUE(log.Has("getStat value oob 29 MAX"));
    EXPECT_EQ(store->generationCount, 0);
    EXPECT_EQ(store->intValues[0], 0);
}

TEST_F(SlotStore, LimitsAreAppliedOnEveryWrite) {
    // An entry holds the minimum, the maximum, the replacement that SetToValue stores, and the
    // action.
    limits->intLimits[static_cast<int>(IntValues::Coins)] = {0, 100, 0, ValueOverLimitAction::Clamp};
    limits->intLimits[static_cast<int>(IntValues::LaunchCount)] = {0, 100, 0, ValueOverLimitAction::None};
    limits->intLimits[static_cast<int>(IntValues::Character_Token)] = {0, 100, 7, ValueOverLimitAction::SetToValue};
    limits->intLimits[static_cast<int>(IntValues::PowerUp_Token)] = {0, 100, 0, ValueOverLimitAction::Zero};
    limits->intLimits[static_cast<int>(IntValues::SessionCount)] = {-1000, 1000, 0, ValueOverLimitAction::Clamp};

    store->setInt(IntValues::Coins, 120);
    EXPECT_EQ(store->getInt(IntValues::Coins), 100);
    EXPECT_TRUE(log.Has("Save value int limit enforced. Clamping index 118 val 120 min 0 max 100"));
    store->setInt(IntValues::Coins, -5);
    EXPECT_EQ(store->getInt(IntValues::Coins), 0);
    log.Clear();
    store->setInt(IntValues::LaunchCount, 120);
    EXPECT_EQ(store->getInt(IntValues::LaunchCount), 120);
    EXPECT_EQ(log.Errors(), 0);
    store->setInt(IntValues::Character_Token, 500);
    EXPECT_EQ(store->getInt(IntValues::Character_Token), 7);
    EXPECT_TRUE(log.Has("Setting index 116 val 500 min 0 max 100 to 7"));
    store->setInt(IntValues::PowerUp_Token, 101);
    EXPECT_EQ(store->getInt(IntValues::PowerUp_Token), 0);
    EXPECT_TRUE(log.Has("Zeroing index 117"));

    // The sum wraps in 32 bits before the check.
    store->intValues[static_cast<int>(IntValues::SessionCount)] = std::numeric_limits<std::int32_t>::max();
    // The maximum was put straight into the array, since setInt would have clamped it to 1000.
    // Adding 1 wraps to -2147483648, which is below the minimum, so the result is -1000 and not
    // 1000.
    EXPECT_EQ(store->modifyInt(IntValues::SessionCount, 1), -1000);
    EXPECT_TRUE(log.Has("val -2147483648 min -1000 max 1000"));

    FloatValueLimit nanLimit{1.5f, 2.5f, 0, ValueOverLimitAction::Clamp};
    limits->floatLimits.assign(2, nanLimit);
    // NaN compares false with both bounds, so plain comparisons would let it through. It has to
    // come out as the minimum.
    EXPECT_EQ(limits->checkFloat(1, std::nanf("")), 1.5f);
    EXPECT_EQ(limits->checkFloat(1, std::numeric_limits<float>::infinity()), 2.5f);
}

TEST_F(SlotStore, ChangeRecordingSparesUpgradesButNotStatistics) {
    store->recordChanges = false;
    store->setInt(IntValues::Coins, 5);
    store->setIntFlag(IntValueFlag::TutorialDone, true);
    store->setLong(LongValues::Mission_Timer, 9);
    EXPECT_EQ(store->generationCount, 0);
    // Statistics raise the generation even with recording off, so this call and AddStats account
    // for the 2 below.
    store->setStat(RUNTIMESTAT::CountRuns, 3);
    Varnel::RuntimeStatisticsBase run;
    run.SetValue(RUNTIMESTAT::CoinsCollected, 40);
    // The second argument is a factor: 40 times -2 adds -80 to a statistic that stood at 0.
    store->AddStats(run, -2);
    EXPECT_EQ(store->generationCount, 2);
    EXPECT_EQ(store->getStat(RUNTIMESTAT::CoinsCollected), -80);
}

TEST_F(SlotStore, RandomStateSurvivesTheBlob) {
    auto source = std::make_shared<UserDataBase>();
    Randomise(*source, 7);
    const Bytes blob = source->GenerateSaveData_v1();
    ASSERT_EQ(store->LoadSave(1, 0, 12, blob), LoadSaveResult::Accepted);
    ExpectSameSlots(*store, *source);
    EXPECT_EQ(store->generationCount, 12);
    EXPECT_EQ(store->generationCountLoaded, 12);
    EXPECT_EQ(blob, store->GenerateSaveData_v1());  // decoding left the bytes as they were
}

TEST_F(SlotStore, CountsOtherThanTheArraysLoadWhatFits) {
    // The four surplus ints still have to be read past, because the float and the rest follow
    // them.
    ASSERT_TRUE(store->LoadSave_v1(Blob(390, 1, 1, 4, 29), 0));
    EXPECT_EQ(store->intValues[385], 386);  // the first 386 of 390

    auto partial = std::make_shared<UserDataBase>();
    // The mark shows which slots a short blob leaves alone: 300 values fill 0 to 299, and the
    // others keep -9 instead of becoming zero.
    partial->intValues.fill(-9);
    ASSERT_TRUE(partial->LoadSave_v1(Blob(300, 1, 1, 4, 29), 0));
    EXPECT_EQ(partial->intValues[299], 300);
    EXPECT_EQ(partial->intValues[300], -9);
    EXPECT_EQ(partial->intValues[385], -9);
}

TEST_F(SlotStore, BrokenBlobsChangeNothing) {
    Randomise(*store, 3);
    // The ints lead the blob, so a decoder writing straight into the store would have overwritten
    // them before it noticed a missing last byte.
    const auto before = store->intValues;
    struct Case {
        const char* name;
        Bytes blob;
        const char* line;
    };
    // The well-formed blob has 774 bytes: 20 of header, 709 for the ints (1 to 63 take one byte,
    // 64 to 386 two), 12 for float and double, 4 longs and 29 statistics. One extra byte leaves
    // the position at 774 of 775, and that alone makes the load fail.
    Bytes shorter = Blob(386, 1, 1, 4, 29);
    shorter.pop_back();
    Bytes huge = Blob(0, 1, 1, 4, 0);
    // Offset 16 is the top byte of the fifth big-endian count.
    huge[16] = 0x7F;  // the statistics count becomes 0x7F000000
    huge.resize(40);
    const Case cases[] = {
        {"one byte more", Blob(386, 1, 1, 4, 29, 1), "LoadSave_v1 failed. valid True pos 774 length 775"},
        {"one byte less", shorter, "LoadSave_v1 failed. valid False"},
        {"negative count", Blob(-1, 1, 1, 4, 29), "negative count int values -1"},
        {"negative stat count", Blob(386, 1, 1, 4, -3), "negative count stat values -3"},
        // A header promising two billion values sizes nothing: rejected before anything is read.
        {"huge count", huge, "LoadSave_v1 failed. valid False pos 20 length 40"},
        {"empty", Bytes{}, "LoadSave_v1 failed. valid False pos 0 length 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        EXPECT_FALSE(store->LoadSave_v1(c.blob, 0));
        EXPECT_TRUE(log.Has(c.line)) << log.All();
        EXPECT_EQ(store->intValues, before);
    }
}

TEST_F(SlotStore, LoadSaveRejectsWithoutMovingTheGenerations) {
    const Bytes good = Blob(386, 1, 1, 4, 29);
    EXPECT_EQ(store->LoadSave(2, 0, 5, good), LoadSaveResult::UnsupportedVersion);
    EXPECT_TRUE(log.Has("Unsupported save data version 2"));
    EXPECT_EQ(log.Count("SDK:  LoadSaveVersion "), 1);

    // A failed decode leaves the counters where they were.
    EXPECT_EQ(store->LoadSave(1, 0, 40, Blob(386, 1, 1, 4, 29, 1)), LoadSaveResult::DecodeFailed);
    EXPECT_EQ(store->generationCount, 0);
    EXPECT_EQ(store->generationCountLoaded, 0);

    // A stored generation of 0 loads into a fresh store.
    EXPECT_EQ(store->LoadSave(1, 0, 0, good), LoadSaveResult::Accepted);
    EXPECT_EQ(store->intValues[1], 2);

    // Once a save is held, the same or an older one is refused.
    EXPECT_EQ(store->LoadSave(1, 0, 0, good), LoadSaveResult::OlderGeneration);
    EXPECT_TRUE(log.Has("Tried to load same or older save data 0 loaded 0"));
    EXPECT_EQ(store->LoadSave(1, 0, 1, good), LoadSaveResult::Accepted);
}

TEST_F(SlotStore, StateCountsAsSavedOnlyOnceTheWriteSucceeded) {
    EXPECT_FALSE(store->NeedsSave());
    store->setInt(IntValues::Coins, 10);
    EXPECT_TRUE(store->NeedsSave());
    std::int32_t version = 0;
    // Generating marks the current state as handed over, so the same state is not saved again
    // while the write is under way. SaveFinished then confirms it or, on failure, makes it due
    // again.
    store->GenerateSaveData(version);
    EXPECT_EQ(version, 1);
    EXPECT_FALSE(store->NeedsSave());  // on its way to the file
    store->SaveFinished(store->generationCount, false);
    EXPECT_TRUE(store->NeedsSave());  // the failed write is retried at the next save point
    store->GenerateSaveData(version);
    store->SaveFinished(store->generationCount, true);
    EXPECT_FALSE(store->NeedsSave());
    // After a confirmed write this field stands for the generation known to be in the file,
    // whether it got there by a load or a save.
    EXPECT_EQ(store->generationCountLoaded, store->generationCount);
    // An older save finishing late does not move the saved generation back.
    store->SaveFinished(0, true);
    EXPECT_EQ(store->generationCountLoaded, store->generationCount);
}

}  // namespace
