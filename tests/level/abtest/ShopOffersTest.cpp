// The shop's offer and subscription queries against the player data: purchases, placements,
// blocking flags, and the timed window of an offer at its edges (fixed clock).
#include <gtest/gtest.h>

#include "playerdata/tables/GeneralConfigsAsset.h"
#include "tests/support/RootEconomy.h"

namespace {

using econtest::IntValueFlag;
using econtest::IntValues;
using Brivo::GeneralConfigsAsset;
using Brivo::IAPAvailability;
using Brivo::IAPPlacement;
using ShopItem = GeneralConfigsAsset::ShopItem;

// Non-zero, so a started timer can be told from an unset one, and below 2147483647, so the time
// still fits the 32-bit integer in which an offer's timer is saved.
constexpr double kStart = 1'800'000'000.0;

// Fills only the fields shared by the tests here. `bought` becomes the flag that marks the item as
// purchased; hours, timer slot and blocking flags stay at the ShopItem defaults unless a test sets
// them.
ShopItem Offer(const char* id, IntValueFlag bought, IAPAvailability availability, std::vector<IAPPlacement> placements) {
    ShopItem item;
    item.shopID = id;
    item.nonConsumableSaveValue = bought;
    item.availability = availability;
    item.placements = std::move(placements);
    return item;
}

class ShopOffers : public econtest::RootEconomy {
protected:
    void SetUp() override {
        // The base set-up runs first, so the fixed clock below is the one in place when a test
        // body starts.
        econtest::RootEconomy::SetUp();
        SetNow(kStart);
    }
    void SetNow(double seconds) {
        now = seconds;
        // The callback captures the fixture, not the value, so it reads the current `now` at each
        // call and may be used only while the fixture lives.
        engine::Time::SetWallClock([this] { return now; });
    }
    GeneralConfigsAsset::Shop& shop() { return configs().shop; }

    double now = 0;
};

TEST_F(ShopOffers, ATimedOfferIsFoundUntilItsHoursHavePassedSinceItWasFirstFound) {
    ShopItem timed = Offer("timed", IntValueFlag::Offer_VivuRuzBundle_Bought, IAPAvailability::AvailableForHours, {IAPPlacement::MainMenuLeft});
    // Two hours are 7200 seconds, which gives the edges below: 7200 seconds after the start is
    // still inside the window, 7201 is outside.
    timed.availabilityInHours = 2;
    // The slot holds the second at which the window began. Zero means that it has not begun, and
    // the first query with the availability check writes the current time there.
    timed.availabilityHoursSaveValue = IntValues::IAP_Offer_Timer_1;
    shop().SpecialOffers = {timed};

    EXPECT_EQ(data().getInt(IntValues::IAP_Offer_Timer_1), 0);
    EXPECT_TRUE(configs().IsSpecialOfferAvailableWithPlacement(IAPPlacement::MainMenuLeft, true, false));
    EXPECT_EQ(data().getInt(IntValues::IAP_Offer_Timer_1), static_cast<std::int32_t>(kStart)) << "the window starts now";

    // The last edge is 25 hours on, so an expired offer must stay closed and not open a new window
    // on a later query.
    const struct {
        double at;
        bool found;
    } edges[] = {{kStart + 3600, true}, {kStart + 7200, true}, {kStart + 7201, false}, {kStart + 90000, false}};
    for (const auto& e : edges) {
        SCOPED_TRACE(e.at - kStart);
        SetNow(e.at);
        const ShopItem got = configs().GetSpecialOfferWithPlacement(IAPPlacement::MainMenuLeft, true, false);
        EXPECT_EQ(got.shopID, e.found ? "timed" : "");
        // runtimePlacement is filled in on the returned item with the placement that was asked
        // for; an item returned for a miss keeps None.
        EXPECT_EQ(got.runtimePlacement, e.found ? IAPPlacement::MainMenuLeft : IAPPlacement::None);
        // If a query wrote the slot again, the window would move along with the clock and the
        // offer would not expire.
        EXPECT_EQ(data().getInt(IntValues::IAP_Offer_Timer_1), static_cast<std::int32_t>(kStart)) << "the start is kept";
    }
    // Without the availability check the placement alone decides.
    EXPECT_TRUE(configs().IsSpecialOfferAvailableWithPlacement(IAPPlacement::MainMenuLeft, false, false));
}

TEST_F(ShopOffers, OffersArePassedOverByPurchaseAvailabilityAndPlacement) {
    using Av = IAPAvailability;
    // The type is timed but no timer slot is assigned, so there is nowhere to keep a start time,
    // and the checked search passes the offer over.
    ShopItem timedWithoutSlot = Offer("no slot", IntValueFlag::Offer_VivuRuzBundle_Bought, Av::AvailableForHours, {IAPPlacement::ShopOnly});
    shop().SpecialOffers = {
        Offer("bought", IntValueFlag::Offer_KeepRunning_Bought, Av::Available, {IAPPlacement::ShopOnly}),
        Offer("restorable", IntValueFlag::Offer_CapeCharacter_Bought, Av::RestorableOnly, {IAPPlacement::ShopOnly}),
        timedWithoutSlot,
        Offer("elsewhere", IntValueFlag::Offer_SuperHeroes_Bought, Av::Available, {IAPPlacement::MainMenuRight}),
        Offer("this one", IntValueFlag::Offer_NoAds_Bought, Av::Available, {IAPPlacement::MainMenuRight, IAPPlacement::ShopOnly}),
    };
    // Only the first offer counts as purchased. The next three are unpurchased, so each must be
    // skipped for its own reason: restorable only, no timer slot, wrong placement.
    data().setIntFlag(IntValueFlag::Offer_KeepRunning_Bought, true);
    // The search goes in list order and reaches index 4. ShopOnly is the second placement of that
    // offer, so the whole placement list has to be examined, not just its first entry.
    EXPECT_EQ(configs().GetSpecialOfferWithPlacement(IAPPlacement::ShopOnly, true, false).shopID, "this one");
    // With the check off, purchase and availability are ignored and the first offer with the
    // placement wins, here index 0 although it is bought.
    EXPECT_EQ(configs().GetSpecialOfferWithPlacement(IAPPlacement::ShopOnly, false, false).shopID, "bought");
    EXPECT_FALSE(configs().IsSpecialOfferAvailableWithPlacement(IAPPlacement::GameStart_Autom, true, false));

    // The lookups by save flag ignore whether an offer can be sold: the restorable one is still
    // found at its list position.
    EXPECT_EQ(configs().GetSpecialOfferIndexWithSaveValue(IntValueFlag::Offer_CapeCharacter_Bought), 1);
    EXPECT_EQ(configs().GetSpecialOfferAvailabilityWithSaveValue(IntValueFlag::Offer_CapeCharacter_Bought), Av::RestorableOnly);
    // This flag belongs to no special offer, so the index is -1 and the availability falls back to
    // UnAvailable.
    EXPECT_EQ(configs().GetSpecialOfferIndexWithSaveValue(IntValueFlag::Subscribed_Product_1), -1);
    EXPECT_EQ(configs().GetSpecialOfferAvailabilityWithSaveValue(IntValueFlag::Subscribed_Product_1), Av::UnAvailable);
    // An unknown flag or an unmatched placement is an ordinary answer and must not log an error.
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

TEST_F(ShopOffers, ASetBlockingFlagEndsTheSearchEvenWhenALaterOfferMatches) {
    ShopItem blocked = Offer("blocked", IntValueFlag::Offer_VivuRuzBundle_Bought, IAPAvailability::Available, {IAPPlacement::MainMenuLeft});
    // Two flags are listed and only the second is set later, which shows that one set flag is
    // enough to block, wherever it stands in the list.
    blocked.blockingSaveValues = {IntValueFlag::Offer_SuperHeroes_Bought, IntValueFlag::Offer_NoAds_Bought};
    shop().SpecialOffers = {blocked, Offer("later", IntValueFlag::Offer_KeepRunning_Bought, IAPAvailability::Available, {IAPPlacement::MainMenuLeft})};
    // Present so that the last checks can show that a blocked offer also keeps the search from
    // falling through to the subscriptions.
    shop().Subscriptions = {Offer("sub", IntValueFlag::Subscribed_Product_1, IAPAvailability::Available, {IAPPlacement::MainMenuLeft})};

    EXPECT_EQ(configs().GetSpecialOfferWithPlacement(IAPPlacement::MainMenuLeft, true, true).shopID, "blocked");
    data().setIntFlag(IntValueFlag::Offer_NoAds_Bought, true);
    // The blocked offer matches the placement first, so the search stops at index 0. Skipping it
    // like a bought offer would return "later" from index 1.
    EXPECT_FALSE(configs().IsSpecialOfferAvailableWithPlacement(IAPPlacement::MainMenuLeft, true, true));
    EXPECT_EQ(configs().GetSpecialOfferWithPlacement(IAPPlacement::MainMenuLeft, true, true).shopID, "")
        << "neither the later offer nor the subscription answers";
}

TEST_F(ShopOffers, WithoutAnOfferTheSubscriptionsAnswerWhenAsked) {
    shop().Subscriptions = {
        Offer("unavailable", IntValueFlag::Subscribed_Product_1, IAPAvailability::UnAvailable, {IAPPlacement::ShopOnly}),
        Offer("owned", IntValueFlag::SubEnabled_NoAds, IAPAvailability::Available, {IAPPlacement::ShopOnly}),
        Offer("monthly", IntValueFlag::SubEnabled_DailyBonus, IAPAvailability::Available, {IAPPlacement::ShopOnly}),
    };
    data().setIntFlag(IntValueFlag::SubEnabled_NoAds, true);

    EXPECT_FALSE(configs().IsSpecialOfferAvailableWithPlacement(IAPPlacement::ShopOnly, true, false));
    // The last argument lets the subscriptions answer when no special offer does; the same query
    // without it has just failed.
    EXPECT_TRUE(configs().IsSpecialOfferAvailableWithPlacement(IAPPlacement::ShopOnly, true, true));
    const ShopItem got = configs().GetSpecialOfferWithPlacement(IAPPlacement::ShopOnly, true, true);
    // Index 0 is unavailable and index 1 is already owned, so the checked search settles on index
    // 2.
    EXPECT_EQ(got.shopID, "monthly");
    EXPECT_TRUE(got.isSubscription);
    EXPECT_EQ(got.runtimePlacement, IAPPlacement::ShopOnly);
    EXPECT_EQ(configs().GetSubscriptionWithPlacement(IAPPlacement::ShopOnly, false).shopID, "unavailable");
    EXPECT_FALSE(configs().shop.Subscriptions[2].isSubscription) << "only the copy is marked";

    // The flag does exist at index 0, but that entry is unavailable. -1 therefore means "no usable
    // entry", not merely "no such flag".
    EXPECT_EQ(configs().GetUsableSubscriptionIndexWithSaveValue(IntValueFlag::Subscribed_Product_1), -1);
    EXPECT_EQ(configs().GetUsableSubscriptionIndexWithSaveValue(IntValueFlag::SubEnabled_DailyBonus), 2);
    EXPECT_FALSE(configs().CanSubscriptionBeBought(1));
    EXPECT_TRUE(configs().CanSubscriptionBeBought(2));

    configs().shop.Subscriptions.clear();
    EXPECT_FALSE(configs().IsSubscriptionAvailableWithPlacement(IAPPlacement::ShopOnly, false));
    EXPECT_EQ(configs().GetSubscriptionWithPlacement(IAPPlacement::ShopOnly, false).shopID, "");
}

TEST_F(ShopOffers, IndexesOutsideTheListsAreReportedAndAnsweredSafely) {
    shop().SpecialOffers = {Offer("one", IntValueFlag::Offer_VivuRuzBundle_Bought, IAPAvailability::Available, {})};
    shop().Subscriptions = {Offer("sub", IntValueFlag::Subscribed_Product_1, IAPAvailability::Available, {})};
    // Each list has one entry, so -1 and 1 are the nearest indexes on either side of the only
    // valid one.
    for (int index : {-1, 1}) {
        SCOPED_TRACE(index);
        // Without clearing, the messages logged for -1 would satisfy the checks for 1.
        log.Clear();
        EXPECT_TRUE(configs().IsSpecialOfferBought(index)) << "nothing is offered for a bad index";
        EXPECT_TRUE(log.Has("SpecialOffer index out of range."));
        EXPECT_FALSE(configs().CanSubscriptionBeBought(index));
        EXPECT_TRUE(log.Has("Subscriptions index out of range."));
    }
    // The valid index answers false, so the true above comes from the range check and not from the
    // purchase flag.
    EXPECT_FALSE(configs().IsSpecialOfferBought(0));
}

}  // namespace
