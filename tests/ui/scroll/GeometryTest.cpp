// Where lists and grids put their cells: content length, ranges, scroll range, which indexes a
// redraw renders, grid groups and cell positions, endless pages, snap and jump targets.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tests/ui/scroll/ScrollTestKit.h"
#include "ui/scroll/UIGridView.h"
#include "ui/scroll/UIGridViewLoop.h"
#include "ui/scroll/UIScrollRect.h"
#include "ui/scroll/UIScrollRectLoop.h"

namespace scrolltest {
namespace {

using MorvaneUI::GridViewConstraintMode;
using MorvaneUI::UIGridView;
using MorvaneUI::UIGridViewLoop;
using MorvaneUI::UIScrollRect;
using MorvaneUI::UIScrollRectLoop;

// Both ends are included, so Range(0, 3) holds four indexes; from greater than to gives an empty
// set.
std::set<int> Range(int from, int to) {
    std::set<int> s;
    for (int i = from; i <= to; ++i) s.insert(i);
    return s;
}

// The map is walked in index order, so the result runs from the head of the viewport to its tail,
// with negative indexes of endless views first. It holds the data each cell displays, which in an
// endless view differs from the cell's index.
std::vector<int> DataShown(const std::map<int, NumberCell*>& busy) {
    std::vector<int> shown;
    for (const auto& [index, cell] : busy) shown.push_back(cell->shown);
    return shown;
}

class Geometry : public ScrollFixture {};

TEST_F(Geometry, AListWithPaddingAndSpacingHasItsContentLengthRangesAndScrollRange) {
    struct Case {
        const char* name;
        ScrollDirection direction;
        glm::vec2 viewport;
        engine::RectOffset padding;
        float spacing;
        std::vector<glm::vec2> sizes;
        float contentLength;
        std::vector<glm::vec2> ranges;
        // The y axis points up, so cells further down a vertical list have more negative y.
        std::vector<glm::vec3> local;  // before scrolling, from the head of the content
        glm::vec2 scrollRange;
    };
    // Content length is both paddings along the scroll axis, the cells and the gaps between them:
    // 10 + 300 + 2 * 5 + 20 = 340, which leaves 340 - 200 = 140 to scroll. The horizontal row
    // gives 10 + 300 + 10 = 320 against a viewport of 300, so 20. Content of 120 in a viewport of
    // 200 leaves no range, not a negative one.
    const Case cases[] = {
        {"vertical, padded top 10 and bottom 20",
         ScrollDirection::Vertical, {300, 200}, {0, 0, 10, 20}, 5.0f, {{300, 100}, {300, 100}, {300, 100}}, 340.0f,
         {{10, 110}, {115, 215}, {220, 320}}, {{0, -10, 0}, {0, -115, 0}, {0, -220, 0}}, {0, 140}},
        {"horizontal, padded left 10 and top 4", ScrollDirection::Horizontal, {300, 200}, {10, 0, 4, 0}, 5.0f,
         {{100, 50}, {100, 50}, {100, 50}}, 320.0f, {{10, 110}, {115, 215}, {220, 320}},
         {{10, -4, 0}, {115, -4, 0}, {220, -4, 0}}, {0, 20}},
        {"content shorter than the viewport", ScrollDirection::Vertical, {300, 200}, {}, 0.0f, {{300, 60}, {300, 60}}, 120.0f,
         {{0, 60}, {60, 120}}, {{0, 0, 0}, {0, -60, 0}}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIScrollRect* list = MakeView<UIScrollRect>(c.viewport, c.direction);
        // Padding and spacing are set before UpdateData, which lays out the cells with them.
        list->Padding = c.padding;
        list->Spacing = c.spacing;
        list->Initialize(CellFactory(), "Cell", 0);
        list->UpdateData(Sized(c.sizes));
        EXPECT_FLOAT_EQ(list->ContentLength(), c.contentLength);
        // An assertion rather than an expectation, because the loop below indexes both vectors up
        // to the expected size.
        ASSERT_EQ(list->PositionInfos().size(), c.ranges.size());
        for (std::size_t i = 0; i < c.ranges.size(); ++i) {
            uitest::ExpectNear(list->PositionInfos()[i].ContentPositionRange, c.ranges[i]);
            uitest::ExpectNear(list->PositionInfos()[i].LocalPosition, c.local[i]);
        }
        uitest::ExpectNear(list->ScrollRange(), c.scrollRange);
        // The scroller keeps limits of its own, which must agree with the range the list works
        // out.
        uitest::ExpectNear(glm::vec2(scroller->scrollPositionMin(), scroller->scrollPositionMax()), c.scrollRange);
        // The first cell's top-left corner, at the head of the viewport.
        const glm::vec2 corner(-c.viewport.x / 2, c.viewport.y / 2);
        // Cell positions are measured from the viewport's centre, while LocalPosition starts at
        // the head of the content. In the first case the corner is (-150, 100) and the top padding
        // 10, so cell 0 sits at (-150, 90).
        uitest::ExpectNear(Busy(*list).at(0)->transform()->localPosition(), glm::vec3(corner, 0.0f) + c.local[0]);
        // Each case starts from an empty scene. The list made above must not be used after this.
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
    }
}

TEST_F(Geometry, AListRendersTheCellsInViewAndOneMoreOnEachSide) {
    UIScrollRect* list = MakeView<UIScrollRect>({300, 250});
    list->Initialize(CellFactory(), "Cell", 0);
    // Ten cells of 100 make 1000 of content, so a viewport of 250 scrolls from 0 to 750.
    list->UpdateData(Sized(std::vector<glm::vec2>(10, {300, 100})));
    struct Case {
        float position;
        std::set<int> rendered;
    };
    // At 420 the view spans 420 to 670 and touches cells 4 to 6; one more on each side gives 3 to
    // 7. At 199.5 half a unit of cell 1 is still in view, so cell 0 is rendered as its neighbour.
    // The positions -60 and 900 lie outside the scroll range and show that JumpToScrollPosition
    // does not clamp; there the extra cells stop at the ends of the data.
    const Case cases[] = {
        {0, Range(0, 3)}, {420, Range(3, 7)}, {750, Range(6, 9)}, {-60, Range(0, 2)}, {900, Range(8, 9)}, {199.5f, Range(0, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        scroller->JumpToScrollPosition(c.position);
        EXPECT_EQ(list->RenderedIndexes(), c.rendered);
        std::set<int> busy;
        for (const auto& [index, cell] : Busy(*list)) {
            busy.insert(index);
            // Cells are reused from one position to the next, so each must display the data of its
            // present index and not that of an earlier one.
            EXPECT_EQ(cell->shown, index);
            // Each cell moved up by the scroll position from its place in the content.
            uitest::ExpectNear(cell->transform()->localPosition(), glm::vec3(-150.0f, 125.0f - 100.0f * float(index) + c.position, 0.0f));
        }
        // The list's own record of rendered indexes and the cells in use must name the same set.
        EXPECT_EQ(busy, c.rendered);
    }
}

TEST_F(Geometry, AnEmptyListRecyclesEveryCellAndDrawsNothing) {
    UIScrollRect* list = MakeView<UIScrollRect>({300, 250});
    list->Initialize(CellFactory(), "Cell", 0);
    // The list is filled first so that the empty update has cells to recycle.
    list->UpdateData(Numbers(5));
    ASSERT_FALSE(Busy(*list).empty());
    list->UpdateData({});
    EXPECT_TRUE(Busy(*list).empty());
    EXPECT_TRUE(list->PositionInfos().empty());
    EXPECT_FLOAT_EQ(list->ContentLength(), 0.0f);
    uitest::ExpectNear(list->ScrollRange(), glm::vec2(0.0f));
    EXPECT_EQ(list->CalculateStartIndex(0.0f), -1);
    // With no cell to aim at, the result is position 0 rather than the 40 asked about, and -1 for
    // both indexes.
    const MorvaneUI::SnapResult snap = list->CalculateSnapPosition(40.0f);
    EXPECT_EQ(snap.SnapPos, 0.0f);
    EXPECT_EQ(snap.SnapIndex, -1);
    EXPECT_EQ(snap.DataIndex, -1);
}

TEST_F(Geometry, JumpsAndSnapsOfAListStayInsideItsScrollRange) {
    UIScrollRect* list = MakeView<UIScrollRect>({300, 250});
    list->Initialize(CellFactory(), "Cell", 0);
    list->UpdateData(Sized(std::vector<glm::vec2>(10, {300, 100})));
    list->JumpTo(5, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(scroller->Position(), 500.0f) << "the start of item 5 at the top";
    // Item 9 starts at 900, but the range ends at 750.
    list->JumpTo(9, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(scroller->Position(), 750.0f) << "clamped to the scroll range";
    // The anchors pick a point in the viewport and one in the cell, and the jump brings them
    // together: 400 + 50 - 125 = 325.
    list->JumpTo(4, 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(scroller->Position(), 325.0f) << "item 4 centred";

    // Snapping centres the nearest cell: cell k centred at 100 k - 75.
    struct Case {
        float from;
        float snapPos;
        int index;
    };
    // Nearness is measured to the target as clamped to the range of 0 to 750, while SnapPos is
    // returned unclamped. From 10, cell 0's target of -75 counts as 0 and is 10 away, closer than
    // cell 1's 25, which is 15 away. From 740, cell 9's 825 counts as 750 and beats cell 8's 725.
    // In the middle, 170 is 45 from cell 2 and 55 from cell 3, and 180 is the reverse.
    const Case cases[] = {{140, 125, 2}, {170, 125, 2}, {180, 225, 3}, {10, -75, 0}, {740, 825, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        const MorvaneUI::SnapResult snap = list->CalculateSnapPosition(c.from);
        EXPECT_FLOAT_EQ(snap.SnapPos, c.snapPos);
        EXPECT_EQ(snap.SnapIndex, c.index);
        EXPECT_EQ(snap.DataIndex, c.index);
    }
}

TEST_F(Geometry, GridsCutTheirCellsIntoGroups) {
    struct Case {
        const char* name;
        ScrollDirection direction;
        glm::vec2 viewport;
        GridViewConstraintMode constraint;
        engine::RectOffset padding;
        // In a vertical grid x is the gap between cells of a group and y the gap between groups.
        // In a horizontal grid the two swap roles.
        glm::vec2 spacing;
        std::vector<glm::vec2> sizes;
        // First and last data index of each group, both included.
        std::vector<glm::ivec2> groups;
        std::vector<glm::vec2> groupRanges;
        std::vector<glm::vec3> local;  // of every cell
        float contentLength;
    };
    const std::vector<glm::vec2> seven(7, {100, 80});
    // In the fixed grid columns are 100 + 5 apart and rows 80 + 6 apart, so the last row ends at
    // 262 and the bottom padding makes 272. Flexible grids fill a group until the next cell no
    // longer fits: three cells of 100 with gaps of 10 need 320, so two go in 300, while three of
    // 90 need 290 and share one group. A group is as deep as its deepest cell, 60 among 40, 60 and
    // 50. A cell of 400 fits nowhere and gets a group to itself.
    const Case cases[] = {
        {"fixed 3 with padding 10 and spacing (5, 6)", ScrollDirection::Vertical, {335, 150}, GridViewConstraintMode::Fixed,
         {10, 10, 10, 10}, {5, 6}, seven, {{0, 2}, {3, 5}, {6, 6}}, {{10, 90}, {96, 176}, {182, 262}},
         {{10, -10, 0}, {115, -10, 0}, {220, -10, 0}, {10, -96, 0}, {115, -96, 0}, {220, -96, 0}, {10, -182, 0}}, 272},
        {"flexible: 320 across does not fit in 300", ScrollDirection::Vertical, {300, 150}, GridViewConstraintMode::Flexible, {},
         {10, 0}, std::vector<glm::vec2>(5, {100, 50}), {{0, 1}, {2, 3}, {4, 4}}, {{0, 50}, {50, 100}, {100, 150}},
         {{0, 0, 0}, {110, 0, 0}, {0, -50, 0}, {110, -50, 0}, {0, -100, 0}}, 150},
        {"flexible: everything fits in one group", ScrollDirection::Vertical, {300, 150}, GridViewConstraintMode::Flexible, {},
         {10, 0}, {{90, 40}, {90, 60}, {90, 50}}, {{0, 2}}, {{0, 60}}, {{0, 0, 0}, {100, 0, 0}, {200, 0, 0}}, 60},
        {"flexible: a wide item stands alone, then grouping goes on", ScrollDirection::Vertical, {300, 150},
         GridViewConstraintMode::Flexible, {}, {10, 0}, {{100, 50}, {400, 50}, {100, 50}, {100, 50}}, {{0, 0}, {1, 1}, {2, 3}},
         {{0, 50}, {50, 100}, {100, 150}}, {{0, 0, 0}, {0, -50, 0}, {0, -100, 0}, {110, -100, 0}}, 150},
        {"flexible: a wide first item stands alone", ScrollDirection::Vertical, {300, 150}, GridViewConstraintMode::Flexible, {},
         {10, 0}, {{400, 50}, {100, 50}, {100, 50}}, {{0, 0}, {1, 2}}, {{0, 50}, {50, 100}}, {{0, 0, 0}, {0, -50, 0}, {110, -50, 0}},
         100},
        {"horizontal flexible: columns of 2 across 250", ScrollDirection::Horizontal, {300, 250}, GridViewConstraintMode::Flexible,
         {}, {5, 10}, std::vector<glm::vec2>(3, {100, 100}), {{0, 1}, {2, 2}}, {{0, 100}, {105, 205}},
         {{0, 0, 0}, {0, -110, 0}, {105, 0, 0}}, 205},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIGridView* grid = MakeView<UIGridView>(c.viewport, c.direction);
        // FixedCount is left alone, so the fixed case also relies on its default of 3 cells to a
        // group.
        grid->Constraint = c.constraint;
        grid->Padding = c.padding;
        grid->Spacing = c.spacing;
        grid->Initialize(CellFactory(), "Cell", 0);
        grid->UpdateData(Sized(c.sizes));
        // The loop below reads Groups() up to the expected count, so a shorter result has to stop
        // the test here.
        ASSERT_EQ(grid->Groups().size(), c.groups.size());
        for (std::size_t g = 0; g < c.groups.size(); ++g) {
            EXPECT_EQ(grid->Groups()[g].GroupIndex, int(g));
            EXPECT_EQ(glm::ivec2(grid->Groups()[g].BeginDataIndex, grid->Groups()[g].EndDataIndex), c.groups[g]) << "group " << g;
            uitest::ExpectNear(grid->Groups()[g].ContentPositionRange, c.groupRanges[g]);
        }
        ASSERT_EQ(grid->PositionInfos().size(), c.local.size());
        for (std::size_t i = 0; i < c.local.size(); ++i) uitest::ExpectNear(grid->PositionInfos()[i].LocalPosition, c.local[i]);
        EXPECT_FLOAT_EQ(grid->ContentLength(), c.contentLength);
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
    }
}

TEST_F(Geometry, AGridRendersTheGroupsInViewAndSnapsToTheNearestCell) {
    UIGridView* grid = MakeView<UIGridView>({335, 150});
    grid->Constraint = GridViewConstraintMode::Fixed;
    grid->Padding = {10, 10, 10, 10};
    grid->Spacing = {5, 6};
    grid->Initialize(CellFactory(), "Cell", 0);
    grid->UpdateData(Sized(std::vector<glm::vec2>(30, {100, 80})));
    // Ten rows starting 86 apart from 10.
    EXPECT_FLOAT_EQ(grid->ContentLength(), 874.0f);
    // Ten rows of 80, nine gaps of 6 and two paddings of 10 make 874, less the 150 in view.
    uitest::ExpectNear(grid->ScrollRange(), {0.0f, 724.0f});
    struct Case {
        float position;
        std::set<int> rendered;
    };
    // Rows are rendered whole, with one more on each side. At 300 the view ends at 450 and touches
    // rows 3 to 5, so rows 2 to 6 are drawn, which are items 6 to 20. At 724 rows 8 and 9 are in
    // view and only row 7 can be added.
    const Case cases[] = {{0, Range(0, 8)}, {300, Range(6, 20)}, {724, Range(21, 29)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        scroller->JumpToScrollPosition(c.position);
        EXPECT_EQ(grid->RenderedIndexes(), c.rendered);
        for (const auto& [index, cell] : Busy(*grid)) {
            const glm::vec3 local = grid->PositionInfos()[std::size_t(index)].LocalPosition;
            // The offset is half the viewport, 335 / 2 to the left and 150 / 2 up, plus the scroll
            // position.
            uitest::ExpectNear(cell->transform()->localPosition(), local + glm::vec3(-167.5f, 75.0f + c.position, 0.0f));
        }
    }
    // Snapping centres the nearest row's first cell: row k centred at 50 + 86 k - 75.
    const MorvaneUI::SnapResult snap = grid->CalculateSnapPosition(300.0f);
    EXPECT_FLOAT_EQ(snap.SnapPos, 50.0f + 86.0f * 4 - 75.0f);
    EXPECT_EQ(snap.DataIndex, 12);
    // Near the tail the target lies past the scroll range; the nearest row is still found.
    EXPECT_EQ(grid->CalculateSnapPosition(724.0f).DataIndex, 27);
    // Item 14 is the last cell of row 4, and a jump goes to the start of its row.
    grid->JumpTo(14, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(scroller->Position(), 10.0f + 86.0f * 4);
}

TEST_F(Geometry, ATallGridRestingAtAnEndSnapsInPlace) {
    UIGridView* grid = MakeView<UIGridView>({335, 400});
    grid->Constraint = GridViewConstraintMode::Fixed;
    grid->Padding = {10, 10, 10, 10};
    grid->Spacing = {5, 6};
    grid->Initialize(CellFactory(), "Cell", 0);
    grid->UpdateData(Sized(std::vector<glm::vec2>(30, {100, 80})));
    // The same 874 of content as in the shorter grid, now with 400 in view.
    uitest::ExpectNear(grid->ScrollRange(), {0.0f, 474.0f});
    // Row 2 is the nearest to the viewport's middle at either end, but centring it would move the
    // grid off the end it rests on.
    for (float end : {0.0f, 474.0f}) {
        SCOPED_TRACE(end);
        const MorvaneUI::SnapResult snap = grid->CalculateSnapPosition(end);
        // The raw target may lie past the end, so it is clamped before the comparison. At 0, row
        // 0's target of 50 - 200 = -150 clamps back to 0, so the grid does not move, whereas row
        // 2's target of 22 would shift it.
        EXPECT_EQ(grid->ClampScrollPosition(snap.SnapPos), end) << "snapped to item " << snap.DataIndex;
    }
    // Row k is centred at 86 k - 150, so row 5 at 280 is nearer to 250 than row 4 at 194.
    EXPECT_EQ(grid->CalculateSnapPosition(250.0f).DataIndex, 15) << "away from the ends, the row nearest the middle";
}

TEST_F(Geometry, AnEndlessListRepeatsItsDataBeforeTheHeadAndPageAfterPage) {
    UIScrollRectLoop* loop = MakeView<UIScrollRectLoop>({300, 250});
    loop->Initialize(CellFactory(), "Cell", 0);
    loop->UpdateData(Sized(std::vector<glm::vec2>(4, {300, 100})));
    // One page is a full run of the data, four cells of 100.
    EXPECT_FLOAT_EQ(loop->PageSize(), 400.0f);

    scroller->JumpToScrollPosition(-10.0f);
    // The view spans -10 to 240. Unlike the plain list, the endless one renders just the cells
    // that touch it, with none added on either side.
    EXPECT_EQ(loop->RenderedIndexes(), (std::set<int>{-1, 0, 1, 2}));
    EXPECT_EQ(DataShown(Busy(*loop)), (std::vector<int>{3, 0, 1, 2})) << "item 3 before item 0";
    std::vector<glm::vec3> before;
    for (const auto& [index, cell] : Busy(*loop)) before.push_back(cell->transform()->localPosition());
    uitest::ExpectNear(before[0], glm::vec3(-150.0f, 125.0f + 100.0f - 10.0f, 0.0f));

    // The view now starts at 390, so the indexes are 3 to 6. They wrap to the same data as -1 to
    // 2, and the cells must land in the same places.
    scroller->JumpToScrollPosition(-10.0f + loop->PageSize());
    EXPECT_EQ(DataShown(Busy(*loop)), (std::vector<int>{3, 0, 1, 2})) << "one page on: the same data";
    std::vector<glm::vec3> after;
    for (const auto& [index, cell] : Busy(*loop)) after.push_back(cell->transform()->localPosition());
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) uitest::ExpectNear(after[i], before[i]);

    // Several pages before the head the viewport is still filled from its top.
    scroller->JumpToScrollPosition(-1010.0f);
    // The view starts inside index -11, which covers -1100 to -1000. Wrapping must give a
    // non-negative item: -11 + 12 = 1, where the plain C++ remainder would be -3.
    EXPECT_EQ(DataShown(Busy(*loop)), (std::vector<int>{1, 2, 3, 0}));
    EXPECT_EQ(*loop->RenderedIndexes().begin(), -11);

    // The nearest occurrence of an item, centred.
    scroller->JumpToScrollPosition(0.0f);
    // Item 3 is centred at 350 - 125 = 225 or, one page earlier, at -175. From position 0 the
    // second is nearer, and an endless list has no range to clamp it to.
    loop->JumpTo(3, 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(scroller->Position(), -175.0f) << "item 3 just above, not a page down";
    // Index -1 is centred at -175, 35 away, and index 0 at -75, 65 away. SnapIndex keeps the
    // unwrapped index, while DataIndex names the item it shows.
    const MorvaneUI::SnapResult snap = loop->CalculateSnapPosition(-140.0f);
    EXPECT_FLOAT_EQ(snap.SnapPos, -175.0f);
    EXPECT_EQ(snap.SnapIndex, -1);
    EXPECT_EQ(snap.DataIndex, 3);
}

TEST_F(Geometry, AnEndlessListShorterThanItsViewportShowsEachItemOnce) {
    UIScrollRectLoop* loop = MakeView<UIScrollRectLoop>({300, 250});
    loop->Initialize(CellFactory(), "Cell", 0);
    loop->UpdateData(Sized(std::vector<glm::vec2>(2, {300, 100})));
    // A page of 200 cannot fill the 250 in view, so repeating the data would show some item twice.
    // Each position must give exactly two cells.
    for (float position : {0.0f, 30.0f, -130.0f}) {
        SCOPED_TRACE(position);
        scroller->JumpToScrollPosition(position);
        std::vector<int> shown = DataShown(Busy(*loop));
        // Sorted because only which items appear matters here, not which of them comes first.
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, (std::vector<int>{0, 1}));
    }
}

TEST_F(Geometry, AnEndlessGridShowsItsLastGroupsBeforeTheFirst) {
    UIGridViewLoop* loop = MakeView<UIGridViewLoop>({200, 250});
    loop->Constraint = GridViewConstraintMode::Fixed;
    loop->FixedCount = 2;
    loop->Initialize(CellFactory(), "Cell", 0);
    loop->UpdateData(Sized(std::vector<glm::vec2>(5, {100, 100})));
    // Five items by two leave the last group with item 4 alone, yet that group still takes a full
    // 100 of the page's 300.
    ASSERT_EQ(loop->Groups().size(), 3u);
    EXPECT_FLOAT_EQ(loop->PageSize(), 300.0f);
    scroller->JumpToScrollPosition(-50.0f);
    // The view spans -50 to 200, so it touches the last row of the page before and rows 0 and 1.
    // The earlier row holds one item, which makes index -1 the only negative one.
    EXPECT_EQ(loop->RenderedIndexes(), Range(-1, 3));
    EXPECT_EQ(DataShown(Busy(*loop)), (std::vector<int>{4, 0, 1, 2, 3}));
    // Item 4 sits alone in the last row, at the head of the cross axis, 50 above the viewport's top.
    uitest::ExpectNear(Busy(*loop).at(-1)->transform()->localPosition(), glm::vec3(-100.0f, 125.0f + 50.0f, 0.0f));
    // From -50, row 0's target of -75 is 25 away, row 1's 25 is 75 away, and the row before the
    // head is 125 away.
    const MorvaneUI::SnapResult snap = loop->CalculateSnapPosition(-50.0f);
    EXPECT_EQ(snap.DataIndex, 0) << "row 0 centred is nearest";
    EXPECT_FLOAT_EQ(snap.SnapPos, 50.0f - 125.0f);
}

TEST_F(Geometry, MisuseFailsWithTheFrameworkTexts) {
    LogRecorder log;
    UIGridView* grid = MakeView<UIGridView>({300, 150});
    // The inner catch checks the text and throws again, so that EXPECT_THROW can check the type as
    // well.
    EXPECT_THROW(
        {
            try {
                grid->UpdateData(Numbers(3));
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "List未执行初始化 Initialize");
                throw;
            }
        },
        std::runtime_error);
    grid->Initialize(CellFactory(), "Cell", 0);
    grid->Initialize(CellFactory("Other"), "Other", 0);
    // Comparing the whole log also shows that the UpdateData failure above was thrown and not
    // logged.
    EXPECT_EQ(log.errors, (std::vector<std::string>{"List 不支持重复初始化"}));
    EXPECT_EQ(grid->PoolGroup()->Pools().size(), 1u) << "the second call changed nothing";

    grid->Constraint = GridViewConstraintMode::Fixed;
    // A count below 1 is logged and raised to 1 instead of throwing, so the update still goes
    // through and three items make three groups.
    grid->FixedCount = 0;
    grid->UpdateData(Numbers(3));
    EXPECT_EQ(log.errors.back(), "FixedCount 需要 >=1");
    EXPECT_EQ(grid->FixedCount, 1);
    EXPECT_EQ(grid->Groups().size(), 3u);

    try {
        // The grid holds three items at this point, the length that the message reports.
        grid->JumpTo(5, 0.0f, 0.0f);
        ADD_FAILURE() << "no error for an index past the data";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "超出元素索引范围！当前length：3 index:5");
    }
    try {
        // The grid was initialized with one pool, named Cell, so an item asking for Gold has none
        // to draw it.
        grid->UpdateData(Sized({{100, 100}}, "Gold"));
        ADD_FAILURE() << "no error for a cell name without a pool";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "未绑定池：Gold");
    }
    // The cast makes a value outside the enumerators. The mode is examined when UpdateData lays
    // out the groups, so that is where the error appears.
    grid->Constraint = static_cast<GridViewConstraintMode>(7);
    try {
        grid->UpdateData(Numbers(2));
        ADD_FAILURE() << "no error for an unknown constraint";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "未处理的类型：7");
    }

    // A scene object without a Scroller. Its name is set because the message begins with it.
    engine::SceneObject* bare = engine::SceneObject::Create("Bare");
    UIScrollRect* orphan = bare->AddComponent<UIScrollRect>();
    try {
        orphan->Initialize(CellFactory(), "Cell", 0);
        ADD_FAILURE() << "no error for a view without a scroller";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Bare 缺少Scroller 组件");
    }
    // The failed call must leave the view uninitialized.
    EXPECT_FALSE(orphan->IsInitialized());
}

TEST_F(Geometry, ItemsWithTheirOwnCellNamesAreDrawnByTheirPools) {
    UIScrollRect* list = MakeView<UIScrollRect>({300, 400});
    // The first binding becomes the default, and items that name no cell are drawn from it.
    list->Initialize(std::vector<MorvaneUI::ScrollCellPoolBinding>{{"Plain", CellFactory("Plain"), 0}, {"Gold", CellFactory("Gold"), 2}});
    EXPECT_EQ(list->DefaultCellName(), "Plain");
    std::vector<std::any> items = Numbers(2);  // default size 100 x 100, default cell
    for (std::any& gold : Sized({{300, 50}, {300, 50}}, "Gold")) items.push_back(gold);
    list->UpdateData(items);
    std::map<int, std::string> drawnBy;
    // The name of each cell's object tells which factory made it.
    for (const auto& [index, cell] : Busy(*list)) drawnBy[index] = cell->gameObject()->name();
    EXPECT_EQ(drawnBy, (std::map<int, std::string>{{0, "Plain"}, {1, "Plain"}, {2, "Gold"}, {3, "Gold"}}));
    // Two default cells of 100 and two of 50 make 300, less than the 400 in view, so all four
    // items are drawn and can be checked.
    EXPECT_FLOAT_EQ(list->ContentLength(), 300.0f);
    // GetItemDataAs returns a pointer that is null for an index past the data, hence the test
    // before reading it. Asking for the wrong type at a valid index throws instead.
    EXPECT_EQ(list->GetItemDataAs<int>(1) ? *list->GetItemDataAs<int>(1) : -1, 1);
    EXPECT_EQ(list->GetItemDataAs<int>(9), nullptr);
    EXPECT_THROW(list->GetItemDataAs<float>(0), std::bad_any_cast);
}

}  // namespace
}  // namespace scrolltest
