// The shop on its real templates: which products it shows and how often it builds them, their
// prices from the catalogue (also when the store answers late, fails or never answers), the
// balances, its buttons and the banner switch.
#include <string>
#include <vector>

#include "ShopTestRig.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/abtest/ABTest.h"
#include "meta/archive/ArchiveKit.h"
#include "meta/panels/CoinExchangePanelMediator.h"
#include "meta/panels/GemBundleMediator.h"
#include "meta/panels/GemCardMediator.h"
#include "meta/panels/ShopPanelMediator.h"
#include "meta/shop/IAPManifest.h"
#include "meta/views/GemCard.h"
#include "meta/views/ShopPanel.h"
#include "meta/widgets/RotaLocalZ.h"

namespace shoptest {
namespace {

using Brivo::ArchiveKit;
using Brivo::GemCardMediator;
using Brivo::ShopPanelMediator;
using Brivo::UIPanelType;
using Price = GemCardMediator::PriceState;

// The lookups accept a null shop and give back an empty list or null, so a shop that failed to
// open shows up as a failed expectation. Info has to be static because the capture-free lambdas in
// the tests call it without a fixture object.
class ShopPanel : public ShopRig {
protected:
    ShopPanelMediator* OpenShop() { return Open<ShopPanelMediator>(UIPanelType::ShopPanel); }
    static std::vector<GemCardMediator*> Cards(ShopPanelMediator* shop) {
        if (!shop || !shop->Bundle()) return {};
        return shop->Bundle()->Cards();
    }
    static GemCardMediator* Card(ShopPanelMediator* shop, const std::string& name) {
        for (GemCardMediator* card : Cards(shop))
            if (card->Row().Name == name) return card;
        return nullptr;
    }
    static std::vector<std::string> Names(ShopPanelMediator* shop) {
        std::vector<std::string> names;
        for (GemCardMediator* card : Cards(shop)) names.push_back(card->Row().Name);
        return names;
    }
    static Pellon::ProductInfo Info(const std::string& id, const std::string& price) {
        Pellon::ProductInfo info;
        info.id = id;
        info.price = price;
        return info;
    }
    // Needs StorePriced first, since that is the start which makes the scripted store the channel.
    // Each matching entry adds its comparison result, 1 or 0.
    int Requests() const {
        int n = 0;
        for (const auto& call : Store().calls) n += call == "RequestProductInfo";
        return n;
    }
    int Payments() const {
        int n = 0;
        // rfind with position 0 can match at the very start alone, so this tests for the prefix
        // "Pay " and ignores the same letters further on.
        for (const auto& call : Store().calls) n += call.rfind("Pay ", 0) == 0;
        return n;
    }
    // A paid card as the player sees it: spinning, showing its price, or saying it has none.
    static void ExpectPaidCard(GemCardMediator* card, Price state, const std::string& text) {
        ASSERT_NE(card, nullptr);
        const MorvaneUIExport::GemCard* view = card->View();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(card->Price(), state);
        EXPECT_TRUE(Shown(view->BtnBuyCanvasGroup.Get()));
        EXPECT_TRUE(Hidden(view->BtnFreeCanvasGroup.Get()));
        EXPECT_TRUE(Hidden(view->Time.Get()));
        const bool loading = state == Price::Loading;
        EXPECT_EQ(Shown(view->LoadingPriceCanvasGroup.Get()), loading);
        // The price label is also up in the Unavailable state, where it carries the message in
        // place of a price.
        EXPECT_EQ(Shown(view->TxtPriceCanvasGroup.Get()), !loading);
        EXPECT_EQ(view->LoadingPriceRotaLocalZ.Get()->IsOn, loading) << "the spinner turns only while the price is on its way";
        EXPECT_EQ(Clickable(view->BtnBuyButtonScale.Get()), state == Price::Shown) << "buy exactly when a price is shown";
        // While loading, the label is not shown and its text is not compared, so callers pass an
        // empty string for that state.
        if (!loading) {
            EXPECT_EQ(view->TxtPriceRichText.Get()->text(), text);
        }
    }
};

TEST_F(ShopPanel, ValidDiamondProductsAreShownInTableOrderWithTheirTablePrices) {
    // Gives the "coins" row a sub-type that exists, so it is left out for not being a diamond
    // product and not for naming an unknown sub-type.
    nlohmann::json coin = {{"Id", 2}, {"Name", "Coin"}, {"EnumName", "Coin"}, {"Priority", 2}, {"LocalizeID", ""}};
    // Builds a complete product row in which the name, the valid flag and the sub-type vary. The
    // rest is the same for both rows, so nothing else can explain why one is missing.
    auto row = [](const char* name, bool valid, const char* subType) {
        return nlohmann::json{{"Name", name}, {"PayType", "ByIAP"}, {"IapProduct", "brivo_diamond_60"}, {"CostDiamond", 0},
                              {"Vaild", valid}, {"Priority", 9}, {"OffPercentNumber", 0}, {"Tab", "Diamond"}, {"SubType", subType},
                              {"LocalizeID", ""}, {"ShortDescLocalizeID", ""}, {"DescLocalizeID", ""}, {"CaptionLocalizeID", ""},
                              {"Icon", "Icon_Shop_Diamond_2"}, {"BgIcon", "Bg_Shop_Card"}, {"Behaviour", "AddDiamond"}, {"Arg1", "60"},
                              {"Arg2", ""}, {"Arg3", ""}};
    };
    // This resets the game and starts it again with the longer table, so it has to come before the
    // shop is opened.
    AddTableRows(nlohmann::json::array({row("withdrawn", false, "Diamond"), row("coins", true, "Coin")}), nlohmann::json::array({coin}));
    ShopPanelMediator* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(Names(shop), (std::vector<std::string>{"钻石-1", "钻石-2", "钻石-3", "钻石-4", "钻石-5", "钻石-6"}))
        << "a withdrawn row and a row of another sub-type are left out";

    const struct {
        const char* name;
        const char* diamonds;
        const char* price;
    } paid[] = {{"钻石-2", "60", "￥6"}, {"钻石-3", "330", "￥30"}, {"钻石-4", "760", "￥68"}, {"钻石-5", "1480", "￥128"}, {"钻石-6", "3880", "￥328"}};
    // On the test channel the prices come from the table, so a paid card is expected to show one
    // as soon as the shop is open, with no loading state in between.
    for (const auto& p : paid) {
        SCOPED_TRACE(p.name);
        GemCardMediator* card = Card(shop, p.name);
        ExpectPaidCard(card, Price::Shown, p.price);
        EXPECT_EQ(card->View()->TxtDIamondNum.Get()->text(), p.diamonds);
    }
    GemCardMediator* free = Card(shop, "钻石-1");
    ASSERT_NE(free, nullptr);
    EXPECT_TRUE(free->IsFree());
    EXPECT_TRUE(Shown(free->View()->BtnFreeCanvasGroup.Get()));
    EXPECT_TRUE(Hidden(free->View()->BtnBuyCanvasGroup.Get()));
    EXPECT_EQ(free->View()->TxtDIamondNum.Get()->text(), "20");

    // Every card sits in the bundle's grid, and the icon it names arrives from the shop's icons.
    metatest::LogLines log;
    // Icons arrive some frames after the cards are built. The rig sets the asset store to two
    // deterministic frames, and five leave room for that.
    Frames(5);
    EXPECT_EQ(log.Errors(), 0);
    for (GemCardMediator* card : Cards(shop)) {
        SCOPED_TRACE(card->Row().Name);
        EXPECT_EQ(card->transform()->parent(), shop->Bundle()->transform());
        EXPECT_TRUE(card->View()->ImgContentImage.Get()->sprite().valid());
    }
}

TEST_F(ShopPanel, CardsAreBuiltAtTheFirstOpeningOnly) {
    ShopPanelMediator* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->Initialized());
    const std::vector<GemCardMediator*> first = Cards(shop);
    // Cards gives an empty list when something is missing, and two empty lists would compare equal
    // below. The count rules that out.
    ASSERT_EQ(first.size(), 6u);
    Close<ShopPanelMediator>();
    EXPECT_FALSE(Visible<ShopPanelMediator>());

    ShopPanelMediator* again = OpenShop();
    EXPECT_EQ(again, shop);
    // Compares pointers, so a rebuilt set of six equal-looking cards would fail. The child counts
    // below also catch extra objects that the bundle does not list.
    EXPECT_EQ(Cards(again), first);
    EXPECT_EQ(shop->Bundle()->transform()->childCount(), 6u) << "no second set of cards";
    EXPECT_EQ(shop->View()->Content.Get()->transform()->childCount(), 1u) << "one bundle";
}

TEST_F(ShopPanel, BalancesAreShownAndFollowEveryChange) {
    ArchiveKit::AddDiamond(1234, true);
    ArchiveKit::AddCoin(56, true);
    ShopPanelMediator* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->View()->TxtDiamondNum.Get()->text(), "1234");
    EXPECT_EQ(shop->View()->TxtCoinNum.Get()->text(), "56");
    // The first pair of checks covers the balances filled in at opening; these changes arrive
    // while the shop is open. 1234 - 34 gives 1200 and 56 + 44 gives 100.
    ArchiveKit::AddDiamond(-34, true);
    ArchiveKit::AddCoin(44, true);
    EXPECT_EQ(shop->View()->TxtDiamondNum.Get()->text(), "1200");
    EXPECT_EQ(shop->View()->TxtCoinNum.Get()->text(), "100");
}

TEST_F(ShopPanel, ReturnClosesTheShopAndAddCoinOpensTheExchangeAboveIt) {
    ShopPanelMediator* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    Press(shop->View()->BtnAddCoinButtonScale.Get());
    // Press does not wait for a panel as Open does, so the exchange gets a few frames to appear.
    Frames(5);
    EXPECT_TRUE(Visible<Brivo::CoinExchangePanelMediator>());
    EXPECT_TRUE(Visible<ShopPanelMediator>());
    // Clickable looks at the button's own parents and not at panels lying above it, so this press
    // reaches the shop while the exchange is still open.
    Press(shop->View()->BtnReturnButtonScale.Get());
    EXPECT_FALSE(Visible<ShopPanelMediator>());
}

TEST_F(ShopPanel, TheBannerSwitchLowersTheTopAreaAndTheListBy150AndShowsTheBanner) {
    // The second "0" comes after a lowered opening: the areas must return to their authored place,
    // so the shift may neither stay nor add up from one opening to the next.
    for (const char* banner : {"0", "1", "0"}) {
        SCOPED_TRACE(std::string("rc_showbanner ") + banner);
        Brivo::ABTest::rc_showbanner = banner;
        // The channel's counter runs on through the loop, so each round compares the difference.
        const int bannersBefore = Channel().banners;
        ShopPanelMediator* shop = OpenShop();
        ASSERT_NE(shop, nullptr);
        const float drop = std::string(banner) == "1" ? 150.0f : 0.0f;
        // The authored places, as the templates give them.
        EXPECT_EQ(shop->View()->TopArea.Get()->anchoredPosition(), glm::vec2(0.0f, -drop));
        EXPECT_EQ(shop->View()->ShopListRectTransform.Get()->anchoredPosition(), glm::vec2(0.0f, -drop));
        EXPECT_EQ(Channel().banners - bannersBefore, drop > 0 ? 1 : 0);
        Close<ShopPanelMediator>();
    }
}

TEST_F(ShopPanel, APaidCardNeverSpinsForeverAndIsBuyableExactlyWhenItsPriceIsShown) {
    struct Case {
        const char* name;
        std::function<void()> answer;
        Price state;
        const char* text;
    };
    // For the store that never answers, 201 frames of 0.1 s are 20.1 s, by which time the card
    // must have given up waiting.
    const Case cases[] = {
        {"the store answers while the shop is open", [] { Store().productInfo(true, {Info("brivo_diamond_60", "$0.99")}); },
         Price::Shown, "$0.99"},
        {"the store fails", [] { Store().productInfo(false, {}); }, Price::Unavailable, "Price unavailable"},
        {"the store never answers", [] { Frames(201); }, Price::Unavailable, "Price unavailable"},
        {"the store answers without this product", [] { Store().productInfo(true, {Info("brivo_diamond_330", "$4.99")}); },
         Price::Unavailable, "Price unavailable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts the game anew for each case, with the store unanswered again. Payments can
        // therefore expect 0 even after a case that ended in a purchase.
        StorePriced();
        ShopPanelMediator* shop = OpenShop();
        ASSERT_NE(shop, nullptr);
        GemCardMediator* card = Card(shop, "钻石-2");
        ExpectPaidCard(card, Price::Loading, "");
        Press(card->View()->BtnBuyButtonScale.Get());
        EXPECT_EQ(Payments(), 0) << "no purchase without a price";

        c.answer();
        // No frame runs between the store's answer and this check, so an open card has to change
        // inside the callback.
        ExpectPaidCard(card, c.state, c.text);
        Press(card->View()->BtnBuyButtonScale.Get());
        EXPECT_EQ(Payments(), c.state == Price::Shown ? 1 : 0);
    }
}

TEST_F(ShopPanel, AfterAFailedLoadTheNextOpeningAsksTheStoreAgainAndShowsThePrice) {
    StorePriced();
    ShopPanelMediator* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    Store().productInfo(false, {});
    Close<ShopPanelMediator>();

    OpenShop();
    // One request per opening here: a failed load is not kept as an answer. Below, the card also
    // goes back to Loading and does not stay Unavailable.
    EXPECT_EQ(Requests(), 2);
    GemCardMediator* card = Card(shop, "钻石-3");
    ExpectPaidCard(card, Price::Loading, "");
    Store().productInfo(true, {Info("brivo_diamond_330", "$4.99")});
    ExpectPaidCard(card, Price::Shown, "$4.99");
}

TEST_F(ShopPanel, PricesArrivingWhileTheShopIsClosedAreShownAtTheNextOpening) {
    StorePriced();
    ShopPanelMediator* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    Close<ShopPanelMediator>();
    GemCardMediator* card = Card(shop, "钻石-2");
    // Checked before the store answers, so it is the closing that stops the spinner and not an
    // arriving price.
    EXPECT_FALSE(card->View()->LoadingPriceRotaLocalZ.Get()->IsOn) << "a closed shop's spinners stand still";
    Store().productInfo(true, {Info("brivo_diamond_60", "$0.99")});
    EXPECT_EQ(card->Price(), Price::Loading) << "a closed shop does not listen";
    OpenShop();
    ExpectPaidCard(card, Price::Shown, "$0.99");
    // The answer that came while the shop was closed is used at the next opening, so unlike after
    // a failure no second request goes out.
    EXPECT_EQ(Requests(), 1);
}

}  // namespace
}  // namespace shoptest
