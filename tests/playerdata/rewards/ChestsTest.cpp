/*
 * Covers the life of a chest: it enters the single timed slot or a store counted by type, waits
 * for its opening time, and turns into rewards. Opening the slot pulls the next chest from the
 * stores and restarts the wait, so the order of adding, moving the clock and opening matters. The
 * rewards come from a seeded generator, which lets a second generator with the same seed predict
 * them. Refused chests are checked through the log as well as through unchanged save values.
 */
#include <vector>

#include "engine/platform/MT19937.h"
#include "playerdata/tables/BOOLEANFLAGS.h"
#include "tests/playerdata/rewards/RewardsFixture.h"

namespace rewards_test {
namespace {

using Chests = RewardsFixture;

constexpr std::int32_t kNow = static_cast<std::int32_t>(kJan31Noon);
// The opening wait of the chests used here. The save holds the moment of opening, so a chest
// placed at kNow is expected to show kNow + kThreeHours.
constexpr std::int32_t kThreeHours = 3 * 3600;

// The slot is tried first and the stores second. A mystery chest is therefore accepted by an empty
// slot but lost when the slot is full, while a type without a chest record is refused even with
// the slot free.
TEST_F(Chests, NewChestsFillTheEmptySlotOrAreStored) {
    struct Case {
        const char* name;
        GLOBALTYPE inSlot;
        GLOBALTYPE added;
        GLOBALTYPE slotAfter;
        std::int32_t goodCount, bestCount;
        std::int32_t timerAfter;  // 0: untouched
        const char* error;
    };
    // Used both as slot content and as an added chest: in the slot it counts as empty and is
    // overwritten, when added it is rejected with an error.
    const GLOBALTYPE reserved = GLOBALTYPE::Reserved_Chest_2;  // no chest record
    const Case cases[] = {
        {"empty slot takes the chest and starts the timer", GLOBALTYPE::None, GLOBALTYPE::Chest_Good,
         GLOBALTYPE::Chest_Good, 0, 0, kNow + kThreeHours, nullptr},
        {"full slot stores the chest", GLOBALTYPE::Chest_Good, GLOBALTYPE::Chest_Best, GLOBALTYPE::Chest_Good, 0, 1, 0,
         nullptr},
        {"a mystery chest has no store and is dropped", GLOBALTYPE::Chest_Good, GLOBALTYPE::Chest_Mystery,
         GLOBALTYPE::Chest_Good, 0, 0, 0, "Unknown chest type 134"},
        {"a mystery chest may wait in the slot", GLOBALTYPE::None, GLOBALTYPE::Chest_Mystery, GLOBALTYPE::Chest_Mystery,
         0, 0, kNow + kThreeHours, nullptr},
        {"a slot holding no known chest is refilled", reserved, GLOBALTYPE::Chest_Good, GLOBALTYPE::Chest_Good, 0, 0,
         kNow + kThreeHours, nullptr},
        {"an unknown type never reaches the slot", GLOBALTYPE::None, reserved, GLOBALTYPE::None, 0, 0, 0,
         "Unknown chest type 135"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // The values are reset because the cases share one save. A timer of 0 beforehand makes an
        // untouched timer distinguishable from a newly started one.
        data->setInt(IntValues::Chest_Slot_1, static_cast<std::int32_t>(c.inSlot));
        data->setInt(IntValues::Good_Chest_Count, 0);
        data->setInt(IntValues::Best_Chest_Count, 0);
        data->setInt(IntValues::Chest_Timer_Seconds, 0);
        handler->AddNewChest(c.added);
        EXPECT_EQ(handler->GetSlotChestType(0), c.slotAfter);
        EXPECT_EQ(handler->GetChestCount(GLOBALTYPE::Chest_Good), c.goodCount);
        EXPECT_EQ(handler->GetChestCount(GLOBALTYPE::Chest_Best), c.bestCount);
        EXPECT_EQ(handler->ChestTimerOpeningSeconds(), c.timerAfter);
        if (c.error)
            EXPECT_TRUE(log.Has(c.error));
        else
            EXPECT_EQ(log.Errors(), 0);
    }
}

// The first Good chest takes the slot and the other three go to the stores. They come back as
// Best, Better, Good, by value and not in the order they were added.
TEST_F(Chests, SlotOpensAfterItsTimerAndRefillsBestFirst) {
    handler->AddNewChest(GLOBALTYPE::Chest_Good);
    handler->AddNewChest(GLOBALTYPE::Chest_Best);
    handler->AddNewChest(GLOBALTYPE::Chest_Better);
    handler->AddNewChest(GLOBALTYPE::Chest_Good);

    // One second before the opening time the chest stays where it is; the first step below runs at
    // exactly that time and succeeds.
    SetNow(kJan31Noon + kThreeHours - 1);
    EXPECT_EQ(handler->TryOpenSlotOneChest(), GLOBALTYPE::None);
    EXPECT_EQ(handler->GetSlotChestType(0), GLOBALTYPE::Chest_Good);

    struct Step {
        GLOBALTYPE opened, nextInSlot;
        // Stored chests after the step. The chest that moved into the slot is no longer counted,
        // so the first step leaves one Good, one Better and no Best.
        std::int32_t good, better, best;
    };
    const Step steps[] = {
        {GLOBALTYPE::Chest_Good, GLOBALTYPE::Chest_Best, 1, 1, 0},
        {GLOBALTYPE::Chest_Best, GLOBALTYPE::Chest_Better, 1, 0, 0},
        {GLOBALTYPE::Chest_Better, GLOBALTYPE::Chest_Good, 0, 0, 0},
        {GLOBALTYPE::Chest_Good, GLOBALTYPE::None, 0, 0, 0},
    };
    double now = kJan31Noon + kThreeHours;
    for (const Step& s : steps) {
        SCOPED_TRACE(static_cast<int>(s.opened));
        SetNow(now);
        // Has to be read before opening, because a refill overwrites it.
        const std::int32_t timerBefore = handler->ChestTimerOpeningSeconds();
        EXPECT_EQ(handler->TryOpenSlotOneChest(), s.opened);
        EXPECT_EQ(handler->GetSlotChestType(0), s.nextInSlot);
        EXPECT_EQ(handler->GetChestCount(GLOBALTYPE::Chest_Good), s.good);
        EXPECT_EQ(handler->GetChestCount(GLOBALTYPE::Chest_Better), s.better);
        EXPECT_EQ(handler->GetChestCount(GLOBALTYPE::Chest_Best), s.best);
        // A refilled slot waits again; an emptied one keeps the old time.
        EXPECT_EQ(handler->ChestTimerOpeningSeconds(),
                  s.nextInSlot == GLOBALTYPE::None ? timerBefore : static_cast<std::int32_t>(now) + kThreeHours);
        now += kThreeHours;
    }
    log.Clear();
    SetNow(now);
    // The old time has passed and the slot is empty, so the call gets as far as opening and logs
    // the type None. An early call, by contrast, just returns None.
    EXPECT_EQ(handler->TryOpenSlotOneChest(), GLOBALTYPE::None);
    EXPECT_TRUE(log.Has("Tried to open invalid chestType. Type was: None"));
}

// Skipping does not open the chest. It moves the opening time to one second before now, and the
// ordinary opening call then succeeds.
TEST_F(Chests, SkippingTheTimerOpensAtOnceAndOnlySlotZeroExists) {
    handler->AddNewChest(GLOBALTYPE::Chest_Better);
    handler->SkipChestTimer();
    EXPECT_EQ(handler->ChestTimerOpeningSeconds(), kNow - 1);
    for (std::int32_t index : {1, 2, -1}) {
        SCOPED_TRACE(index);
        log.Clear();
        EXPECT_EQ(handler->GetSlotSaveValue(index), IntValues::None);
        EXPECT_EQ(handler->GetSlotChestType(index), GLOBALTYPE::None);
        EXPECT_TRUE(log.Has("Invalid slotIndex " + std::to_string(index)));
    }
    EXPECT_EQ(handler->TryOpenSlotOneChest(), GLOBALTYPE::Chest_Better);
}

// Predicts the draw by running the same reward routine on a generator with the same seed. The two
// lists match only as long as OpenChest takes its numbers from the host's generator, in the same
// order and with no extra draws.
TEST_F(Chests, OpeningGivesTheWeightedRewardsOfTheAppGenerator) {
    using Tier = Brivo::Tier;
    currencies->CurrencyTiers = {
        {Tier::Tier_1, {{GLOBALTYPE::Resource_Wood, {{1, 5}, {3, 7}}}, {GLOBALTYPE::Currency_Energy, {{1, 2}}}}}};
    // Index 2 is the record of Chest_Best. Six guaranteed draws from the one tier make it likely
    // that both wood and energy turn up.
    currencies->Chests[2].ChestGuaranteedRewards = {{Tier::Tier_1, 6}};

    for (bool tightEnergy : {false, true}) {
        SCOPED_TRACE(tightEnergy);
        tuning->BooleanFlags = tightEnergy ? static_cast<std::int32_t>(Brivo::BOOLEANFLAGS::TightEnergy) : 0;
        // Seeded again in each round, since the previous opening has moved the generator on.
        game->host.random.Seed(77);
        engine::MT19937 same(77);
        std::vector<Value> expected;
        currencies->CreateChestRewardsToList(GLOBALTYPE::Chest_Best, expected, same);
        // Summed because six draws over two types must repeat a type, and repeated entries are
        // credited together.
        std::int32_t wood = 0, energy = 0;
        for (const Value& v : expected) {
            if (v.Type == GLOBALTYPE::Resource_Wood) wood += v.Amount;
            if (v.Type == GLOBALTYPE::Currency_Energy) energy += v.Amount;
        }
        // Without any energy both rounds would expect a balance of 1, and the tight energy rule
        // would go untested.
        ASSERT_GT(energy, 0) << "the seed must draw energy";

        data->setInt(IntValues::Coins, 10);
        data->setInt(IntValues::Resource_Wood, 0);
        data->setInt(IntValues::Mission_Energy, 1);
        // The returned list is the full draw in both rounds. The flag affects only what is
        // credited, so the list can show energy that the balance never receives.
        EXPECT_EQ(handler->OpenChest(GLOBALTYPE::Chest_Best), expected);
        EXPECT_EQ(Int(IntValues::Coins), 310);
        EXPECT_EQ(Int(IntValues::Resource_Wood), wood);
        // Tight energy shows the chest's energy without giving it.
        EXPECT_EQ(Int(IntValues::Mission_Energy), tightEnergy ? 1 : 1 + energy);
    }
}

// None is accepted silently, while a type without a record logs an error. In both cases the list
// is empty and neither coins nor the generation count move.
TEST_F(Chests, OpeningNothingOrAnUnknownChestChangesNothing) {
    data->setInt(IntValues::Coins, 10);
    const std::int32_t generation = data->generationCount;
    EXPECT_TRUE(handler->OpenChest(GLOBALTYPE::None).empty());
    EXPECT_EQ(log.Errors(), 0);
    EXPECT_TRUE(handler->OpenChest(GLOBALTYPE::Reserved_Chest_3).empty());
    EXPECT_TRUE(log.Has("Failed to create rewards from chest"));
    EXPECT_EQ(Int(IntValues::Coins), 10);
    EXPECT_EQ(data->generationCount, generation);
}

// The amount is ignored for chests: 3 puts one Good chest in the slot and 5 stores one Better
// chest. Were the amount used, the surplus Good chests would show up in the store.
TEST_F(Chests, ChestRewardsThroughTheCurrencyPathAddOneChest) {
    handler->GiveCurrency(GLOBALTYPE::Chest_Good, 3, false);
    handler->GiveCurrency(GLOBALTYPE::Chest_Better, 5, false);
    EXPECT_EQ(handler->GetSlotChestType(0), GLOBALTYPE::Chest_Good);
    EXPECT_EQ(handler->GetChestCount(GLOBALTYPE::Chest_Better), 1);
}

}  // namespace
}  // namespace rewards_test
