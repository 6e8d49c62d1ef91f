// The home screen on its real template: the chapter progress for a given number of completed
// missions, the balances while shown and hidden, the banner, and where each of the seven buttons
// leads, each press counted once after its panel was asked to open.
#include <string>

#include "MenuPanelRig.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/archive/ArchiveKit.h"
#include "meta/panels/CoinExchangePanelMediator.h"
#include "meta/panels/LevelProgressItemMediator.h"
#include "meta/panels/MainPanelMediator.h"
#include "meta/panels/MapPanelMediator.h"
#include "meta/panels/SettingPanelMediator.h"
#include "meta/panels/ShopPanelMediator.h"
#include "meta/panels/SkinPanelMediator.h"
#include "meta/views/LevelProgressItem.h"
#include "meta/views/MainPanel.h"
#include "meta/widgets/RotaLocalZ.h"
#include "playerdata/data/IntValues.h"

namespace paneltest {
namespace {

using Brivo::ArchiveKit;
using Brivo::MainPanelMediator;
using Brivo::UIPanelType;
using Varnel::UserDataHandling::IntValues;

// Opens the home screen and sets the number of completed missions behind it. The fixture shares
// its name with the view type, which the tests therefore write as MorvaneUIExport::MainPanel or
// bring in with a using-declaration.
class MainPanel : public MenuPanelRig {
protected:
    // Hands back a null pointer when the panel or its view is missing, so one ASSERT_NE in the
    // caller covers both before the view is dereferenced. The expectations here record which of
    // the two failed.
    MainPanelMediator* OpenMain() {
        MainPanelMediator* panel = Open<MainPanelMediator>(UIPanelType::MainPanel);
        EXPECT_TRUE(Visible<MainPanelMediator>());
        EXPECT_TRUE(panel && panel->View()) << "the template fills the view";
        return panel && panel->View() ? panel : nullptr;
    }
    static void Close() { MorvaneUI::UIManger::ClosePanel<MainPanelMediator>(); }
    // Tests call this before OpenMain, and the progress is expected to be right as soon as the
    // panel shows.
    void Complete(int missions) { data->userData->setInt(IntValues::MissionsCompletedCount, missions); }
};

TEST_F(MainPanel, TheChapterTextDotsAndBarFollowTheCompletedMissions) {
    struct Case {
        int completed;
        const char* text;
        int firstDot;   // the number of the chapter's first level
        int completeDots;  // dots shown as completed, from the first
        float bar;
    };
    // The text names the mission completed last, not the next one: with n completed, n - 1 splits
    // into chapter (n - 1) / 5 + 1 and place (n - 1) % 5 + 1. So 5 is still "1-5" with all five
    // dots done, and 6 gives 5 / 5 + 1 = 2 and 5 % 5 + 1 = 1, "2-1". With 0 completed the text is
    // also "1-1", but no dot is done. The bar depends on the place only, which is why 1 and 6
    // share 89.
    const Case cases[] = {
        {0, "lv 1-1", 1, 0, 89}, {1, "lv 1-1", 1, 1, 89}, {2, "lv 1-2", 1, 2, 237},
        {5, "lv 1-5", 1, 5, 583}, {6, "lv 2-1", 6, 1, 89},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.completed);
        Complete(c.completed);
        MainPanelMediator* panel = OpenMain();
        ASSERT_NE(panel, nullptr);
        MorvaneUIExport::MainPanel& ui = *panel->View();
        EXPECT_EQ(ui.TxtCurrentLvRichText->text(), c.text);
        EXPECT_FLOAT_EQ(ui.LvBar->sizeDelta().x, c.bar);
        EXPECT_FLOAT_EQ(ui.LvBar->sizeDelta().y, 24) << "the bar keeps its height";
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE("dot " + std::to_string(i + 1));
            Brivo::LevelProgressItemMediator* dot = panel->ProgressItem(i);
            ASSERT_NE(dot, nullptr);
            ASSERT_NE(dot->View(), nullptr);
            const MorvaneUIExport::LevelProgressItem& d = *dot->View();
            // Dots fill from the left: with 6 completed the chapter's dots are numbered 6 to 10
            // and only the first is complete.
            const bool complete = i < c.completeDots;
            EXPECT_EQ(d.TxtLvRichText->text(), std::to_string(c.firstDot + i));
            EXPECT_EQ(Shown(d.ImgCompleteCanvasGroup.Get()), complete);
            // Asked both ways, so that a canvas group that is neither fully shown nor fully hidden
            // fails.
            EXPECT_EQ(Hidden(d.ImgCompleteCanvasGroup.Get()), !complete);
            // The number gives way to the completed mark, so exactly one of the two is visible on
            // a dot.
            EXPECT_EQ(Shown(d.TxtLvCanvasGroup.Get()), !complete);
            EXPECT_TRUE(Hidden(d.ImgUnlockCanvasGroup.Get())) << "no dot is marked current";
            EXPECT_TRUE(Shown(d.ImgNotUnlockCanvasGroup.Get())) << "the backing stays as authored";
        }
        Close();
    }
    // Checked once after all rows, so an error logged by any of the showings fails the test.
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

TEST_F(MainPanel, BalancesRedrawOnAChangeWhileShownAndAtTheNextShowWhenHidden) {
    MainPanelMediator* panel = OpenMain();
    ASSERT_NE(panel, nullptr);
    MorvaneUIExport::MainPanel& ui = *panel->View();
    // The balances are read first and the expected texts built from them, so the test does not
    // depend on what the archive starts with.
    const int coins = ArchiveKit::Coin();
    const int diamonds = ArchiveKit::Diamond();
    EXPECT_EQ(ui.TxtCoinNum->text(), std::to_string(coins));
    EXPECT_EQ(ui.TxtDiamondNum->text(), std::to_string(diamonds));

    ArchiveKit::AddCoin(12345, false);
    EXPECT_EQ(ui.TxtCoinNum->text(), std::to_string(coins + 12345)) << "plain decimal, no grouping";
    ArchiveKit::AddDiamond(7, false);
    EXPECT_EQ(ui.TxtDiamondNum->text(), std::to_string(diamonds + 7));

    Close();
    // The texts can still be read while the panel is closed, which is how the test sees that they
    // kept the old balances, 12345 and 7 above the start.
    ArchiveKit::AddCoin(5, false);
    ArchiveKit::AddDiamond(3, false);
    EXPECT_EQ(ui.TxtCoinNum->text(), std::to_string(coins + 12345)) << "hidden: not redrawn";
    EXPECT_EQ(ui.TxtDiamondNum->text(), std::to_string(diamonds + 7));
    ASSERT_EQ(OpenMain(), panel) << "the same panel shows again";
    // 12345 + 5 coins and 7 + 3 diamonds: the new showing catches up with both changes made while
    // hidden.
    EXPECT_EQ(ui.TxtCoinNum->text(), std::to_string(coins + 12350));
    EXPECT_EQ(ui.TxtDiamondNum->text(), std::to_string(diamonds + 10));
}

TEST_F(MainPanel, ThePlayRingsSpinFromShowUntilHide) {
    MainPanelMediator* panel = OpenMain();
    ASSERT_NE(panel, nullptr);
    MorvaneUIExport::MainPanel& ui = *panel->View();
    EXPECT_TRUE(ui.ImgPlay1RotaLocalZ->IsOn);
    EXPECT_TRUE(ui.ImgPlay2RotaLocalZ->IsOn);
    Close();
    EXPECT_FALSE(ui.ImgPlay1RotaLocalZ->IsOn);
    EXPECT_FALSE(ui.ImgPlay2RotaLocalZ->IsOn);
}

TEST_F(MainPanel, OnlyTheSwitchOneMovesTheTopArea160DownAndAsksForTheBanner) {
    // The row "0" must stay first, because the first showing supplies the authored position for
    // all the others and has to be one without the shift. Only the exact text "1" counts; "true"
    // does not.
    const struct {
        const char* value;
        bool banner;
    } cases[] = {{"0", false}, {"1", true}, {"true", false}, {"", false}};
    glm::vec2 authored{0.0f};
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("rc_showbanner \"") + c.value + "\"");
        Brivo::ABTest::rc_showbanner = c.value;
        // Cleared for each row so that the count at its end covers this row's two showings alone.
        Channel().calls.clear();
        // Twice: a second showing must not move it further, and asks again for a banner hidden since.
        for (int show = 0; show < 2; ++show) {
            // Hides the banner before each showing, so the second one has a reason to ask for it
            // again.
            Brivo::AdManager::HideBanner();
            MainPanelMediator* panel = OpenMain();
            ASSERT_NE(panel, nullptr);
            const glm::vec2 at = panel->View()->TopArea->anchoredPosition();
            if (first) authored = at, first = false;
            // Compared with the authored position, not with the one before: a shift applied to the
            // current position would stand at 320 after the second showing. A smaller y is lower
            // on the screen.
            EXPECT_EQ(at, c.banner ? authored - glm::vec2(0, 160) : authored);
            Close();
        }
        // One request for each of the two showings when the switch is on, none otherwise.
        EXPECT_EQ(std::count(Channel().calls.begin(), Channel().calls.end(), "ShowBanner"), c.banner ? 2 : 0);
    }
}

TEST_F(MainPanel, EachButtonOpensItsPanelAndSendsOneRecordAfterwards) {
    using MorvaneUIExport::MainPanel;
    struct Case {
        const char* click;
        // A plain function pointer that picks the button from the view. MainPanel means the view
        // type here, because the using-declaration above hides the fixture of the same name.
        MorvaneUI::ButtonScale* (*button)(MainPanel&);
        UIPanelType opens;
        bool (*visible)();
        const char* openedName;
    };
    const Case cases[] = {
        {"click_role", [](MainPanel& v) { return v.BtnSelectPlayer.Get(); }, UIPanelType::SkinPanel,
         &Visible<Brivo::SkinPanelMediator>, "Brivo.SkinPanelMediator"},
        {"click_map", [](MainPanel& v) { return v.BtnSelectMap.Get(); }, UIPanelType::MapPanel,
         &Visible<Brivo::MapPanelMediator>, "Brivo.MapPanelMediator"},
        {"click_shop", [](MainPanel& v) { return v.BtnShop.Get(); }, UIPanelType::ShopPanel,
         &Visible<Brivo::ShopPanelMediator>, "Brivo.ShopPanelMediator"},
        {"click_setting", [](MainPanel& v) { return v.BtnSettingButtonScale.Get(); }, UIPanelType::SettingPanel,
         &Visible<Brivo::SettingPanelMediator>, "Brivo.SettingPanelMediator"},
        {"click_adddiamond", [](MainPanel& v) { return v.BtnAddDiamondButtonScale.Get(); }, UIPanelType::ShopPanel,
         &Visible<Brivo::ShopPanelMediator>, "Brivo.ShopPanelMediator"},
        {"click_coin", [](MainPanel& v) { return v.BtnAddCoinButtonScale.Get(); }, UIPanelType::CoinExchangePanel,
         &Visible<Brivo::CoinExchangePanelMediator>, "Brivo.CoinExchangePanelMediator"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.click);
        // Done before the press, so that the target panel's package is there when the button asks
        // for it.
        LoadPackageOf(c.opens);
        MainPanelMediator* panel = OpenMain();
        ASSERT_NE(panel, nullptr);
        // Cleared after the opening, which sends a record of its own that would otherwise be
        // counted with the click.
        records.clear();
        Press(c.button(*panel->View()));
        EXPECT_TRUE(c.visible());
        // Filtered by scene, so records the opened panel may send under another scene do not
        // disturb the count.
        const std::vector<Record> mine = RecordsOf("panel_main");
        ASSERT_EQ(mine.size(), 1u);
        EXPECT_EQ(mine[0].Field("ue_click"), c.click);
        EXPECT_EQ(mine[0].fields.size(), 2u) << "scene and ue_click only";
        // Each record carries the panels that were open when it was sent. Finding the target among
        // them proves the order: open first, then record.
        EXPECT_NE(std::find(mine[0].openPanels.begin(), mine[0].openPanels.end(), c.openedName), mine[0].openPanels.end())
            << "the record follows the open";
        // Two rows lead to the shop panel, so one left open would let the later row pass without
        // its button doing anything.
        MorvaneUI::UIManger::CloseAll();
    }
    EXPECT_TRUE(starts.empty()) << "no button but play starts a run";
}

TEST_F(MainPanel, TheMapButtonSelectsTheNextMissionAndTheMapShowsIt) {
    LoadPackageOf(UIPanelType::MapPanel);
    Complete(7);
    // Starts from a selection other than the expected one, so that the button has to change it.
    data->SelectedMissionIndex(2);
    MainPanelMediator* panel = OpenMain();
    ASSERT_NE(panel, nullptr);
    Press(panel->View()->BtnSelectMap.Get());
    // Mission indices start at 0, so with 7 completed the next mission has index 7. The map puts
    // it on page 7 / 5 + 1 = 2.
    EXPECT_EQ(data->SelectedMissionIndex(), 7);
    auto* map = MorvaneUI::UIManger::GetPanel<Brivo::MapPanelMediator>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->ChooseId(), 7);
    EXPECT_EQ(map->ThemeLevel(), 2);
}

TEST_F(MainPanel, PlayStartsTheSelectedMissionAsAMissionRunAndChangesNoSelection) {
    data->SelectedMissionIndex(4);
    MainPanelMediator* panel = OpenMain();
    ASSERT_NE(panel, nullptr);
    records.clear();
    Press(panel->View()->BtnPlayButtonScale.Get());
    ASSERT_EQ(starts.size(), 1u);
    // The start must carry the selected mission, 4, and name this panel as its source. Unlike the
    // map button, play leaves the selection as it was.
    EXPECT_EQ(starts[0], "2 MissionStart 4 from MainPanel");
    EXPECT_EQ(data->SelectedMissionIndex(), 4);
    const std::vector<Record> mine = RecordsOf("panel_main");
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine[0].Field("ue_click"), "click_play");
}

TEST_F(MainPanel, ShowAndHideAreRecorded) {
    OpenMain();
    Close();
    const std::vector<Record> mine = RecordsOf("panel_main");
    // The records are not cleared here, so the count also shows that the fixture's set-up sent
    // none for this scene, and that the show comes before the hide.
    ASSERT_EQ(mine.size(), 2u);
    EXPECT_EQ(mine[0].Field("ue_action"), "show");
    EXPECT_EQ(mine[1].Field("ue_action"), "hide");
    EXPECT_EQ(mine[1].fields.size(), 2u);
}

}  // namespace
}  // namespace paneltest
