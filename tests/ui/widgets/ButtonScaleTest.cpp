// The scaling button on a fixed clock, pressed through the event system: it grows on a press and
// shrinks on the release's selection, a second press inside the two-frame lock does not restart it
// (the click still counts), and any transition but none leaves the scale alone.
#include <glm/gtc/epsilon.hpp>

#include "tests/engine/ui/UiTestKit.h"

#include "engine/ui/EventData.h"
#include "engine/scene/Transform.h"
#include "ui/widgets/ButtonScale.h"

namespace uitest {
namespace {

using engine::PointerPhase;
using MorvaneUI::ButtonScale;

class ButtonScaleTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Loop::SetFixedFrameTime(0.01);
        module = MakeEventSystem();
        canvas = MakeCanvas("Canvas");
        SceneObject* o = MakeImage(canvas, "Btn", {400, 300}, {200, 100});
        button = o->AddComponent<ButtonScale>();
        button->setTransition(engine::Selectable::Transition::None);
        button->onClick().AddListener([this] { ++clicks; });
    }
    float Scale() const { return button->transform()->localScale().x; }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Loop::RunFrame();
    }
    void Press() { module->ProcessPointer(0, {400, 300}, PointerPhase::Down); }
    void Release() { module->ProcessPointer(0, {400, 300}, PointerPhase::Up); }

    PointerInputModule* module = nullptr;
    SceneObject* canvas = nullptr;
    ButtonScale* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonScaleTest, APressGrowsTheButtonInFiftyMillisecondsAndTheReleaseShrinksIt) {
    Press();
    EXPECT_TRUE(button->isPress());
    Frames(3);
    const float midway = Scale();
    EXPECT_GT(midway, 1.0f);
    EXPECT_LT(midway, 1.1f);
    Frames(3);
    EXPECT_FLOAT_EQ(Scale(), 1.1f);
    EXPECT_FLOAT_EQ(button->transform()->localScale().z, 1.1f);

    Release();  // back to the selected state
    EXPECT_FALSE(button->isPress());
    Frames(6);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonScaleTest, ASecondPressInsideTheLockKeepsTheAnimationButStillClicks) {
    Press();
    Release();
    Press();  // same frame: locked, the shrink of the release goes on
    EXPECT_TRUE(button->forbidEventFlag());
    Release();
    EXPECT_EQ(clicks, 2);
    Frames(6);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);

    // The lock ends after two timer frames; a press then grows the button again.
    EXPECT_FALSE(button->forbidEventFlag());
    Press();
    Frames(6);
    EXPECT_FLOAT_EQ(Scale(), 1.1f);
    Release();
    EXPECT_EQ(clicks, 3);
}

TEST_F(ButtonScaleTest, TwoPressesWithoutAHighlightBetweenGrowThenShrink) {
    // Submits press the button without a pointer, so no highlight or selection comes between.
    engine::BaseEventData submit(EventSystem::current());
    button->OnSubmit(submit);
    Frames(6);
    EXPECT_FLOAT_EQ(Scale(), 1.1f);
    button->OnSubmit(submit);
    Frames(6);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonScaleTest, TheScaleStartsFromTheAuthoredScaleAndItsRate) {
    SceneObject* o = MakeImage(canvas, "Big", {100, 100}, {50, 50});
    o->transform()->setLocalScale({2.0f, 3.0f, 1.0f});
    auto* big = o->AddComponent<ButtonScale>();
    big->scaleRate = 1.5f;
    big->setTransition(engine::Selectable::Transition::None);
    module->ProcessPointer(1, {100, 100}, PointerPhase::Down);
    Frames(6);
    const glm::vec3 s = o->transform()->localScale();
    EXPECT_TRUE(glm::all(glm::epsilonEqual(s, glm::vec3(3.0f, 4.5f, 1.5f), 1e-5f)));
}

TEST_F(ButtonScaleTest, AnyOtherTransitionBehavesAsAPlainButton) {
    for (const auto transition : {engine::Selectable::Transition::ColorTint, engine::Selectable::Transition::SpriteSwap,
                                  engine::Selectable::Transition::Animation}) {
        SCOPED_TRACE(static_cast<int>(transition));
        button->setTransition(transition);
        Frames(3);  // past any lock
        const int before = clicks;
        Press();
        Frames(6);
        EXPECT_FLOAT_EQ(Scale(), 1.0f);
        EXPECT_FALSE(button->isPress());
        Release();
        EXPECT_EQ(clicks, before + 1);
    }
}

}  // namespace
}  // namespace uitest
