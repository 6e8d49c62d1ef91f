// Buying diamonds from the shop on the test channel: a press becomes a payment, a confirmed order
// adds its diamonds exactly once (a second press while one payment waits, the channel repeating
// its report, a restart with the order still open) and the diamonds stay across a restart.
#include <string>
#include <vector>

#include "ShopTestRig.h"
#include "engine/ui/Text.h"
#include "meta/archive/ArchiveKit.h"
#include "meta/messages/ArchiveMessage.h"
#include "meta/panels/GemBundleMediator.h"
#include "meta/panels/GemCardMediator.h"
#include "meta/panels/ShopPanelMediator.h"
#include "meta/views/GemCard.h"
#include "meta/views/ShopPanel.h"

namespace shoptest {
namespace {

using Brivo::ArchiveKit;
using Brivo::GemCardMediator;
using Brivo::ShopPanelMediator;
using Brivo::UIPanelType;

class ShopPurchase : public ShopRig {
protected:
    ShopPanelMediator* OpenShop() { return Open<ShopPanelMediator>(UIPanelType::ShopPanel); }
    void Buy(const std::string& name) {
        ShopPanelMediator* shop = OpenShop();
        ASSERT_NE(shop, nullptr);
        ASSERT_NE(shop->Bundle(), nullptr);
        for (GemCardMediator* card : shop->Bundle()->Cards())
            if (card->Row().Name == name) return Press(card->View()->BtnBuyButtonScale.Get());
        ADD_FAILURE() << "no card " << name;
    }
    std::string ShownDiamonds() {
        ShopPanelMediator* shop = OpenShop();
        return shop ? shop->View()->TxtDiamondNum.Get()->text() : "";
    }
    nlohmann::json Stored() {
        Frames(3);
        return StoredJson();
    }
};

TEST_F(ShopPurchase, APaidCardDeliversItsDiamondsOnceAndTheyStayAfterARestart) {
    metatest::Counter<Brivo::ArchiveMessage::DiamondValueChanged> changes;
    Buy("钻石-3");
    EXPECT_EQ(Channel().pays, std::vector<std::string>{"brivo_diamond_330"});
    EXPECT_EQ(ArchiveKit::Diamond(), 330);
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(ShownDiamonds(), "330");
    const auto stored = Stored();
    EXPECT_EQ(stored["Diamond"], 330);
    EXPECT_TRUE(stored["UnShippingIAP"].is_null() || stored["UnShippingIAP"].empty()) << stored.dump();

    Restart();
    EXPECT_EQ(ArchiveKit::Diamond(), 330) << "read back from the file, delivered no second time";
    EXPECT_EQ(ShownDiamonds(), "330");
}

TEST_F(ShopPurchase, EachConfirmedOrderIsDeliveredOnceWhateverTheChannelRepeats) {
    Channel().holdPayments = true;
    Buy("钻石-2");
    Buy("钻石-2");  // pressed again while the first payment waits
    EXPECT_EQ(Channel().pays, (std::vector<std::string>{"brivo_diamond_60", "brivo_diamond_60"}));
    EXPECT_EQ(ArchiveKit::Diamond(), 0) << "nothing before the store confirms";

    struct Step {
        const char* name;
        const char* order;
        int diamonds;
    };
    const Step steps[] = {
        {"the first order confirmed", "order-a", 60},
        {"the same confirmation again", "order-a", 60},
        {"the second order confirmed", "order-b", 120},
        {"the second again", "order-b", 120},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        Channel().ReportPaid("brivo_diamond_60", s.order);
        EXPECT_EQ(ArchiveKit::Diamond(), s.diamonds);
        EXPECT_EQ(ShownDiamonds(), std::to_string(s.diamonds));
    }
    Restart();
    Channel().ReportPaid("brivo_diamond_60", "order-a");  // the store replays its orders after a restart
    EXPECT_EQ(ArchiveKit::Diamond(), 120);
}

TEST_F(ShopPurchase, AnOrderStillOpenAtARestartIsDeliveredOnceByTheNextStart) {
    Channel().holdPayments = true;
    Buy("钻石-4");
    EXPECT_EQ(ArchiveKit::Diamond(), 0);

    // The game ends before the store answers; the next start hears of the order before its archive
    // is loaded, and again once the game runs.
    BeforeArchive([] { Channel().ReportPaid("brivo_diamond_760", "order-7"); });
    Restart();
    EXPECT_EQ(ArchiveKit::Diamond(), 760);
    Channel().ReportPaid("brivo_diamond_760", "order-7");
    EXPECT_EQ(ArchiveKit::Diamond(), 760);

    BeforeArchive({});
    Restart();
    EXPECT_EQ(ArchiveKit::Diamond(), 760);
    EXPECT_FALSE(ArchiveKit::HasUnShippingIAP());
    EXPECT_EQ(ShownDiamonds(), "760");
}

}  // namespace
}  // namespace shoptest
