/*
 * Checks how a rect gets its size and place from anchors, pivot, offsets and its parent, and how
 * the canvas scaler and screen size feed into that. The tests change values through setters and
 * read rects, corners and positions straight away, without running a frame, so a read has to bring
 * the rect up to date with each ancestor's change. World corners are the main measure: 0 is the
 * lower left, 1 the upper left and 2 the upper right. The canvas tests also set the static screen
 * size, in pixels, and compare world corners with it.
 */
#include <cmath>

#include "UiTestKit.h"

#include "engine/core/Log.h"

namespace uitest {
namespace {

using engine::CanvasScaler;
using engine::Rect;
using engine::RectTransformUtility;

class RectFixture : public UiFixture {
protected:
    // A 400 x 300 rect at the world origin, not on a canvas.
    RectTransform* MakeParent(glm::vec2 pivot = {0.5f, 0.5f}, glm::vec3 scale = glm::vec3(1.0f)) {
        SceneObject* o = SceneObject::Create("Parent");
        o->transform()->setLocalScale(scale);
        RectTransform* rt = RectTransform::Of(o);
        rt->setSizeDelta({400, 300});
        rt->setPivot(pivot);
        rt->setAnchoredPosition({0, 0});
        return rt;
    }
    RectTransform* MakeChild(RectTransform* parent, const std::string& name = "Child") {
        SceneObject* o = SceneObject::Create(name);
        // Keeping local values here means a parent's scale applies to the child, as the scaled
        // parent case needs.
        o->transform()->SetParent(parent->transform(), false);
        return RectTransform::Of(o);
    }
};

TEST_F(RectFixture, AnchorsAndPivotPlaceTheRectInItsParent) {
    struct Case {
        const char* name;
        glm::vec2 parentPivot;
        glm::vec3 parentScale;
        // sizeDelta is what the rect adds to the span between its anchors, so it equals the size
        // only where the anchors meet. anchoredPosition runs from the anchors to the rect's pivot.
        glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        glm::vec2 size;         // of the child's rect
        // Measured from the parent's pivot to the child's pivot, before the parent's scale.
        glm::vec2 local;        // the child's local position
        glm::vec2 lowerLeft;    // world corners
        glm::vec2 upperRight;
    };
    const glm::vec2 c{0.5f, 0.5f};
    const glm::vec3 one(1.0f);
    // The margin case spans the whole parent, so its size is 400 - 20 by 300 - 40. The left column
    // covers half the height, 300 x 0.5 + 0 = 150, and its pivot lies 5 in from the parent's left
    // edge, at -195. Under the parent scaled by 2 the local position stays (200, -150) and the
    // size 100 x 50, but in the world the rect measures 200 x 100 and its lower right corner is at
    // (400, -300).
    const Case cases[] = {
        {"centred point", c, one, c, c, c, {0, 0}, {100, 50}, {100, 50}, {0, 0}, {-50, -25}, {50, 25}},
        {"lower left corner", c, one, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {100, 50}, {-190, -130}, {-190, -130}, {-90, -80}},
        {"upper right corner", c, one, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {100, 50}, {190, 140}, {90, 90}, {190, 140}},
        {"stretched with a margin", c, one, {0, 0}, {1, 1}, c, {0, 0}, {-20, -40}, {380, 260}, {0, 0}, {-190, -130}, {190, 130}},
        {"top bar", c, one, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 50}, {400, 50}, {0, 150}, {-200, 100}, {200, 150}},
        {"left column, part height", c, one, {0, 0.25f}, {0, 0.75f}, {0, 0.5f}, {5, 0}, {40, 0}, {40, 150}, {-195, 0}, {-195, -75}, {-155, 75}},
        {"pivot at the upper left", c, one, c, c, {0, 1}, {0, 0}, {100, 50}, {100, 50}, {0, 0}, {0, -50}, {100, 0}},
        {"parent pivot at its lower left", {0, 0}, one, c, c, c, {0, 0}, {100, 50}, {100, 50}, {200, 150}, {150, 125}, {250, 175}},
        {"scaled parent", c, glm::vec3(2.0f), {1, 0}, {1, 0}, {1, 0}, {0, 0}, {100, 50}, {100, 50}, {200, -150}, {200, -300}, {400, -200}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        RectTransform* parent = MakeParent(k.parentPivot, k.parentScale);
        RectTransform* child = MakeChild(parent);
        child->setAnchorMin(k.anchorMin);
        child->setAnchorMax(k.anchorMax);
        child->setPivot(k.pivot);
        child->setSizeDelta(k.sizeDelta);
        child->setAnchoredPosition(k.anchoredPosition);
        ExpectNear(child->rect().size(), k.size);
        ExpectNear(glm::vec2(child->transform()->localPosition()), k.local);
        const auto corners = child->GetWorldCorners();
        ExpectNear(glm::vec2(corners[0]), k.lowerLeft);
        ExpectNear(glm::vec2(corners[2]), k.upperRight);
        SceneObject::DestroyImmediate(parent->gameObject());
    }
}

TEST_F(RectFixture, AParentThatResizesCarriesItsChildrenAlong) {
    RectTransform* parent = MakeParent();
    RectTransform* corner = MakeChild(parent, "Corner");
    corner->setAnchorMin({1, 1});
    corner->setAnchorMax({1, 1});
    corner->setPivot({1, 1});
    corner->setSizeDelta({20, 20});
    RectTransform* fill = MakeChild(parent, "Fill");
    fill->setAnchorMin({0, 0});
    fill->setAnchorMax({1, 1});
    fill->setSizeDelta({0, 0});
    RectTransform* grandchild = MakeChild(fill, "Grandchild");
    grandchild->setAnchorMin({0, 1});
    grandchild->setAnchorMax({0, 1});
    grandchild->setPivot({0, 1});
    grandchild->setSizeDelta({10, 10});

    // Only the parent is set; the checks below expect the children to follow on the next read. The
    // grandchild depends on Fill, which is itself stretched, so the change has to pass through two
    // levels to put its corner at (-300, 250).
    parent->setSizeDelta({600, 500});
    ExpectNear(glm::vec2(corner->GetWorldCorners()[2]), {300, 250});
    ExpectNear(fill->rect().size(), {600, 500});
    ExpectNear(glm::vec2(grandchild->GetWorldCorners()[1]), {-300, 250});
    // Following the parent moves the rect, not its stored values: it is still 0 from its anchor,
    // which has itself moved.
    EXPECT_EQ(corner->anchoredPosition(), glm::vec2(0, 0));
}

TEST_F(RectFixture, MovesMadeThroughTheTransformAreTakenOver) {
    RectTransform* parent = MakeParent();
    RectTransform* child = MakeChild(parent);
    child->setAnchorMin({0, 0});
    child->setAnchorMax({0, 0});
    child->setSizeDelta({10, 10});
    child->setAnchoredPosition({0, 0});
    ExpectNear(glm::vec2(child->transform()->localPosition()), {-200, -150});

    child->transform()->setLocalPosition({0, 0, 3});
    // The anchor is at the parent's lower left, (-200, -150), so a pivot moved to the parent's
    // centre is 200 and 150 away from it. z has no anchor and is taken over as it is.
    ExpectNear(child->anchoredPosition(), {200, 150});
    EXPECT_FLOAT_EQ(child->anchoredPosition3D().z, 3.0f);

    // Keeping the world pose: the anchored position is measured against the new parent.
    SceneObject* other = SceneObject::Create("Other");
    RectTransform* otherRect = RectTransform::Of(other);
    otherRect->setSizeDelta({100, 100});
    other->transform()->setPosition({50, 0, 0});
    // The true keeps the rect where it is in the world: the pivot stays at the origin and the 10 x
    // 10 rect's lower left at (-5, -5), although the new parent is centred on x = 50.
    child->transform()->SetParent(otherRect->transform(), true);
    ExpectNear(glm::vec2(child->GetWorldCorners()[0]), {-5, -5});
    ExpectNear(child->anchoredPosition(), {0, 50});  // local (-50, 0) against the anchor at (-50, -50)

    // Keeping local values: the anchored position stays and the rect lands by the new parent's anchors.
    child->transform()->SetParent(parent->transform(), false);
    // Read before the forced update and compared after it: the update must derive the local
    // position from the anchored one, not take the local position left from the old parent as a
    // new move.
    const glm::vec2 kept = child->anchoredPosition();
    child->ForceUpdateRectTransforms();
    ExpectNear(child->anchoredPosition(), kept);
}

TEST_F(RectFixture, InsetsAndOffsetsAreMeasuredFromTheParentEdges) {
    struct Case {
        RectTransform::Edge edge;
        glm::vec2 lowerLeft;
        glm::vec2 upperRight;
    };
    // The parent's left edge is at -200, so an inset of 10 and a size of 40 give -190..-150. At
    // the top the inset counts downwards from 150, giving 140 and 100.
    const Case cases[] = {
        {RectTransform::Edge::Left, {-190, -15}, {-150, 15}},
        {RectTransform::Edge::Right, {150, -15}, {190, 15}},
        {RectTransform::Edge::Top, {-15, 100}, {15, 140}},
        {RectTransform::Edge::Bottom, {-15, -140}, {15, -100}},
    };
    RectTransform* parent = MakeParent();
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.edge));
        RectTransform* child = MakeChild(parent);
        // Only the axis of the chosen edge gets the new size of 40; the other keeps this 30 and
        // stays centred, hence -15..15 in each case.
        child->setSizeDelta({30, 30});
        child->SetInsetAndSizeFromParentEdge(k.edge, 10, 40);
        const auto corners = child->GetWorldCorners();
        ExpectNear(glm::vec2(corners[0]), k.lowerLeft);
        ExpectNear(glm::vec2(corners[2]), k.upperRight);
        SceneObject::DestroyImmediate(child->gameObject());
    }
    RectTransform* stretched = MakeChild(parent);
    stretched->setAnchorMin({0, 0});
    stretched->setAnchorMax({1, 1});
    // Each offset is measured from its own anchor corner: the lower left lands at (-200 + 10, -150
    // + 20), the upper right at (200 - 30, 150 - 40). Negative values in offsetMax therefore pull
    // the rect inwards.
    stretched->setOffsetMin({10, 20});
    stretched->setOffsetMax({-30, -40});
    const auto corners = stretched->GetWorldCorners();
    ExpectNear(glm::vec2(corners[0]), {-190, -130});
    ExpectNear(glm::vec2(corners[2]), {170, 110});
}

TEST_F(RectFixture, TheScalerFitsTheCanvasToTheScreen) {
    struct Case {
        const char* name;
        CanvasScaler::ScaleMode mode;
        CanvasScaler::ScreenMatchMode match;
        float matchWidthOrHeight;
        glm::vec2 reference;
        glm::vec2 screen;
        // Zero stands for an unknown density, for which the physical size mode falls back to 96.
        float dpi;
        float scale;
    };
    using Mode = CanvasScaler::ScaleMode;
    using Match = CanvasScaler::ScreenMatchMode;
    const glm::vec2 phone{1080, 1920};
    // A 1080 x 2400 screen against the 1080 x 1920 reference has the ratios 1 in width and 1.25 in
    // height. Matching 0 takes the first, 1 the second, and 0.5 their geometric mean, sqrt(1 x
    // 1.25). At 2160 x 2400 the ratios are 2 and 1.25, of which expand takes the smaller and
    // shrink the larger. A reference of zero gives no ratio, so the scale stays 1. Physical size
    // divides the density by 72 points to the inch: 144 / 72 = 2.
    const Case cases[] = {
        {"reference screen", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0, phone, {1080, 1920}, 0, 1},
        {"half size", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0, phone, {540, 960}, 0, 0.5f},
        {"taller screen matching width", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0, phone, {1080, 2400}, 0, 1},
        {"taller screen matching height", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 1, phone, {1080, 2400}, 0, 1.25f},
        {"taller screen half and half", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0.5f, phone, {1080, 2400}, 0,
         std::sqrt(1.25f)},
        {"expand takes the smaller ratio", Mode::ScaleWithScreenSize, Match::Expand, 0, phone, {2160, 2400}, 0, 1.25f},
        {"shrink takes the larger ratio", Mode::ScaleWithScreenSize, Match::Shrink, 0, phone, {2160, 2400}, 0, 2},
        {"no usable reference", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0.5f, {0, 0}, {1080, 2400}, 0, 1},
        {"constant pixel size", Mode::ConstantPixelSize, Match::MatchWidthOrHeight, 0, phone, {1080, 2400}, 0, 1},
        {"physical size in points", Mode::ConstantPhysicalSize, Match::MatchWidthOrHeight, 0, phone, {1080, 2400}, 144, 2},
        {"physical size without dpi", Mode::ConstantPhysicalSize, Match::MatchWidthOrHeight, 0, phone, {1080, 2400}, 0,
         96.0f / 72.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The screen size and density are shared by all canvases and outlast the one destroyed
        // below, so each case sets both.
        Canvas::SetScreenSize(k.screen, k.dpi);
        SceneObject* canvas = MakeCanvas("Canvas");
        auto* scaler = canvas->AddComponent<CanvasScaler>();
        scaler->setReferenceResolution(k.reference);
        scaler->setScreenMatchMode(k.match);
        scaler->setMatchWidthOrHeight(k.matchWidthOrHeight);
        scaler->setUiScaleMode(k.mode);
        SceneObject* full = MakeBox(canvas, "Full", {0, 0}, {0, 0});
        auto* fullRect = full->GetComponent<RectTransform>();
        // With the lower anchor left at the corner and no size or position of its own, the box
        // covers the whole canvas.
        fullRect->setAnchorMax({1, 1});

        EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), k.scale, 1e-4f);
        // The canvas's rect is in its own units and shrinks as the scale grows: 1080 x 2400 at
        // 1.25 is 864 x 1920. The stretched box still spans the full screen in world space, since
        // the canvas's scale multiplies it back to pixels.
        ExpectNear(canvas->GetComponent<RectTransform>()->rect().size(), k.screen / k.scale, 1e-2f);
        const auto corners = fullRect->GetWorldCorners();
        ExpectNear(glm::vec2(corners[0]), {0, 0}, 1e-2f);
        ExpectNear(glm::vec2(corners[2]), k.screen, 1e-2f);
        SceneObject::DestroyImmediate(canvas);
    }
}

TEST_F(RectFixture, ANewScreenSizeLaysTheCanvasOutAgain) {
    SceneObject* canvas = MakeCanvas("Canvas");
    SceneObject* badge = MakeBox(canvas, "Badge", {0, 0}, {40, 40});
    auto* rt = badge->GetComponent<RectTransform>();
    rt->setAnchorMin({1, 1});
    rt->setAnchorMax({1, 1});
    // Anchors and pivot share the upper right corner and the anchored position is 0, so corner 2
    // marks the canvas's own corner at whatever size it has.
    rt->setPivot({1, 1});
    ExpectNear(glm::vec2(rt->GetWorldCorners()[2]), {800, 600});

    Canvas::SetScreenSize({1024, 768});
    // The badge was read at the old size just before, so this also shows that the new screen size
    // replaces a result already worked out.
    ExpectNear(glm::vec2(rt->GetWorldCorners()[2]), {1024, 768});

    engine::Log::SetEchoToStderr(false);
    // One zero side is enough to refuse the whole size; both the stored size and the layout stay
    // at the last usable one. The echo to stderr is off just for this call and must go back on for
    // the tests that follow.
    Canvas::SetScreenSize({0, 768});  // a minimised window reports nothing useful
    engine::Log::SetEchoToStderr(true);
    ExpectNear(Canvas::screenSize(), {1024, 768});
    ExpectNear(glm::vec2(rt->GetWorldCorners()[2]), {1024, 768});
}

TEST_F(RectFixture, ScreenPointsMapIntoAScaledCanvas) {
    SceneObject* canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->setScaleFactor(2.0f);
    SceneObject* box = MakeBox(canvas, "Box", {100, 75}, {50, 50});  // canvas units: the canvas is 400 x 300
    auto* rt = box->GetComponent<RectTransform>();
    // In canvas units the box spans 75..125 by 50..100; at a factor of 2 its lower left corner is
    // at (150, 100) in pixels.
    ExpectNear(glm::vec2(rt->GetWorldCorners()[0]), {150, 100});

    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {210, 160}, nullptr);
    // Has to stop the test here if there is no result, as the next line dereferences it.
    ASSERT_TRUE(local.has_value());
    // The point is halved into canvas units, (105, 80), and measured from the box's pivot at (100,
    // 75).
    ExpectNear(*local, {5, 5});
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {151, 101}, nullptr));
    // The same point lies one pixel inside the lower left corner, so a padding of 2 on the first
    // two sides shrinks the hit area past it. Positive padding makes the area smaller.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {151, 101}, nullptr, {2, 2, 0, 0}));
    // The right edge is at 250 pixels, so 251 is just outside although its height of 150 is within
    // the box.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {251, 150}, nullptr));
}

}  // namespace
}  // namespace uitest
