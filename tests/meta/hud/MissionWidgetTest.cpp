// The HUD's mission widget for each task type, driven by the run's messages: the widget shown, its
// slots and texts, the one-time slide of an overlong row, the star row at its thresholds (never
// going out), and the slots a collected cup or letter flies to.
#include <cmath>

#include "HudTestKit.h"

#include "engine/ui/RectTransform.h"
#include "framework/pool/Pool.h"
#include "meta/hud/GoldCupItemMediator.h"
#include "meta/hud/LetterItemMediator.h"
#include "meta/hud/LineItemMediator.h"
#include "meta/hud/StarPowerItemMediator.h"
#include "core/messages/UIMessage.h"

namespace hudtest {
namespace {

using Brivo::GamePanelMediator;
using Brivo::UIMessage;
using MorvaneEvent::EventKit;

// StarGrade is called without a panel, so this test needs no fixture.
TEST(StarGradeTest, GradeAtEachSideOfTheThresholds) {
    struct Case {
        int value, t1, t2, t3, grade;
    };
    // A threshold counts from its own value on: against 3/7/9, 6 gives grade 1, 7 gives 2 and 9
    // gives 3. Anything above the last one stays at 3, and a value below the first gives 0.
    const Case cases[] = {
        {0, 3, 7, 9, 0},   {2, 3, 7, 9, 0},   {3, 3, 7, 9, 1}, {6, 3, 7, 9, 1}, {7, 3, 7, 9, 2},
        {8, 3, 7, 9, 2},   {9, 3, 7, 9, 3},   {50, 3, 7, 9, 3},
        // Equal thresholds: the first band is empty, so the value goes straight to the higher grade.
        {5, 5, 5, 9, 2},   {9, 5, 9, 9, 3},   {-1, 0, 1, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " against " << c.t1 << "/" << c.t2 << "/" << c.t3);
        EXPECT_EQ(GamePanelMediator::StarGrade(c.value, c.t1, c.t2, c.t3), c.grade);
    }
}

TEST_F(HudTest, EachTaskTypeShowsItsOwnWidgetAndNoOther) {
    struct Case {
        int mapId;
        const char* shown;
    };
    // Row 9 expects all five comparisons below to be false, so a task type with no widget must
    // also put away the widget of the row before it.
    const Case cases[] = {{0, "Chase"}, {1, "GoldCup"}, {2, "StarPower"}, {3, "WordMode"}, {4, "DoubleMode"}, {9, ""}};
    // Opened once here so that the first pass of the loop has a panel to close.
    ASSERT_NE(Open(0), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mapId);
        Reopen(c.mapId);
        const std::string shown = c.shown;
        // Comparing two truth values checks both directions at once: the right widget is on, and
        // the other four are off.
        EXPECT_EQ(Shown(ui().Chase), shown == "Chase");
        EXPECT_EQ(Shown(ui().GoldCup), shown == "GoldCup");
        EXPECT_EQ(Shown(ui().StarPower), shown == "StarPower");
        EXPECT_EQ(Shown(ui().WordMode), shown == "WordMode");
        EXPECT_EQ(Shown(ui().DoubleModeCanvasGroup), shown == "DoubleMode");
        EXPECT_FALSE(Shown(ui().PropCanvasGroup));
        EXPECT_EQ(StarsLit(), 0);
    }
    // This covers row 9 as well, so a task type with no widget is not logged as an error.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(HudTest, AThresholdThatIsNoNumberIsAnErrorNamingTheRow) {
    ASSERT_NE(Open(6), nullptr);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("map row 6"), std::string::npos) << errors.front();
    EXPECT_NE(errors.front().find("300m"), std::string::npos) << errors.front();
    // The whole text must be a number: 300m is not cut down to 300 but gives 0. The second
    // threshold is still read, so one bad value does not spoil the others.
    EXPECT_EQ(hud->Target(1), 0);
    EXPECT_EQ(hud->Target(2), 600);
}

TEST_F(HudTest, ChaseBarMarkersTextsFillAndStars) {
    ASSERT_NE(Open(0), nullptr);
    const float w = ui().ImgChaseProgressRectTransform.Get()->rect().width;
    // With a width of zero all the marker positions would be 0 and the checks below would pass
    // without proving anything.
    ASSERT_GT(w, 0.0f);
    // Markers sit at their threshold's share of the last one: 300/1000 is 0.3 of the bar's width
    // and 600/1000 is 0.6.
    EXPECT_FLOAT_EQ(ui().ImgTarget1RectTransform.Get()->anchoredPosition().x, 0.3f * w);
    EXPECT_FLOAT_EQ(ui().TxtTarget1RectTransform.Get()->anchoredPosition().x, 0.3f * w);
    EXPECT_FLOAT_EQ(ui().ImgTarget2RectTransform.Get()->anchoredPosition().x, 0.6f * w);
    EXPECT_EQ(TextOf(ui().TxtTarget1RichText), "300M");
    EXPECT_EQ(TextOf(ui().TxtTarget2RichText), "600M");
    EXPECT_EQ(TextOf(ui().TxtEndRichText), "1000<size=\"22\">M</size>");

    struct Step {
        int metres;
        float fill;
        int stars;
    };
    // The stars only go up: a shorter distance afterwards (a revive's reset) leaves them lit.
    const Step steps[] = {{0, 0.0f, 0}, {299, 0.299f, 0}, {300, 0.3f, 1}, {650, 0.65f, 2}, {100, 0.1f, 2}, {1200, 1.0f, 3}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.metres);
        EventKit::Publish(UIMessage::ChaseChange(s.metres));
        EXPECT_NEAR(FillOf(ui().ImgChaseProgressImage), s.fill, 1e-5);
        EXPECT_EQ(StarsLit(), s.stars);
    }
    EXPECT_EQ(hud->LastStar(), 3);
}

TEST_F(HudTest, CupSlotsLightUpToTheCountAndNeverBeyondTheRow) {
    ASSERT_NE(Open(1), nullptr);
    // The list is taken by reference and its slots are asked again after every message.
    const auto& slots = hud->GoldCupItems();
    ASSERT_EQ(slots.size(), 10u);
    for (const auto* slot : slots) EXPECT_FALSE(slot->IsLit());

    struct Step {
        int count, lit, stars;
    };
    // The thresholds are 3, 6 and 10. The second 3 repeats a message and must change nothing, 11
    // lights the ten slots there are, and the 4 after it puts none of them out.
    const Step steps[] = {{1, 1, 0}, {3, 3, 1}, {3, 3, 1}, {6, 6, 2}, {11, 10, 3}, {4, 10, 3}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.count);
        EventKit::Publish(UIMessage::GoldCupChange(s.count));
        int lit = 0;
        for (const auto* slot : slots) lit += slot->IsLit() ? 1 : 0;
        EXPECT_EQ(lit, s.lit);
        // The count alone would accept a row with gaps, so this checks that the lit slots are the
        // first ones from the left.
        for (int i = 0; i < s.lit; ++i) EXPECT_TRUE(slots[static_cast<std::size_t>(i)]->IsLit()) << "slot " << i;
        EXPECT_EQ(StarsLit(), s.stars);
    }
}

TEST_F(HudTest, AnOverlongRowStartsShiftedAndSlidesOnceOnTheFirstCountPastItsFirstThreshold) {
    struct Case {
        int mapId;
        int quiet;    // a count that does not slide yet
        int slides;   // the first count that slides
    };
    // Cups slide on a count above their first threshold (3), star power on a count of at least it (2).
    const Case cases[] = {{1, 3, 4}, {2, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mapId);
        // A plain Open is enough, since the end of the loop body closes the panel for the next
        // case.
        Open(c.mapId);
        const bool cups = c.mapId == 1;
        engine::RectTransform* list =
            cups ? ui().GoldCupListRectTransform.Get() : ui().StarPowerListRectTransform.Get();
        ASSERT_NE(list, nullptr);
        // Despite its name this is a length: how far the row reaches past its background. A value
        // above 0 is what makes a row slide.
        const float overflow = hud->IsScrollLength();
        ASSERT_GT(overflow, 0.0f) << "the case needs more slots than the row's background holds";
        // Read after opening, so it already includes the starting shift and is the point the slide
        // is measured from.
        const float shifted = list->anchoredPosition().x;

        auto publish = [&](int n) {
            if (cups) EventKit::Publish(UIMessage::GoldCupChange(n));
            else EventKit::Publish(UIMessage::StarPowerChange(n));
        };
        publish(c.quiet);
        // A full second gives a slide that started too early the time to show.
        RunSeconds(1.0f);
        EXPECT_FLOAT_EQ(list->anchoredPosition().x, shifted);
        publish(c.slides);
        RunSeconds(1.0f);
        // With an overflow of 120 and a start at 60, the row would come to rest at -60.
        EXPECT_NEAR(list->anchoredPosition().x, shifted - overflow, 1e-3) << "slid by the whole overflow";
        // A further count would start a second slide if the pending flag had not been cleared by
        // the first.
        publish(c.slides + 1);
        RunSeconds(1.0f);
        EXPECT_NEAR(list->anchoredPosition().x, shifted - overflow, 1e-3) << "only once per run";

        // The next run starts from the row's home, shifted again, with its slide pending.
        MorvaneUI::UIManger::ClosePanel<GamePanelMediator>();
        EXPECT_TRUE(hud->GoldCupItems().empty());
        EXPECT_TRUE(hud->StarPowerItems().empty());
        Open(c.mapId);
        EXPECT_FLOAT_EQ(hud->IsScrollLength(), overflow);
        // The same start as in the first run shows that the row went home before it was shifted.
        // Otherwise each run would begin further along than the last.
        EXPECT_NEAR(list->anchoredPosition().x, shifted, 1e-3);
        EXPECT_TRUE(hud->IsScroll());
        MorvaneUI::UIManger::ClosePanel<GamePanelMediator>();
    }
}

TEST_F(HudTest, ARowThatFitsItsBackgroundNeverSlides) {
    // Row 5 has three cups, its third threshold, which is short enough for the background.
    ASSERT_NE(Open(5), nullptr);
    engine::RectTransform* list = ui().GoldCupListRectTransform.Get();
    const glm::vec2 home = list->anchoredPosition();
    EXPECT_LE(hud->IsScrollLength(), 0.0f);
    // Three is above the first threshold of 1, the count that would start a slide in a longer row,
    // so it is the missing overflow that keeps this one still. It also reaches all of 1, 2 and 3,
    // hence the three stars.
    EventKit::Publish(UIMessage::GoldCupChange(3));
    RunSeconds(1.0f);
    EXPECT_EQ(list->anchoredPosition(), home);
    EXPECT_EQ(StarsLit(), 3);
}

TEST_F(HudTest, CupTargetsAreTheSlotsAndAMissingSlotIsAnError) {
    ASSERT_NE(Open(1), nullptr);
    // Cup numbers count from 0, so 0 and 9 are the two ends of a row of ten.
    for (int n : {0, 9}) EXPECT_EQ(hud->GetTargetRectTransformOfCup(n), hud->GoldCupItems()[static_cast<std::size_t>(n)]->gameObject());
    EXPECT_TRUE(errors.empty());
    for (int n : {-1, 10}) {
        // Cleared for each number, so that the check for exactly one error covers a single call.
        errors.clear();
        EXPECT_EQ(hud->GetTargetRectTransformOfCup(n), nullptr);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("_goldCupItemMediators " + std::to_string(n) + " not exist!"), std::string::npos) << errors[0];
    }
}

TEST_F(HudTest, WordRowLettersSeparatorsStarsAndFlightTargets) {
    ASSERT_NE(Open(3), nullptr);
    const auto& letters = hud->LetterItems();
    const auto& lines = hud->LineItems();
    // The words have 3 + 4 + 2 letters, and a separator stands between two words, so there is one
    // fewer than there are words.
    ASSERT_EQ(letters.size(), 9u);
    ASSERT_EQ(lines.size(), 2u);
    std::string shown;
    // This list holds letters alone, so its index drifts from the place in the row: letters[3],
    // the F, is the fifth item there because a separator comes before it.
    for (const auto* slot : letters) shown += slot->Letter();
    EXPECT_EQ(shown, "RUNFASTGO");
    // The row's order: R U N - F A S T - G O.
    EXPECT_EQ(lines[0]->transform()->GetSiblingIndex(), 3u);
    EXPECT_EQ(lines[1]->transform()->GetSiblingIndex(), 8u);
    EXPECT_EQ(letters[3]->transform()->GetSiblingIndex(), 4u);
    // In a word row the targets are word lengths, not the thresholds of the stars themselves. The
    // stars come at the running sums 3, 7 and 9.
    EXPECT_EQ(hud->Target(1), 3);
    EXPECT_EQ(hud->Target(2), 4);
    EXPECT_EQ(hud->Target(3), 2);

    struct Step {
        const char* letter;
        int litSlot;  // -1: none lights
        bool line0, line1;
        int stars;
    };
    // Stars and separators go by how many letters came, not by which slots are lit. The T is the
    // seventh message, counting the Z, and 3 + 4 = 7 gives the second star and lights the second
    // separator although the A is still missing.
    const Step steps[] = {
        {"R", 0, false, false, 0}, {"U", 1, false, false, 0}, {"N", 2, true, false, 1},
        {"F", 3, true, false, 1},  {"Z", -1, true, false, 1},  // a stray letter still counts
        {"S", 5, true, false, 1},  {"T", 6, true, true, 2},    {"G", 7, true, true, 2},
        {"O", 8, true, true, 3},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.letter);
        // Asked before the letter is published, because the answer is the slot that this letter is
        // about to light. A letter that is not in the row has no target.
        engine::SceneObject* target = hud->GetTargetRectTransformOfWord(s.letter);
        if (s.litSlot >= 0) {
            EXPECT_EQ(target, letters[static_cast<std::size_t>(s.litSlot)]->gameObject());
        } else {
            EXPECT_EQ(target, nullptr);
        }
        UIMessage::PlotFragmentChange change;
        change.Letter = s.letter;
        EventKit::Publish(change);
        if (s.litSlot >= 0) {
            EXPECT_TRUE(letters[static_cast<std::size_t>(s.litSlot)]->IsLit());
        }
        EXPECT_EQ(lines[0]->IsLit(), s.line0);
        EXPECT_EQ(lines[1]->IsLit(), s.line1);
        EXPECT_EQ(StarsLit(), s.stars);
    }
    EXPECT_FALSE(letters[4]->IsLit()) << "the A never came";
}

TEST_F(HudTest, ARepeatedLetterLightsItsSlotsLeftToRightAndEachFlightGoesToTheNextOne) {
    // "GOGO" as the second word: G and O twice.
    Morvane::Excel2Json::Export::TableHelper::CreateAllTable(
        std::string(kTables).replace(std::string(kTables).find("\"FAST\""), 6, "\"GOGO\""), false);
    // The changed table is loaded before Open, since the row is built from it. The six characters
    // replaced are the word with its quotes, and both words have four letters, so the slot count
    // stays 9.
    ASSERT_NE(Open(3), nullptr);
    const auto& letters = hud->LetterItems();
    ASSERT_EQ(letters.size(), 9u);
    // R U N G O G O G O: the G slots are 3, 5 and 7.
    for (int slot : {3, 5, 7}) {
        SCOPED_TRACE(slot);
        // Each message lights one G, so the next question must give the next unlit G, two places
        // further on.
        EXPECT_EQ(hud->GetTargetRectTransformOfWord("G"), letters[static_cast<std::size_t>(slot)]->gameObject());
        UIMessage::PlotFragmentChange change;
        change.Letter = "G";
        EventKit::Publish(change);
        EXPECT_TRUE(letters[static_cast<std::size_t>(slot)]->IsLit());
    }
    // Every G lit: a fourth G flies to the first and lights nothing.
    EXPECT_EQ(hud->GetTargetRectTransformOfWord("G"), letters[3]->gameObject());
    UIMessage::PlotFragmentChange extra;
    extra.Letter = "G";
    EventKit::Publish(extra);
    // The G messages must not touch other letters, the three O slots between and after the G ones
    // included.
    for (std::size_t i : {0u, 1u, 2u, 4u, 6u, 8u}) EXPECT_FALSE(letters[i]->IsLit()) << i;
}

TEST_F(HudTest, DoubleModeShowsTheNextGoalAndStarsAndStopsAtTheLast) {
    ASSERT_NE(Open(4), nullptr);
    // Before any message the text shows 0 against the first goal, 100.
    EXPECT_EQ(TextOf(ui().TxtDoubleMode), "0/<color=#FFFF00>100</color> <size=\"34\">P</size>");
    struct Step {
        int grade;
        const char* text;
        int stars;
    };
    // A goal that is just reached makes way for the next one, so 300 is shown against 500. Above
    // the last goal the number is held, so 800 reads 500/500. The 20 brings the text back to the
    // first goal, but the three stars stay.
    const Step steps[] = {
        {50, "50/<color=#FFFF00>100</color> <size=\"34\">P</size>", 0},
        {150, "150/<color=#FFFF00>300</color> <size=\"34\">P</size>", 1},
        {300, "300/<color=#FFFF00>500</color> <size=\"34\">P</size>", 2},
        {800, "500/<color=#FFFF00>500</color> <size=\"34\">P</size>", 3},
        {20, "20/<color=#FFFF00>100</color> <size=\"34\">P</size>", 3},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.grade);
        EventKit::Publish(UIMessage::DoubleModeChange(s.grade));
        EXPECT_EQ(TextOf(ui().TxtDoubleMode), s.text);
        EXPECT_EQ(StarsLit(), s.stars);
    }
}

TEST_F(HudTest, EveryShowRebuildsTheWidgetFromTheNewLevelAndGivesTheOldSlotsBack) {
    ASSERT_NE(Open(1), nullptr);
    EventKit::Publish(UIMessage::GoldCupChange(6));
    EXPECT_EQ(StarsLit(), 2);
    MorvanePool::Pool* cups = hud->ItemPool(Brivo::MapItemPool::GoldCupPool);
    ASSERT_NE(cups, nullptr);
    // Counted while the ten slots are in use, so giving them back must raise it by exactly ten.
    const int idleBefore = cups->GetIdleCount();

    Reopen(0);
    EXPECT_EQ(cups->GetIdleCount(), idleBefore + 10) << "the ten cup slots went back to their pool";
    EXPECT_TRUE(hud->GoldCupItems().empty());
    // Within a run the stars do not go out, so it is the new show that has to clear them.
    EXPECT_EQ(StarsLit(), 0);
    EXPECT_EQ(hud->LastStar(), 0) << "rebuilt, then graded at 0 m";
    EXPECT_TRUE(Shown(ui().Chase));

    Reopen(1);
    // The count falls back to its old value, so ten slots came out of the pool again. They were
    // lit in the earlier run up to the sixth, so each one must be reset when it is taken.
    EXPECT_EQ(cups->GetIdleCount(), idleBefore) << "the same slots are taken again";
    for (const auto* slot : hud->GoldCupItems()) EXPECT_FALSE(slot->IsLit()) << "a new run starts empty";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace hudtest
