// Cell pools: ids, preloading, recycling by index range, reuse order; and a long scroll through a
// list in which only cells that left the rendered range are recycled and no cell is lost.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tests/ui/scroll/ScrollTestKit.h"
#include "ui/scroll/ScrollCellPool.h"
#include "ui/scroll/ScrollCellPoolGroup.h"
#include "ui/scroll/UIGridView.h"
#include "ui/scroll/UIScrollRect.h"

namespace scrolltest {
namespace {

using MorvaneUI::ScrollCellPool;
using MorvaneUI::ScrollCellPoolObject;

// Checks cell pools on their own first, then through a list and a grid that draw from them. The
// fixture's factory counts each cell it creates in `made`, which is how the tests tell a reused
// cell from a new one. Pools built directly parent their cells to `holder`. The long scrolls go
// through ScrollThrough, which compares the busy cells and their fill counts before and after each
// jump, so a lost, swapped or needlessly refilled cell fails at the step where it happens.
class Pools : public ScrollFixture {
protected:
    void SetUp() override {
        ScrollFixture::SetUp();
        holder = engine::SceneObject::Create("Holder");
    }
    // Pools made here share the fixture's `made` counter, so a test with two pools sees the sum of
    // both.
    std::unique_ptr<ScrollCellPool> MakePool(int preload = 0) {
        return std::make_unique<ScrollCellPool>(CellFactory(), holder->transform(), preload);
    }
    static std::vector<bool> Visibility(const ScrollCellPool& pool) {
        std::vector<bool> v;
        for (const auto& o : pool.PoolObjects()) v.push_back(o->Cell()->IsVisible());
        return v;
    }
    engine::SceneObject* holder = nullptr;
};

TEST_F(Pools, IdsKeepCountingAcrossPools) {
    const auto a = MakePool();
    const auto b = MakePool();
    // The first id is only bounded from below, because ids keep counting over pools made earlier
    // in the same process; the exact check is the difference of one.
    EXPECT_GE(a->PoolID(), 1);
    EXPECT_EQ(b->PoolID(), a->PoolID() + 1);
    EXPECT_EQ(b->GetPoolObject()->PoolID(), b->PoolID());
}

TEST_F(Pools, PreloadingMakesTheMissingCellsUnderTheContainerAndLeavesThemIdle) {
    const auto pool = MakePool(3);
    EXPECT_EQ(made, 3);
    // The argument is the total the pool should hold, not a number to add: three cells exist, so
    // Preload(5) makes two.
    pool->Preload(5);
    EXPECT_EQ(made, 5) << "two more, though three idle ones were there";
    ASSERT_EQ(pool->PoolObjects().size(), 5u);
    for (const auto& o : pool->PoolObjects()) {
        EXPECT_FALSE(o->IsBusy());
        EXPECT_EQ(o->CellIndex, -1);
        EXPECT_EQ(o->Cell()->Root()->parent(), holder->transform());
    }
    EXPECT_EQ(Visibility(*pool), (std::vector<bool>(5, false)));

    ScrollCellPoolObject* out = pool->GetPoolObject();
    // Busy cells count towards the total too. Five cells exist, one of them handed out, so
    // Preload(6) makes one; counting only the four idle ones would make two.
    pool->Preload(6);
    EXPECT_EQ(made, 6);
    EXPECT_TRUE(out->IsBusy()) << "a cell handed out stays out";
    pool->Preload(4);
    EXPECT_EQ(made, 6) << "a pool never shrinks nor makes what it has";
}

TEST_F(Pools, CellsOutsideTheRangeGoIdleAndTheOthersAreCollected) {
    const auto pool = MakePool();
    std::vector<ScrollCellPoolObject*> objects;
    // One index below the range 3 to 7, one inside it and one above, so both ends of the recycling
    // test are exercised.
    for (int index : {1, 4, 9}) {
        ScrollCellPoolObject* o = pool->GetPoolObject();
        o->CellIndex = index;
        o->Cell()->SetVisible(true);
        objects.push_back(o);
    }
    std::set<int> valid;
    // Indexes 1 and 9 lose their cells, while 4 stays busy and is put in `valid`, which tells the
    // caller which indexes still have a cell.
    pool->RecycleInvalid(3, 7, &valid);
    EXPECT_EQ(valid, (std::set<int>{4}));
    EXPECT_FALSE(objects[0]->IsBusy());
    EXPECT_TRUE(objects[1]->IsBusy());
    EXPECT_FALSE(objects[2]->IsBusy());
    EXPECT_EQ(objects[0]->CellIndex, -1);
    EXPECT_FALSE(objects[2]->Cell()->IsVisible());
    EXPECT_TRUE(objects[1]->Cell()->IsVisible());
    // The last recycled is the first handed out again, and nothing new is made.
    EXPECT_EQ(pool->GetPoolObject(), objects[2]);
    // Reuse is last in, first out: objects[0] went idle before objects[2], so it comes back
    // second.
    EXPECT_EQ(pool->GetPoolObject(), objects[0]);
    EXPECT_EQ(made, 3);
}

TEST_F(Pools, AGroupNamesTheCellNameItHasNoPoolFor) {
    MorvaneUI::ScrollCellPoolGroup group;
    group.AddPool("Plain", MakePool());
    EXPECT_THROW(group.AddPool("Plain", MakePool()), std::invalid_argument);
    // A try block is used instead of EXPECT_THROW because the message is checked as well as the
    // type; it must contain the name that was asked for.
    try {
        group.GetPool("Gold");
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "未绑定池：Gold");
    }
    // Takes a cell out so that RecycleAll has a busy one to return; without it the last check
    // would hold trivially.
    group.GetPool("Plain").GetCell(0);
    group.RecycleAll();
    EXPECT_FALSE(group.GetPool("Plain").PoolObjects()[0]->IsBusy());
}

// After every step of a long scroll: a cell that kept its index was neither refilled nor recycled,
// a recycled cell showed an index that left the range, each index that entered was filled once,
// and the busy cells are exactly the rendered range.
template <class View>
void ScrollThrough(View& view, Scroller& scroller, float to, float step, int& maxRendered) {
    std::map<int, NumberCell*> before = Busy(view);
    // Keyed by cell, not by index, and filled from idle cells as well, since a cell idle now may
    // be handed out in the next step under another index.
    std::map<NumberCell*, int> fillsBefore;
    for (const auto& [name, pool] : view.PoolGroup()->Pools())
        for (const auto& o : pool->PoolObjects()) fillsBefore[dynamic_cast<NumberCell*>(o->Cell())] = dynamic_cast<NumberCell*>(o->Cell())->fills;
    // The sign of `step` picks the direction and the end test. The last jump stops at or before
    // `to`, so the exact end is reached only when the distance is a multiple of the step.
    for (float p = scroller.Position() + step; step > 0 ? p <= to : p >= to; p += step) {
        scroller.JumpToScrollPosition(p);
        const std::map<int, NumberCell*> after = Busy(view);
        const std::set<int>& rendered = view.RenderedIndexes();
        std::set<int> busy;
        for (const auto& [index, cell] : after) busy.insert(index);
        // A fatal assertion leaves only this helper; the calling test goes on with its next
        // statement.
        ASSERT_EQ(busy, rendered) << "at " << p;
        for (const auto& [index, cell] : before) {
            const auto kept = after.find(index);
            if (rendered.contains(index)) {
                // Comparing pointers catches an index that is still shown but was moved to another
                // cell.
                ASSERT_TRUE(kept != after.end() && kept->second == cell) << "index " << index << " changed its cell at " << p;
                ASSERT_EQ(cell->fills, fillsBefore[cell]) << "index " << index << " refilled at " << p;
            }
        }
        for (const auto& [index, cell] : after) {
            if (before.contains(index)) continue;
            ASSERT_EQ(cell->shown, index);
            // A cell created during this step has no entry in the map, so operator[] yields 0 and
            // its first fill must bring it to 1.
            ASSERT_EQ(cell->fills, fillsBefore[cell] + 1) << "index " << index << " entered at " << p;
        }
        // Passed by reference so that the maximum carries over from the downward pass to the
        // upward one.
        maxRendered = std::max(maxRendered, static_cast<int>(rendered.size()));
        before = after;
        // The baseline is rebuilt only after the checks, so each step is judged against the one
        // before it.
        fillsBefore.clear();
        for (const auto& [name, pool] : view.PoolGroup()->Pools())
            for (const auto& o : pool->PoolObjects())
                fillsBefore[dynamic_cast<NumberCell*>(o->Cell())] = dynamic_cast<NumberCell*>(o->Cell())->fills;
    }
}

TEST_F(Pools, ALongScrollRecyclesOnlyCellsThatLeftAndLosesNone) {
    MorvaneUI::UIScrollRect* list = MakeView<MorvaneUI::UIScrollRect>({300, 250});
    list->Initialize(CellFactory(), "Cell", 0);
    std::vector<glm::vec2> sizes;
    // Heights cycle from 30 to 90, so the number of cells in view changes as the list moves.
    for (int i = 0; i < 2000; ++i) sizes.push_back({300.0f, 30.0f + float(i % 7) * 10.0f});
    list->UpdateData(Sized(sizes));
    int maxRendered = 0;
    ScrollThrough(*list, *scroller, list->ScrollRange().y, 37.0f, maxRendered);
    ScrollThrough(*list, *scroller, 0.0f, -113.0f, maxRendered);
    // Cells that leave have to be recycled before entering ones are requested; taking new ones
    // first could push `made` above this maximum.
    EXPECT_EQ(made, maxRendered) << "cells are only made for the most ever shown at once";
    list->UpdateData({});
    for (const auto& o : list->PoolGroup()->Pools().at("Cell")->PoolObjects()) {
        EXPECT_FALSE(o->IsBusy());
        EXPECT_FALSE(o->Cell()->IsVisible());
    }
}

TEST_F(Pools, AGridScrolledFarKeepsTheSameFewCells) {
    MorvaneUI::UIGridView* grid = MakeView<MorvaneUI::UIGridView>({330, 250});
    grid->Spacing = {10, 10};
    grid->Initialize(CellFactory(), "Cell", 0);
    // Three columns fit, as 3 * 100 + 2 * 10 = 320 is within 330, so 999 items give 333 full rows.
    grid->UpdateData(Sized(std::vector<glm::vec2>(999, {100, 100})));
    int maxRendered = 0;
    ScrollThrough(*grid, *scroller, grid->ScrollRange().y, 53.0f, maxRendered);
    EXPECT_EQ(made, maxRendered);
    // Rows repeat every 110, and a 250-high view can touch four of them, for example 95 to 345
    // touches rows 0 to 3. With a spare row on each side that is 6 * 3 = 18.
    EXPECT_LE(made, 18) << "at most four rows partly in view and one on each side, three cells a row";
}

TEST_F(Pools, ARefreshMovesTheCellsInRangeWithoutRefillingThem) {
    MorvaneUI::UIScrollRect* list = MakeView<MorvaneUI::UIScrollRect>({300, 250});
    list->Initialize(CellFactory(), "Cell", 0);
    std::vector<std::any> items = Sized(std::vector<glm::vec2>(10, {300, 100}));
    list->UpdateData(items);
    const std::map<int, NumberCell*> before = Busy(*list);
    // The any holds a shared pointer, so the copy made by the cast still changes the same item.
    std::any_cast<std::shared_ptr<MorvaneUI::IScrollCellData>>(items[0])->SetCellSize({300, 60});
    list->Refresh();
    for (const auto& [index, cell] : Busy(*list)) {
        // An index that came into view through the shrink has no earlier cell to compare with, and
        // `before.at` would throw for it.
        if (!before.contains(index)) continue;
        EXPECT_EQ(before.at(index), cell);
        EXPECT_EQ(cell->fills, 1) << index;
    }
    // Cell 1 now begins 60 below the top instead of 100. Measured from the viewport's centre, the
    // left edge is -300 / 2 and the top 250 / 2, giving y = 65.
    uitest::ExpectNear(Busy(*list).at(1)->transform()->localPosition(), glm::vec3(-150.0f, 125.0f - 60.0f, 0.0f));
    // A data update refills every cell and keeps the place.
    scroller->JumpToScrollPosition(300.0f);
    // The content is now 60 + 9 * 100 = 960 high and the range 710, so position 300 remains valid
    // and needs no clamping.
    list->UpdateData(items);
    EXPECT_EQ(scroller->Position(), 300.0f);
    for (const auto& [index, cell] : Busy(*list)) EXPECT_EQ(cell->shown, index);
}

}  // namespace
}  // namespace scrolltest
