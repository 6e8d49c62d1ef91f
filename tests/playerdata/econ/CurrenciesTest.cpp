/*
 * Runs the data handler's giving and spending calls against a started player and checks the save
 * slots they leave behind. The table tests write a known balance, make the call, then read back
 * the balance and the lifetime coin counters. Rows of one table share a single player, so the
 * slots a row compares are written again before its call. Tests of refused or unknown types look
 * at the captured log or the data's generation count instead, and the pick-up test reads the
 * counts kept by the test host.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/playerdata/econ/EconTestSupport.h"

namespace econtest {
namespace {

using Handler = Brivo::DataHandler;

// One earn or spend from a known balance: the answer, the slot after it and the lifetime counters.
struct EarnSpendCase {
    const char* name;
    // The one balance the row sets and compares. A call that also touches another slot, such as a
    // purchase with its price, is judged here by this slot alone.
    IntValues slot;
    std::int32_t start;
    std::function<bool(Handler&)> op;
    bool answer;
    std::int32_t after;
    // Lifetime counters start from 0 in each row, so these are the changes made by the one call,
    // not running totals.
    std::int32_t gained;
    std::int32_t spent;
};

// Adds nothing to Economy; it gives these tests a suite name of their own.
class EarnAndSpend : public Economy {};

// The price has to be between zero and the balance for a spend to go through. The negative prices
// matter because a plain subtraction would turn a price of -5 on 10 coins into a balance of 15;
// the rows demand a refusal and an unchanged 10.
TEST_F(EarnAndSpend, BalancesMoveOnlyByWhatWasGivenOrSpent) {
    // Adapts calls without a result to the bool that op must return. The inner lambda captures f
    // by value, since f is a parameter and is gone once yes returns. For these rows the answer is
    // true by construction, so only the slot and the counters test anything.
    auto yes = [](auto f) { return [f](Handler& h) { f(h); return true; }; };
    // Lifetime counters belong to coins: 4 coins spent count as 4, while 4 wood spent leave both
    // counters at 0. The way in matters too, as CoinsGiven(5) raises the gained count by 5 but
    // GiveCurrency with 3 coins raises only the balance. In the energy row 5 + 3 gives 8, although
    // the fixture tunes the maximum to 5.
    const std::vector<EarnSpendCase> cases = {
        {"coins given", IntValues::Coins, 10, yes([](Handler& h) { h.CoinsGiven(5, true); }), true, 15, 5, 0},
        {"no coins given", IntValues::Coins, 10, yes([](Handler& h) { h.CoinsGiven(0, true); }), true, 10, 0, 0},
        {"negative coins given", IntValues::Coins, 10, yes([](Handler& h) { h.CoinsGiven(-4, false); }), true, 10, 0, 0},
        {"spend the whole balance", IntValues::Coins, 10, [](Handler& h) { return h.TrySpendCoins(10); }, true, 0, 0, 10},
        {"spend past the balance", IntValues::Coins, 10, [](Handler& h) { return h.TrySpendCoins(11); }, false, 10, 0, 0},
        {"coins as a currency", IntValues::Coins, 10,
         [](Handler& h) { return h.TrySpendCurrency(Value(GLOBALTYPE::Currency_Coins, 4)); }, true, 6, 0, 4},
        {"wood as a currency", IntValues::Resource_Wood, 10,
         [](Handler& h) { return h.TrySpendCurrency(Value(GLOBALTYPE::Resource_Wood, 4)); }, true, 6, 0, 0},
        {"too little wood", IntValues::Resource_Wood, 3,
         [](Handler& h) { return h.TrySpendCurrency(Value(GLOBALTYPE::Resource_Wood, 4)); }, false, 3, 0, 0},
        {"character tokens given", IntValues::Character_Token, 2, yes([](Handler& h) { h.CharacterTokensGiven(3); }),
         true, 5, 0, 0},
        {"too few character tokens", IntValues::Character_Token, 2,
         [](Handler& h) { return h.TrySpendCharacterTokens(3); }, false, 2, 0, 0},
        {"character tokens for an unlock", IntValues::Character_Token, 3,
         [](Handler& h) { return h.TrySpendCharactTokens(3); }, true, 0, 0, 0},
        {"magnet tokens", IntValues::Currency_TokenMagnet, 2,
         [](Handler& h) { return h.TrySpendPowerUpTokens(GLOBALTYPE::Currency_TokenMagnet, 2); }, true, 0, 0, 0},
        {"too few pogo tokens", IntValues::Currency_TokenPogoStick, 1,
         [](Handler& h) { return h.TrySpendPowerUpTokens(GLOBALTYPE::Currency_TokenPogoStick, 2); }, false, 1, 0, 0},
        {"bought energy passes the maximum", IntValues::Mission_Energy, 5,
         yes([](Handler& h) { h.GiveCurrency(GLOBALTYPE::Currency_Energy, 3, true); }), true, 8, 0, 0},
        {"given coins count no lifetime gain", IntValues::Coins, 1,
         yes([](Handler& h) { h.GiveCurrency(GLOBALTYPE::Currency_Coins, 3, true); }), true, 4, 0, 0},
        {"nothing given for a zero amount", IntValues::Resource_Metal, 1,
         yes([](Handler& h) { h.GiveCurrency(GLOBALTYPE::Resource_Metal, 0, true); }), true, 1, 0, 0},
        {"a negative coin price", IntValues::Coins, 10, [](Handler& h) { return h.TrySpendCoins(-5); }, false, 10, 0, 0},
        {"a negative wood price", IntValues::Resource_Wood, 10,
         [](Handler& h) { return h.TrySpendCurrency(Value(GLOBALTYPE::Resource_Wood, -5)); }, false, 10, 0, 0},
        {"a negative token price", IntValues::Character_Token, 1,
         [](Handler& h) { return h.TrySpendCharacterTokens(-5); }, false, 1, 0, 0},
        {"a negative power-up token price", IntValues::Currency_TokenMagnet, 1,
         [](Handler& h) { return h.TrySpendPowerUpTokens(GLOBALTYPE::Currency_TokenMagnet, -5); }, false, 1, 0, 0},
        {"bought power-up tokens", IntValues::PowerUp_Token, 0,
         yes([](Handler& h) { h.PurchaseCurrency(Value(GLOBALTYPE::Resource_Metal, 0), Value(GLOBALTYPE::Currency_PowerUpToken, 2)); }),
         true, 2, 0, 0},
    };
    for (const EarnSpendCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without these three writes a row would inherit the previous one's result: the first row
        // leaves 15 coins and a gained count of 5.
        data().setInt(c.slot, c.start);
        data().setInt(IntValues::TotalCoinsGained, 0);
        data().setInt(IntValues::TotalCoinsSpent, 0);
        // The call happens inside this check, so it must stay ahead of the reads below.
        EXPECT_EQ(c.op(handler()), c.answer);
        EXPECT_EQ(data().getInt(c.slot), c.after);
        EXPECT_EQ(data().getInt(IntValues::TotalCoinsGained), c.gained);
        EXPECT_EQ(data().getInt(IntValues::TotalCoinsSpent), c.spent);
    }
}

// The price decides whether the goods arrive. With 50 coins a price of 60 is refused and leaves
// both slots alone; a price of exactly 50 is taken, gives 5 wire and counts as 50 coins spent.
TEST_F(EarnAndSpend, ACurrencyPurchaseIsPaidBeforeAnythingIsGiven) {
    data().setInt(IntValues::Coins, 50);
    handler().PurchaseCurrency(Value(GLOBALTYPE::Currency_Coins, 60), Value(GLOBALTYPE::Resource_Wire, 5));
    // Wire is not set beforehand, so this also relies on a new player starting with none.
    EXPECT_EQ(data().getInt(IntValues::Resource_Wire), 0);
    EXPECT_EQ(data().getInt(IntValues::Coins), 50);
    handler().PurchaseCurrency(Value(GLOBALTYPE::Currency_Coins, 50), Value(GLOBALTYPE::Resource_Wire, 5));
    EXPECT_EQ(data().getInt(IntValues::Resource_Wire), 5);
    EXPECT_EQ(data().getInt(IntValues::Coins), 0);
    EXPECT_EQ(data().getInt(IntValues::TotalCoinsSpent), 50);
}

// A list of costs is paid in full or not touched. In the first row the 50 coins could be paid, but
// 6 wood cannot be paid from 5, so the coins must still be 100 afterwards.
TEST_F(EarnAndSpend, SpendingSeveralCurrenciesIsAllOrNothing) {
    struct Case {
        const char* name;
        std::vector<Value> costs;
        bool answer;
        std::int32_t coins, wood, spent;
        bool enough;  // what the check alone answers
    };
    // The check and the spend disagree in one row only: a cost of -1 wood passes the check, since
    // 5 wood cover it, yet the spend refuses the whole list. An empty list passes both and costs
    // nothing. The unknown type stands before an affordable coin to show that the coin is not
    // taken either.
    const Case cases[] = {
        {"one short", {Value(GLOBALTYPE::Currency_Coins, 50), Value(GLOBALTYPE::Resource_Wood, 6)}, false, 100, 5, 0, false},
        {"exactly enough", {Value(GLOBALTYPE::Currency_Coins, 50), Value(GLOBALTYPE::Resource_Wood, 5)}, true, 50, 0, 50, true},
        {"nothing to pay", {}, true, 100, 5, 0, true},
        {"a negative entry", {Value(GLOBALTYPE::Currency_Coins, 50), Value(GLOBALTYPE::Resource_Wood, -1)}, false, 100, 5, 0,
         true},
        {"a type that is no currency", {Value(GLOBALTYPE::Currency_Crystal, 1), Value(GLOBALTYPE::Currency_Coins, 1)},
         false, 100, 5, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row that can pay exactly leaves 50 coins and no wood, so the next row needs the
        // starting balances restored.
        data().setInt(IntValues::Coins, 100);
        data().setInt(IntValues::Resource_Wood, 5);
        data().setInt(IntValues::TotalCoinsSpent, 0);
        // The check must come before the spend. After the row with exactly enough, no wood is left
        // to cover the 5 it asks for, and the same check would answer differently.
        EXPECT_EQ(handler().CheckIfEnoughResources(c.costs), c.enough);
        EXPECT_EQ(handler().TrySpendCurrencies(c.costs), c.answer);
        EXPECT_EQ(data().getInt(IntValues::Coins), c.coins);
        EXPECT_EQ(data().getInt(IntValues::Resource_Wood), c.wood);
        EXPECT_EQ(data().getInt(IntValues::TotalCoinsSpent), c.spent);
    }
}

// Pins the table from type to slot, which is not one of equal names: Currency_Energy is stored in
// Mission_Energy, for instance. Types without a slot map to None.
TEST_F(EarnAndSpend, CurrencySlotsFollowTheirTypesAndOtherTypesAreRefused) {
    const std::pair<GLOBALTYPE, IntValues> slots[] = {
        {GLOBALTYPE::Resource_Wood, IntValues::Resource_Wood},
        {GLOBALTYPE::Resource_Electronics, IntValues::Resource_Electronics},
        {GLOBALTYPE::Currency_Coins, IntValues::Coins},
        {GLOBALTYPE::Currency_Energy, IntValues::Mission_Energy},
        {GLOBALTYPE::Currency_CharacterToken, IntValues::Character_Token},
        {GLOBALTYPE::Currency_PowerUpToken, IntValues::PowerUp_Token},
        {GLOBALTYPE::Currency_TokenDoubleCoins, IntValues::Currency_TokenDoubleCoins},
        {GLOBALTYPE::Currency_TokenPogoStick, IntValues::Currency_TokenPogoStick},
        {GLOBALTYPE::Currency_Crystal, IntValues::None},
        {GLOBALTYPE::Reward_NoAds, IntValues::None},
    };
    for (auto [type, slot] : slots) {
        SCOPED_TRACE(Brivo::Enums::ToString(type));
        // The log has to start empty for each type, so that a message counts for the row that
        // caused it.
        log.Clear();
        EXPECT_EQ(Handler::CurrencySaveValue(type), slot);
        // Compares two bools, so it fails both when a type without a slot stays silent and when a
        // type with a slot logs the message.
        EXPECT_EQ(log.Has("Unknow resource type. " + Brivo::Enums::ToString(type)), slot == IntValues::None);
    }
    // A type that is no currency writes nothing at all.
    const std::int32_t generation = data().generationCount;
    handler().GiveCurrency(GLOBALTYPE::Currency_Crystal, 5, true);
    // An unchanged generation count stands for no write to any slot, which spares comparing the
    // slots one by one.
    EXPECT_EQ(data().generationCount, generation);
}

// These types are valid gifts though they have no balance to raise, so GiveCurrency must accept
// them without the unknown-type message and without touching coins or character tokens.
TEST_F(EarnAndSpend, UnlockRewardsAndChestsAreNoCurrencyGain) {
    // Gives the chest type an entry in the currencies table, which the fixture leaves empty,
    // before a chest of that type is given.
    res->currenciesAsset->Chests.resize(1);
    res->currenciesAsset->Chests[0].ChestType = GLOBALTYPE::Chest_Good;
    // Read before the loop, so the comparison does not depend on what a new player starts with.
    const std::int32_t coins = handler().CurrentCoinAmount();
    const std::int32_t tokens = handler().CurrentCharacterTokenAmount();
    for (GLOBALTYPE type : {GLOBALTYPE::Reward_UnlockCharacter, GLOBALTYPE::Reward_UnlockAccessory,
                            GLOBALTYPE::Reward_UnlockSite, GLOBALTYPE::Reward_UnlockPowerUp, GLOBALTYPE::Chest_Good}) {
        SCOPED_TRACE(Brivo::Enums::ToString(type));
        log.Clear();
        handler().GiveCurrency(type, 3, true);
        EXPECT_FALSE(log.Has("Unknow resource type"));
    }
    EXPECT_EQ(handler().CurrentCoinAmount(), coins);
    EXPECT_EQ(handler().CurrentCharacterTokenAmount(), tokens);
    // The amount of a chest reward is no count: one chest arrives, in the slot or the store behind it.
    EXPECT_EQ(handler().GetChestCount(GLOBALTYPE::Chest_Good) +
                  (handler().GetSlotChestType(0) == GLOBALTYPE::Chest_Good ? 1 : 0),
              1);
}

// The data tells the root of each pick-up, not of its amount; the root counts them into the run's
// level and shows them (tests/app/root).
using RunPickUps = Economy;

// Amounts and notices are counted apart: 5 + 0 + 2 coins make 7 in the save but two notices,
// because a zero amount sends none. The second argument differs between the two coin gifts and
// changes neither count. Likewise 4 fragments are one notice and 0 fragments none.
TEST_F(RunPickUps, EachPickUpIsToldOnceAndTheSaveCountsTheAmounts) {
    // A reference, so the counts read at the end include the calls made after this line.
    const auto& notices = game->host.notices;
    data().setInt(IntValues::Coins, 0);
    data().setInt(IntValues::TotalCoinsGained, 0);
    handler().CoinsGiven(5, true);
    handler().CoinsGiven(0, true);
    handler().CoinsGiven(2, false);
    handler().CharSkinFragmentGiven(4);
    handler().CharSkinFragmentGiven(0);
    EXPECT_EQ(data().getInt(IntValues::Coins), 7);
    EXPECT_EQ(data().getInt(IntValues::TotalCoinsGained), 7);
    EXPECT_EQ(notices.coinPickUps, 2);
    EXPECT_EQ(notices.skinFragmentPickUps, 1);
}

}  // namespace
}  // namespace econtest
