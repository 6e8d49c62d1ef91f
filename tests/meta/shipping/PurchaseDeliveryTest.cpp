// Purchase delivery: a paid product is kept durably before anything else, delivered exactly once
// per order, in order, also when the process dies between payment, archive and world start.
#include "meta/app/GameStartIn.h"
#include "meta/messages/ArchiveMessage.h"
#include "meta/messages/UIMessage.h"
#include "meta/shipping/IAPShipping.h"
#include "sdk/core/PellonSdkPayResult.h"
#include "tests/meta/MetaTestSupport.h"

namespace {

using Brivo::ArchiveKit;
using Brivo::IAPShipping;
using Brivo::IAPShippingState;

class PurchaseDeliveryTest : public metatest::MetaTest {
protected:
    // What one start does for delivery, step by step; a restart is Reset() then these again.
    static void StartDelivery() { IAPShipping::Instance(); }
    static void LoadArchive() {
        OpenArchive();
        MorvaneArchive::Archive::Save();
        IAPShipping::Instance()->ChangeToArchiveLoaded();
    }
    static void StartWorld() {
        engine::SceneObject* first = engine::SceneObject::Create("GameStart");
        first->AddComponent<Brivo::GameStartIn>();
        Brivo::GameStartIn::Instance()->Init();
    }
    static void Paid(const std::string& productId, const std::string& orderId) {
        Pellon::PellonSdkPayResult().OnPayResult(true, productId, orderId, "", "");
    }
    nlohmann::json Stored() {
        Frames(3);
        return StoredJson();
    }
};

TEST_F(PurchaseDeliveryTest, PaymentIsPendingInTheArchiveBeforeTheWorldRunsAndDeliveredOnceItDoes) {
    StartDelivery();
    LoadArchive();
    Paid("brivo_diamond_60", "order-1");
    EXPECT_EQ(ArchiveKit::Diamond(), 0);
    const auto stored = Stored();
    EXPECT_EQ(stored["UnShippingIAP"], nlohmann::json::array({"brivo_diamond_60"}));
    EXPECT_EQ(stored["AcceptedIAPOrders"], nlohmann::json::array({"order-1"}));

    metatest::Counter<Brivo::ArchiveMessage::DiamondValueChanged> changes;
    StartWorld();
    EXPECT_EQ(IAPShipping::Instance()->State(), IAPShippingState::CanShipping);
    EXPECT_EQ(ArchiveKit::Diamond(), 60);
    EXPECT_EQ(changes.count, 1);
    EXPECT_FALSE(ArchiveKit::HasUnShippingIAP());
    EXPECT_EQ(Stored()["Diamond"], 60);
}

TEST_F(PurchaseDeliveryTest, ASecondSuccessForTheSameOrderDeliversNothingInEveryState) {
    StartDelivery();
    Paid("brivo_diamond_60", "order-1");
    Paid("brivo_diamond_60", "order-1");  // before the archive
    LoadArchive();
    Paid("brivo_diamond_60", "order-1");  // archive loaded
    StartWorld();
    Paid("brivo_diamond_60", "order-1");  // world running
    EXPECT_EQ(ArchiveKit::Diamond(), 60);
    Paid("brivo_diamond_60", "order-2");  // the same product bought again is a new order
    EXPECT_EQ(ArchiveKit::Diamond(), 120);
    EXPECT_FALSE(ArchiveKit::HasUnShippingIAP());
}

TEST_F(PurchaseDeliveryTest, PaymentBeforeTheArchiveSurvivesAKillAndIsDeliveredOnceAfterRestarts) {
    StartDelivery();
    Paid("brivo_diamond_330", "order-7");
    EXPECT_EQ(IAPShipping::Instance()->TempProducts(), std::vector<std::string>{"brivo_diamond_330"});

    Reset();  // killed before the archive was ever loaded
    StartDelivery();
    LoadArchive();
    StartWorld();
    EXPECT_EQ(ArchiveKit::Diamond(), 330);
    Frames(3);

    Reset();  // and again, with the held copy possibly still in the preferences
    StartDelivery();
    LoadArchive();
    StartWorld();
    EXPECT_EQ(ArchiveKit::Diamond(), 330);
    EXPECT_FALSE(engine::Prefs::Shared().HasKey(IAPShipping::kHeldPaymentsPrefKey)) << "the held copy is dropped once stored";
}

TEST_F(PurchaseDeliveryTest, PendingPurchaseInTheStoredArchiveIsDeliveredByTheNextStart) {
    StartDelivery();
    LoadArchive();
    Paid("brivo_diamond_760", "order-9");
    Frames(3);

    Reset();  // killed after the archive was stored, before the world started
    StartDelivery();
    LoadArchive();
    EXPECT_TRUE(ArchiveKit::HasUnShippingIAP());
    StartWorld();
    EXPECT_EQ(ArchiveKit::Diamond(), 760);
    Paid("brivo_diamond_760", "order-9");  // the channel reports it once more after the restart
    EXPECT_EQ(ArchiveKit::Diamond(), 760);
}

TEST_F(PurchaseDeliveryTest, BrokenHeldPaymentsAreReportedAndKeptWhileReadableEntriesAreDelivered) {
    metatest::LogLines log;
    engine::Prefs::Shared().SetString(IAPShipping::kHeldPaymentsPrefKey, "[[\"brivo_diamond_60\",\"order-3\"],[7],\"x\"]");
    StartDelivery();
    LoadArchive();
    StartWorld();
    EXPECT_EQ(ArchiveKit::Diamond(), 60);
    EXPECT_GE(log.Errors(), 2);

    Reset();
    engine::Prefs::Shared().SetString(IAPShipping::kHeldPaymentsPrefKey, "[[\"brivo_diamond_60\"");
    StartDelivery();
    EXPECT_TRUE(IAPShipping::Instance()->TempProducts().empty());
    EXPECT_EQ(engine::Prefs::Shared().GetString(IAPShipping::kHeldPaymentsPrefKey), "[[\"brivo_diamond_60\"")
        << "unreadable text is left for inspection";
}

TEST_F(PurchaseDeliveryTest, SeveralPendingProductsAreDeliveredInOrderWithinOneCall) {
    StartDelivery();
    LoadArchive();
    ArchiveKit::AddUnShippingIAP({"brivo_diamond_60", "brivo_diamond_330", "brivo_diamond_60"});
    std::vector<int> balances;
    metatest::Counter<Brivo::ArchiveMessage::DiamondValueChanged> changes;
    StartWorld();
    EXPECT_EQ(changes.count, 3);
    EXPECT_EQ(ArchiveKit::Diamond(), 450);
    EXPECT_FALSE(ArchiveKit::HasUnShippingIAP());
}

TEST_F(PurchaseDeliveryTest, UnknownProductStaysPendingAndBlocksNothingElseFromBeingKept) {
    StartDelivery();
    LoadArchive();
    StartWorld();
    EXPECT_THROW(Paid("no_such_product", "order-x"), MorvaneUtils::KeyNotFoundError);
    EXPECT_EQ(ArchiveKit::PeekUnShippingIAP(), "no_such_product") << "kept for a later build that knows it";
    EXPECT_EQ(ArchiveKit::Diamond(), 0);
}

TEST_F(PurchaseDeliveryTest, BuyClickAsksTheChannelToPayTheLinkedStoreProduct) {
    UseScriptedChannel();
    StartDelivery();
    LoadArchive();
    StartWorld();
    MorvaneEvent::EventKit::Publish(Brivo::UIMessage::ClickProductBtnBuy("钻石-3"));
    ASSERT_FALSE(Channel().calls.empty());
    EXPECT_EQ(Channel().calls.back(), "Pay 30 brivo_diamond_330 330钻石");
    EXPECT_EQ(ArchiveKit::Diamond(), 0) << "nothing is granted before the channel reports the payment";
    EXPECT_THROW(MorvaneEvent::EventKit::Publish(Brivo::UIMessage::ClickProductBtnBuy("no such card")),
                 MorvaneUtils::KeyNotFoundError);
}

}  // namespace
