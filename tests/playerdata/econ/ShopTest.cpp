/*
 * Exercises the shop and the repair levels through the handler, from a purchase down to the flags,
 * balances and timers it changes. The Shop fixture fills small lists of offers, free items, shop
 * items and subscriptions; a purchase picks from them by index or by store id. Other tests on it
 * cover forced offers, adverts and the timed free item. The Repairs fixture builds two levels with
 * their costs, which are bought in order as the saved count of finished repairs goes up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/tools/Tools.h"
#include "tests/playerdata/econ/EconTestSupport.h"

namespace econtest {
namespace {

using ShopItem = Brivo::GeneralConfigsAsset::ShopItem;

// Builds one list entry. The hours matter for free items only, hence the default of 0 for the
// rest.
ShopItem Item(std::string id, IntValueFlag flag, std::vector<Value> values, std::int32_t hours = 0) {
    ShopItem item;
    item.shopID = std::move(id);
    item.nonConsumableSaveValue = flag;
    item.itemValues = std::move(values);
    item.availabilityInHours = hours;
    return item;
}

class Shop : public Economy {
protected:
    // The ids both and sub each stand in two lists on purpose, so that a lookup by id shows which
    // lists it reaches. A purchase by index does not depend on them.
    void SetUp() override {
        Economy::SetUp();
        auto& shop = configs().shop;
        shop.SpecialOffers = {Item("bundle", IntValueFlag::Offer_VivuRuzBundle_Bought,
                                   {Value(GLOBALTYPE::Currency_Coins, 500), Value(GLOBALTYPE::Reward_NoAds, 1)}),
                              Item("both", IntValueFlag::No_Ads_Bought, {Value(GLOBALTYPE::Reward_FreeRevive, 1)})};
        // The two durations differ, so the saved timer also tells which item was picked.
        shop.PossibleFreeItems = {Item("free-empty", IntValueFlag::None, {}, 2),
                                  Item("free-coins", IntValueFlag::None, {Value(GLOBALTYPE::Currency_Coins, 50)}, 6)};
        // The leading entry of type None must be passed over without an error, and the value after
        // it must still be given.
        shop.ShopItems = {Item("energy", IntValueFlag::None,
                               {Value(GLOBALTYPE::None, 9), Value(GLOBALTYPE::Reward_IncreaseMaxEnergy, 8)}),
                          Item("both", IntValueFlag::None, {Value(GLOBALTYPE::Currency_Coins, 100)}),
                          Item("sub", IntValueFlag::None, {Value(GLOBALTYPE::Currency_Coins, 7)})};
        shop.Subscriptions = {Item("sub", IntValueFlag::Subscribed_Product_1, {})};
        Brivo::GeneralConfigsAsset::SubscriberBenefits benefits;
        benefits.requiredSaveValue = IntValueFlag::Subscribed_Product_1;
        // The None entry must set nothing. The second benefit group hangs on a different flag, so
        // buying the subscription must not hand out its LoginRewardCollected.
        benefits.subscriberBenefits = {{IntValueFlag::SubEnabled_NoAds}, {IntValueFlag::None}};
        Brivo::GeneralConfigsAsset::SubscriberBenefits other;
        other.requiredSaveValue = IntValueFlag::No_Ads_Bought;
        other.subscriberBenefits = {{IntValueFlag::LoginRewardCollected}};
        shop.subscriberBenefits = {benefits, other};
    }
};

// Checks each list by its effects: the item's own flag, the coins, the flags given as rewards, the
// maximum energy and the revives. Index 0 means four different things here, depending on the bools
// passed with it.
TEST_F(Shop, APurchaseGivesWhatItsPlaceInTheShopHolds) {
    struct Case {
        const char* name;
        std::int32_t index;
        // At most one of these is true and names the list; with all three false the index goes
        // into ShopItems.
        bool freeItem, specialOffer, subscription;
        std::int32_t coins;
        std::vector<IntValueFlag> flagsSet;
        std::int32_t maxEnergy, freeRevives;
    };
    const Case cases[] = {
        {"special offer", 0, false, true, false, 500, {IntValueFlag::Offer_VivuRuzBundle_Bought, IntValueFlag::No_Ads_Bought}, 0, 0},
        {"special offer with a revive", 1, false, true, false, 0, {IntValueFlag::No_Ads_Bought}, 0, 1},
        {"free item without values", 0, true, false, false, 0, {}, 0, 0},
        {"free item", 1, true, false, false, 50, {}, 0, 0},
        {"shop item raising the maximum energy", 0, false, false, false, 0, {}, 8, 0},
        {"shop item", 1, false, false, false, 100, {}, 0, 0},
        {"subscription and its benefits", 0, false, false, true, 0,
         {IntValueFlag::Subscribed_Product_1, IntValueFlag::SubEnabled_NoAds}, 0, 0},
    };
    // LoginRewardCollected is expected by no row. It is watched to catch a benefit given without
    // its required flag being bought through a subscription.
    const IntValueFlag watched[] = {IntValueFlag::Offer_VivuRuzBundle_Bought, IntValueFlag::No_Ads_Bought,
                                    IntValueFlag::Subscribed_Product_1, IntValueFlag::SubEnabled_NoAds,
                                    IntValueFlag::LoginRewardCollected};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Flags stay set in the save, so without this the offer rows would make later rows look as
        // if they had granted No_Ads_Bought.
        for (IntValueFlag f : watched) data().setIntFlag(f, false);
        data().setInt(IntValues::Coins, 0);
        data().setInt(IntValues::MissionMaxEnergy, 0);
        data().setInt(IntValues::FreeRevivesCount, 0);
        handler().HandlePurchase(c.index, c.freeItem, c.specialOffer, c.subscription);
        EXPECT_EQ(data().getInt(IntValues::Coins), c.coins);
        for (IntValueFlag f : watched) {
            // Derives the expectation for each watched flag, so a flag set without being listed
            // fails just like a listed one left unset.
            const bool expected = std::find(c.flagsSet.begin(), c.flagsSet.end(), f) != c.flagsSet.end();
            EXPECT_EQ(data().getIntFlag(f), expected) << static_cast<int>(f);
        }
        EXPECT_EQ(data().getInt(IntValues::MissionMaxEnergy), c.maxEnergy);
        EXPECT_EQ(data().getInt(IntValues::FreeRevivesCount), c.freeRevives);
    }
    // The log is not cleared in this test, so one error in any row is enough to fail here.
    EXPECT_EQ(log.Errors(), 0);
}

// Valid indexes run from 0 to the size less one: 2 is outside the two offers, 1 outside the single
// subscription, and -1 outside any list. The message has to name the list, which shows that the
// bools chose the right one.
TEST_F(Shop, AnIndexOutsideItsListIsRefusedAndChangesNothing) {
    struct Case {
        const char* name;
        std::int32_t index;
        bool freeItem, specialOffer, subscription;
        const char* list;
    };
    const Case cases[] = {
        {"past the offers", 2, false, true, false, "SpecialOffers"},
        {"negative", -1, false, false, false, "ShopItems"},
        {"past the free items", 2, true, false, false, "PossibleFreeItems"},
        {"past the subscriptions", 1, false, false, true, "Subscriptions"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // Taken afresh in each row, right before the call, because only a change made by this
        // purchase matters.
        const std::int32_t generation = data().generationCount;
        handler().HandlePurchase(c.index, c.freeItem, c.specialOffer, c.subscription);
        EXPECT_EQ(data().generationCount, generation);
        EXPECT_TRUE(log.Has(std::string("outside ") + c.list));
    }
    // An authored character reward naming no character unlocks nothing.
    configs().shop.ShopItems[0].itemValues = {Value(GLOBALTYPE::Reward_UnlockCharacter, 6)};
    // Drops the messages of the refused indexes above, so the one looked for below belongs to this
    // purchase.
    log.Clear();
    const std::int32_t generation = data().generationCount;
    handler().HandlePurchase(0, false, false, false);
    EXPECT_EQ(data().generationCount, generation);
    EXPECT_TRUE(log.Has("no character 6"));
}

// Item 0 offers a maximum of 8. A player who already has 10 keeps it, as the larger value wins.
TEST_F(Shop, AMaximumEnergyPurchaseNeverLowersIt) {
    data().setInt(IntValues::MissionMaxEnergy, 10);
    handler().HandlePurchase(0, false, false, false);
    EXPECT_EQ(data().getInt(IntValues::MissionMaxEnergy), 10);
}

// The id both also belongs to a shop item worth 100 coins, so 0 coins prove that the search ended
// at the offer. The id sub gives 7 coins from its shop item and then sets the flag from the
// subscription. For energy and an unknown id, coins and both flags stay as they were.
TEST_F(Shop, AStorePurchaseReachesTheListsThatNameIt) {
    struct Case {
        const char* id;
        std::int32_t coins;
        bool offerFlag, subscribed;
    };
    const Case cases[] = {
        {"both", 0, true, false},  // a special offer stops the search
        {"sub", 7, false, true},   // a shop item goes on to the subscriptions
        {"energy", 0, false, false},
        {"unknown", 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Earlier ids leave coins and flags behind, which would hide whether the current id
        // reached a list.
        data().setInt(IntValues::Coins, 0);
        data().setIntFlag(IntValueFlag::No_Ads_Bought, false);
        data().setIntFlag(IntValueFlag::Subscribed_Product_1, false);
        handler().RealMoneyPurchaseDone(c.id, false);
        EXPECT_EQ(data().getInt(IntValues::Coins), c.coins);
        EXPECT_EQ(data().getIntFlag(IntValueFlag::No_Ads_Bought), c.offerFlag);
        EXPECT_EQ(data().getIntFlag(IntValueFlag::Subscribed_Product_1), c.subscribed);
    }
}

// Offers are forced while the saved day count is below the configured 3, so day 2 is forced and
// day 3 is not. A subscriber is exempt even on day 0, and without a slot to count in nothing is
// forced.
TEST_F(Shop, OffersAndAdvertsFollowTheSavedCounts) {
    configs().shop.daysOffersAreForced = 3;
    struct Case {
        const char* name;
        IntValues daysSlot;
        std::int32_t days;
        bool subscribed;
        bool forced;
    };
    const Case cases[] = {
        {"inside the forced days", IntValues::IAP_ForcedAdsDay_1, 2, false, true},
        {"forced days over", IntValues::IAP_ForcedAdsDay_1, 3, false, false},
        {"a subscriber", IntValues::IAP_ForcedAdsDay_1, 0, true, false},
        {"no forced-days slot", IntValues::None, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        configs().shop.offersForcedDaysSaveValue = c.daysSlot;
        // None stands for no slot, so there is nothing to write the days to.
        if (c.daysSlot != IntValues::None) data().setInt(c.daysSlot, c.days);
        data().setIntFlag(IntValueFlag::Subscribed_Product_1, c.subscribed);
        EXPECT_EQ(handler().AreOffersStillForced(), c.forced);
    }
    struct Ad {
        std::int32_t every, runs, watchedOnRun;
        bool shown;
    };
    // An advert is due once the runs since the last watched one reach the interval: 7 - 5 = 2 is
    // too few for 3, while 8 - 5 = 3 is enough. An interval of 0 or less shows it at once, even
    // when the watched run lies ahead of the run count.
    const Ad ads[] = {{0, 0, 0, true}, {-1, 0, 5, true}, {3, 7, 5, false}, {3, 8, 5, true}, {3, 9, 5, true}};
    for (const Ad& a : ads) {
        SCOPED_TRACE(std::to_string(a.every) + " " + std::to_string(a.runs) + " " + std::to_string(a.watchedOnRun));
        configs().RunCountForForcedAd = a.every;
        data().setStat(Brivo::Enums::RUNTIMESTAT::CountRuns, a.runs);
        data().setInt(IntValues::AdWatchedOnRunNumber, a.watchedOnRun);
        EXPECT_EQ(handler().ShouldInterstitialBeShown(), a.shown);
    }
    // Cleared first, so the answer below can only come from the subscriber's flag.
    data().setIntFlag(IntValueFlag::No_Ads_Bought, false);
    data().setIntFlag(IntValueFlag::SubEnabled_NoAds, true);
    EXPECT_TRUE(handler().HasNoAds());
}

// The first call picks an item and starts its timer but still answers false; the next call finds
// the offer running and answers true without picking again. The frozen clock makes the end time
// exact.
TEST_F(Shop, TheFreeItemIsPickedOnceWithTheAppsGenerator) {
    engine::Time::SetWallClock([] { return 1700000000.0; }, 0);
    const std::int32_t nowSeconds = Varnel::Tools::getSecondsSinceEpochNow();
    for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        // An index of -1 with a timer of 0 is the state before any pick. Each seed needs it again,
        // or the offer from the previous seed would still be running.
        data().setInt(IntValues::Shop_FreeItemIndex, -1);
        data().setInt(IntValues::Shop_FreeItemTimer, 0);
        game->host.random.Seed(seed);
        // A second generator with the same seed predicts the pick. This holds only while the
        // handler draws once, with the same range, and nothing else draws from the host's
        // generator in between.
        engine::MT19937 same(seed);
        const std::int32_t expected = same.RandomInt(0, 1);
        EXPECT_FALSE(handler().checkFreeItemAvailability());  // nothing was picked before
        EXPECT_EQ(data().getInt(IntValues::Shop_FreeItemIndex), expected);
        const std::int32_t hours = expected == 0 ? 2 : 6;
        // The timer holds the end of the offer in seconds: now + 7200 for the first item, now +
        // 21600 for the second.
        EXPECT_EQ(data().getInt(IntValues::Shop_FreeItemTimer), nowSeconds + hours * 3600);
        // A running offer is kept.
        EXPECT_TRUE(handler().checkFreeItemAvailability());
        EXPECT_EQ(data().getInt(IntValues::Shop_FreeItemIndex), expected);
    }
    // With no items to choose from the call must leave the index at -1 rather than store one that
    // points nowhere.
    configs().shop.PossibleFreeItems.clear();
    data().setInt(IntValues::Shop_FreeItemIndex, -1);
    data().setInt(IntValues::Shop_FreeItemTimer, 0);
    EXPECT_FALSE(handler().checkFreeItemAvailability());
    EXPECT_EQ(data().getInt(IntValues::Shop_FreeItemIndex), -1);
}

class Repairs : public Economy {
protected:
    // The first level costs two currencies and the second only bricks, so a purchase that looked
    // up the wrong level would fail for lack of the other's goods.
    void SetUp() override {
        Economy::SetUp();
        auto& levels = res->MissionFixesAsset->RepairableLevels;
        levels.resize(2);
        levels[0].missionsRequired = 2;
        levels[0].Costs = {Value(GLOBALTYPE::Resource_Wood, 3), Value(GLOBALTYPE::Currency_Coins, 100)};
        levels[1].missionsRequired = 5;
        levels[1].Costs = {Value(GLOBALTYPE::Resource_Bricks, 1)};
    }
};

// The saved repair count is also the index of the next level, so 0 buys the first, 1 the second,
// and 2 is past the end and refused whatever the player owns. The missions count for the
// affordable answer alone: with 1 of 2 missions that answer is false, yet the purchase goes
// through on its costs.
TEST_F(Repairs, TheNextLevelIsBoughtWhenItsCostsAndMissionsAreMet) {
    struct Case {
        const char* name;
        std::int32_t bought, missions, wood, coins, bricks;
        bool affordable, boughtNow;
    };
    const Case cases[] = {
        {"first level", 0, 2, 3, 100, 0, true, true},
        {"too few missions, bought anyway", 0, 1, 3, 100, 0, false, true},
        {"one cost short", 0, 9, 3, 99, 0, false, false},
        {"second level", 1, 5, 0, 0, 1, true, true},
        {"every level bought", 2, 9, 9, 999, 9, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data().setInt(IntValues::MissionFixesDoneCount, c.bought);
        data().setInt(IntValues::MissionsCompletedCount, c.missions);
        data().setInt(IntValues::Resource_Wood, c.wood);
        data().setInt(IntValues::Coins, c.coins);
        data().setInt(IntValues::Resource_Bricks, c.bricks);
        data().setInt(IntValues::TotalCoinsSpent, 0);
        // Asked before the purchase, which uses up the goods and moves on to the next level.
        EXPECT_EQ(handler().CanAffordNextRepairable(), c.affordable);
        EXPECT_EQ(handler().TryToBuyNextRepairablesLevel(), c.boughtNow);
        EXPECT_EQ(handler().GetMissionFixedDoneCount(), c.bought + (c.boughtNow ? 1 : 0));
        // Rows that buy the first level hold exactly its costs, 3 wood and 100 coins. That is why
        // the wood ends at 0 and the coins spent equal the starting coins.
        if (c.boughtNow && c.bought == 0) {
            EXPECT_EQ(data().getInt(IntValues::Resource_Wood), 0);
            EXPECT_EQ(data().getInt(IntValues::TotalCoinsSpent), c.coins);
        } else if (!c.boughtNow) {
            // In the row with 99 coins the wood would suffice, so unchanged coins show that a
            // refused level takes no part payment of them.
            EXPECT_EQ(data().getInt(IntValues::Coins), c.coins);
        }
    }
}

}  // namespace
}  // namespace econtest
