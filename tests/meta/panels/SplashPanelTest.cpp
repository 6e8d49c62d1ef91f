// The splash of the first scene, from its real template: the bar's fill and the animation riding on
// its tip, the information line hidden until the first stage name.
#include "PanelKit.h"

#include "engine/assets/TemplateAsset.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/event/EventKit.h"
#include "core/messages/UIMessage.h"
#include "meta/splash/SplashPanelController.h"

namespace {

using Brivo::SplashPanelController;

// Builds the splash from its template under a hand-made canvas, then drives it the way the game
// does, by publishing messages and reading back the bar, the tip and the text. SetUp attaches the
// controller to the instantiated template, gives it the node list as View and initializes it,
// which fills UI. The progress and stage name messages act independently of each other. The last
// test skips the View step to show what a controller does without its nodes.
class SplashPanelTest : public panelkit::PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        Brivo::RegisterSplashPanel();
        engine::SceneObject* canvas = engine::SceneObject::Create("SplashCanvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
        std::string error;
        auto source = engine::AssetStore::Load<engine::TemplateAsset>("UI/SplashPanel/SplashPanel.prefab", &error);
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use splash and its UI without checking them.
        ASSERT_TRUE(source) << error;
        engine::SceneObject* made = source->Instantiate(canvas->transform());
        ASSERT_NE(made, nullptr);
        splash = made->AddComponent<SplashPanelController>();
        // Has to come before Initialize, which takes the UI nodes from View and logs an error when
        // there are none.
        splash->View = made->GetComponent<MorvaneUI::UIObject>();
        splash->Initialize();
        ASSERT_NE(splash->UI, nullptr);
    }
    glm::vec2 Tip() const { return splash->UI->FrameAnimationRectTransform->anchoredPosition(); }

    SplashPanelController* splash = nullptr;
};

TEST_F(SplashPanelTest, TheAnimationRidesOnTheTipOfTheFilledBar) {
    const float length = splash->barLength();
    ASSERT_GT(length, 0.0f);
    EXPECT_FLOAT_EQ(length, splash->UI->LoadingBarRectTransform->rect().width);
    const struct {
        float process;
        // The tip is measured from the middle of the bar: x = (process - 0.5) * length. For a bar
        // 400 wide, 0 gives -200, 0.25 gives -100 and 1 gives 200.
        float x;
    } cases[] = {{0.0f, -length / 2}, {0.25f, -length / 4}, {1.0f, length / 2}};
    EXPECT_EQ(Tip(), glm::vec2(-length / 2, 10.0f)) << "set up empty";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.process);
        MorvaneEvent::EventKit::Publish(Brivo::UIMessage::SetSplashProcess(c.process));
        EXPECT_FLOAT_EQ(splash->UI->LoadingBarImage->fillAmount(), c.process);
        EXPECT_FLOAT_EQ(Tip().x, c.x);
        EXPECT_FLOAT_EQ(Tip().y, 10.0f);
    }
}

TEST_F(SplashPanelTest, AStageNameBeforeAnyProgressShowsTheLineOverAnEmptyBar) {
    EXPECT_EQ(splash->loadingText(), "");
    // The line is hidden by its group's alpha, not by deactivating the object.
    EXPECT_FLOAT_EQ(splash->UI->LoadingInfo->alpha(), 0.0f);
    MorvaneEvent::EventKit::Publish(Brivo::UIMessage::SetSplashLoadingTxt("LoadDatabase1"));
    EXPECT_EQ(splash->loadingText(), "LoadDatabase1");
    EXPECT_FLOAT_EQ(splash->UI->LoadingInfo->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(splash->UI->LoadingBarImage->fillAmount(), 0.0f);
}

TEST_F(SplashPanelTest, ASplashWithoutItsNodeListSaysSoAndIgnoresTheBar) {
    auto* bare = engine::SceneObject::Create("Bare")->AddComponent<SplashPanelController>();
    bare->Initialize();
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("no splash node list"), std::string::npos);
    // There is no UI behind this controller, so the call must return without touching the bar;
    // reaching the next line is part of the check.
    bare->SetBarProcess(0.5f);
    EXPECT_EQ(bare->loadingText(), "");
}

}  // namespace
