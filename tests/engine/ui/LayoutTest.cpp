/*
 * Checks where layout groups put their children and what sizes the layout system reports for them.
 * The tests build a group, give its children sizes through LayoutElement and then rebuild, either
 * at once with ForceRebuildLayoutImmediate or by way of Canvas::ForceUpdateCanvases. Until one of
 * these runs, a changed setting is only marked as pending and the rects keep their old places.
 * Results are read as world positions: roots off the canvas are centred on the origin, so a 400
 * wide group spans -200..200, while those on a canvas are placed in its coordinates.
 */
#include "UiTestKit.h"

namespace uitest {
namespace {

using engine::ContentSizeFitter;
using engine::GridLayoutGroup;
using engine::HorizontalLayoutGroup;
using engine::LayoutElement;
using engine::LayoutRebuilder;
using engine::LayoutUtility;
using engine::RectOffset;
using engine::SpriteInfo;
using engine::Text;
using engine::TextAnchor;
using engine::VerticalLayoutGroup;

class LayoutFixture : public UiFixture {
protected:
    // A rect of `size` centred on the world origin, off any canvas.
    static RectTransform* MakeRoot(glm::vec2 size) {
        RectTransform* rt = RectTransform::Of(SceneObject::Create("Group"));
        rt->setSizeDelta(size);
        return rt;
    }
    // The tests pass -1 for a size the element should have no say in, as minH does by default. The
    // false given to SetParent keeps local values, so the child is placed by its new parent and
    // not by where it stood in the world.
    static RectTransform* MakeChild(RectTransform* parent, const std::string& name, float minW, float prefW, float prefH,
                                    float minH = -1.0f) {
        SceneObject* o = SceneObject::Create(name);
        o->transform()->SetParent(parent->transform(), false);
        RectTransform* rt = RectTransform::Of(o);
        auto* e = o->AddComponent<LayoutElement>();
        e->setMinWidth(minW);
        e->setPreferredWidth(prefW);
        e->setPreferredHeight(prefH);
        e->setMinHeight(minH);
        return rt;
    }
    // x and y ranges of a rect in world space: {xMin, xMax}, {yMin, yMax}.
    static std::pair<glm::vec2, glm::vec2> Span(const RectTransform* rt) {
        // Corner 0 is the lower left and corner 2 the upper right, which gives the full range only
        // while the rect is not rotated.
        const auto c = rt->GetWorldCorners();
        return {{c[0].x, c[2].x}, {c[0].y, c[2].y}};
    }
};

TEST_F(LayoutFixture, AHorizontalGroupPlacesItsChildrenInARow) {
    struct Case {
        const char* name;
        float groupWidth;
        // Given as left, right, top, bottom: {20, 10, 5, 0} ends a right aligned row at 200 - 10 =
        // 190 and lets a bottom aligned one rest on -50.
        RectOffset padding;
        float spacing;
        TextAnchor alignment;
        bool forceExpandWidth;
        bool forceExpandHeight;
        std::vector<glm::vec2> xs;  // of the three children, in the group's space
        glm::vec2 y;                // of every child
    };
    // The children prefer 50, 100 and 50 and need at least 20 each. Force expand splits the spare
    // 400 - 220 = 180 into 60 apiece, giving 110, 160 and 110. At a width of 150 the row lies
    // between its minimum 60 and preferred 200, so each child gets (150 - 60) / (200 - 60) = 0.643
    // of the way from minimum to preferred: A is 20 + 30 x 0.643 = 39.29 wide. At 50 the children
    // stay at 20 and the row runs 10 past the right edge.
    const Case cases[] = {
        {"preferred widths from the left", 400, {}, 10, TextAnchor::UpperLeft, false, false,
         {{-200, -150}, {-140, -40}, {-30, 20}}, {20, 50}},
        {"centred both ways", 400, {}, 10, TextAnchor::MiddleCenter, false, false,
         {{-110, -60}, {-50, 50}, {60, 110}}, {-15, 15}},
        {"spare room shared by force expand", 400, {}, 10, TextAnchor::UpperLeft, true, true,
         {{-200, -90}, {-80, 80}, {90, 200}}, {-50, 50}},
        {"padding and right alignment", 400, {20, 10, 5, 0}, 0, TextAnchor::LowerRight, false, false,
         {{-10, 40}, {40, 140}, {140, 190}}, {-50, -20}},
        {"too narrow: between minimum and preferred", 150, {}, 0, TextAnchor::UpperLeft, false, false,
         {{-75, -35.7143f}, {-35.7143f, 35.7143f}, {35.7143f, 75}}, {20, 50}},
        {"narrower than the minimum: minimum widths overflow", 50, {}, 0, TextAnchor::UpperLeft, false, false,
         {{-25, -5}, {-5, 15}, {15, 35}}, {20, 50}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        RectTransform* root = MakeRoot({k.groupWidth, 100});
        auto* group = root->gameObject()->AddComponent<HorizontalLayoutGroup>();
        group->setPadding(k.padding);
        group->setSpacing(k.spacing);
        group->setChildAlignment(k.alignment);
        group->setChildForceExpandWidth(k.forceExpandWidth);
        group->setChildForceExpandHeight(k.forceExpandHeight);
        std::vector<RectTransform*> children{MakeChild(root, "A", 20, 50, 30), MakeChild(root, "B", 20, 100, 30),
                                             MakeChild(root, "C", 20, 50, 30)};
        // The root is on no canvas, so the test rebuilds it directly instead of waiting for a
        // canvas update. The children must be in place by now to be counted.
        LayoutRebuilder::ForceRebuildLayoutImmediate(root);
        for (std::size_t i = 0; i < children.size(); ++i) {
            SCOPED_TRACE(children[i]->gameObject()->name());
            const auto [x, y] = Span(children[i]);
            ExpectNear(x, k.xs[i]);
            ExpectNear(y, k.y);
        }
        // The group reports what its row needs.
        EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(root), 200 + 2 * k.spacing + static_cast<float>(k.padding.horizontal()));
        SceneObject::DestroyImmediate(root->gameObject());
    }
}

TEST_F(LayoutFixture, AVerticalGroupLeavesOutIgnoredAndInactiveChildren) {
    SceneObject* canvas = MakeCanvas("Canvas");
    // Centred on y = 300 and 300 high, the column spans 150..450, and its rows are stacked
    // downwards from 450.
    SceneObject* column = MakeBox(canvas, "Column", {400, 300}, {100, 300});
    auto* group = column->AddComponent<VerticalLayoutGroup>();
    group->setChildForceExpandHeight(false);
    group->setSpacing(5);
    RectTransform* root = column->GetComponent<RectTransform>();
    RectTransform* a = MakeChild(root, "A", -1, -1, 40);
    RectTransform* ignored = MakeChild(root, "Ignored", -1, -1, 40);
    // An ignored child keeps the position set by hand and takes neither a row nor a gap, as the
    // later check of (7, 7) and the places of A and B show.
    ignored->gameObject()->GetComponent<LayoutElement>()->setIgnoreLayout(true);
    ignored->setAnchoredPosition({7, 7});
    RectTransform* hidden = MakeChild(root, "Hidden", -1, -1, 40);
    hidden->gameObject()->SetActive(false);
    RectTransform* b = MakeChild(root, "B", -1, -1, 60);

    // Laid out before drawing, not at once.
    EXPECT_GT(LayoutRebuilder::pendingCount(), 0u);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(Span(a).second, glm::vec2(410, 450));
    // A ends at 410, a single gap of 5 follows and B takes 60 from 405 down. A gap kept for the
    // ignored or the hidden child would push it lower.
    EXPECT_EQ(Span(b).second, glm::vec2(345, 405));
    EXPECT_EQ(ignored->anchoredPosition(), glm::vec2(7, 7));

    // Switching a child on gives no notice of its own; the next canvas update still lays it out.
    hidden->gameObject()->SetActive(true);
    Canvas::ForceUpdateCanvases();
    // The child returns to its place in sibling order, between A and B: 410 - 5 = 405 down to 365,
    // which moves B down by 45.
    EXPECT_EQ(Span(hidden).second, glm::vec2(365, 405));
    EXPECT_EQ(Span(b).second, glm::vec2(300, 360));

    // Reversing changes the order of the rows but still starts from the top, so B now takes
    // 390..450 and A ends up last.
    group->setReverseArrangement(true);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(Span(b).second, glm::vec2(390, 450));
    EXPECT_EQ(Span(a).second, glm::vec2(300, 340));
}

TEST_F(LayoutFixture, AGridFillsItsCellsFromTheStartCorner) {
    struct Case {
        const char* name;
        GridLayoutGroup::Corner corner;
        GridLayoutGroup::Axis axis;
        GridLayoutGroup::Constraint constraint;
        // Zero goes with the flexible cases, for which no constraint count is set.
        int count;
        std::vector<glm::vec2> cells;  // upper left corners, from the group's upper left, y down
    };
    using Corner = GridLayoutGroup::Corner;
    using Axis = GridLayoutGroup::Axis;
    using Constraint = GridLayoutGroup::Constraint;
    // Three columns fit in 330, as 3 x 100 + 2 x 10 = 320, while a fourth would need 430. From the
    // upper right the first cell starts at 220, not 230: the corner sets the filling order, and
    // the 320 wide block itself stays at the left. Filling down the columns from the lower left
    // goes upwards first, (0, 60) then (0, 0), before the next column.
    const Case cases[] = {
        {"rows as wide as fit", Corner::UpperLeft, Axis::Horizontal, Constraint::Flexible, 0,
         {{0, 0}, {110, 0}, {220, 0}, {0, 60}, {110, 60}}},
        {"from the upper right", Corner::UpperRight, Axis::Horizontal, Constraint::Flexible, 0,
         {{220, 0}, {110, 0}, {0, 0}, {220, 60}, {110, 60}}},
        {"two columns", Corner::UpperLeft, Axis::Horizontal, Constraint::FixedColumnCount, 2,
         {{0, 0}, {110, 0}, {0, 60}, {110, 60}, {0, 120}}},
        {"down the columns, two rows", Corner::LowerLeft, Axis::Vertical, Constraint::FixedRowCount, 2,
         {{0, 60}, {0, 0}, {110, 60}, {110, 0}, {220, 60}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        RectTransform* root = MakeRoot({330, 200});
        auto* grid = root->gameObject()->AddComponent<GridLayoutGroup>();
        grid->setCellSize({100, 50});
        grid->setSpacing({10, 10});
        grid->setStartCorner(k.corner);
        grid->setStartAxis(k.axis);
        grid->setConstraint(k.constraint);
        if (k.count) grid->setConstraintCount(k.count);
        std::vector<RectTransform*> cells;
        // The cells state no size of their own; the 100 x 50 checked below comes from the grid.
        for (int i = 0; i < 5; ++i) cells.push_back(MakeChild(root, "Cell" + std::to_string(i), -1, -1, -1));
        LayoutRebuilder::ForceRebuildLayoutImmediate(root);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            SCOPED_TRACE(i);
            const auto corners = cells[i]->GetWorldCorners();
            // Corner 1 is the upper left. Adding half the width and subtracting y from half the
            // height turns world space into an offset from the group's upper left with y down:
            // (-55, 40) becomes (110, 60).
            ExpectNear(glm::vec2(corners[1].x + 165, 100 - corners[1].y), k.cells[i]);
            ExpectNear(cells[i]->rect().size(), {100, 50});
        }
        SceneObject::DestroyImmediate(root->gameObject());
    }
}

TEST_F(LayoutFixture, ASizeFitterTakesThePreferredSizeOfWhatItHolds) {
    SceneObject* canvas = MakeCanvas("Canvas");
    SceneObject* label = MakeBox(canvas, "Label", {400, 300}, {10, 10});
    auto* text = label->AddComponent<Text>();
    text->setFontSize(20);
    text->setText("Hello<size=\"40\">!</size>");
    auto* fitter = label->AddComponent<ContentSizeFitter>();
    fitter->setHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    LayoutRebuilder::ForceRebuildLayoutImmediate(label->GetComponent<RectTransform>());
    // Each character here advances by half its font size: five at 10 plus one at 20 make 70. The
    // tag takes no width, and the height follows the largest size in the line, 40.
    ExpectNear(label->GetComponent<RectTransform>()->rect().size(), {70, 40});

    // A column that grows with its content.
    SceneObject* column = MakeBox(canvas, "Column", {400, 300}, {100, 0});
    auto* group = column->AddComponent<VerticalLayoutGroup>();
    group->setPadding({0, 0, 10, 10});
    group->setSpacing(4);
    column->AddComponent<ContentSizeFitter>()->setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    RectTransform* root = column->GetComponent<RectTransform>();
    MakeChild(root, "A", -1, -1, 30);
    MakeChild(root, "B", -1, -1, 50);
    LayoutRebuilder::ForceRebuildLayoutImmediate(root);
    // The column starts with no height, so all of it comes from its content: padding at top and
    // bottom, both children and the one gap between them.
    EXPECT_FLOAT_EQ(root->rect().height, 10 + 30 + 4 + 50 + 10);

    // More text is measured again at the next canvas update.
    text->setText("Hello there");
    // Setting the text marks the label but does not resize it, so the old width of 70 still shows.
    // The update then measures eleven characters at 10 each, which is 110.
    EXPECT_FLOAT_EQ(label->GetComponent<RectTransform>()->rect().width, 70);
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(label->GetComponent<RectTransform>()->rect().width, 110);
}

TEST_F(LayoutFixture, TheHighestPriorityElementDecidesTheSize) {
    SceneObject* o = SceneObject::Create("Icon");
    RectTransform* rt = RectTransform::Of(o);
    auto* image = o->AddComponent<Image>();
    SpriteInfo sprite;
    sprite.key = "Sprites/icon.png";
    sprite.size = {64, 32};
    image->setSprite(sprite);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt), 64);

    auto* element = o->AddComponent<LayoutElement>();
    // An element that has set nothing is passed over, and the image's own 64 still counts even
    // though the element ranks higher.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt), 64);  // no opinion yet
    element->setPreferredWidth(10);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt), 10);
    element->setMinWidth(20);  // the preferred size is never below the minimum
    // The larger of minimum 20 and preferred 10 is reported, so a raised minimum also raises the
    // preferred width.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt), 20);
    element->setEnabled(false);
    // A disabled element drops out with both its values: neither its 10 nor its minimum of 20
    // affects the result any longer.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt), 64);
    // With no enabled component asking for flexible room, the answer is 0 and not a negative
    // "unset" value.
    EXPECT_FLOAT_EQ(LayoutUtility::GetFlexibleWidth(rt), 0);
}

}  // namespace
}  // namespace uitest
