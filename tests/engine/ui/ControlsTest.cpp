/*
 * Drives sliders, toggles, scrollbars, scroll rects and UIEvent through setters and simulated
 * pointer phases, then checks the resulting value, the layout and the listener calls. Tests that
 * need a press send Down, Move and Up at screen positions to one shared input module, which finds
 * the control under the point and passes the event to it. State builds up inside a test, so the
 * order of its steps matters. Fades and spring motion advance when a frame is run, while values
 * and anchors are read straight after the call.
 */
#include <cmath>
#include <limits>

#include "UiTestKit.h"

#include "engine/ui/UIEvent.h"

namespace uitest {
namespace {

using engine::PointerPhase;
using engine::Scrollbar;
using engine::ScrollRect;
using engine::Slider;
using engine::Toggle;
using engine::ToggleGroup;
using engine::UIEvent;

class ControlsFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        module = MakeEventSystem();
        canvas = MakeCanvas("Canvas");
    }
    PointerInputModule* module = nullptr;
    SceneObject* canvas = nullptr;
};

TEST_F(ControlsFixture, ASliderRaisesItsChangeOnlyWhenTheValueDiffers) {
    auto* slider = MakeBox(canvas, "Slider", {400, 300}, {200, 20})->AddComponent<Slider>();
    std::vector<float> changes;
    slider->onValueChanged().AddListener([&](float v) { changes.push_back(v); });

    // Steps share one slider and run in order, so each row starts from the value the row before
    // left behind. Moving a row changes what the later ones should see.
    struct Step {
        const char* what;
        std::function<void()> act;
        float value;
        std::vector<float> changes;
    };
    const Step steps[] = {
        {"a new value", [&] { slider->setValue(0.5f); }, 0.5f, {0.5f}},
        {"the same value again", [&] { slider->setValue(0.5f); }, 0.5f, {}},
        {"quietly", [&] { slider->SetValueWithoutNotify(0.7f); }, 0.7f, {}},
        {"the quiet value aloud", [&] { slider->setValue(0.7f); }, 0.7f, {}},
        {"above the maximum", [&] { slider->setValue(2.0f); }, 1.0f, {1.0f}},
        {"further above", [&] { slider->setValue(3.0f); }, 1.0f, {}},
        {"not a number", [&] { slider->setValue(std::numeric_limits<float>::quiet_NaN()); }, 1.0f, {}},
        {"a wider range keeps the value", [&] { slider->setMaxValue(10.0f); }, 1.0f, {}},
        {"whole numbers", [&] { slider->setWholeNumbers(true); slider->setValue(3.4f); }, 3.0f, {3.0f}},
        {"rounds to the same", [&] { slider->setValue(3.2f); }, 3.0f, {}},
        {"a narrower range clamps aloud", [&] { slider->setMaxValue(2.0f); }, 2.0f, {2.0f}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Cleared before the action, so the list holds what this one step raised and an empty list
        // proves silence.
        changes.clear();
        s.act();
        EXPECT_FLOAT_EQ(slider->value(), s.value);
        // Exact float comparison works here because the expected notifications, 0.5, 1, 3 and 2,
        // are exact in binary; 0.7 is set but raises nothing.
        EXPECT_EQ(changes, s.changes);
    }
}

TEST_F(ControlsFixture, ASliderFollowsThePointerAndMovesItsFillAndHandle) {
    // Centres are measured from the parent's lower left corner. The slider thus spans x 300 to 500
    // on screen, and its areas, centred at {100, 10}, cover it exactly.
    SceneObject* o = MakeBox(canvas, "Slider", {400, 300}, {200, 20});
    // The slider's own box draws nothing a ray can hit, so this image takes the press, which then
    // goes up to the slider.
    MakeImage(o, "Background", {100, 10}, {200, 20});
    SceneObject* fillArea = MakeBox(o, "Fill Area", {100, 10}, {200, 20});
    SceneObject* fill = MakeImage(fillArea, "Fill", {0, 0}, {0, 0});
    SceneObject* handleArea = MakeBox(o, "Handle Slide Area", {100, 10}, {200, 20});
    SceneObject* handle = MakeImage(handleArea, "Handle", {0, 0}, {20, 20});
    auto* slider = o->AddComponent<Slider>();
    slider->setFillRect(fill->GetComponent<RectTransform>());
    slider->setHandleRect(handle->GetComponent<RectTransform>());
    std::vector<float> changes;
    slider->onValueChanged().AddListener([&](float v) { changes.push_back(v); });

    module->ProcessPointer(0, {350, 300}, PointerPhase::Down);  // a quarter along
    EXPECT_NEAR(slider->value(), 0.25f, 1e-5f);
    EXPECT_NEAR(fill->GetComponent<RectTransform>()->anchorMax().x, 0.25f, 1e-5f);
    // The handle is 20 wide and centred at 300 + 0.25 * 200 = 350, which puts its left corner at
    // 340.
    EXPECT_NEAR(glm::vec2(handle->GetComponent<RectTransform>()->GetWorldCorners()[0]).x, 340.0f, 1e-3f);
    // No drag threshold for a slider: the first small move already drags.
    module->ProcessPointer(0, {352, 300}, PointerPhase::Move);
    EXPECT_NEAR(slider->value(), 0.26f, 1e-5f);
    module->ProcessPointer(0, {460, 300}, PointerPhase::Move);
    module->ProcessPointer(0, {460, 300}, PointerPhase::Up);
    // (460 - 300) / 200 = 0.8. The release at the same place adds no change, so the three heard
    // are 0.25, 0.26 and 0.8.
    EXPECT_NEAR(slider->value(), 0.8f, 1e-5f);
    EXPECT_EQ(changes.size(), 3u);

    slider->setDirection(Slider::Direction::RightToLeft);
    // Reversed, the fill grows from the right edge: a value of 0.8 covers anchors 0.2 to 1.
    EXPECT_NEAR(fill->GetComponent<RectTransform>()->anchorMin().x, 0.2f, 1e-5f);
    module->ProcessPointer(1, {350, 300}, PointerPhase::Down);
    // The same screen point now reads from the other end: (500 - 350) / 200 = 0.75.
    EXPECT_NEAR(slider->value(), 0.75f, 1e-5f);
    module->ProcessPointer(1, {350, 300}, PointerPhase::Up);

    slider->setInteractable(false);
    // An active slider would go to (500 - 450) / 200 = 0.25 here, so an unchanged 0.75 shows the
    // press was ignored.
    module->ProcessPointer(2, {450, 300}, PointerPhase::Down);
    EXPECT_NEAR(slider->value(), 0.75f, 1e-5f);
}

TEST_F(ControlsFixture, AToggleGroupKeepsOneToggleOn) {
    SceneObject* groupObject = MakeBox(canvas, "Group", {400, 300}, {300, 100});
    auto* group = groupObject->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        const std::string name = std::string("T").append(std::to_string(i));
        // The group spans x 250 to 550, so the toggles centre on screen x 300, 400 and 500, all at
        // y 300.
        SceneObject* o = MakeImage(groupObject, name, {50.0f + 100.0f * i, 50}, {80, 80});
        SceneObject* check = MakeImage(o, "Check", {40, 40}, {40, 40});
        check->GetComponent<Image>()->setRaycastTarget(false);
        auto* t = o->AddComponent<Toggle>();
        // Each toggle is off before it joins, so the group has none on until EnsureValidState
        // picks the first.
        t->SetIsOnWithoutNotify(false);
        t->setGraphic(check->GetComponent<Image>());
        t->setGroup(group);
        t->onValueChanged().AddListener([&changes, name](bool on) { changes.push_back(name + (on ? '+' : '-')); });
        toggles.push_back(t);
    }
    group->EnsureValidState();
    EXPECT_TRUE(toggles[0]->isOn());
    Loop::RunFrame();  // T0's check fades in
    changes.clear();

    auto click = [&](glm::vec2 at) {
        module->ProcessPointer(0, at, PointerPhase::Down);
        module->ProcessPointer(0, at, PointerPhase::Up);
    };
    click({400, 300});  // T1
    // The toggle that gives way reports before the one that was clicked.
    EXPECT_EQ(changes, (std::vector<std::string>{"T0-", "T1+"}));
    EXPECT_FLOAT_EQ(toggles[0]->graphic()->tintColor().w, 1.0f);  // the check fades out over 0.1 s
    Loop::RunFrame();
    EXPECT_FLOAT_EQ(toggles[0]->graphic()->tintColor().w, 0.0f);
    EXPECT_FLOAT_EQ(toggles[1]->graphic()->tintColor().w, 1.0f);

    changes.clear();
    click({400, 300});  // the last one on stays on
    EXPECT_TRUE(toggles[1]->isOn());
    // The click cannot switch off the last toggle, yet its listener still hears a call with true.
    EXPECT_EQ(changes, (std::vector<std::string>{"T1+"}));

    changes.clear();
    group->setAllowSwitchOff(true);
    click({400, 300});
    EXPECT_FALSE(toggles[1]->isOn());
    EXPECT_EQ(group->ActiveToggles().size(), 0u);
    EXPECT_EQ(changes, (std::vector<std::string>{"T1-"}));

    changes.clear();
    // The quiet change raises nothing but still counts for the group: T2 is switched off, aloud,
    // as soon as T0 goes on.
    toggles[2]->SetIsOnWithoutNotify(true);
    toggles[0]->setIsOn(true);
    EXPECT_EQ(changes, (std::vector<std::string>{"T2-", "T0+"}));
}

TEST_F(ControlsFixture, AScrollbarPlacesItsHandleByValueAndSize) {
    SceneObject* bar = MakeImage(canvas, "Bar", {400, 300}, {400, 20});
    SceneObject* area = MakeBox(bar, "Sliding Area", {200, 10}, {400, 20});
    SceneObject* handle = MakeImage(area, "Handle", {0, 0}, {0, 0});
    auto* scrollbar = bar->AddComponent<Scrollbar>();
    scrollbar->setHandleRect(handle->GetComponent<RectTransform>());
    scrollbar->setSize(0.25f);
    scrollbar->setValue(0.5f);
    RectTransform* h = handle->GetComponent<RectTransform>();
    // The handle takes 0.25 of the track and leaves 0.75 free: it starts at 0.5 * 0.75 = 0.375 and
    // ends at 0.625.
    ExpectNear(glm::vec2(h->anchorMin().x, h->anchorMax().x), {0.375f, 0.625f});

    std::vector<float> changes;
    scrollbar->onValueChanged().AddListener([&](float v) { changes.push_back(v); });
    scrollbar->setNumberOfSteps(5);  // 0, 0.25, 0.5, 0.75, 1
    // Five steps mean four intervals: 0.3 * 4 = 1.2 rounds to step 1, or 0.25, and 0.4 * 4 = 1.6
    // to step 2, or 0.5.
    scrollbar->setValue(0.3f);
    scrollbar->setValue(0.4f);
    EXPECT_EQ(changes, (std::vector<float>{0.25f, 0.5f}));

    // Dragging the handle by a quarter of the free length moves the value by a quarter.
    scrollbar->setNumberOfSteps(0);
    scrollbar->setValue(0.0f);
    // The bar spans x 200 to 600, so the 100 wide handle covers 200 to 300 and is held at its
    // middle. It has 300 free, and 75 of that is 0.25.
    module->ProcessPointer(0, {250, 300}, PointerPhase::Down);
    module->ProcessPointer(0, {325, 300}, PointerPhase::Move);
    EXPECT_NEAR(scrollbar->value(), 0.25f, 1e-4f);
    module->ProcessPointer(0, {325, 300}, PointerPhase::Up);
}

TEST_F(ControlsFixture, AScrollRectDragsItsContentAndStopsAtTheEnds) {
    SceneObject* view = MakeImage(canvas, "View", {400, 300}, {200, 200});
    SceneObject* content = MakeBox(view, "Content", {0, 0}, {0, 600});
    RectTransform* c = content->GetComponent<RectTransform>();
    // Anchored to the view's top edge and stretched across it, the content is as wide as the view
    // and 600 high. Its y offset is then how far it has scrolled.
    c->setAnchorMin({0, 1});
    c->setAnchorMax({1, 1});
    c->setPivot({0.5f, 1});
    c->setAnchoredPosition({0, 0});
    int clicks = 0;
    MakeButton(content, "Item", {100, 575}, {200, 50}, &clicks);
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->setContent(c);
    scroll->setHorizontal(false);
    scroll->setMovementType(ScrollRect::MovementType::Clamped);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);

    // The drag counts from where it began, past the threshold, so the content does not jump.
    module->ProcessPointer(0, {400, 250}, PointerPhase::Down);
    // Ten pixels start the drag, and the count begins here: 360 - 260 = 100 of movement, not 110.
    module->ProcessPointer(0, {400, 260}, PointerPhase::Move);
    module->ProcessPointer(0, {400, 300}, PointerPhase::Move);
    module->ProcessPointer(0, {400, 360}, PointerPhase::Move);
    EXPECT_NEAR(c->anchoredPosition().y, 100.0f, 1e-3f);
    // The content is 600 high in a view of 200, so 400 can scroll; 1 is the top and 1 - 100 / 400
    // = 0.75.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.75f, 1e-4f);
    module->ProcessPointer(0, {400, 1000}, PointerPhase::Move);
    EXPECT_NEAR(c->anchoredPosition().y, 400.0f, 1e-3f);  // the content's end meets the view's
    module->ProcessPointer(0, {400, 1000}, PointerPhase::Up);
    EXPECT_EQ(clicks, 0);

    scroll->setVerticalNormalizedPosition(1.0f);
    EXPECT_NEAR(c->anchoredPosition().y, 0.0f, 1e-3f);

    // Elastic: pulled past the start it gives less than the finger moved, then springs back.
    scroll->setMovementType(ScrollRect::MovementType::Elastic);
    module->ProcessPointer(1, {400, 300}, PointerPhase::Down);
    module->ProcessPointer(1, {400, 290}, PointerPhase::Move);
    // The pointer is below the view by now, but the drag still belongs to the scroll rect.
    // Followed one to one, the offset would be 190 - 290 = -100.
    module->ProcessPointer(1, {400, 190}, PointerPhase::Move);
    const float stretched = c->anchoredPosition().y;
    EXPECT_LT(stretched, 0.0f);
    EXPECT_GT(stretched, -100.0f);
    module->ProcessPointer(1, {400, 190}, PointerPhase::Up);
    for (int i = 0; i < 20; ++i) Loop::RunFrame();
    EXPECT_NEAR(c->anchoredPosition().y, 0.0f, 1.0f);
}

TEST_F(ControlsFixture, ListenersRemovedDuringAnEventStillHearThatOne) {
    UIEvent<int> event;
    std::vector<std::string> heard;
    // Declared first and captured by reference, because the first listener needs an id that exists
    // once the second has been added.
    UIEvent<int>::ListenerId second = 0;
    event.AddListener([&](int v) {
        heard.push_back("first" + std::to_string(v));
        event.RemoveListener(second);
    });
    second = event.AddListener([&](int v) { heard.push_back("second" + std::to_string(v)); });
    event.Invoke(1);
    // The first listener removes the same id again, which must do no harm; the second is gone by
    // now.
    event.Invoke(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"first1", "second1", "first2"}));
}

}  // namespace
}  // namespace uitest
