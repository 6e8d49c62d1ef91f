// The coin exchange on its real template: the amount to exchange and its texts, exchanging
// diamonds for coins, free coins for a video, the reset at each opening, the banner switch, and the
// settlement screen's way to it.
#include <string>
#include <vector>

#include "ShopTestRig.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/abtest/ABTest.h"
#include "meta/archive/ArchiveKit.h"
#include "meta/messages/ArchiveMessage.h"
#include "meta/panels/CoinExchangePanelMediator.h"
#include "meta/panels/SettlementPanelMediator.h"
#include "meta/views/CoinExchangePanel.h"
#include "meta/views/SettlementPanel.h"

namespace shoptest {
namespace {

using Brivo::ArchiveKit;
using Brivo::CoinExchangePanelMediator;
using Brivo::UIPanelType;

using View = MorvaneUIExport::CoinExchangePanel;

// The fixture opens the panel before the test body runs, so a test that needs an opening under
// other conditions has to close it first. Tests keep using the same panel and view pointers after
// a close and reopen, which relies on the same instances coming back.
class CoinExchange : public ShopRig {
protected:
    // The base set-up has to run before a panel can be opened. A failed ASSERT here makes the
    // framework skip the test body, so tests may use both pointers without checking them.
    void SetUp() override {
        ShopRig::SetUp();
        panel = Open<CoinExchangePanelMediator>(UIPanelType::CoinExchangePanel);
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->View(), nullptr);
        view = panel->View();
    }
    // The archive takes a change, not a total, so the difference is passed: holding 5 and asking
    // for 3 adds -2.
    void SetDiamonds(int diamonds) { ArchiveKit::AddDiamond(diamonds - ArchiveKit::Diamond(), true); }
    // Buttons are passed as pointers to view members, which lets a step table name them before any
    // view is involved; the view is looked up at the press.
    template <class B>
    void Tap(engine::Ref<B> View::*button, int times = 1) {
        for (int i = 0; i < times; ++i) Press((view->*button).Get());
    }
    // The diamonds, amount, cost and coins texts, in that order.
    std::vector<std::string> Texts() const {
        // The order is relied on by index: the first entry is compared with the cost and the last
        // with the coins. The first text follows the chosen amount, not the balance: with 3
        // diamonds held and 2 chosen it reads "2".
        return {view->TxtDiamondNum.Get()->text(), view->TxtExchangeNum.Get()->text(), view->TxtCostDiamond.Get()->text(),
                view->TxtGetCoinNum.Get()->text()};
    }
    using Texts4 = std::vector<std::string>;

    CoinExchangePanelMediator* panel = nullptr;
    View* view = nullptr;
};

TEST_F(CoinExchange, TheAmountStaysBetweenNothingAndTheDiamondsHeld) {
    EXPECT_EQ(view->TxtExchangeRate.Get()->text(), "100");
    EXPECT_EQ(view->TxtFreeCoinNum.Get()->text(), "1000");
    EXPECT_EQ(Texts(), (Texts4{"0", "0", "0", "0"}));
    struct Step {
        const char* name;
        engine::Ref<MorvaneUI::ButtonScale> View::*button;
        int times;
        Texts4 texts;
    };
    // The balance is set after the panel was opened, so the presses below must work with the
    // current one.
    SetDiamonds(3);
    // The steps build on one another and must stay in this order. Five adds stop at 3, worth 3 *
    // 100 = 300 coins; one reduction leaves 2; four more stop at 0; max returns to 3.
    const Step steps[] = {
        {"add five times with three diamonds", &View::BtnAdd, 5, {"3", "3", "3", "300"}},
        {"reduce once", &View::BtnReduce, 1, {"2", "2", "2", "200"}},
        {"reduce past nothing", &View::BtnReduce, 4, {"0", "0", "0", "0"}},
        {"max", &View::BtnMax, 1, {"3", "3", "3", "300"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        Tap(s.button, s.times);
        EXPECT_EQ(Texts(), s.texts);
        EXPECT_EQ(panel->GetCostDiamond(), std::stoi(s.texts[0]));
        EXPECT_EQ(panel->GetExchangeCoinNum(), std::stoi(s.texts[3]));
    }
    EXPECT_EQ(ArchiveKit::Diamond(), 3) << "choosing the amount spends nothing";
}

TEST_F(CoinExchange, AnExchangeTurnsDiamondsIntoCoinsWhileTheyLastAndKeepsTheAmount) {
    // Starting from 5 coins shows that an exchange adds to the balance: 5 + 2 * 100 = 205. Both
    // balances are set before the counters exist, so the counts below start with the first press.
    ArchiveKit::AddCoin(5, true);
    SetDiamonds(4);
    metatest::Counter<Brivo::ArchiveMessage::DiamondValueChanged> diamondChanges;
    metatest::Counter<Brivo::ArchiveMessage::CoinValueChanged> coinChanges;
    struct Step {
        const char* name;
        engine::Ref<MorvaneUI::ButtonScale> View::*button;
        int times;
        int diamonds;
        int coins;
        int announced;  // of each currency, so far
    };
    // An amount of zero goes through and is announced, while an amount above the balance is
    // refused silently: the last step wants 2 with 0 left, and the count stays at 3. Choosing an
    // amount announces nothing either.
    const Step steps[] = {
        {"exchanging nothing still announces and saves", &View::BtnExchangeByDiamond, 1, 4, 5, 1},
        {"add two", &View::BtnAdd, 2, 4, 5, 1},
        {"exchange two", &View::BtnExchangeByDiamond, 1, 2, 205, 2},
        {"the same two again", &View::BtnExchangeByDiamond, 1, 0, 405, 3},
        {"two more than are left", &View::BtnExchangeByDiamond, 1, 0, 405, 3},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        Tap(s.button, s.times);
        EXPECT_EQ(ArchiveKit::Diamond(), s.diamonds);
        EXPECT_EQ(ArchiveKit::Coin(), s.coins);
        EXPECT_EQ(diamondChanges.count, s.announced);
        EXPECT_EQ(coinChanges.count, s.announced);
    }
    EXPECT_EQ(Texts(), (Texts4{"2", "2", "2", "200"})) << "the amount is not changed by an exchange";
    // Frames pass before the stored copy is read, so this checks what was saved and not just the
    // balances in memory.
    Frames(3);
    EXPECT_EQ(StoredJson()["Coin"], 405);
    EXPECT_EQ(StoredJson()["Diamond"], 0);
}

TEST_F(CoinExchange, MaxThenExchangeTwiceSpendsEveryDiamondOnce) {
    SetDiamonds(7);
    Tap(&View::BtnMax);
    // The first press spends all 7 for 700 coins. The amount still reads 7 at the second, which
    // finds 0 diamonds and must change nothing.
    Tap(&View::BtnExchangeByDiamond, 2);
    EXPECT_EQ(ArchiveKit::Diamond(), 0);
    EXPECT_EQ(ArchiveKit::Coin(), 700);
    EXPECT_EQ(Texts(), (Texts4{"7", "7", "7", "700"}));
}

TEST_F(CoinExchange, ReopeningStartsFromNothingAgain) {
    SetDiamonds(5);
    Tap(&View::BtnMax);
    Tap(&View::BtnClose);
    EXPECT_FALSE(Visible<CoinExchangePanelMediator>());
    Open<CoinExchangePanelMediator>(UIPanelType::CoinExchangePanel);
    // Had the amount survived the close, these would read 5, 5, 5 and 500.
    EXPECT_EQ(Texts(), (Texts4{"0", "0", "0", "0"}));
    EXPECT_EQ(panel->FreeCoins(), 1000);
}

TEST_F(CoinExchange, EveryPaidVideoGivesAThousandCoinsOnce) {
    Tap(&View::BtnFree);
    ASSERT_EQ(Channel().videos, std::vector<std::string>{"CoinExchangePanel"});
    Channel().videoSuccess();
    Channel().videoSuccess();  // reported twice by the channel
    EXPECT_EQ(ArchiveKit::Coin(), 1000);
    // A fresh request is needed for another payment. Once it has failed, a late success for the
    // same request must not pay.
    Tap(&View::BtnFree);
    Channel().videoFail();
    Channel().videoSuccess();
    EXPECT_EQ(ArchiveKit::Coin(), 1000) << "a refused video pays nothing";
    Tap(&View::BtnFree);
    Channel().videoSuccess();
    EXPECT_EQ(ArchiveKit::Coin(), 2000) << "no limit on how often";
}

TEST_F(CoinExchange, TheBannerSwitchLowersTheMiddleAreaBy160AndShowsTheBanner) {
    // The switch is set before an opening to take effect on it, so the panel opened by the fixture
    // is closed first.
    Tap(&View::BtnClose);
    // The order matters: "0" after "1" also shows that the lowered area goes back to 0 on the same
    // view.
    for (const char* banner : {"1", "0"}) {
        SCOPED_TRACE(std::string("rc_showbanner ") + banner);
        Brivo::ABTest::rc_showbanner = banner;
        const int before = Channel().banners;
        Open<CoinExchangePanelMediator>(UIPanelType::CoinExchangePanel);
        const bool on = std::string(banner) == "1";
        EXPECT_EQ(view->MidleArea.Get()->anchoredPosition(), glm::vec2(0.0f, on ? -160.0f : 0.0f));
        EXPECT_EQ(Channel().banners - before, on ? 1 : 0);
        Tap(&View::BtnClose);
    }
}

TEST_F(CoinExchange, TheSettlementScreensAddCoinButtonOpensTheExchange) {
    // Without this close the final check would pass on the panel the fixture opened, whatever the
    // button did.
    Tap(&View::BtnClose);
    auto* settlement = Open<Brivo::SettlementPanelMediator>(UIPanelType::SettlementPanel);
    ASSERT_NE(settlement, nullptr);
    ASSERT_NE(settlement->View(), nullptr);
    Press(settlement->View()->BtnAddCoin.Get());
    EXPECT_TRUE(Visible<CoinExchangePanelMediator>());
}

}  // namespace
}  // namespace shoptest
