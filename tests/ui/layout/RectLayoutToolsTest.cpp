// Anchor and pivot presets set and recognised, stored layouts applied through their mask, and the
// ray-from-centre intersection the gradients build on.
#include <stdexcept>

#include "tests/engine/ui/UiTestKit.h"

#include "engine/scene/Transform.h"
#include "ui/layout/Math2DExtension.h"
#include "ui/layout/RectTransformExtensions.h"
#include "ui/layout/RectTransformLayoutSelector.h"

namespace uitest {
namespace {

using MorvaneUI::AnchorPresets;
using MorvaneUI::Math2DExtension;
using MorvaneUI::PivotPresets;
using MorvaneUI::RectTransformExtensions;
using Selector = MorvaneUI::RectTransformLayoutSelector;

// Exercises the layout helpers on one real box under a canvas, reading results back from its
// RectTransform. Preset tests write anchors or pivots and ask the helper to recognise them, with
// middle-centre as the answer for values that match no preset. Selector tests store layouts,
// choose properties through a mask and apply a layout by name or index, so the mask has to be set
// before SetLayout. The final test needs no scene, only a rectangle and points. The box is rebuilt
// for each test, but within a test changes accumulate, so the order of the steps matters.
class RectLayoutToolsTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas("Canvas");
        // The size of 50 by 40 is what the mask test later expects to find untouched.
        box = MakeBox(canvas, "Box", {100, 100}, {50, 40})->GetComponent<RectTransform>();
    }
    SceneObject* canvas = nullptr;
    RectTransform* box = nullptr;
};

TEST_F(RectLayoutToolsTest, EveryAnchorPresetSetsItsAnchorsAndIsRecognisedAgain) {
    struct Case {
        AnchorPresets preset;
        glm::vec2 min, max;
    };
    // Equal minimum and maximum pin the box to a point; a stretch preset spans 0 to 1 on its axis.
    // No two rows share the same pair, so each can be recognised without doubt.
    const Case cases[] = {
        {AnchorPresets::TopLeft, {0, 1}, {0, 1}},           {AnchorPresets::TopCenter, {0.5f, 1}, {0.5f, 1}},
        {AnchorPresets::TopRight, {1, 1}, {1, 1}},          {AnchorPresets::MiddleLeft, {0, 0.5f}, {0, 0.5f}},
        {AnchorPresets::MiddleCenter, {0.5f, 0.5f}, {0.5f, 0.5f}}, {AnchorPresets::MiddleRight, {1, 0.5f}, {1, 0.5f}},
        {AnchorPresets::BottomLeft, {0, 0}, {0, 0}},        {AnchorPresets::BottomCenter, {0.5f, 0}, {0.5f, 0}},
        {AnchorPresets::BottomRight, {1, 0}, {1, 0}},       {AnchorPresets::VertStretchLeft, {0, 0}, {0, 1}},
        {AnchorPresets::VertStretchRight, {1, 0}, {1, 1}},  {AnchorPresets::VertStretchCenter, {0.5f, 0}, {0.5f, 1}},
        {AnchorPresets::HorStretchTop, {0, 1}, {1, 1}},     {AnchorPresets::HorStretchMiddle, {0, 0.5f}, {1, 0.5f}},
        {AnchorPresets::HorStretchBottom, {0, 0}, {1, 0}},  {AnchorPresets::StretchAll, {0, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.preset));
        // The offsets differ in size and sign, so exchanged axes would show. The box still has the
        // previous preset's anchors, so both must be overwritten every time.
        RectTransformExtensions::SetAnchor(box, c.preset, 7, -3);
        ExpectNear(box->anchorMin(), c.min);
        ExpectNear(box->anchorMax(), c.max);
        ExpectNear(box->anchoredPosition(), {7, -3});
        EXPECT_EQ(RectTransformExtensions::GetAnchorPresets(box), c.preset);
    }
}

TEST_F(RectLayoutToolsTest, BottomStretchMovesOnlyAndUnknownAnchorsReadAsMiddleCenter) {
    RectTransformExtensions::SetAnchor(box, AnchorPresets::TopRight);
    // This preset leaves the anchors at the (1, 1) set just before and changes only the position.
    RectTransformExtensions::SetAnchor(box, AnchorPresets::BottomStretch, 12, 5);
    ExpectNear(box->anchorMin(), {1, 1});
    ExpectNear(box->anchorMax(), {1, 1});
    ExpectNear(box->anchoredPosition(), {12, 5});

    // Anchors from 0.2 to 0.8 match no preset. The fallback means that a MiddleCenter answer does
    // not prove the anchors are at 0.5.
    box->setAnchorMin({0.2f, 0.2f});
    box->setAnchorMax({0.8f, 0.8f});
    EXPECT_EQ(RectTransformExtensions::GetAnchorPresets(box), AnchorPresets::MiddleCenter);
}

TEST_F(RectLayoutToolsTest, PivotPresetsSetAndReadBack) {
    for (int i = 0; i <= 8; ++i) {
        SCOPED_TRACE(i);
        RectTransformExtensions::SetPivot(box, static_cast<PivotPresets>(i));
        EXPECT_EQ(RectTransformExtensions::GetPivotPresets(box), static_cast<PivotPresets>(i));
    }
    // The loop would also pass if setting and reading shared one wrong table, so one preset is
    // checked against its actual pivot.
    RectTransformExtensions::SetPivot(box, PivotPresets::BottomRight);
    ExpectNear(box->pivot(), {1, 0});
    box->setPivot({0.3f, 0.3f});
    EXPECT_EQ(RectTransformExtensions::GetPivotPresets(box), PivotPresets::MiddleCenter);
}

TEST_F(RectLayoutToolsTest, ALayoutAppliesOnlyTheMaskedProperties) {
    auto* selector = box->gameObject()->AddComponent<Selector>();
    // The selector takes its own object's transform as Root when it is added; without that,
    // AddLayout fails.
    ASSERT_EQ(selector->Root.Get(), box);
    selector->AddLayout();
    ASSERT_EQ(selector->Layouts.size(), 1u);
    EXPECT_EQ(selector->Layouts[0].Name, "UnKnown");
    selector->Layouts[0].Name = "wide";
    selector->Layouts[0].SizeDelta = {300, 10};
    selector->Layouts[0].Pivot = {0, 1};
    selector->Layouts[0].LocalScale = {2, 2, 2};

    // Starts from an empty mask, so that just the two properties named next are applied.
    selector->Nothing();
    selector->SetMask(Selector::Pivot, true);
    selector->SetMask(Selector::LocalScale, true);
    // The text depends on how many properties are chosen: a single one gives its name, several
    // give Mixed, and none or all have words of their own.
    EXPECT_EQ(selector->GetCullMaskString(), "Mixed...");
    selector->SetLayout("wide");
    ExpectNear(box->pivot(), {0, 1});
    ExpectNear(box->transform()->localScale(), glm::vec3(2.0f));
    ExpectNear(box->sizeDelta(), {50, 40});  // outside the mask

    selector->SetMask(Selector::LocalScale, false);
    EXPECT_EQ(selector->GetCullMaskString(), "Pivot");
    selector->Nothing();
    EXPECT_EQ(selector->GetCullMaskString(), "Nothing");
    // Setting every property one at a time must reach the same state that Everything describes.
    for (Selector::PropertyType t : Selector::PropertyTypes) selector->SetMask(t, true);
    EXPECT_EQ(selector->GetCullMaskString(), "Everything");
    selector->Everything();
    // The stored width of 300, held back by the mask before, is applied now.
    selector->SetLayout(0);
    ExpectNear(box->sizeDelta(), {300, 10});

    // Updating keeps the name and takes every current value.
    box->setSizeDelta({1, 2});
    selector->UpdateLayout(0);
    // An index past the end is ignored here, unlike in SetLayout and RemoveLayout, which throw.
    selector->UpdateLayout(5);
    EXPECT_EQ(selector->Layouts[0].Name, "wide");
    ExpectNear(selector->Layouts[0].SizeDelta, {1, 2});
}

TEST_F(RectLayoutToolsTest, MisuseFailsWithTheFrameworksTexts) {
    auto* selector = box->gameObject()->AddComponent<Selector>();
    // EXPECT_THROW would check only the type, so the text is compared in a catch block; the added
    // failure covers a call that returns normally.
    try {
        selector->SetLayout("tall");
        ADD_FAILURE() << "expected a failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "找不到布局：tall");
    }
    // An unknown name gives a runtime_error with a text, an unknown index an out_of_range.
    EXPECT_THROW(selector->SetLayout(0), std::out_of_range);
    EXPECT_THROW(selector->RemoveLayout(0), std::out_of_range);
    selector->Root.Reset();
    try {
        selector->AddLayout();
        ADD_FAILURE() << "expected a failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "缺少 Root");
    }
    // The failed AddLayout must not leave a half-made entry behind.
    EXPECT_TRUE(selector->Layouts.empty());
}

TEST(Math2DExtensionTest, TheRayFromTheCentreLeavesThroughTheNearerSide) {
    const engine::Rect rect{0, 0, 100, 50};
    struct Case {
        glm::vec2 point, expected;
    };
    // The centre is (50, 25), and the point sets only a direction, whether it lies inside or
    // outside. For (60, 27) the step is (10, 2): the right side needs 5 steps, the top 12.5, so
    // the smaller wins and gives (100, 35). At the centre the step is zero and there is no
    // direction to follow.
    const Case cases[] = {
        {{100, 25}, {100, 25}}, {{50, 100}, {50, 50}}, {{0, 25}, {0, 25}}, {{50, -3}, {50, 0}},
        {{75, 37.5f}, {100, 50}},  // the corner's direction leaves through the top
        {{60, 27}, {100, 35}},     {{50, 25}, {50, 25}},  // at the centre: the centre
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        ExpectNear(Math2DExtension::IntersectionWithRayFromCenter(rect, c.point), c.expected);
    }
}

}  // namespace
}  // namespace uitest
