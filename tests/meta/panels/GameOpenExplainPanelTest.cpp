// The level intro: its box slides in for 1.5 s, rests, slides out at 4 s and the panel closes at
// 5.5 s; its texts come from the level of the open data or, opened without it, the selected level.
#include <string>

#include "FixedLevels.h"
#include "PanelKit.h"

#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/panels/GameOpenExplainPanelMediator.h"

namespace {

using Brivo::GameOpenExplainPanelMediator;
using Brivo::UIPanelType;
using OpenData = GameOpenExplainPanelMediator::OpenData;

// Opens the intro against a fixed level table and reads it back through its view. The box and its
// two end markers are all read as a transform position, so a test can tell the phases of the slide
// by comparing them, with no coordinates written into it.
class GameOpenExplainPanelTest : public panelkit::PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        paneltest::UseFixedLevels();
    }
    // Takes any payload rather than an OpenData, so that a test can also open the panel with
    // nothing or with a foreign type.
    GameOpenExplainPanelMediator* OpenIntro(std::any openData) {
        return Open<GameOpenExplainPanelMediator>(UIPanelType::GameOpenExplainPanel, std::move(openData));
    }
    static float BoxX(const GameOpenExplainPanelMediator* p) { return p->View()->Explain->transform()->position().x; }
    static float StartX(const GameOpenExplainPanelMediator* p) { return p->View()->StartPos->transform()->position().x; }
    static float EndX(const GameOpenExplainPanelMediator* p) { return p->View()->EndPos->transform()->position().x; }
    static std::string Text(const engine::Ref<engine::Text>& t) { return t->text(); }
    // Frames of 0.02 s.
    static int Frames(float seconds) { return static_cast<int>(seconds / 0.02f + 0.5f); }
};

TEST_F(GameOpenExplainPanelTest, TheBoxSlidesInRestsSlidesOutAndThePanelClosesAfterFiveAndAHalfSeconds) {
    GameOpenExplainPanelMediator* intro = OpenIntro(OpenData{0});
    ASSERT_NE(intro, nullptr);
    // The checks for a box in motion assume that it travels from a smaller to a larger x, so the
    // markers must be apart and in this order.
    ASSERT_LT(StartX(intro), EndX(intro));
    EXPECT_FLOAT_EQ(BoxX(intro), StartX(intro)) << "the box starts off-screen";

    // 38 frames, 0.76 s, is about half of the slide. Both bounds are strict, so a box that jumps
    // to its end or never leaves fails here.
    RunFrames(Frames(0.75f));
    EXPECT_GT(BoxX(intro), StartX(intro));
    EXPECT_LT(BoxX(intro), EndX(intro));
    RunFrames(Frames(0.85f));  // 1.6 s
    EXPECT_FLOAT_EQ(BoxX(intro), EndX(intro));
    RunFrames(Frames(2.3f));  // 3.9 s
    EXPECT_FLOAT_EQ(BoxX(intro), EndX(intro)) << "resting until 4 s";
    RunFrames(Frames(0.6f));  // 4.5 s
    EXPECT_LT(BoxX(intro), EndX(intro)) << "sliding out";
    EXPECT_TRUE(intro->IsVisible);
    // The frames so far add up to 271, or 5.42 s, just inside the 5.5 s; the next 15 reach 5.72 s,
    // just past it.
    RunFrames(Frames(0.9f));  // 5.4 s
    EXPECT_TRUE(intro->IsVisible);
    RunFrames(Frames(0.3f));  // 5.7 s
    EXPECT_FALSE(intro->IsVisible);
    EXPECT_FLOAT_EQ(BoxX(intro), StartX(intro));
}

TEST_F(GameOpenExplainPanelTest, ClosingEarlyCancelsTheSlideOutAndASecondOpenStartsOver) {
    GameOpenExplainPanelMediator* intro = OpenIntro(OpenData{0});
    ASSERT_NE(intro, nullptr);
    // 2 s lies in the rest, after the slide-in and before the slide-out at 4 s, so the slide-out
    // is still pending when the panel closes.
    RunFrames(Frames(2.0f));
    MorvaneUI::UIManger::ClosePanel<GameOpenExplainPanelMediator>();
    const float x = BoxX(intro);
    // Carries the first opening to 7 s, beyond both its slide-out at 4 s and its close at 5.5 s.
    RunFrames(Frames(5.0f));
    EXPECT_FLOAT_EQ(BoxX(intro), x) << "no slide-out after an early close";

    EXPECT_EQ(OpenIntro(OpenData{1}), intro);
    EXPECT_FLOAT_EQ(BoxX(intro), StartX(intro));
    // 4.5 s is short of the second opening's own 5.5 s, and the 1.3 s after it make 5.8 s, so the
    // panel must time itself from this opening alone.
    RunFrames(Frames(4.5f));
    EXPECT_TRUE(intro->IsVisible) << "the first open's wait was cancelled, not carried over";
    RunFrames(Frames(1.3f));
    EXPECT_FALSE(intro->IsVisible);
}

TEST_F(GameOpenExplainPanelTest, OpeningItWhileOpenKeepsItsSlideAndTexts) {
    GameOpenExplainPanelMediator* intro = OpenIntro(OpenData{1});
    ASSERT_NE(intro, nullptr);
    RunFrames(Frames(0.5f));
    const float x = BoxX(intro);
    // The second opening names another level in the middle of the slide. No frame runs before the
    // checks, so any change of x would come from the opening itself.
    OpenIntro(OpenData{0});
    EXPECT_FLOAT_EQ(BoxX(intro), x);
    EXPECT_EQ(Text(intro->View()->TxtTitle), "Collect 11 gold cups");
    EXPECT_EQ(intro->Data().MapId, 1);
}

TEST_F(GameOpenExplainPanelTest, EachOpenerGetsItsLevelsTexts) {
    struct Case {
        const char* opener;
        std::any data;
        int selected;
        int shown;
        const char* title;
        bool cups;
        const char* target;
    };
    // Where the data names a level, a different one is selected, so the two sources cannot be
    // confused. The string "5" must not be read as a level number: the selected level 2 is shown
    // instead.
    const Case cases[] = {
        {"the run's set-up, a chase level", OpenData{0}, 3, 0, "Run 1250 m", false, "0/1250"},
        {"the run's set-up, a gold-cup level", OpenData{1}, 0, 1, "Collect 11 gold cups", true, "0/11"},
        {"the run's set-up, a word level", OpenData{3}, 0, 3, "", false, "0/SLIDE"},
        {"an opener without data", std::any{}, 5, 5, "", true, "0/12"},
        {"an opener with data of another kind", std::any{std::string("5")}, 2, 2, "Perform 7 stunts", false, "0/7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opener);
        SelectLevel(c.selected);
        GameOpenExplainPanelMediator* intro = OpenIntro(c.data);
        ASSERT_NE(intro, nullptr);
        const MorvaneUIExport::GameOpenExplainPanel* ui = intro->View();
        EXPECT_EQ(intro->Data().MapId, c.shown);
        // A row without a title skips the exact match, but the check after it still wants some
        // text.
        if (*c.title) {
            EXPECT_EQ(Text(ui->TxtTitle), c.title);
        }
        EXPECT_FALSE(Text(ui->TxtTitle).empty());
        EXPECT_FALSE(Text(ui->TxtContent).empty());
        EXPECT_EQ(ui->GoldCup->activeSelf(), c.cups);
        EXPECT_EQ(ui->Other->activeSelf(), !c.cups);
        // Both target texts are filled whichever of the two groups is active, so the inactive one
        // is checked too.
        EXPECT_EQ(Text(ui->TxtGoldCupTarget), c.target);
        EXPECT_EQ(Text(ui->TxtOtherTarget), c.target);
        // Needed before the next row, because opening the intro while it is open keeps the old
        // level's texts.
        MorvaneUI::UIManger::ClosePanel<GameOpenExplainPanelMediator>();
    }
}

TEST_F(GameOpenExplainPanelTest, AnUnknownLevelIsReportedAndTheBoxStillSlides) {
    GameOpenExplainPanelMediator* intro = OpenIntro(OpenData{999});
    ASSERT_NE(intro, nullptr);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("no map row 999"), std::string::npos);
    // 5.7 s is past the normal close, so the missing row must stop neither the slide nor the timed
    // close.
    RunFrames(Frames(5.7f));
    EXPECT_FALSE(intro->IsVisible);
}

}  // namespace
