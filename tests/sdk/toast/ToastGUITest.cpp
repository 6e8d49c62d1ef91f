// The toast overlay: where it is drawn, which font size fits, and how long it shows.
#include <gtest/gtest.h>

#include "engine/input/Screen.h"
#include "engine/time/Time.h"
#include "sdk/toast/ToastGUI.h"
#include "tests/sdk/SdkTestSupport.h"

namespace {

using namespace Pellon;

// Measures like a monospace font (0.5 of the size per byte, one line) and records what it draws.
class RecordingPainter : public IToastPainter {
public:
    // Two bytes at size 118 measure 0.5 * 118 * 2 = 118 wide, which lets the tests below work out
    // by hand which size fits.
    glm::vec2 CalcSize(const std::string& text, const ToastLabelStyle& style) override {
        return {0.5f * static_cast<float>(style.fontSize) * static_cast<float>(text.size()), static_cast<float>(style.fontSize)};
    }
    int depth() const override { return depth_; }
    void setDepth(int d) override { depth_ = d; }
    void DrawTexture(const engine::ScreenRect& rect, const std::string& texture) override {
        // Records the depth in force at the moment of drawing, so a test can tell that it was
        // raised before the first draw.
        draws.push_back("texture " + texture + " at depth " + std::to_string(depth_));
        lastBg = rect;
    }
    void Label(const engine::ScreenRect&, const std::string& text, const ToastLabelStyle& style) override {
        draws.push_back("label " + text + " size " + std::to_string(style.fontSize));
    }
    std::vector<std::string> draws;
    engine::ScreenRect lastBg;
    // An arbitrary starting depth other than zero, so that putting it back differs from resetting
    // it to zero.
    int depth_ = 7;
};

class ToastGUITest : public sdktest::SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        painter = std::make_shared<RecordingPainter>();
        ToastGUI::SetPainter(painter);
    }
    void TearDown() override {
        // The painter is set on the class, not on one toast, and would otherwise stay in use after
        // this test.
        ToastGUI::SetPainter(nullptr);
        engine::Screen::ResetForTests();
        SdkTest::TearDown();
    }
    std::shared_ptr<RecordingPainter> painter;
};

TEST_F(ToastGUITest, TheBackgroundIsEightTenthsOfTheScreenBetween600And1920PixelsCentred) {
    struct Case {
        int width, height;
        float bgWidth;
    };
    // 0.8 * 720 = 576 is raised to 600, 0.8 * 1000 = 800 is kept, and 0.8 * 3000 = 2400 is cut to
    // 1920.
    for (const Case c : {Case{720, 1280, 600}, Case{1000, 1800, 800}, Case{3000, 2000, 1920}}) {
        SCOPED_TRACE(c.width);
        engine::Screen::SetSize(c.width, c.height, 0);
        ToastGUI* toast = ToastGUI::Instance();
        toast->ShowToast("hi", 2.0f);
        EXPECT_FLOAT_EQ(toast->RectBg.width, c.bgWidth);
        EXPECT_FLOAT_EQ(toast->RectBg.height, 118.0f + 44.0f);
        EXPECT_FLOAT_EQ(toast->RectBg.x + toast->RectBg.width / 2, c.width / 2.0f);
        EXPECT_FLOAT_EQ(toast->RectBg.y + toast->RectBg.height / 2, c.height / 2.0f);
        EXPECT_FLOAT_EQ(toast->RectLabel.x + toast->RectLabel.width / 2, c.width / 2.0f);
    }
}

TEST_F(ToastGUITest, TheLargestFontSizeWhoseTextFitsIsChosenElseTheSmallest) {
    engine::Screen::SetSize(1000, 1800, 0);  // background 800, text must stay below 640
    ToastGUI* toast = ToastGUI::Instance();
    struct Case {
        std::size_t length;
        int fontSize;
    };
    // 0.5 * size * length < 640
    for (const Case c : {Case{10, 118}, Case{11, 102}, Case{25, 48}, Case{53, 24}, Case{200, 24}}) {
        SCOPED_TRACE(c.length);
        toast->ShowToast(std::string(c.length, 'x'), 1.0f);
        EXPECT_EQ(toast->LabelStyle().fontSize, c.fontSize);
    }
    // Looks at the last case of the loop, so the 200-byte text has to stay last: its label is 2400
    // wide on a background of 800.
    EXPECT_GT(toast->RectLabel.width, toast->RectBg.width) << "a text too long even at 24 stays at 24";
}

TEST_F(ToastGUITest, ANewToastReplacesTheOneShowingAndRestartsItsTime) {
    ToastGUI* toast = ToastGUI::Instance();
    EXPECT_EQ(toast->ShowToast("first", 1.0f), 1);
    sdktest::RunFrames(5);
    EXPECT_EQ(toast->ShowToast("second", 1.0f), 2);
    EXPECT_EQ(toast->TxtContent, "second");
    EXPECT_FLOAT_EQ(toast->PlayingTime, 0.0f);
    // 1.3 s after the first toast began, past its 1 s, but only 0.8 s into the second. It still
    // plays only because the second call set the time back to zero.
    sdktest::RunFrames(8);
    EXPECT_TRUE(toast->IsPlaying);
    EXPECT_EQ(painter->draws.back(), "label second size 118");
}

TEST_F(ToastGUITest, AToastRunsOnUnscaledTimeAndEndsOnTheFirstFramePastItsDuration) {
    // 0.25 is exact in binary, so six frames add up to exactly 1.5. With 0.1 s frames rounding
    // could decide which side of the limit the sum falls on.
    engine::Loop::SetFixedFrameTime(0.25);
    // Scaled time stands still from here on, so a toast that counted it would never end.
    engine::Time::setTimeScale(0.0f);
    ToastGUI* toast = ToastGUI::Instance();
    toast->ShowToast("paused", 1.5f);
    sdktest::RunFrames(6);  // 1.5 s: not past it yet
    EXPECT_TRUE(toast->IsPlaying);
    // Cleared so that the check below sees only the frame in which the toast ends.
    painter->draws.clear();
    sdktest::RunFrames(1);
    EXPECT_FALSE(toast->IsPlaying);
    EXPECT_TRUE(painter->draws.empty()) << "nothing is drawn once it ended";

    // A duration of zero is not endless: the first frame's 0.25 s is already past it.
    toast->ShowToast("blink", 0.0f);
    sdktest::RunFrames(1);
    EXPECT_FALSE(toast->IsPlaying);
    // The time scale is global, so it is set back for whatever runs next.
    engine::Time::setTimeScale(1.0f);
}

TEST_F(ToastGUITest, DrawingHappensOnTopAndPutsTheGuiDepthBack) {
    ToastGUI::Instance()->ShowToast("on top", 1.0f);
    sdktest::RunFrames(1);
    // The order matters: the background comes first, or it would cover the text.
    EXPECT_EQ(painter->draws, (std::vector<std::string>{"texture PellonLudraTool/PELLON_LUDRA_TOAST_BACKGROUND at depth 30000",
                                                        "label on top size 118"}));
    EXPECT_EQ(painter->depth(), 7);
}

TEST_F(ToastGUITest, WithoutAPainterTheTextIsEstimatedAndTheTimingRunsAllTheSame) {
    ToastGUI::SetPainter(nullptr);
    engine::Screen::SetSize(1080, 1920, 0);
    ToastGUI* toast = ToastGUI::Instance();
    toast->ShowToast("网络连接失败，请稍后再试", 0.5f);
    // The background is 0.8 * 1080 = 864 wide, so the estimated text has to stay below 691.2.
    // Twelve characters as wide as the font size would take 1416 at 118.
    EXPECT_LT(toast->RectLabel.width, 0.8f * toast->RectBg.width);
    EXPECT_LT(toast->LabelStyle().fontSize, 118) << "twelve full-width characters do not fit at 118";
    // 0.6 s, past the duration of 0.5 s; the toast's time runs without anything being drawn.
    sdktest::RunFrames(6);
    EXPECT_FALSE(toast->IsPlaying);
}

TEST_F(ToastGUITest, TheFacadeWithoutADrawingChannelShowsToastsHere) {
    SetChannel(AppChannel::Test);
    // The facade passes on the overlay's own return value, 1 for the first toast, and the text
    // arrives in the same shared instance.
    EXPECT_EQ(PellonSdk::Instance()->ShowToast("购买成功", true, 2.0f), 1);
    EXPECT_EQ(ToastGUI::Instance()->TxtContent, "购买成功");
    EXPECT_EQ(engine::SceneObject::Find(ToastGUI::kObjectName)->scene(), engine::SceneManager::SurvivorScene());
}

}  // namespace
