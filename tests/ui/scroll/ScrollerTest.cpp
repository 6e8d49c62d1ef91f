// The scroller driven the way a player drives it: touches from an input script through the event
// system, on a fixed 60 Hz clock; and the timed scrolls and snaps its owner asks for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "engine/ui/Scrollbar.h"
#include "tests/ui/scroll/ScrollTestKit.h"
#include "ui/scroll/UIScrollRect.h"

namespace scrolltest {
namespace {

using MorvaneUI::UIScrollRect;
using MorvaneUI::MovementDirection;

// Drives a scroller with scripted touches, direct pointer calls and timed scrolls while the loop
// is stepped by hand. The clock advances one sixtieth of a second per frame, so frame counts stand
// for durations: 18 frames are 0.3 s. Script touches pass through the TouchToPointer bridge into
// the pointer module, and from there through the event system to the scroller. With 100-high cells
// in a 200-high view, a list of n cells, n at least 2, ranges from 0 to 100 n - 200.
constexpr double kFrame = 1.0 / 60.0;

// A vertical list of 100-high cells in a 300 x 200 viewport centred on the screen (y 200 .. 400),
// fed by the input script.
class ScrollInput : public ScrollFixture {
protected:
    // The bridge gets its module before any frame runs, because its Update uses the module without
    // checking it.
    void SetUp() override {
        ScrollFixture::SetUp();
        engine::Loop::SetFixedFrameTime(kFrame);
        module = MakeEventSystem();
        engine::SceneObject* bridge = engine::SceneObject::Create("Touches");
        bridge->AddComponent<TouchToPointer>()->module = module;
    }

    UIScrollRect* MakeList(int cells) {
        UIScrollRect* list = MakeView<UIScrollRect>({300, 200});
        list->Initialize(CellFactory(), "Cell", 0);
        list->UpdateData(Sized(std::vector<glm::vec2>(std::size_t(cells), {300, 100})));
        // Added after the data is set, so `positions` holds only the moves the test itself causes.
        list->OnViewPositionChanged().AddListener([this](float p) { positions.push_back(p); });
        return list;
    }

    // A finger pressed at y 210 that moves up 20, then 40 a frame to y 590, and lifts.
    static std::string DragUp() {
        // The press at y 210 lies just inside the view, which begins at 200, leaving the longest
        // way up for the drag.
        std::string script = "frame 3 touch 0 began 400 210\nframe 4 touch 0 moved 400 230\n";
        int frame = 5;
        // Nine moves fill frames 5 to 13 and the lift falls in frame 14, which is why the tests
        // run this script for 14 frames.
        for (int y = 270; y <= 590; y += 40) script += "frame " + std::to_string(frame++) + " touch 0 moved 400 " + std::to_string(y) + "\n";
        return script + "frame " + std::to_string(frame) + " touch 0 ended 400 590\n";
    }

    // The peak matters because an elastic list falls back after the release; an empty record gives
    // 0, since the end iterator must not be dereferenced.
    float Highest() const { return positions.empty() ? 0.0f : *std::max_element(positions.begin(), positions.end()); }

    engine::PointerInputModule* module = nullptr;
    std::vector<float> positions;
};

TEST_F(ScrollInput, AnElasticDragPastTheTailStretchesThenSettlesExactlyAtTheEdge) {
    MakeList(4);  // range 0 .. 200
    // The first move, from 210 to 230, only starts the drag, so the distance that counts is 590 -
    // 230 = 360.
    RunScript(DragUp(), 14);
    // The finger moved 360 from where the drag began: 160 past the tail, damped by the rubber band.
    EXPECT_FLOAT_EQ(Highest(), 200.0f + Scroller::RubberDelta(160.0f, 200.0f));
    EXPECT_LT(Highest(), 300.0f);
    EXPECT_FALSE(scroller->IsDragging());
    int frames = 0;
    // The loop waits for exact equality; the cap of 120 frames keeps a pull-back that never lands
    // from hanging the test.
    while (scroller->Position() != 200.0f && frames < 120) {
        engine::Loop::RunFrame();
        ++frames;
    }
    EXPECT_EQ(scroller->Position(), 200.0f) << "the pull-back ends exactly at the tail";
    EXPECT_LT(frames, 60) << "with a smooth time of 0.1 s";
    EXPECT_EQ(scroller->Velocity(), 0.0f);
    // Half a second more would show any drift or swing left after the edge is reached.
    for (int i = 0; i < 30; ++i) engine::Loop::RunFrame();
    EXPECT_EQ(scroller->Position(), 200.0f) << "and stays there";
}

TEST_F(ScrollInput, AClampedDragStopsAtTheTailAndLosesItsSpeedThere) {
    MakeList(4);
    scroller->SetMovementType(MovementType::Clamped);
    RunScript(DragUp(), 14);
    // Taken over every reported position, so even a brief overshoot during the drag would fail
    // here.
    EXPECT_EQ(Highest(), 200.0f);
    for (int i = 0; i < 30; ++i) engine::Loop::RunFrame();
    EXPECT_EQ(scroller->Position(), 200.0f);
    EXPECT_EQ(scroller->Velocity(), 0.0f);
}

TEST_F(ScrollInput, AReleasedDragGlidesOnAndSlowsDown) {
    MakeList(40);  // a long list: the glide does not reach the tail
    scroller->SetMovementType(MovementType::Clamped);
    RunScript(DragUp(), 14);
    const float released = scroller->Position();
    const float speed = scroller->Velocity();
    // At 60 frames a second, 40 px a frame is 2400 px/s; the bound sits well below that so it
    // doesn't depend on how the speed is measured.
    EXPECT_GT(speed, 1000.0f) << "40 px a frame";
    engine::Loop::RunFrame();
    EXPECT_GT(scroller->Position(), released);
    for (int i = 0; i < 60; ++i) engine::Loop::RunFrame();
    // One second of free motion leaves decelerationRate (0.03) of the speed.
    EXPECT_NEAR(scroller->Velocity(), speed * 0.03f, speed * 0.03f * 0.1f);
}

TEST_F(ScrollInput, ATapSnapsToTheNearestCellWithinTheSnapTimeEvenWhileTheGameIsPaused) {
    UIScrollRect* list = MakeList(10);
    // With alignment and anchor both 0, a cell's top meets the view's top, so the resting places
    // are multiples of 100 and the one nearest to 130 is 100.
    list->SnapAlignment = 0.0f;
    list->SnapAnchor = 0.0f;
    scroller->SetSnapEnabled(true);
    std::vector<float> starts, ends;
    list->OnSnapStart().AddListener([&](float p) { starts.push_back(p); });
    list->OnSnapEnd().AddListener([&](float p) { ends.push_back(p); });
    scroller->JumpToScrollPosition(130.0f);
    // Scaled time now stands still, so the snap can finish only if it runs on unscaled time.
    engine::Time::setTimeScale(0.0f);
    RunScript("frame 3 touch 0 tap 400 300\n", 4);  // released in frame 4
    EXPECT_EQ(starts, (std::vector<float>{100.0f}));
    // 0.3 s at 60 frames a second: 18 frames.
    for (int i = 0; i < 17; ++i) engine::Loop::RunFrame();
    EXPECT_TRUE(ends.empty()) << "not before its time";
    EXPECT_NE(scroller->Position(), 100.0f);
    // Kept from before the 18th frame, because the end callback is expected to carry this position
    // and not the final one.
    const float beforeLast = scroller->Position();
    engine::Loop::RunFrame();
    EXPECT_NEAR(scroller->Position(), 100.0f, 1e-3f);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], beforeLast) << "the end is reported before the last step is applied";
    for (int i = 0; i < 30; ++i) engine::Loop::RunFrame();
    EXPECT_NEAR(scroller->Position(), 100.0f, 1e-3f);
    EXPECT_EQ(ends.size(), 1u) << "no further snap once it rests on a cell";
    // The time scale belongs to the whole process, so it is put back to normal.
    engine::Time::setTimeScale(1.0f);
}

TEST_F(ScrollInput, AReleaseWithSnappingCentresTheNearestCellAndStopsAtTheHead) {
    UIScrollRect* list = MakeList(10);  // cell k centred at 100 k - 50
    scroller->SetSnapEnabled(true);
    struct Case {
        float from;
        float rest;
    };
    // Near the head the centred first cell would lie before it: the scroller stops at 0.
    const Case cases[] = {{130, 150}, {380, 350}, {20, 0}, {790, 800}};
    // For the first two cases, the places that centre a cell are 50, 150, 250 and so on: 130 is 20
    // from 150 but 80 from 50, and 380 is 30 from 350 but 70 from 450.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        scroller->JumpToScrollPosition(c.from);
        // Pressed and lifted at one point with no move between, so no drag starts and the release
        // alone triggers the snap.
        module->ProcessPointer(0, {400, 300}, engine::PointerPhase::Down);
        module->ProcessPointer(0, {400, 300}, engine::PointerPhase::Up);
        for (int i = 0; i < 40; ++i) engine::Loop::RunFrame();
        EXPECT_NEAR(scroller->Position(), c.rest, 1e-3f);
    }
    (void)list;
}

TEST_F(ScrollInput, WithoutDraggingNoInputMovesTheListButJumpsAndScrollsDo) {
    MakeList(10);
    scroller->SetDraggable(false);
    RunScript(DragUp(), 14);
    module->ProcessScroll(0, {400, 300}, {0.0f, 50.0f});
    // A frame has to pass before the check, so that a wheel move applied later than its event
    // would still be noticed.
    engine::Loop::RunFrame();
    EXPECT_EQ(scroller->Position(), 0.0f);
    scroller->JumpToScrollPosition(300.0f);
    EXPECT_EQ(scroller->Position(), 300.0f);
    scroller->ScrollTo(500.0f, 0.1f);
    // Ten frames are about 0.17 s, enough for the 0.1 s scroll to finish.
    for (int i = 0; i < 10; ++i) engine::Loop::RunFrame();
    EXPECT_NEAR(scroller->Position(), 500.0f, 1e-3f);
}

TEST_F(ScrollInput, ClampedWheelScrollingStopsAtBothEnds) {
    MakeList(10);  // range 0 .. 800
    scroller->SetMovementType(MovementType::Clamped);
    struct Step {
        float wheel;
        float position;
    };
    // Each step starts where the last one ended: 120 + 1000 is cut to 800, and 800 - 300 gives
    // 500. Had the excess been kept, going back 300 from 1125 would still leave the list at the
    // tail.
    const Step steps[] = {{120, 120}, {1000, 800}, {5, 800}, {-300, 500}, {-5000, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.wheel);
        module->ProcessScroll(0, {400, 300}, {0.0f, s.wheel});
        engine::Loop::RunFrame();
        EXPECT_EQ(scroller->Position(), s.position);
    }
}

TEST_F(ScrollInput, TimedScrollsClampTheirTargetUnlessUnrestricted) {
    MakeList(10);
    std::vector<float> starts;
    scroller->SetSnapFunc([&](float p) { starts.push_back(p); }, nullptr);
    struct Case {
        MovementType type;
        float duration;
        float target;
        float rest;
    };
    const Case cases[] = {
        {MovementType::Unrestricted, 0.0f, -50.0f, 0.0f},   // at once: clamped whatever the type
        {MovementType::Unrestricted, 0.2f, -50.0f, -50.0f}, // timed: the exact target
        {MovementType::Elastic, 0.2f, 900.0f, 800.0f},
        {MovementType::Clamped, 0.0f, 900.0f, 800.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        scroller->SetMovementType(c.type);
        // Each case starts from 400 again, so the -50 reached by the unrestricted scroll does not
        // carry over.
        scroller->JumpToScrollPosition(400.0f);
        // Cleared after the jump, so only the start reported by ScrollTo is compared.
        starts.clear();
        bool done = false;
        scroller->ScrollTo(c.target, c.duration, [&] { done = true; });
        // The longest scroll takes 12 frames, so 20 are enough; the loop also copes with a
        // completion that has already come inside the ScrollTo call.
        for (int i = 0; i < 20 && !done; ++i) engine::Loop::RunFrame();
        EXPECT_TRUE(done);
        EXPECT_NEAR(scroller->Position(), c.rest, 1e-3f);
        // Clamping affects where the list rests but not what is reported: a target of 900 is
        // announced as 900 although the list stops at 800.
        EXPECT_EQ(starts, (std::vector<float>{c.target})) << "the start reports the requested place";
    }
}

// A ten-cell list ranges 0..800: a move past the tail counts only up to it unless unrestricted, and
// the direction follows the axis and the sign of the move.
TEST_F(ScrollInput, MovementAmountsHoldToTheRangeAndNameTheirDirection) {
    MakeList(10);
    struct Case {
        MovementType type;
        ScrollDirection axis;
        float from, to, amount;
        MovementDirection direction;
    };
    // From 100 to 900 is cut at 800, leaving 700, and 500 to -300 is cut at 0, leaving -500. On
    // the horizontal axis a move of zero falls on the same side as a negative one.
    const Case cases[] = {
        {MovementType::Elastic, ScrollDirection::Vertical, 100, 900, 700, MovementDirection::Up},
        {MovementType::Clamped, ScrollDirection::Vertical, 500, -300, -500, MovementDirection::Down},
        {MovementType::Unrestricted, ScrollDirection::Vertical, 100, 900, 800, MovementDirection::Up},
        {MovementType::Elastic, ScrollDirection::Horizontal, 2, 7, 5, MovementDirection::Left},
        {MovementType::Elastic, ScrollDirection::Horizontal, 7, 2, -5, MovementDirection::Right},
        {MovementType::Elastic, ScrollDirection::Horizontal, 3, 3, 0, MovementDirection::Right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        scroller->SetMovementType(c.type);
        scroller->SetScrollDirection(c.axis);
        EXPECT_FLOAT_EQ(scroller->CalculateMovementAmount(c.from, c.to), c.amount);
        // The direction takes whole numbers; the cases use only whole positions, so the casts lose
        // nothing.
        EXPECT_EQ(scroller->GetMovementDirection(static_cast<int>(c.from), static_cast<int>(c.to)), c.direction);
    }
}

TEST_F(ScrollInput, ACompletionMayStartTheNextScroll) {
    MakeList(10);
    bool second = false;
    // The second scroll starts inside the first one's completion, so the scroller must not clear
    // its scroll state after that callback, or the new scroll would be lost.
    scroller->ScrollTo(200.0f, 0.1f, [&] { scroller->ScrollTo(600.0f, 0.1f, [&] { second = true; }); });
    // Two scrolls of 0.1 s need about 12 frames; 30 leaves room and still ends if the second never
    // completes.
    for (int i = 0; i < 30 && !second; ++i) engine::Loop::RunFrame();
    EXPECT_TRUE(second);
    EXPECT_NEAR(scroller->Position(), 600.0f, 1e-3f);
}

TEST_F(ScrollInput, TheScrollbarFollowsAndMovesTheList) {
    engine::SceneObject* bar = MakeImage(MakeCanvas("Bars"), "Bar", {700, 300}, {20, 200});
    engine::Scrollbar* scrollbar = bar->AddComponent<engine::Scrollbar>();
    UIScrollRect* list = MakeView<UIScrollRect>({300, 200});
    // Attached before the data arrives, so the handle size follows both updates below.
    scroller->SetScrollbar(scrollbar);
    list->Initialize(CellFactory(), "Cell", 0);
    list->UpdateData(Sized({{300, 100}}));
    EXPECT_FLOAT_EQ(scrollbar->size(), 1.0f) << "nothing to scroll: a full handle";
    list->UpdateData(Sized(std::vector<glm::vec2>(10, {300, 100})));
    // The handle shows the visible share of the content: 200 / 1000.
    EXPECT_FLOAT_EQ(scrollbar->size(), 0.2f);
    engine::Loop::RunFrame();  // the scroller starts and listens to the bar
    scroller->JumpToScrollPosition(400.0f);
    // The bar's value is the position over the range, 400 / 800; the other way round, 0.25 * 800
    // puts the list at 200.
    EXPECT_FLOAT_EQ(scrollbar->value(), 0.5f);
    scrollbar->setValue(0.25f);
    EXPECT_FLOAT_EQ(scroller->Position(), 200.0f);
    // Cells 2 and 3 fill the view from 200 to 400; the rendered set also holds neighbours, 1 above
    // and 4 and 5 below.
    EXPECT_EQ(list->RenderedIndexes(), (std::set<int>{1, 2, 3, 4, 5}));
}

}  // namespace
}  // namespace scrolltest
