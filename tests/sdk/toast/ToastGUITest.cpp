// The toast overlay: where it is drawn, which font size fits, and how long it shows.
#include <gtest/gtest.h>

#include "engine/input/Screen.h"
#include "engine/render/Gui.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderModule.h"
#include "engine/time/Time.h"
#include "sdk/toast/ToastGUI.h"
#include "tests/sdk/SdkTestSupport.h"

namespace {

using namespace Pellon;
using Kind = engine::RenderCommand::Kind;

class ToastGUITest : public sdktest::SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        engine::RenderModule::ResetForTests();
        engine::Gui::ResetForTests();
        engine::RenderModule::Install();
    }
    void TearDown() override {
        engine::Screen::ResetForTests();
        SdkTest::TearDown();
        engine::RenderModule::ResetForTests();
    }
    static engine::NullRenderBackend& Backend() { return *engine::RenderModule::nullBackend(); }
    // The label's size as the engine measures it at a font size: 0.5 of it per narrow character,
    // 1.2 of it per line, 2 pixels of padding on every side.
    static glm::vec2 LabelSize(std::size_t narrow, int fontSize) {
        return {0.5f * fontSize * static_cast<float>(narrow) + 4.0f, 1.2f * fontSize + 4.0f};
    }
};

TEST_F(ToastGUITest, TheBackgroundIsEightTenthsOfTheScreenBetween600And1920PixelsCentred) {
    struct Case {
        int width, height;
        float bgWidth;
    };
    for (const Case c : {Case{720, 1280, 600}, Case{1000, 1800, 800}, Case{3000, 2000, 1920}}) {
        SCOPED_TRACE(c.width);
        engine::Screen::SetSize(c.width, c.height, 0);
        ToastGUI* toast = ToastGUI::Instance();
        toast->ShowToast("hi", 2.0f);
        EXPECT_FLOAT_EQ(toast->RectBg.width, c.bgWidth);
        EXPECT_FLOAT_EQ(toast->RectBg.height, LabelSize(2, 118).y + 44.0f);
        EXPECT_FLOAT_EQ(toast->RectBg.center().x, c.width / 2.0f);
        EXPECT_FLOAT_EQ(toast->RectBg.center().y, c.height / 2.0f);
        EXPECT_EQ(toast->RectLabel.size(), LabelSize(2, 118));
        EXPECT_EQ(toast->RectLabel.center(), toast->RectBg.center());
    }
}

TEST_F(ToastGUITest, TheLargestFontSizeWhoseTextFitsIsChosenElseTheSmallest) {
    engine::Screen::SetSize(1000, 1800, 0);  // background 800: the label must stay below 640
    ToastGUI* toast = ToastGUI::Instance();
    struct Case {
        std::size_t length;
        int fontSize;
    };
    for (const Case c : {Case{10, 118}, Case{11, 102}, Case{25, 48}, Case{52, 24}, Case{53, 24}, Case{200, 24}}) {
        SCOPED_TRACE(c.length);
        toast->ShowToast(std::string(c.length, 'x'), 1.0f);
        EXPECT_EQ(toast->LabelStyle().fontSize, c.fontSize);
        EXPECT_EQ(toast->RectLabel.size(), LabelSize(c.length, c.fontSize));
    }
    EXPECT_GT(toast->RectLabel.width, toast->RectBg.width) << "a text too long even at 24 stays at 24";
}

TEST_F(ToastGUITest, ANewToastReplacesTheOneShowingAndRestartsItsTime) {
    ToastGUI* toast = ToastGUI::Instance();
    EXPECT_EQ(toast->ShowToast("first", 1.0f), 1);
    sdktest::RunFrames(5);
    EXPECT_EQ(toast->ShowToast("second", 1.0f), 2);
    EXPECT_EQ(toast->TxtContent, "second");
    EXPECT_FLOAT_EQ(toast->PlayingTime, 0.0f);
    Backend().ClearCommands();
    sdktest::RunFrames(8);
    EXPECT_TRUE(toast->IsPlaying);
    const auto labels = Backend().CommandsOf(Kind::GuiLabel);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.back().text, "second");
}

TEST_F(ToastGUITest, AToastRunsOnUnscaledTimeAndEndsOnTheFirstFramePastItsDuration) {
    engine::Loop::SetFixedFrameTime(0.25);
    engine::Time::setTimeScale(0.0f);
    ToastGUI* toast = ToastGUI::Instance();
    toast->ShowToast("paused", 1.5f);
    sdktest::RunFrames(6);  // 1.5 s: not past it yet
    EXPECT_TRUE(toast->IsPlaying);
    Backend().ClearCommands();
    sdktest::RunFrames(1);
    EXPECT_FALSE(toast->IsPlaying);
    EXPECT_TRUE(Backend().CommandsOf(Kind::GuiLabel).empty()) << "nothing is drawn once it ended";

    toast->ShowToast("blink", 0.0f);
    sdktest::RunFrames(1);
    EXPECT_FALSE(toast->IsPlaying);
    engine::Time::setTimeScale(1.0f);
}

TEST_F(ToastGUITest, TheBackgroundIsStretchedUnderTheLabelAtTheToastsDepth) {
    ToastGUI* toast = ToastGUI::Instance();
    ASSERT_NE(toast->TextureBg, nullptr);
    toast->ShowToast("网络连接失败", 1.0f);
    Backend().ClearCommands();
    sdktest::RunFrames(1);
    const auto& all = Backend().commands();
    std::vector<engine::RenderCommand> gui;
    for (const auto& c : all)
        if (c.kind == Kind::GuiLabel || c.kind == Kind::GuiTexture) gui.push_back(c);
    ASSERT_EQ(gui.size(), 2u);
    EXPECT_EQ(gui[0].kind, Kind::GuiTexture);
    EXPECT_EQ(gui[0].object, "PELLON_LUDRA_TOAST_BACKGROUND");
    EXPECT_EQ(gui[0].rect, toast->RectBg);
    EXPECT_EQ(gui[0].depth, ToastGUI::kGuiDepth);
    EXPECT_EQ(gui[1].text, "网络连接失败");
    EXPECT_EQ(gui[1].fontSize, 102);  // six wide characters at 118 pass 0.8 of the 864-pixel background
    EXPECT_EQ(gui[1].depth, ToastGUI::kGuiDepth);
    EXPECT_EQ(gui[1].color, engine::Colors::kWhite);
    EXPECT_EQ(engine::Gui::depth(), 0) << "the depth is put back";
}

TEST_F(ToastGUITest, AToastWithoutItsBackgroundStillShowsItsText) {
    engine::AssetStore::SetContentRoot(data_.path());  // a content folder without the texture
    sdktest::LogRecorder log;
    ToastGUI* toast = ToastGUI::Instance();
    EXPECT_EQ(toast->TextureBg, nullptr);
    EXPECT_TRUE(log.Contains("[ToastGUI] no toast background"));
    toast->ShowToast("text only", 1.0f);
    Backend().ClearCommands();
    sdktest::RunFrames(1);
    EXPECT_EQ(Backend().CommandsOf(Kind::GuiLabel).size(), 1u);
    EXPECT_TRUE(Backend().CommandsOf(Kind::GuiTexture).empty());
}

TEST_F(ToastGUITest, TheFacadeWithoutADrawingChannelShowsToastsHere) {
    SetChannel(AppChannel::Test);
    EXPECT_EQ(PellonSdk::Instance()->ShowToast("购买成功", true, 2.0f), 1);
    EXPECT_EQ(ToastGUI::Instance()->TxtContent, "购买成功");
    EXPECT_EQ(engine::SceneObject::Find(ToastGUI::kObjectName)->scene(), engine::SceneManager::SurvivorScene());
}

}  // namespace
