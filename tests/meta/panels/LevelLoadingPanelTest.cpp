// The loading screen: the bar approaching each reported target in halving steps, never moving
// back, closing once it has all but reached 1, and closing at the run's start when 1 never came.
#include <vector>

#include "FixedLevels.h"
#include "PanelKit.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/event/EventKit.h"
#include "core/messages/StandAloneMessages.h"
#include "meta/panels/LevelLoadingPanelMediator.h"

namespace {

using Brivo::LevelLoadingPanelMediator;
using Brivo::LevelLoadingProcess;
using Brivo::UIPanelType;

// Drives the loading bar with published reports, as a loader would, and measures it by the width
// of the fill's rect. Tests advance it through Run, which checks on each frame that the bar has
// not gone back.
class LevelLoadingPanelTest : public panelkit::PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        paneltest::UseFixedLevels();
    }
    LevelLoadingPanelMediator* OpenLoading() { return Open<LevelLoadingPanelMediator>(UIPanelType::LevelLoadingPanel); }
    static float Width(const LevelLoadingPanelMediator* panel) { return panel->View()->fill->rectTransform()->rect().width; }
    // Runs frames while the bar moves; fails when it ever moves back.
    void Run(LevelLoadingPanelMediator* panel, int frames) {
        // The width is compared frame by frame, because a brief step back would be lost between
        // the first and last width. Equal widths pass, since a settled bar stands still. A failed
        // assertion leaves only this helper, and the test goes on after it.
        for (int i = 0; i < frames; ++i) {
            const float before = Width(panel);
            RunFrames(1);
            ASSERT_GE(Width(panel), before) << "the bar moved back";
        }
    }
    static void Report(float target, float duration) { MorvaneEvent::EventKit::Publish(LevelLoadingProcess{target, duration}); }
};

TEST_F(LevelLoadingPanelTest, ShowingStartsEmptyAndApproachesItsOwnFirstFifth) {
    LevelLoadingPanelMediator* panel = OpenLoading();
    ASSERT_NE(panel, nullptr);
    // No report has been published yet, so the bar moves only towards the target the panel sets
    // itself on showing. 20 frames must bring it to between 0.19 and 0.2.
    Run(panel, 20);
    EXPECT_TRUE(panel->IsVisible);
    EXPECT_GE(panel->CurrentProcess(), 0.2f - 0.01f);
    EXPECT_LT(panel->CurrentProcess(), 0.2f) << "the bar stops short of the target, where the last step ended";
    EXPECT_FLOAT_EQ(panel->View()->fill->fillAmount(), 0.0f) << "the bar shows by its width, not its fill";
}

TEST_F(LevelLoadingPanelTest, TheStartUpsReportsInQuickSuccessionCloseThePanelJustShortOfFull) {
    LevelLoadingPanelMediator* panel = OpenLoading();
    ASSERT_NE(panel, nullptr);
    // Each report arrives two frames after the one before, so the bar has to take up a new target
    // while still approaching the old one. Even after the report of 1 the panel must stay open for
    // two more frames.
    const LevelLoadingProcess reports[] = {{0.4f, 0.2f}, {0.6f, 0.2f}, {0.8f, 1.0f}, {1.0f, 0.1f}};
    for (const LevelLoadingProcess& r : reports) {
        Report(r.targetProcess, r.duration);
        Run(panel, 2);
        EXPECT_TRUE(panel->IsVisible) << "open until the bar is nearly full";
    }
    float widthAtClose = 0;
    // Runs one frame at a time so that the last width kept is the one of the closing frame. The
    // limit of 50 frames ends the loop if the panel never closes.
    for (int frame = 0; frame < 50 && panel->IsVisible; ++frame) {
        Run(panel, 1);
        widthAtClose = Width(panel);
    }
    EXPECT_FALSE(panel->IsVisible);
    // 930.6 is 0.99 of 940: the panel closes within the last hundredth, without the bar ever
    // reaching its full width.
    EXPECT_GE(widthAtClose, 930.6f);
    EXPECT_LT(widthAtClose, 940.0f);
}

TEST_F(LevelLoadingPanelTest, ATargetAtOrBelowTheBarSettlesWithoutMovingIt) {
    struct Case {
        const char* name;
        float target;
    };
    const Case cases[] = {{"the same target again", 0.6f}, {"a lower target", 0.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelLoadingPanelMediator* panel = OpenLoading();
        ASSERT_NE(panel, nullptr);
        Report(0.6f, 0.2f);
        Run(panel, 30);
        const float settled = Width(panel);
        // Makes sure the bar did approach 0.6 before the second report; otherwise a bar that had
        // never moved would pass the comparison below.
        ASSERT_GT(settled, 0.59f * LevelLoadingPanelMediator::maxWidth);
        Report(c.target, 1.0f);
        Run(panel, 30);
        // The settled bar may stand up to a hundredth short of 0.6, and repeating that target must
        // not make it creep into the gap. The lower target, 0.3, must not pull it back.
        EXPECT_FLOAT_EQ(Width(panel), settled);
        EXPECT_TRUE(panel->IsVisible);
        // Neither target reaches 1, so nothing else closes the panel before the next row opens it.
        MorvaneUI::UIManger::ClosePanel<LevelLoadingPanelMediator>();
    }
}

TEST_F(LevelLoadingPanelTest, WithoutAReportOfOneTheRunsStartClosesThePanel) {
    LevelLoadingPanelMediator* panel = OpenLoading();
    ASSERT_NE(panel, nullptr);
    Report(0.8f, 1.0f);
    // 200 frames give the bar ample time to settle near 0.8, so it is the missing report of 1 that
    // keeps the panel open, not a bar still on its way.
    Run(panel, 200);
    EXPECT_TRUE(panel->IsVisible) << "a report short of 1 keeps the screen up";
    Report(0.9f, 1.0f);  // mid-approach
    Run(panel, 3);
    MorvaneEvent::EventKit::Publish(Brivo::GameStartMessage{});
    // No frame runs after the message, so handling it must close the panel at once.
    EXPECT_FALSE(panel->IsVisible);
    const float width = Width(panel);
    // The start came three frames into the approach to 0.9; an approach that outlived the close
    // would widen the bar during these 60 frames.
    Run(panel, 60);
    EXPECT_FLOAT_EQ(Width(panel), width) << "a closed panel's bar stops";

    // A start while the screen is closed changes nothing; the next load shows it again.
    MorvaneEvent::EventKit::Publish(Brivo::GameStartMessage{});
    EXPECT_EQ(OpenLoading(), panel);
    EXPECT_TRUE(panel->IsVisible);
}

TEST_F(LevelLoadingPanelTest, EachShowStartsEmptyWithTheThenSelectedLevelsName) {
    struct Case {
        int level;
        const char* taskName;
    };
    const Case cases[] = {{0, "Run 1250 m"}, {1, "Collect 11 gold cups"}, {2, "Perform 7 stunts"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Selected before the opening, because the name is taken from the level selected when the
        // panel shows.
        SelectLevel(c.level);
        LevelLoadingPanelMediator* panel = OpenLoading();
        ASSERT_NE(panel, nullptr);
        // From the second row on, the same check proves a reset, as the showing before ended with
        // a nearly full bar.
        EXPECT_FLOAT_EQ(Width(panel), 0.0f);
        EXPECT_EQ(panel->View()->MapNameText->text(), c.taskName);
        Report(1.0f, 0.1f);
        // The report of 1 closes the panel within 30 frames, so each row ends closed without an
        // explicit close and the next opening counts as a new showing.
        Run(panel, 30);
        EXPECT_FALSE(panel->IsVisible);
    }
}

}  // namespace
