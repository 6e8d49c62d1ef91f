// The level map on its real templates: which page and cards a selected mission shows, page turns
// that wrap round, choosing a card, starting the chosen level, the cards' results from the archive,
// their fly-in, and selections the map table has no row for.
#include <cmath>
#include <string>

#include "FixedLevels.h"
#include "MenuPanelRig.h"

#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/archive/ArchiveKit.h"
#include "meta/panels/MainPanelMediator.h"
#include "meta/panels/MapItemMediator.h"
#include "meta/panels/MapPanelMediator.h"
#include "meta/views/MapItem.h"
#include "meta/views/MapPanel.h"

namespace paneltest {
namespace {

using Brivo::ArchiveKit;
using Brivo::MapItemMediator;
using Brivo::MapPanelMediator;
using Brivo::UIPanelType;

// Opens the map on a chosen mission and reduces the five cards to short values, a line of level
// names and one highlighted index, so that a page can be compared as a whole.
class MapPanel : public MenuPanelRig {
protected:
    void SetUp() override {
        MenuPanelRig::SetUp();
        paneltest::UseFixedLevels();
        // Both the start and the return button lead back to the main panel, so its package must be
        // loaded as well.
        LoadPackageOf(UIPanelType::MainPanel);
    }
    // Opens the map and runs frames until the fly-in is over.
    MapPanelMediator* OpenMap(int selected) {
        // Set before the opening, because the page, the choice and the highlight are derived from
        // the selection when the panel shows.
        data->SelectedMissionIndex(selected);
        MapPanelMediator* panel = Open<MapPanelMediator>(UIPanelType::MapPanel);
        EXPECT_TRUE(Visible<MapPanelMediator>());
        if (!panel || !panel->View()) {
            // A function that returns a value cannot use the ASSERT macros, so the failure is
            // recorded by hand and the caller stops on the null pointer.
            ADD_FAILURE() << "the template fills the view";
            return nullptr;
        }
        // 60 frames of 1/60 s make one second. The last card is seated about 0.2 + 0.4 + 0.15 =
        // 0.75 s after the banner has loaded.
        Frames(60);
        return panel;
    }
    static void Close() { MorvaneUI::UIManger::ClosePanel<MapPanelMediator>(); }

    // The level names of the five cards, "-" for a hidden card.
    static std::string Levels(MapPanelMediator& panel) {
        // A page with three levels gives "5-1 5-2 5-3 - -", so the line checks the names, their
        // order and the hidden cards together. A missing card also reads "-".
        std::string out;
        for (int i = 0; i < 5; ++i) {
            MapItemMediator* card = panel.Card(i);
            const bool shown = card && card->gameObject()->activeSelf();
            out += (i ? " " : "") + (shown ? card->View()->TxtLevel->text() : std::string("-"));
        }
        return out;
    }
    // The index of the one card whose chosen frame shows; -1 for none, -2 for more than one.
    static int Highlighted(MapPanelMediator& panel) {
        // Goes through all five cards instead of stopping at the first hit, because two
        // highlighted cards are the mistake to catch. The second hit turns the result to -2, and
        // further hits keep it there. Inactive cards are skipped, as their frame cannot be seen.
        int found = -1;
        for (int i = 0; i < 5; ++i) {
            MapItemMediator* card = panel.Card(i);
            if (card && card->gameObject()->activeSelf() && Shown(card->View()->ImgSelectCanvasGroup.Get()))
                found = found == -1 ? i : -2;
        }
        return found;
    }
    static std::string Caption(MapPanelMediator& panel) { return panel.View()->TxtLevelCapTion->text(); }
    static std::string TaskName(int id) {
        // Looked up at each call, so the expected name comes from the table in use at that moment,
        // also after UseMapRows.
        return Morvane::Excel2Json::Export::TableHelper::AllTables().FindTableMapById(id).TaskName;
    }
    static int StarsLit(MapItemMediator& card) {
        int n = 0;
        // Counts the active children; each activeSelf adds 0 or 1.
        for (engine::Transform* star : card.View()->Star->transform()->children()) n += star->gameObject()->activeSelf();
        return n;
    }
};

TEST_F(MapPanel, TheSelectedMissionPicksThePageAndTheHighlightedCard) {
    struct Case {
        int selected;
        int page;
        const char* levels;
        int highlighted;
    };
    // Mission ids start at 0 and pages at 1: 7 is on page 7 / 5 + 1 = 2 at card 7 % 5 = 2, and 49
    // is on page 10 at card 4, the last of the table.
    const Case cases[] = {
        {0, 1, "1-1 1-2 1-3 1-4 1-5", 0},
        {7, 2, "2-1 2-2 2-3 2-4 2-5", 2},
        {49, 10, "10-1 10-2 10-3 10-4 10-5", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        MapPanelMediator* panel = OpenMap(c.selected);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->ThemeLevel(), c.page);
        EXPECT_EQ(panel->TableLength(), 10) << "50 levels, five to a page";
        EXPECT_EQ(Levels(*panel), c.levels);
        EXPECT_EQ(Highlighted(*panel), c.highlighted);
        EXPECT_EQ(panel->ChooseId(), c.selected);
        // The panel remembers the highlighted card itself, not just its index; a later click on
        // another card has to take the highlight from this one.
        EXPECT_EQ(panel->LastMapItemMediator(), panel->Card(c.highlighted));
        EXPECT_EQ(Caption(*panel), TaskName(c.selected));
        EXPECT_EQ(panel->View()->TxtTarget->text(),
                  Morvane::Excel2Json::Export::TableHelper::AllTables().FindTableMapById(c.selected).TaskExplain);
        EXPECT_TRUE(panel->View()->ImgLevel->sprite().valid()) << "the page's banner";
        Close();
    }
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

TEST_F(MapPanel, PageTurnsWrapRoundAndKeepTheChoice) {
    // 20 rows make four pages, so a few turns reach both ends. The steps go left from 1 to 4 and
    // 3, then right to 4 and back to 1, crossing the wrap once each way.
    UseMapRows(20);
    MapPanelMediator* panel = OpenMap(2);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->TableLength(), 4);
    MorvaneUIExport::MapPanel& ui = *panel->View();
    const struct {
        MorvaneUI::ButtonScale* button;
        const char* click;
        int page;
        const char* levels;
    } steps[] = {
        {ui.BtnLeft.Get(), "click_left", 4, "4-1 4-2 4-3 4-4 4-5"},
        {ui.BtnLeft.Get(), "click_left", 3, "3-1 3-2 3-3 3-4 3-5"},
        {ui.BtnRight.Get(), "click_right", 4, "4-1 4-2 4-3 4-4 4-5"},
        {ui.BtnRight.Get(), "click_right", 1, "1-1 1-2 1-3 1-4 1-5"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.click) + " to page " + std::to_string(s.page));
        // Cleared before each press, so the single record expected below belongs to this turn.
        records.clear();
        Press(s.button);
        // Two frames last about 0.03 s, far less than the 0.2 s the first card waits in a fly-in.
        // Cards sent off again by the turn would still be transparent when the opacity is checked.
        Frames(2);
        EXPECT_EQ(panel->ThemeLevel(), s.page);
        EXPECT_EQ(Levels(*panel), s.levels);
        EXPECT_EQ(panel->ChooseId(), 2) << "turning pages chooses nothing";
        EXPECT_EQ(Caption(*panel), TaskName(2));
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].Field("scene"), "Map");
        EXPECT_EQ(records[0].Field("ue_click"), s.click);
        // A turn moves no card: they stay seated and opaque.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(panel->Card(i)->View()->MapItemCanvasGroup->alpha(), 1.0f) << "card " << i;
    }
    EXPECT_EQ(Highlighted(*panel), 2) << "back on the selected mission's page";
}

TEST_F(MapPanel, ClickingACardChoosesItWithoutTurningThePage) {
    MapPanelMediator* panel = OpenMap(6);
    ASSERT_NE(panel, nullptr);
    // Mission 6 is the second level of page 2, so it sits on card 1; card 3 of the same page is
    // level 5 + 3 = 8.
    MapItemMediator* selected = panel->Card(1);
    MapItemMediator* other = panel->Card(3);

    // The highlighted card again: nothing changes.
    Press(selected->View()->BtnSelect.Get());
    EXPECT_EQ(panel->ChooseId(), 6);
    EXPECT_EQ(Highlighted(*panel), 1);
    EXPECT_EQ(Caption(*panel), TaskName(6));

    Press(other->View()->BtnSelect.Get());
    EXPECT_EQ(panel->ChooseId(), 8);
    // The remembered card has to move along with the highlight, or the next choice would clear the
    // wrong frame.
    EXPECT_EQ(panel->LastMapItemMediator(), other);
    EXPECT_EQ(Highlighted(*panel), 3);
    EXPECT_TRUE(Shown(selected->View()->ImgNotSelectCanvasGroup.Get()));
    EXPECT_EQ(other->View()->TxtLevel->color(), glm::vec4(0, 0, 0, 1)) << "dark on the chosen frame";
    EXPECT_EQ(selected->View()->TxtLevel->color(), glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(Caption(*panel), TaskName(8));
    EXPECT_EQ(panel->ThemeLevel(), 2);
    EXPECT_EQ(data->SelectedMissionIndex(), 6) << "only the start button changes the selection";

    // After a page turn and back the highlight follows the selected mission, the choice stays.
    Press(panel->View()->BtnRight.Get());
    Press(panel->View()->BtnLeft.Get());
    Frames(2);
    // Highlight and choice differ on purpose here: the redrawn page marks the stored selection 6
    // on card 1, while the caption and the start button stay with the chosen 8.
    EXPECT_EQ(Highlighted(*panel), 1);
    EXPECT_EQ(panel->ChooseId(), 8);
    EXPECT_EQ(Caption(*panel), TaskName(8));
}

TEST_F(MapPanel, StartStoresTheChosenLevelStartsItAndReturnsToTheMainPanel) {
    MapPanelMediator* panel = OpenMap(0);
    ASSERT_NE(panel, nullptr);
    Press(panel->Card(3)->View()->BtnSelect.Get());
    // Drops the records of the opening and of the choice, leaving the two that the start button
    // causes.
    records.clear();
    Press(panel->View()->BtnStar.Get());
    ASSERT_EQ(starts.size(), 1u);
    // The selection was 0 when the map opened, so a start made before the chosen level is stored
    // would show 0 here instead of 3.
    EXPECT_EQ(starts[0], "2 MissionStart 3 from MapPanel") << "the level is stored before it starts";
    EXPECT_FALSE(Visible<MapPanelMediator>());
    EXPECT_TRUE(Visible<Brivo::MainPanelMediator>());
    const std::vector<Record> mine = RecordsOf("Map");
    // The click is recorded before the close, and the close names the start of a game as its
    // reason.
    ASSERT_EQ(mine.size(), 2u);
    EXPECT_EQ(mine[0].Field("ue_click"), "click_start");
    EXPECT_EQ(mine[1].Field("ue_action"), "close_startgame");
}

TEST_F(MapPanel, ReturnClosesToTheMainPanelAndTheNextShowingStartsAfresh) {
    MapPanelMediator* panel = OpenMap(0);
    ASSERT_NE(panel, nullptr);
    // Leaves both a choice, level 4, and a turned page, 2, behind, so that the next showing has
    // two things to reset.
    Press(panel->Card(4)->View()->BtnSelect.Get());
    Press(panel->View()->BtnRight.Get());
    Press(panel->View()->BtnReturn.Get());
    EXPECT_FALSE(Visible<MapPanelMediator>());
    EXPECT_TRUE(Visible<Brivo::MainPanelMediator>());
    // Returning must not start the chosen level, even though a card was picked.
    EXPECT_TRUE(starts.empty());

    ASSERT_EQ(OpenMap(0), panel);
    EXPECT_EQ(panel->ThemeLevel(), 1);
    EXPECT_EQ(panel->ChooseId(), 0);
    EXPECT_EQ(Highlighted(*panel), 0);
    const std::vector<Record> shows = RecordsOf("Map");
    ASSERT_FALSE(shows.empty());
    // The earlier records of this test are still in the list, so the last one is the one that
    // belongs to the second showing.
    EXPECT_EQ(shows.back().Field("ue_action"), "show");
    EXPECT_EQ(shows.back().Field("open_from"), "main");
}

TEST_F(MapPanel, CardsShowTheArchivedResultsAndNothingForUnplayedLevels) {
    // Level 0 is a distance (task type 1), 3 a word of fragments (type 4), 1 a cup count (type 2).
    ArchiveKit::SetMapPropValue(0, 800, 0, false);
    // Archived before the map opens, so the cards find the results when they are first drawn. A
    // word level counts its pieces out of three, so the 2 stored here reads "2/3".
    ArchiveKit::SetMapPropValue(3, 2, 0, false);
    ArchiveKit::SetMapPropValue(1, 11, 0, false);
    const struct {
        int card;
        const char* result;
        int stars;
    } cases[] = {
        {0, "800/1250", 2}, {1, "11/11", 3}, {2, "0/7", 0}, {3, "2/3", 2}, {4, "0/19", 0},
    };
    MapPanelMediator* panel = OpenMap(0);
    ASSERT_NE(panel, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE("card " + std::to_string(c.card));
        MapItemMediator& card = *panel->Card(c.card);
        EXPECT_EQ(card.View()->TxtPropNum->text(), c.result);
        EXPECT_EQ(StarsLit(card), c.stars);
        EXPECT_EQ(card.View()->TxtCaption->text(), TaskName(c.card));
        EXPECT_TRUE(card.View()->ImgBigProp->sprite().valid()) << "the task icon";
        // The small and the large icon of a card must show the same task.
        EXPECT_EQ(card.View()->ImgProp->sprite(), card.View()->ImgBigProp->sprite());
    }
    // The next page's unplayed plot-fragment level reads 0/3.
    Press(panel->View()->BtnRight.Get());
    Frames(2);
    MapItemMediator& fragments = *panel->Card(2);
    // Card 2 of page 2 stands for level 5 + 2 = 7.
    EXPECT_EQ(fragments.mapId, 7);
    EXPECT_EQ(fragments.View()->TxtPropNum->text(), "0/3");
    EXPECT_EQ(StarsLit(fragments), 0);
}

TEST_F(MapPanel, CardsFlyInOneAfterAnotherFromBelowEachInPointFifteenSeconds) {
    data->SelectedMissionIndex(0);
    // Opened without OpenMap, whose 60 frames would run past the whole fly-in.
    MapPanelMediator* panel = Open<MapPanelMediator>(UIPanelType::MapPanel);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->View(), nullptr);
    MorvaneUIExport::MapPanel& ui = *panel->View();
    // The delays of the cards count from the moment the banner has loaded, so the clock starts
    // there and not at the opening. A negative result means that the banner never came within the
    // second allowed.
    const float loaded = SecondsUntil([&] { return ui.ImgLevel->sprite().valid(); }, 1.0f);
    ASSERT_GE(loaded, 0.0f) << "the banner loads";
    const float start = engine::Time::time();
    const float fromY = ui.PointFrom->transform()->position().y;
    engine::RectTransform* seats[] = {ui.Point1.Get(), ui.Point2.Get(), ui.Point3.Get(), ui.Point4.Get(), ui.Point5.Get()};
    for (int i = 0; i < 5; ++i) {
        MapItemMediator& card = *panel->Card(i);
        EXPECT_FLOAT_EQ(card.transform()->position().y, fromY) << "card " << i << " waits at the start height";
        // Each card already waits at the x of its own seat, so only its height changes during the
        // flight.
        EXPECT_FLOAT_EQ(card.transform()->position().x, seats[i]->transform()->position().x);
        EXPECT_EQ(card.View()->MapItemCanvasGroup->alpha(), 0.0f);
    }
    // -1 means not seen yet. A card that never leaves or never arrives keeps it and fails the time
    // checks below.
    float leaves[5] = {-1, -1, -1, -1, -1}, arrives[5] = {-1, -1, -1, -1, -1};
    bool partial = false;
    while (engine::Time::time() - start < 1.2f) {
        Frame();
        const float now = engine::Time::time() - start;
        for (int i = 0; i < 5; ++i) {
            MapItemMediator& card = *panel->Card(i);
            const float y = card.transform()->position().y;
            const float alpha = card.View()->MapItemCanvasGroup->alpha();
            // Looked at on each frame, because a fade would be over by the time of the final
            // checks.
            partial = partial || (alpha != 0.0f && alpha != 1.0f);
            if (leaves[i] < 0 && y != fromY) leaves[i] = now;
            // An exact comparison: the move has to end on the seat itself, not merely close to it.
            if (arrives[i] < 0 && y == seats[i]->transform()->position().y) arrives[i] = now;
        }
    }
    // The tolerance of one and a half frames, 0.025 s, allows for times that can only be seen at
    // whole frames.
    const float frame = 1.0f / 60.0f;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("card " + std::to_string(i));
        // The first step of the move comes one frame after the delay is over.
        EXPECT_NEAR(leaves[i], 0.2f + 0.1f * static_cast<float>(i) + frame, 1.5f * frame);
        // A card is first seen off its start height after one step of the move, so of the 0.15 s
        // one frame has already passed and about 0.133 s remain.
        EXPECT_NEAR(arrives[i] - leaves[i], 0.15f - frame, 1.5f * frame);
        EXPECT_EQ(panel->Card(i)->View()->MapItemCanvasGroup->alpha(), 1.0f);
    }
    EXPECT_FALSE(partial) << "a card is fully transparent or fully opaque";
}

TEST_F(MapPanel, AShowingWhileCardsArePendingRestartsTheirFlyIn) {
    data->SelectedMissionIndex(0);
    MapPanelMediator* panel = Open<MapPanelMediator>(UIPanelType::MapPanel);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->View(), nullptr);
    ASSERT_GE(SecondsUntil([&] { return panel->View()->ImgLevel->sprite().valid(); }, 1.0f), 0.0f);
    // Halfway: the first cards are seated, the last still wait.
    while (panel->Card(0)->AppearPending() || panel->Card(0)->AppearMoving()) Frame();
    // Card 0 is seated about 0.35 s after the banner has loaded, while card 4 does not leave
    // before 0.6 s, so the close falls between the two.
    ASSERT_TRUE(panel->Card(4)->AppearPending());
    Close();
    data->SelectedMissionIndex(0);
    // No frame runs between this opening and the checks, so they see the cards as the showing
    // itself places them, before any of them can move.
    Brivo::UIManagerExtensions::OpenPanel<MapPanelMediator>(UIPanelType::MapPanel);
    const float fromY = panel->View()->PointFrom->transform()->position().y;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("card " + std::to_string(i));
        // Card 0 had already landed and card 4 had not left; both must be waiting again,
        // transparent and at the start height.
        EXPECT_TRUE(panel->Card(i)->AppearPending());
        EXPECT_FLOAT_EQ(panel->Card(i)->transform()->position().y, fromY);
        EXPECT_EQ(panel->Card(i)->View()->MapItemCanvasGroup->alpha(), 0.0f);
    }
    Frames(60);
    const glm::vec3 seat = panel->View()->Point5->transform()->position();
    EXPECT_FLOAT_EQ(panel->Card(4)->transform()->position().y, seat.y) << "one fly-in, to the seat";
    // Nothing may be left over from the interrupted fly-in that would send the seated card off a
    // second time.
    EXPECT_FALSE(panel->Card(4)->AppearPending());
}

TEST_F(MapPanel, BalancesFollowTheArchiveWhileShown) {
    MapPanelMediator* panel = OpenMap(0);
    ASSERT_NE(panel, nullptr);
    MorvaneUIExport::MapPanel& ui = *panel->View();
    EXPECT_EQ(ui.TxtCoinNum->text(), std::to_string(ArchiveKit::Coin()));
    EXPECT_EQ(ui.TxtRolePieceNum->text(), std::to_string(ArchiveKit::RolePiece()));
    // No frame runs between the change and the checks, so the texts must be redrawn by the change
    // itself.
    ArchiveKit::AddCoin(40, false);
    ArchiveKit::AddRolePiece(3, false);
    EXPECT_EQ(ui.TxtCoinNum->text(), std::to_string(ArchiveKit::Coin()));
    EXPECT_EQ(ui.TxtRolePieceNum->text(), std::to_string(ArchiveKit::RolePiece()));
}

TEST_F(MapPanel, ASelectionWithoutAMapRowShowsTheNearestLevelAndHidesCardsPastTheEnd) {
    struct Case {
        const char* name;
        int rows;
        int selected;
        int chosen;
        int page;
        const char* levels;
        int highlighted;
    };
    // A selection of -1 or one past the table falls back to the last level: 49 of 50 rows, 22 of
    // 23. 23 rows make five pages, the last with ids 20 to 22. 21 has a row and stays as it is, on
    // card 21 % 5 = 1; 24 would fit on that page but has no row, so 22 is chosen instead.
    const Case cases[] = {
        {"every mission completed", 50, -1, 49, 10, "10-1 10-2 10-3 10-4 10-5", 4},
        {"past the last row", 50, 57, 49, 10, "10-1 10-2 10-3 10-4 10-5", 4},
        {"on a last page short of levels", 23, 21, 21, 5, "5-1 5-2 5-3 - -", 1},
        {"past the rows of a short last page", 23, 24, 22, 5, "5-1 5-2 5-3 - -", 2},
        {"every mission of a short map completed", 23, -1, 22, 5, "5-1 5-2 5-3 - -", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The table is set before the opening, since the page count and the fallback level both
        // follow from its rows.
        UseMapRows(c.rows);
        MapPanelMediator* panel = OpenMap(c.selected);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->ChooseId(), c.chosen);
        EXPECT_EQ(panel->ThemeLevel(), c.page);
        EXPECT_EQ(Levels(*panel), c.levels);
        EXPECT_EQ(Highlighted(*panel), c.highlighted);
        EXPECT_EQ(Caption(*panel), TaskName(c.chosen));
        // Turning away and back to the short page.
        Press(panel->View()->BtnRight.Get());
        Frames(2);
        // The short page counts as a full one for turning: from page 5 of 5 the next is 1, just
        // like from page 10 of 10.
        EXPECT_EQ(panel->ThemeLevel(), 1) << "past the last full page turns to the first";
        EXPECT_EQ(Levels(*panel), "1-1 1-2 1-3 1-4 1-5");
        // Start plays the level shown, never the missing one.
        Press(panel->View()->BtnStar.Get());
        ASSERT_EQ(starts.size(), 1u);
        // Page 1 is showing by now, yet the start takes the chosen level. Turning the page must
        // not replace the fallback by a level of the visible page.
        EXPECT_EQ(starts[0], "2 MissionStart " + std::to_string(c.chosen) + " from MapPanel");
        // Emptied by hand so that the next row again finds exactly one start.
        starts.clear();
        // The start button has opened the main panel, so all panels are closed before the next
        // row, not just the map.
        MorvaneUI::UIManger::CloseAll();
    }
    // Neither the fallback nor the hidden cards of the short page may log an error, for instance
    // for a row that does not exist.
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

}  // namespace
}  // namespace paneltest
