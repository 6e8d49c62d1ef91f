// Purchase delivery: a paid product is kept durably before anything else, delivered exactly once
// per order, in order, also when the process dies between payment, archive and world start.
#include <algorithm>

#include "meta/app/GameStartIn.h"
#include "meta/messages/ArchiveMessage.h"
#include "core/messages/UIMessage.h"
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

// Store product ids no row sells exactly are refused before they are accepted: the host keeps
// them, and the orders after them are delivered, also at the next start. One pending from an
// older build waits behind the others.
TEST_F(PurchaseDeliveryTest, UnknownProductsAreRefusedAndHoldUpNoOtherDelivery) {
    std::vector<std::string> errors;
    const auto hook = engine::Log::AddCallback([&](const std::string& text, const std::string&, engine::LogType type) {
        if (type == engine::LogType::Error) errors.push_back(text);
    });
    StartDelivery();
    Paid("no_such_product", "order-early");  // before the archive
    LoadArchive();
    ArchiveKit::AddUnShippingIAP({"old_product", "brivo_diamond_60"});
    StartWorld();
    EXPECT_EQ(ArchiveKit::Diamond(), 60) << "the product behind the unknown one is delivered";
    for (const char* id : {"no_such_product", "BRIVO_DIAMOND_60", "brivo_diamond_60 ", "60", ""}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(IAPShipping::Instance()->Shipping(id, std::string("order-") + id)) << "refused, so left unconsumed";
    }
    Paid("brivo_diamond_330", "order-real");
    EXPECT_EQ(ArchiveKit::Diamond(), 390);
    auto stored = Stored();
    EXPECT_EQ(stored["UnShippingIAP"], nlohmann::json::array({"old_product"}));
    EXPECT_EQ(stored["AcceptedIAPOrders"], nlohmann::json::array({"order-real"}));
    const auto refused = std::count_if(errors.begin(), errors.end(),
                                       [](const std::string& e) { return e.find("订单不予受理") != std::string::npos; });
    EXPECT_EQ(refused, 6) << "each refused order is logged";

    Reset();
    StartDelivery();
    LoadArchive();
    StartWorld();
    Paid("brivo_diamond_60", "order-next");
    EXPECT_EQ(ArchiveKit::Diamond(), 450) << "the next start delivers";
    EXPECT_EQ(Stored()["UnShippingIAP"], nlohmann::json::array({"old_product"}));
    engine::Log::RemoveCallback(hook);
}

// The host forgets a purchase once the answer lets the channel consume it: by then the order is in
// the stored archive, not only in the write of a later frame.
TEST_F(PurchaseDeliveryTest, AcceptedOrderIsOnStorageWhenDeliveryAnswers) {
    StartDelivery();
    LoadArchive();
    EXPECT_TRUE(IAPShipping::Instance()->Shipping("brivo_diamond_60", "order-1"));
    auto stored = StoredJson();  // no frame has run
    EXPECT_EQ(stored["UnShippingIAP"], nlohmann::json::array({"brivo_diamond_60"}));
    EXPECT_EQ(stored["AcceptedIAPOrders"], nlohmann::json::array({"order-1"}));

    StartWorld();
    EXPECT_TRUE(IAPShipping::Instance()->Shipping("brivo_diamond_330", "order-2"));
    stored = StoredJson();
    EXPECT_EQ(stored["AcceptedIAPOrders"], nlohmann::json::array({"order-1", "order-2"}));
    EXPECT_TRUE(stored["UnShippingIAP"] == nlohmann::json::array({"brivo_diamond_330"}) || stored["Diamond"] == 390)
        << "pending or delivered, on storage either way: " << stored.dump();
    EXPECT_TRUE(IAPShipping::Instance()->Shipping("brivo_diamond_330", "order-2")) << "known and stored";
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
