// The smaller widgets: canvas-group sequences, the looping label on a fixed clock, the toggle that
// switches every graphic of its check, the buttons that tint every graphic, and polygon hit areas.
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/engine/ui/UiTestKit.h"

#include "engine/physics/PolygonCollider2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "ui/widgets/LoopRichText.h"
#include "ui/widgets/MultiImageButton.h"
#include "ui/widgets/MultiImageToggle.h"
#include "ui/widgets/PolyImageButton.h"
#include "ui/widgets/PolygonButtonImage.h"
#include "ui/widgets/SequenceCanvasGroups.h"

namespace uitest {
namespace {

using engine::CanvasGroup;
using engine::PointerPhase;
using engine::Selectable;

// Gives each test its own event system and canvas. Pointer input goes straight to the module by
// screen position, so a press needs no frame to run, while tests that depend on time step the loop
// themselves.
class WidgetsTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        module = MakeEventSystem();
        canvas = MakeCanvas("Canvas");
    }
    // Time passes only through these calls: n frames advance the clock by n times the fixed frame
    // time set beforehand, so three frames at 0.2 s make 0.6 s.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Loop::RunFrame();
    }
    template <class B>
    void ExpectEveryGraphicTinted();
    PointerInputModule* module = nullptr;
    SceneObject* canvas = nullptr;
};

TEST_F(WidgetsTest, ASequenceShowsItsFirstGroupsAndHidesTheRest) {
    auto* seq = canvas->AddComponent<MorvaneUI::SequenceCanvasGroups>();
    std::vector<CanvasGroup*> groups;
    for (int i = 0; i < 3; ++i) {
        groups.push_back(MakeBox(canvas, "Star" + std::to_string(i), {0, 0}, {10, 10})->AddComponent<CanvasGroup>());
        seq->Groups.emplace_back(groups.back());
    }
    struct Case {
        int number;
        std::vector<bool> shown;
    };
    // The number is clamped in effect: 5 shows all three groups and -1 shows none. The same groups
    // serve every case, so going from 2 to 5 to -1 also checks that groups are switched both ways.
    const Case cases[] = {{0, {false, false, false}}, {2, {true, true, false}}, {5, {true, true, true}}, {-1, {false, false, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        seq->SetEnable(c.number);
        for (std::size_t i = 0; i < groups.size(); ++i) {
            EXPECT_EQ(groups[i]->alpha(), c.shown[i] ? 1.0f : 0.0f) << i;
            // A hidden group must let rays through as well as be transparent, or it would block
            // what lies behind it.
            EXPECT_EQ(groups[i]->blocksRaycasts(), c.shown[i]) << i;
        }
    }
}

TEST_F(WidgetsTest, ALoopingLabelChangesOncePerDelayCarryingTheRemainder) {
    Loop::SetFixedFrameTime(0.2);
    SceneObject* o = MakeBox(canvas, "Loading", {0, 0}, {100, 20});
    auto* text = o->AddComponent<engine::Text>();
    auto* loop = o->AddComponent<MorvaneUI::LoopRichText>();
    ASSERT_EQ(loop->Target.Get(), text);  // its own label by default
    // The first text shows at once, and the 0.5 s delay counts from here. Two frames reach 0.4 s
    // and change nothing; the third reaches 0.6 s, moves to "b" and keeps 0.1 s.
    loop->Play({"a", "b", "c"}, 0.5f);
    EXPECT_EQ(text->text(), "a");
    Frames(2);
    EXPECT_EQ(text->text(), "a");
    Frames(1);  // 0.6 s
    EXPECT_EQ(text->text(), "b");
    EXPECT_NEAR(loop->PlayingTime, 0.1f, 1e-5f);
    Frames(3);  // 0.7 s more: one change, 0.3 s carried
    EXPECT_EQ(text->text(), "c");
    // About 0.2 s is left over from the last change (0.1 + 3 * 0.2 - 0.5), so these two frames
    // reach 0.6 s and wrap from the last text to the first.
    Frames(2);
    EXPECT_EQ(text->text(), "a");  // round again

    // However long a frame, one change.
    engine::Time::setMaximumDeltaTime(10.0f);
    // The maximum step is raised first so that the 5 s frame is not cut short. It spans ten
    // delays, yet the text moves on by one, from "a" to "b".
    Loop::SetFixedFrameTime(5.0);
    Frames(1);
    EXPECT_EQ(text->text(), "b");
    // Stopping leaves the current text in place; three more frames of 5 s would otherwise have
    // moved it on.
    loop->Stop();
    Frames(3);
    EXPECT_EQ(text->text(), "b");
}

TEST_F(WidgetsTest, ATogglesValueSwitchesEveryGraphicOfItsCheck) {
    SceneObject* o = MakeImage(canvas, "Switch", {400, 300}, {100, 50});
    SceneObject* check = MakeImage(o, "Check", {50, 25}, {40, 40});
    // Nested below the check, so the count of two graphics below holds only if the toggle gathers
    // descendants as well as the graphic it is given.
    SceneObject* mark = MakeImage(check, "Mark", {20, 20}, {10, 10});
    auto* toggle = o->AddComponent<MorvaneUI::MultiImageToggle>();
    toggle->setGraphic(check->GetComponent<Image>());
    ASSERT_EQ(toggle->OnGraphics().size(), 2u);
    toggle->setIsOn(false);
    EXPECT_FALSE(check->GetComponent<Image>()->enabled());
    EXPECT_FALSE(mark->GetComponent<Image>()->enabled());
    EXPECT_TRUE(o->GetComponent<Image>()->enabled());  // the off look is not touched
    // Down and up at the same point make one click, which turns the toggle from off back to on.
    module->ProcessPointer(0, {400, 300}, PointerPhase::Down);
    module->ProcessPointer(0, {400, 300}, PointerPhase::Up);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(mark->GetComponent<Image>()->enabled());

    // Disabled, it stops listening.
    toggle->setEnabled(false);
    toggle->setIsOn(false);
    // Still shown from the click, although the value is now off: the graphics follow the value
    // only while the component is enabled.
    EXPECT_TRUE(mark->GetComponent<Image>()->enabled());
}

// Both tinting buttons with a child label: every graphic fades to the state's colour.
template <class B>
void WidgetsTest::ExpectEveryGraphicTinted() {
    SceneObject* o = MakeImage(canvas, "Btn", {400, 300}, {200, 100});
    SceneObject* label = MakeImage(o, "Label", {100, 50}, {50, 20});
    auto* button = o->AddComponent<B>();
    // Edited as a copy and set back whole, so the colours not named here keep the button's
    // defaults.
    engine::ColorBlock colors = button->colors();
    colors.pressedColor = {1, 0, 0, 1};
    colors.selectedColor = {0, 0, 1, 1};
    // Scales all four channels, alpha included: pressed red (1, 0, 0, 1) becomes (0.5, 0, 0, 0.5).
    colors.colorMultiplier = 0.5f;
    // Without a fade the tint reaches its target at the state change, so the checks need no frames
    // in between.
    colors.fadeDuration = 0.0f;
    button->setColors(colors);
    module->ProcessPointer(0, {400, 300}, PointerPhase::Down);
    EXPECT_EQ(label->GetComponent<Image>()->tintColor(), glm::vec4(0.5f, 0, 0, 0.5f));
    module->ProcessPointer(0, {400, 300}, PointerPhase::Up);
    // After the release the button stays selected, so both graphics take the selected blue, halved
    // by the multiplier.
    for (SceneObject* g : {o, label}) EXPECT_EQ(g->GetComponent<Image>()->tintColor(), glm::vec4(0, 0, 0.5f, 0.5f)) << g->name();

    // Only the colour tint is offered: another transition is refused at its first state change.
    EXPECT_THROW(button->setTransition(Selectable::Transition::None), std::logic_error);
}

TEST_F(WidgetsTest, AMultiImageButtonTintsItsChildrenToo) { ExpectEveryGraphicTinted<MorvaneUI::MultiImageButton>(); }

TEST_F(WidgetsTest, APolyImageButtonTintsItsChildrenToo) { ExpectEveryGraphicTinted<MorvaneUI::PolyImageButton>(); }

TEST_F(WidgetsTest, APolygonHitAreaCatchesRaysOnlyInsideItsPolygonAndDrawsNothing) {
    SceneObject* o = MakeBox(canvas, "Area", {400, 300}, {10, 10});
    auto* polygon = o->AddComponent<engine::PolygonCollider2D>();
    polygon->points = {{-100, -80}, {100, -80}, {0, 60}};
    auto* area = o->AddComponent<MorvaneUI::PolygonButtonImage>();
    area->RectFitPloy();
    // The polygon is only 140 high, from -80 to 60, but the rectangle stays centred on the object
    // and must reach the farther side: 2 * 80 = 160. The width is 2 * 100 = 200.
    ExpectNear(o->GetComponent<RectTransform>()->rect().size(), {200, 160});
    EXPECT_EQ(area->mesh().currentVertCount(), 0);

    // Relative to the centre at (400, 300) this is (0, -20), inside the triangle. The next point
    // is (80, 50), where the triangle is only about 7 wide to each side, and the last is (0, 70),
    // above the apex at 60 but below the rectangle's top at 80.
    EXPECT_EQ(HitNames({400, 280}), std::vector<std::string>{"Area"});
    EXPECT_TRUE(HitNames({480, 350}).empty());  // in the rect, beside the triangle
    EXPECT_TRUE(HitNames({400, 370}).empty());  // above the apex
}

// A perspective camera on the 800 x 600 screen, looking along +z.
class PerspectiveCamera : public Component, public CanvasCamera {
public:
    glm::vec3 position{0.0f, 0.0f, -10.0f};
    // World size of one pixel at a distance, for a vertical field of view of 60 degrees: the
    // visible height 2 * d * tan(30°) over the screen height. At distance 100 that is about 115.5
    // / 600 = 0.192. The same scale serves both axes, so pixels are square.
    static float UnitsPerPixelAt(float distance) {
        return 2.0f * distance * std::tan(glm::radians(30.0f)) / Canvas::screenSize().y;
    }
    // Treats the pixel's offset from the screen centre as a point on the plane one unit ahead, so
    // the centre pixel looks straight along +z and others slant outwards.
    Ray ScreenPointToRay(glm::vec2 p) const override {
        const glm::vec2 centred = p - Canvas::screenSize() * 0.5f;
        return {position, glm::normalize(glm::vec3(centred * UnitsPerPixelAt(1.0f), 1.0f))};
    }
    // The inverse of ScreenPointToRay: dividing by the depth r.z undoes the perspective, and that
    // depth is returned as z. The point must not lie at the camera's own depth.
    glm::vec3 WorldToScreenPoint(glm::vec3 w) const override {
        const glm::vec3 r = w - position;
        return {glm::vec2(r) / (r.z * UnitsPerPixelAt(1.0f)) + Canvas::screenSize() * 0.5f, r.z};
    }
    // The plane faces the camera without rotation, and its scale makes one canvas unit cover one
    // pixel. At distance 100 it lies at z = -10 + 100 = 90.
    ScreenPlane ScreenPlaneAt(float distance) const override {
        return {position + glm::vec3(0.0f, 0.0f, distance), glm::quat(1, 0, 0, 0), UnitsPerPixelAt(distance)};
    }
    float cameraDepth() const override { return 0.0f; }
    float farClipPlane() const override { return 1000.0f; }
};

TEST_F(WidgetsTest, APolygonHitAreaSeenThroughAPerspectiveCameraHitsWhereItIsDrawn) {
    auto* camera = SceneObject::Create("Camera")->AddComponent<PerspectiveCamera>();
    SceneObject* layer = MakeCanvas("Layer", 1);
    auto* c = layer->GetComponent<Canvas>();
    c->setRenderMode(engine::RenderMode::ScreenSpaceCamera);
    c->setWorldCamera(camera);
    c->setPlaneDistance(100.0f);
    // Placed away from the screen centre so that the rays to it are slanted; a hit test that
    // ignored the ray's direction would look in the wrong place.
    SceneObject* o = MakeBox(layer, "Area", {600, 300}, {200, 200});
    o->AddComponent<engine::PolygonCollider2D>()->points = {{-100, -100}, {100, -100}, {0, 100}};
    o->AddComponent<MorvaneUI::PolygonButtonImage>();
    // No frame runs before the hit tests, so the canvas has to be brought up to date with its
    // camera here.
    Canvas::ForceUpdateCanvases();

    // Relative to the area's centre this is (0, -50), where the triangle reaches 75 to each side.
    // The next point, (80, 80), is where it reaches only 10.
    EXPECT_EQ(HitNames({600, 250}), std::vector<std::string>{"Area"});
    EXPECT_TRUE(HitNames({680, 380}).empty());  // in the rect, beside the triangle
}

TEST_F(WidgetsTest, APolyImageButtonLeavesItsPolygonHitAreaUntinted) {
    SceneObject* o = MakeImage(canvas, "Btn", {400, 300}, {200, 100});
    SceneObject* area = MakeBox(o, "Area", {100, 50}, {200, 100});
    area->AddComponent<engine::PolygonCollider2D>()->points = {{-100, -50}, {100, -50}, {0, 50}};
    auto* hit = area->AddComponent<MorvaneUI::PolygonButtonImage>();
    auto* button = o->AddComponent<MorvaneUI::PolyImageButton>();
    engine::ColorBlock colors = button->colors();
    colors.fadeDuration = 0.0f;
    colors.pressedColor = {1, 0, 0, 1};
    button->setColors(colors);
    // Only the button's own image counts; the hit area below it is left out of the tinted
    // graphics.
    EXPECT_EQ(button->Graphics().size(), 1u);
    module->ProcessPointer(0, {400, 290}, PointerPhase::Down);
    EXPECT_EQ(o->GetComponent<Image>()->tintColor(), glm::vec4(1, 0, 0, 1));
    // White is the neutral tint, so the press has not touched the area.
    EXPECT_EQ(hit->tintColor(), glm::vec4(1.0f));

    // Children stop catching rays; the area keeps its own setting.
    o->GetComponent<Image>()->setRaycastTarget(true);
    SceneObject* child = MakeImage(area, "Deco", {0, 0}, {5, 5});
    hit->CloseChildRaycastTarget();
    EXPECT_FALSE(child->GetComponent<Image>()->raycastTarget());
    EXPECT_TRUE(hit->raycastTarget());
}

}  // namespace
}  // namespace uitest
