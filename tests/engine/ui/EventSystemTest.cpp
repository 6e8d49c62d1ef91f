/*
 * Checks how pointer and scroll input finds its target and which handlers hear about it, from
 * raycast order and canvas groups to clicks, drags, hover and selection. Tests build a small
 * scene, feed phases to the input module or call ExecuteEvents directly, and compare the shared
 * Events() log, to which the recorder components append entries such as "Button:down". That log
 * keeps growing within a test, so it is cleared wherever a later comparison must start afresh.
 * Time moves when a frame is run, which matters for counting repeated clicks.
 */
#include <functional>
#include <stdexcept>

#include "UiTestKit.h"

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "tests/support/AllocationCounterScope.h"

namespace uitest {
namespace {

using engine::CanvasGroup;
using engine::ExecuteEvents;
using engine::PointerPhase;
using engine::RenderMode;
using engine::Selectable;

class EventFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        module = MakeEventSystem();
    }
    // Press and release at one point, always with pointer 0. Two calls in quick succession count
    // as a repeated click, so tests that expect "click1" need a fresh system, another pointer or
    // enough time between.
    void Click(glm::vec2 at) {
        module->ProcessPointer(0, at, PointerPhase::Down);
        module->ProcessPointer(0, at, PointerPhase::Up);
    }
    PointerInputModule* module = nullptr;
};

// The button sits in a panel, and a full-size overlay made after the panel lies on top of both.
// Each case changes which of them lets the ray through.
TEST_F(EventFixture, PointerScriptClicksAButtonThroughCanvasGroups) {
    struct Case {
        const char* name;
        bool overlayBlocks;
        bool panelBlocks;
        bool buttonGroupIgnoresParents;
        bool overlayIsTarget;
        float overlayAlpha;
        int clicks;
        // Name of the frontmost hit, or an empty string when the ray should hit nothing at all.
        const char* firstHit;
    };
    const Case cases[] = {
        {"an overlay group that blocks takes the ray", true, true, false, true, 1.0f, 0, "Overlay"},
        {"an invisible overlay still blocks", true, true, false, true, 0.0f, 0, "Overlay"},
        {"an overlay group that does not block lets it through", false, true, false, true, 1.0f, 1, "Button"},
        {"an overlay graphic that is no ray target lets it through", true, true, false, false, 1.0f, 1, "Button"},
        {"a panel group that does not block hides its button from rays", false, false, false, true, 1.0f, 0, ""},
        {"a button group that ignores its parents blocks again", false, false, true, true, 1.0f, 1, "Button"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* canvas = MakeCanvas("Canvas");
        SceneObject* panel = MakeBox(canvas, "Panel", {400, 300}, {800, 600});
        // A group that does not block takes everything below it out of the raycast, not just the
        // object it sits on.
        panel->AddComponent<CanvasGroup>()->setBlocksRaycasts(c.panelBlocks);
        int clicks = 0;
        SceneObject* button = MakeButton(panel, "Button", {400, 300}, {200, 100}, &clicks);
        if (c.buttonGroupIgnoresParents) {
            auto* g = button->AddComponent<CanvasGroup>();
            // The group's own blocking setting stays at its default, so once the parents are
            // ignored the button can be hit even under a panel that does not block.
            g->setIgnoreParentGroups(true);
        }
        SceneObject* overlay = MakeImage(canvas, "Overlay", {400, 300}, {800, 600});
        overlay->GetComponent<Image>()->setRaycastTarget(c.overlayIsTarget);
        auto* overlayGroup = overlay->AddComponent<CanvasGroup>();
        overlayGroup->setBlocksRaycasts(c.overlayBlocks);
        // Alpha has no say in blocking: at 0 the overlay cannot be seen but still takes the ray.
        overlayGroup->setAlpha(c.overlayAlpha);

        const auto hits = HitNames({420, 310});
        // front() needs a non-empty list, so no hit is turned into an empty string, the value the
        // table uses for that case.
        EXPECT_EQ(hits.empty() ? std::string() : hits.front(), c.firstHit);
        Click({420, 310});
        EXPECT_EQ(clicks, c.clicks);
        // Removed at once, since a canvas left over from this case would still lie under the
        // pointer in the next one.
        SceneObject::DestroyImmediate(canvas);
    }
}

// One scene per case; `top` must take the click at the screen centre and the raycast lists `order`.
TEST_F(EventFixture, TopmostOfOverlappingGraphicsTakesTheClick) {
    struct Case {
        const char* name;
        std::function<void(UiFixture&)> build;
        const char* top;
        // The full raycast result, from front to back. Only the first name should get the click.
        std::vector<std::string> order;
    };
    const glm::vec2 centre{400, 300};
    const Case cases[] = {
        {"a later sibling draws over an earlier one",
         [&](UiFixture&) {
             SceneObject* c = MakeCanvas("C");
             MakeButton(c, "Early", centre, {100, 100})->AddComponent<ClickRecorder>();
             MakeButton(c, "Late", centre, {100, 100})->AddComponent<ClickRecorder>();
         },
         "Late", {"Late", "Early"}},
        {"a later sibling draws over the children of an earlier one",
         [&](UiFixture&) {
             SceneObject* c = MakeCanvas("C");
             SceneObject* a = MakeImage(c, "A", centre, {300, 300});
             // A's lower left corner is at {250, 150}, so a child at {150, 150} lands on the
             // screen centre like the rest.
             MakeButton(a, "AChild", {150, 150}, {100, 100})->AddComponent<ClickRecorder>();
             MakeButton(c, "B", centre, {200, 200})->AddComponent<ClickRecorder>();
         },
         "B", {"B", "AChild", "A"}},
        {"a higher sort order wins though made first",
         [&](UiFixture&) {
             // Made first on purpose: if creation order decided, OnLow would win.
             SceneObject* high = MakeCanvas("High", 5);
             MakeButton(high, "OnHigh", centre, {100, 100})->AddComponent<ClickRecorder>();
             SceneObject* low = MakeCanvas("Low", 0);
             MakeButton(low, "OnLow", centre, {100, 100})->AddComponent<ClickRecorder>();
         },
         "OnHigh", {"OnHigh", "OnLow"}},
        {"between equal sort orders the canvas made later is on top",
         [&](UiFixture&) {
             SceneObject* first = MakeCanvas("First", 3);
             MakeButton(first, "OnFirst", centre, {100, 100})->AddComponent<ClickRecorder>();
             SceneObject* second = MakeCanvas("Second", 3);
             MakeButton(second, "OnSecond", centre, {100, 100})->AddComponent<ClickRecorder>();
         },
         "OnSecond", {"OnSecond", "OnFirst"}},
        {"a nested canvas that sorts below its parent draws under it",
         [&](UiFixture&) {
             SceneObject* root = MakeCanvas("Root", 0);
             MakeButton(root, "OnRoot", centre, {100, 100})->AddComponent<ClickRecorder>();
             SceneObject* nested = MakeBox(root, "Nested", centre, {800, 600});
             auto* nc = nested->AddComponent<Canvas>();
             // With override on, the nested canvas sorts by its own number, and -1 puts it behind
             // the root canvas that contains it.
             nc->setOverrideSorting(true);
             nc->setSortingOrder(-1);
             nested->AddComponent<GraphicRaycaster>();
             MakeButton(nested, "OnNested", centre, {100, 100})->AddComponent<ClickRecorder>();
         },
         "OnRoot", {"OnRoot", "OnNested"}},
        {"a nested canvas without override draws in hierarchy order",
         [&](UiFixture&) {
             SceneObject* root = MakeCanvas("Root", 0);
             MakeButton(root, "OnRoot", centre, {100, 100})->AddComponent<ClickRecorder>();
             SceneObject* nested = MakeBox(root, "Nested", centre, {800, 600});
             nested->AddComponent<Canvas>()->setSortingOrder(-50);  // ignored without override
             nested->AddComponent<GraphicRaycaster>();
             MakeButton(nested, "OnNested", centre, {100, 100})->AddComponent<ClickRecorder>();
         },
         "OnNested", {"OnNested", "OnRoot"}},
        {"an overlay canvas draws over a camera canvas of any order",
         [&](UiFixture&) {
             SceneObject* camObj = SceneObject::Create("Camera");
             auto* cam = camObj->AddComponent<FakeCamera>();
             // The orders are set against the expected result, 100 here and -100 on the overlay,
             // so the render mode alone must decide.
             SceneObject* world = MakeCanvas("CameraCanvas", 100);
             auto* wc = world->GetComponent<Canvas>();
             wc->setRenderMode(RenderMode::ScreenSpaceCamera);
             wc->setWorldCamera(cam);
             MakeButton(world, "OnCamera", centre, {100, 100})->AddComponent<ClickRecorder>();
             SceneObject* overlay = MakeCanvas("Overlay", -100);
             MakeButton(overlay, "OnOverlay", centre, {100, 100})->AddComponent<ClickRecorder>();
         },
         "OnOverlay", {"OnOverlay", "OnCamera"}},
        {"a graphic that is no ray target is passed over",
         [&](UiFixture&) {
             SceneObject* c = MakeCanvas("C");
             MakeButton(c, "Under", centre, {100, 100})->AddComponent<ClickRecorder>();
             // Drawn on top of Under, but missing from the hit list altogether rather than merely
             // losing the click.
             MakeImage(c, "Decoration", centre, {100, 100})->GetComponent<Image>()->setRaycastTarget(false);
         },
         "Under", {"Under"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Events().clear();
        c.build(*this);
        // Checks the whole order first, then the click. The event list afterwards proves that the
        // graphics underneath heard nothing.
        EXPECT_EQ(HitNames(centre), c.order);
        Click(centre);
        EXPECT_EQ(Events(), (std::vector<std::string>{std::string(c.top) + ":down", std::string(c.top) + ":up",
                                                        std::string(c.top) + ":click1"}));
        // The reset takes the event system with it, so the module has to be made anew before the
        // next Click. A new module also starts its click counting over, which keeps "click1" right
        // in each case.
        SceneManager::ResetAll();
        Frame::FlushDestroyed();
        module = MakeEventSystem();
    }
}

TEST_F(EventFixture, AClickNeedsPressAndReleaseOnTheSameButton) {
    struct Step {
        PointerPhase phase;
        glm::vec2 at;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        // What the button's recorder logs. The background has no recorder, so a press that begins
        // there leaves the list empty.
        std::vector<std::string> events;
    };
    // The button covers x 300 to 500 and y 250 to 350, so the second point lies well outside it,
    // on the background.
    const glm::vec2 on{400, 300}, off{100, 100};
    const Case cases[] = {
        {"press outside, release on the button",
         {{PointerPhase::Down, off}, {PointerPhase::Move, on}, {PointerPhase::Up, on}},
         {}},
        {"press on the button, release outside",
         {{PointerPhase::Down, on}, {PointerPhase::Move, off}, {PointerPhase::Up, off}},
         {"Button:down", "Button:up"}},
        {"press, wander off and come back",
         {{PointerPhase::Down, on}, {PointerPhase::Move, off}, {PointerPhase::Move, on}, {PointerPhase::Up, on}},
         {"Button:down", "Button:up", "Button:click1"}},
        {"a cancelled touch releases without a click when it ended elsewhere",
         {{PointerPhase::Down, on}, {PointerPhase::Cancel, off}},
         {"Button:down", "Button:up"}},
    };
    SceneObject* canvas = MakeCanvas("Canvas");
    // Gives the ray something to hit outside the button, so those presses land on another object
    // instead of on nothing.
    MakeImage(canvas, "Background", {400, 300}, {800, 600});
    int clicks = 0;
    MakeButton(canvas, "Button", on, {200, 100}, &clicks)->AddComponent<ClickRecorder>();
    int pointer = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Events().clear();
        clicks = 0;
        ++pointer;  // a fresh finger each time, so no press counts as a repeat
        // Nothing here handles drags, so moving far from the button does not end the press. The
        // button still gets its "up" wherever the pointer is released, and a click too if it has
        // come back.
        for (const Step& s : c.steps) module->ProcessPointer(pointer, s.at, s.phase);
        EXPECT_EQ(Events(), c.events);
        // The expected count follows from the table: one click if the last event is
        // "Button:click1", otherwise none. The empty check must come first, as back() on an empty
        // list is undefined.
        EXPECT_EQ(clicks, c.events.empty() || c.events.back() != "Button:click1" ? 0 : 1);
    }
}

TEST_F(EventFixture, DragPastTheThresholdStartsADragAndSuppressesTheClick) {
    SceneObject* canvas = MakeCanvas("Canvas");
    SceneObject* list = MakeImage(canvas, "List", {400, 300}, {400, 400});
    // The list takes the drag and the item the click, so one press on the item has two possible
    // receivers until the threshold decides between them.
    list->AddComponent<DragRecorder>();
    int clicks = 0;
    MakeButton(list, "Item", {200, 200}, {200, 100}, &clicks)->AddComponent<ClickRecorder>();
    MakeImage(canvas, "Bin", {700, 300}, {100, 100})->AddComponent<DropRecorder>();
    // Set here because the cases rely on it: a move of 9 pixels stays a click, and exactly 10
    // already starts a drag.
    EventSystem::current()->setPixelDragThreshold(10);

    struct Case {
        const char* name;
        std::vector<glm::vec2> moves;
        glm::vec2 release;
        // The move that reaches the threshold yields three entries at once: begin, the item's up,
        // and the first drag. Each later move adds one drag, and a drop comes before the end.
        std::vector<std::string> events;
        int clicks;
    };
    const glm::vec2 press{400, 300};
    const Case cases[] = {
        {"a wobble under the threshold still clicks",
         {{405, 303}, {409, 300}},
         {409, 300},
         {"Item:down", "List:potential", "Item:up", "Item:click1"},
         1},
        {"reaching the threshold starts the drag and ends the press",
         {{410, 300}, {430, 300}},
         {430, 300},
         {"Item:down", "List:potential", "List:begin", "Item:up", "List:drag", "List:drag", "List:end"},
         0},
        {"a drag released over a drop target drops there",
         {{450, 300}, {700, 300}},
         {700, 300},
         {"Item:down", "List:potential", "List:begin", "Item:up", "List:drag", "List:drag", "Bin:drop", "List:end"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Events().clear();
        clicks = 0;
        module->ProcessPointer(0, press, PointerPhase::Down);
        for (glm::vec2 m : c.moves) module->ProcessPointer(0, m, PointerPhase::Move);
        module->ProcessPointer(0, c.release, PointerPhase::Up);
        EXPECT_EQ(Events(), c.events);
        // Once the drag has begun, the item's press is over, so no click follows even when the
        // pointer is released above the item, as at {430, 300}.
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(EventFixture, HoverEntersAndLeavesUpToTheCommonParent) {
    SceneObject* canvas = MakeCanvas("Canvas");
    SceneObject* panel = MakeBox(canvas, "Panel", {400, 300}, {400, 200});
    // The panel has no graphic and cannot be hit itself. It hears enter and exit because the
    // pointer is over one of its children.
    panel->AddComponent<HoverRecorder>();
    MakeImage(panel, "A", {100, 100}, {100, 100})->AddComponent<HoverRecorder>();
    MakeImage(panel, "B", {300, 100}, {100, 100})->AddComponent<HoverRecorder>();

    // A is centred on screen at {300, 300} and B at {500, 300}.
    module->ProcessPointer(7, {300, 300}, PointerPhase::Move);
    EXPECT_EQ(Events(), (std::vector<std::string>{"A:enter", "Panel:enter"}));
    Events().clear();
    module->ProcessPointer(7, {500, 300}, PointerPhase::Move);
    // The panel is parent to both, so crossing from A to B leaves it entered and it hears nothing.
    EXPECT_EQ(Events(), (std::vector<std::string>{"A:exit", "B:enter"}));
    Events().clear();
    module->ProcessPointer(7, {50, 50}, PointerPhase::Move);
    // Exits run from the child up to the parent, in the same order as enters.
    EXPECT_EQ(Events(), (std::vector<std::string>{"B:exit", "Panel:exit"}));
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject(7));

    // A lifted finger leaves what it touched.
    Events().clear();
    // There was no earlier move for this pointer, so the press itself has to bring the enter
    // events.
    module->ProcessPointer(8, {300, 300}, PointerPhase::Down);
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject(8));
    module->ProcessPointer(8, {300, 300}, PointerPhase::Up);
    EXPECT_EQ(Events(), (std::vector<std::string>{"A:enter", "Panel:enter", "A:exit", "Panel:exit"}));
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject(8));
}

TEST_F(EventFixture, EventsGoUpTheHierarchyToTheFirstObjectThatTakesThem) {
    SceneObject* top = SceneObject::Create("Top");
    top->AddComponent<ClickRecorder>();
    SceneObject* middle = SceneObject::Create("Middle");
    middle->transform()->SetParent(top->transform());
    // A disabled handler does not count as a receiver, so events from the leaf pass middle and
    // reach top.
    middle->AddComponent<ClickRecorder>()->setEnabled(false);
    SceneObject* leaf = SceneObject::Create("Leaf");
    leaf->transform()->SetParent(middle->transform());

    PointerEventData data(EventSystem::current());
    // Returns the object that handled the event, not the one where the search began.
    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy(leaf, data, &IPointerDownHandler::OnPointerDown), top);
    // This just looks up the receiver and calls nothing, which is why the log still holds a single
    // "Top:down".
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IPointerClickHandler>(leaf), top);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Top:down"}));
    // No object on the way up handles scrolling, so the search runs out at the root and gives
    // null.
    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy(leaf, data, &IScrollHandler::OnScroll), nullptr);

    middle->GetComponent<ClickRecorder>()->setEnabled(true);
    // Enabled again, middle is nearer to the leaf than top and wins.
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IPointerClickHandler>(leaf), middle);
    middle->SetActive(false);
    EXPECT_FALSE(ExecuteEvents::Execute(leaf, data, &IPointerDownHandler::OnPointerDown));
}

class Throwing : public Component, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData&) override { throw std::runtime_error("handler broke"); }
};

TEST_F(EventFixture, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    SceneObject* o = SceneObject::Create("Both");
    // Added before the recorder, so the recorder's entry shows that the call went on past the
    // exception.
    o->AddComponent<Throwing>();
    o->AddComponent<ClickRecorder>();
    std::vector<std::string> logged;
    // The callback holds a reference to the local list and must be removed before the test
    // returns.
    const auto id = engine::Log::AddCallback([&](const std::string& text, const std::string&, engine::LogType type) {
        if (type == engine::LogType::Exception) logged.push_back(text);
    });
    // Keeps the expected exception out of the test output.
    engine::Log::SetEchoToStderr(false);
    PointerEventData data(EventSystem::current());
    // A handler that throws still counts as having been run, so the result is true.
    EXPECT_TRUE(ExecuteEvents::Execute(o, data, &IPointerClickHandler::OnPointerClick));
    // Clean-up stands before the ASSERT below, because a failing ASSERT leaves the function at
    // once and would skip it.
    engine::Log::RemoveCallback(id);
    engine::Log::SetEchoToStderr(true);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("handler broke"), std::string::npos);
    // The count is 0 because this event data was made by hand and no press has gone through the
    // module to count it.
    EXPECT_EQ(Events(), (std::vector<std::string>{"Both:click0"}));
}

// A button that logs each transition it is asked to make, including one to the state it is already
// in. The base runs first, so its tint is applied before the entry is added.
class StateRecorder : public Button {
public:
    std::vector<int> states;

protected:
    void DoStateTransition(SelectionState state, bool instant) override {
        Button::DoStateTransition(state, instant);
        states.push_back(static_cast<int>(state));
    }
};

TEST_F(EventFixture, SelectionStatesFollowThePointerAndTheSelection) {
    SceneObject* canvas = MakeCanvas("Canvas");
    MakeImage(canvas, "Background", {400, 300}, {800, 600});
    SceneObject* o = MakeImage(canvas, "Button", {400, 300}, {200, 100});
    auto* button = o->AddComponent<StateRecorder>();
    engine::ColorBlock colors;
    // Without a fade the tint changes at once, so the colour can be read right after the press
    // with no frame run.
    colors.fadeDuration = 0.0f;
    button->setColors(colors);
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    // Drops whatever the set-up logged, so the list starts with the hover.
    button->states.clear();

    module->ProcessPointer(0, {400, 300}, PointerPhase::Move);
    module->ProcessPointer(0, {400, 300}, PointerPhase::Down);
    ExpectNear(glm::vec3(o->GetComponent<Image>()->tintColor()), glm::vec3(colors.pressedColor));
    module->ProcessPointer(0, {400, 300}, PointerPhase::Up);
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), o);
    module->ProcessPointer(1, {50, 50}, PointerPhase::Down);  // elsewhere: the selection goes
    module->ProcessPointer(1, {50, 50}, PointerPhase::Up);
    // Hover; the press selects before it presses; release, and the lifted finger leaves; deselect.
    EXPECT_EQ(button->states, (std::vector<int>{1, 3, 2, 3, 3, 0}));
    EXPECT_EQ(clicks, 1);

    auto* group = canvas->AddComponent<CanvasGroup>();
    button->states.clear();
    // Two ways to disable are tried in turn, first through the group above and then on the button
    // itself. Neither click may get through, so the count stays at 1.
    group->setInteractable(false);
    Click({400, 300});
    group->setInteractable(true);
    button->setInteractable(false);
    Click({400, 300});
    EXPECT_EQ(clicks, 1);
    // Guards the front() below, which would be undefined on an empty list.
    ASSERT_FALSE(button->states.empty());
    EXPECT_EQ(button->states.front(), static_cast<int>(Selectable::SelectionState::Disabled));
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
    ExpectNear(glm::vec3(o->GetComponent<Image>()->tintColor()), glm::vec3(colors.disabledColor));
}

TEST_F(EventFixture, QuickRepeatedPressesCountUp) {
    SceneObject* canvas = MakeCanvas("Canvas");
    MakeButton(canvas, "Button", {400, 300}, {200, 100})->AddComponent<ClickRecorder>();
    Click({400, 300});
    Click({400, 300});
    // The third click comes 0.1 s after the second and still continues the series; the fourth
    // comes 0.4 s later and starts again at 1.
    Loop::RunFrame();  // 0.1 s
    Click({400, 300});
    for (int i = 0; i < 4; ++i) Loop::RunFrame();  // 0.4 s more
    Click({400, 300});
    std::vector<std::string> clicks;
    // Presses and releases are logged too, so the clicks are picked out before comparing.
    for (const auto& e : Events())
        if (e.find("click") != std::string::npos) clicks.push_back(e);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Button:click1", "Button:click2", "Button:click3", "Button:click1"}));
}

TEST_F(EventFixture, ScrollGoesToTheScrollReceiverUnderThePointer) {
    SceneObject* canvas = MakeCanvas("Canvas");
    SceneObject* view = MakeImage(canvas, "View", {400, 300}, {400, 400});
    view->AddComponent<ScrollRecorder>();
    MakeImage(view, "Item", {200, 200}, {100, 100});
    // The ray hits Item, which does not handle scrolling, so the event goes up to View.
    module->ProcessScroll(0, {400, 300}, {0, -3});
    // Nothing lies under this point, so the scroll is dropped and leaves no entry.
    module->ProcessScroll(0, {50, 50}, {0, 2});
    EXPECT_EQ(Events(), (std::vector<std::string>{"View:scroll-3"}));
}

TEST_F(EventFixture, ACameraCanvasIsHitThroughItsCamera) {
    SceneObject* camObj = SceneObject::Create("Camera");
    auto* cam = camObj->AddComponent<FakeCamera>();
    // Off the origin on each axis, so a canvas that ignored the camera's position would fail the
    // corner checks.
    cam->position = {5.0f, 2.0f, -10.0f};
    SceneObject* canvas = MakeCanvas("Canvas");
    auto* c = canvas->GetComponent<Canvas>();
    c->setRenderMode(RenderMode::ScreenSpaceCamera);
    c->setPlaneDistance(4.0f);
    c->setWorldCamera(cam);
    int clicks = 0;
    SceneObject* button = MakeButton(canvas, "Button", {600, 450}, {100, 100}, &clicks);

    // The canvas fills the camera's view 4 units ahead: 8 x 6 units.
    const auto corners = canvas->GetComponent<RectTransform>()->GetWorldCorners();
    // The plane sits at z -10 + 4 = -6 and is centred on the camera at x 5, y 2. Half of 8 x 6 to
    // each side gives corners from {1, -1} to {9, 5}.
    ExpectNear(corners[0], {1.0f, -1.0f, -6.0f});
    ExpectNear(corners[2], {9.0f, 5.0f, -6.0f});
    // The button covers x 550 to 650 and y 400 to 500 on screen, so this click hits it and the
    // next, at x 500, misses.
    Click({620, 430});
    Click({500, 450});
    EXPECT_EQ(clicks, 1);
    const auto local = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *button->GetComponent<RectTransform>(), {625, 475}, cam);
    ASSERT_TRUE(local.has_value());
    // The point is measured from the button's centre at {600, 450}: 625 - 600 and 475 - 450. The
    // result is in the canvas's own units, not in world units, where the same offset would be
    // 0.25.
    ExpectNear(*local, {25.0f, 25.0f});
}

TEST_F(EventFixture, TheFirstEventSystemStaysCurrentUntilAnotherIsChosen) {
    EventSystem* first = EventSystem::current();
    ASSERT_NE(first, nullptr);
    PointerInputModule* second = MakeEventSystem("Second");
    PointerInputModule* third = MakeEventSystem("Third");
    // Making more systems does not take over from the one already current.
    EXPECT_EQ(EventSystem::current(), first);
    EventSystem::setCurrent(third->eventSystem());
    EXPECT_EQ(EventSystem::current(), third->eventSystem());
    third->gameObject()->SetActive(false);
    // When the chosen system is switched off, the choice falls back to the earliest one still
    // active rather than to the latest.
    EXPECT_EQ(EventSystem::current(), first);
    SceneObject::DestroyImmediate(first->gameObject());
    // The first is gone and the third is still inactive, which leaves the second.
    EXPECT_EQ(EventSystem::current(), second->eventSystem());
}

TEST_F(EventFixture, AGroupSwitchedOnceWarmTellsItsButtonsWithoutAllocating) {
    SceneObject* canvas = MakeCanvas("Canvas");
    SceneObject* panel = MakeImage(canvas, "Panel", {400, 300}, {400, 200});
    std::vector<StateRecorder*> buttons;
    for (int i = 0; i < 3; ++i)
        buttons.push_back(MakeImage(panel, "Button" + std::to_string(i), {100.0f + 100.0f * static_cast<float>(i), 100}, {80, 40})
                              ->AddComponent<StateRecorder>());
    auto* group = panel->AddComponent<CanvasGroup>();
    // A warm-up round in both directions, so that buffers which grow on first use have their room
    // before counting starts.
    group->setInteractable(false);
    group->setInteractable(true);
    // The group is on at this point, so going off and then on makes both rounds a real change.
    for (const bool interactable : {false, true}) {
        SCOPED_TRACE(interactable ? "back on" : "off");
        // clear() keeps the vector's capacity, so the recorder's own push_back needs no new memory
        // inside the counted part.
        for (StateRecorder* b : buttons) b->states.clear();
        long allocations = 0;
        {
            // The scope holds just the switch and the read-out, because the trace message and the
            // checks around it may allocate themselves.
            const allocation_counter::CountedAllocations counted;
            group->setInteractable(interactable);
            allocations = counted.Count();
        }
        EXPECT_EQ(allocations, 0);
        const auto shown = static_cast<int>(interactable ? Selectable::SelectionState::Normal : Selectable::SelectionState::Disabled);
        // Exactly one transition per button: none was missed and none was told twice.
        for (StateRecorder* b : buttons) EXPECT_EQ(b->states, (std::vector<int>{shown}));
    }
}

}  // namespace
}  // namespace uitest
