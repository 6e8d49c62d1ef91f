/*
 * Numbers the cells of an endlessly repeating list by render index and turns scroll positions into
 * such indexes and back. The layout of a single page is stored; a cell's place is that layout plus
 * its page number times pageSize_, so the rebuild has to set pageSize_ before any of the lookups
 * run. UpdateView searches for the first cell, extends the run to the viewport's end and passes it
 * to the shared update pass with a mapping back to data indexes. Snapping and scrolling to an item
 * compare points in content space and return the current position plus a shift.
 */
#include "ui/scroll/UIScrollRectLoop.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/MathUtil.h"
#include "engine/ui/UIFieldCodecs.h"
#include "ui/scroll/ScrollAxes.h"

namespace MorvaneUI {

// Spacing follows the last cell too, so that the next page joins with the same gap. Two cells of
// 100 with spacing 10 give [0, 100] and [110, 210] and a page size of 220. HeadOffset enters only
// the drawn position, not the ranges or the page size that the searches use.
std::vector<ScrollCellPositionInfo> UIScrollRectLoop::RebuildCellPositionInfo() {
    std::vector<ScrollCellPositionInfo> infos;
    pageSize_ = 0.0f;
    const bool horizontal = IsHorizontal();
    const glm::vec3 main = ScrollAxes::Main(horizontal);
    float start = 0.0f;
    for (const ScrollCellInfo& info : cellInfos_) {
        const float end = start + ScrollAxes::MainSize(info.CellSize, horizontal);
        infos.push_back({{start, end}, main * (HeadOffset + start)});
        start = end + Spacing;
    }
    pageSize_ = start;
    return infos;
}

float UIScrollRectLoop::RebuildContentLength() { return ScrollAxes::kFloatMax; }

// There is no end to stop at, which is why the scroll targets below are not clamped.
glm::vec2 UIScrollRectLoop::RebuildScrollRange(float) { return {-ScrollAxes::kFloatMax, ScrollAxes::kFloatMax}; }

// This and the page lookup must undo GetRenderIndexRangeByPageIndex for negative indexes as well:
// with three items, page -1 covers -3 to -1, so render index -1 is item 2 of page -1.
int UIScrollRectLoop::GetDataIndexByRenderIndex(int renderIndex) const { return ScrollAxes::IndexInPage(renderIndex, DataCount()); }
int UIScrollRectLoop::GetPageIndexByRenderIndex(int renderIndex) const { return ScrollAxes::PageOf(renderIndex, DataCount()); }

int UIScrollRectLoop::GetPageIndexByScrollPosition(float position) const {
    // Without items the page size is zero, so the page is fixed at 0 instead of being worked out
    // from it.
    return ItemsSource.empty() ? 0 : ScrollAxes::PageAt(position, pageSize_);
}

glm::vec2 UIScrollRectLoop::CalculateContentRangeByScrollPosition(float position) const {
    return {position, position + Scroller().ViewportSize()};
}

// The trailing gap counts as part of the cell, so neighbouring ranges touch, across pages too.
// With two cells of 100 and spacing 10, render index 3 is item 1 of page 1 and covers [330, 440].
glm::vec2 UIScrollRectLoop::CalculateContentRange(int renderIndex) const {
    const float pageStart = static_cast<float>(GetPageIndexByRenderIndex(renderIndex)) * pageSize_;
    const glm::vec2 range = positionInfos_[static_cast<std::size_t>(GetDataIndexByRenderIndex(renderIndex))].ContentPositionRange;
    return {pageStart + range.x, pageStart + range.y + Spacing};
}

float UIScrollRectLoop::CalculateCellContentPosition(int renderIndex, float anchor) const {
    const float pageStart = static_cast<float>(GetPageIndexByRenderIndex(renderIndex)) * pageSize_;
    const glm::vec2 range = positionInfos_[static_cast<std::size_t>(GetDataIndexByRenderIndex(renderIndex))].ContentPositionRange;
    // The gap is left out here, so an anchor of 0.5 is the true middle of the cell.
    return pageStart + range.x + engine::Clamp01(anchor) * (range.y - range.x);
}

bool UIScrollRectLoop::IsInRendererContentRangeByGroupRenderIndex(float position, int first, int last) const {
    return position >= CalculateContentRange(first).x && position <= CalculateContentRange(last).y;
}

glm::vec3 UIScrollRectLoop::CalculatePosition(int renderIndex, float scrollPosition) const {
    const float pageStart = static_cast<float>(GetPageIndexByRenderIndex(renderIndex)) * pageSize_;
    const glm::vec3 local = positionInfos_[static_cast<std::size_t>(GetDataIndexByRenderIndex(renderIndex))].LocalPosition;
    return CalculateCellLocalPosition(local + ScrollAxes::Main(IsHorizontal()) * (pageStart - scrollPosition));
}

int UIScrollRectLoop::CalculateStartIndex(float scrollPosition) {
    if (ItemsSource.empty()) return -1;
    const glm::ivec2 page = GetRenderIndexRangeByPageIndex(GetPageIndexByScrollPosition(scrollPosition));
    // The search starts one cell outside the page on both sides and stops when lo and hi are
    // neighbours. With two cells of 100, spacing 10 and position 115, it narrows from -1 and 2 to
    // 0 and 1; cell 0 ends at 110, so 1 is returned.
    int lo = page.x - 1, hi = page.y + 1;
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        if (IsInRendererContentRangeByGroupRenderIndex(scrollPosition, lo, mid))
            hi = mid;
        else
            lo = mid;
    }
    // The cell the position lies in: lo only ends before it, and starting there would spend one
    // of the page's cells above the viewport and leave its tail short of one.
    return scrollPosition >= CalculateContentRange(lo).y ? hi : lo;
}

void UIScrollRectLoop::UpdateView(float scrollPosition, bool) {
    if (ItemsSource.empty()) return;
    const int start = CalculateStartIndex(scrollPosition);
    const float visibleEnd = scrollPosition + Scroller().ViewportSize();
    // The run stops at the viewport's end or after DataCount cells, whichever comes first, so no
    // item appears twice. With a page of 220 and a viewport of 500, two items give two cells.
    int end = start;
    while (end + 1 <= start + DataCount() - 1 && CalculateContentRange(end + 1).x <= visibleEnd) ++end;
    UpdateCells(start, end, _renderIndex, scrollPosition, [this](int r) { return GetDataIndexByRenderIndex(r); },
                [this](int r, float position) { return CalculatePosition(r, position); });
}

SnapResult UIScrollRectLoop::CalculateSnapPosition(float scrollPosition) {
    if (ItemsSource.empty()) return {};
    // The snap point in content space. With a viewport of 300, alignment 0.5 and position 0 it is
    // 150; among cells of 100 with spacing 10, the middle at 160 is nearest and the result is 10.
    const float target = scrollPosition + Scroller().ViewportSize() * engine::Clamp01(SnapAlignment);
    const int a = CalculateStartIndex(target);
    int best = a - 1;
    float bestPosition = CalculateCellContentPosition(best, SnapAnchor);
    for (int r = a; r <= a + 1; ++r) {
        const float candidate = CalculateCellContentPosition(r, SnapAnchor);
        if (std::fabs(candidate - target) < std::fabs(bestPosition - target)) {
            best = r;
            bestPosition = candidate;
        }
    }
    return {scrollPosition + (bestPosition - target), best, GetDataIndexByRenderIndex(best)};
}

float UIScrollRectLoop::CalculateNearestScrollPositionFromIndex(int index, float, float anchor) const {
    if (index < 0 || index >= DataCount())
        throw std::out_of_range("超出元素索引范围！当前length：" + std::to_string(DataCount()) + " index:" + std::to_string(index));
    const float current = ScrollPosition();
    const float target = current + Scroller().ViewportSize() * engine::Clamp01(SnapAlignment);
    const int b = GetPageIndexByScrollPosition(target);
    float best = 0.0f;
    bool found = false;
    // Occurrences of an item lie one page size apart, so the nearest is within this window. For a
    // page of 220, target 150 and an item centred at 50, the candidates 50 and 270 are 100 and 120
    // away, so the list moves back by 100. On a tie the earlier page wins.
    for (int page = b - 2; page <= b + 2; ++page) {
        const float candidate = CalculateCellContentPosition(index + page * DataCount(), anchor);
        if (!found || std::fabs(candidate - target) < std::fabs(best - target)) {
            best = candidate;
            found = true;
        }
    }
    return current + (best - target);
}

void UIScrollRectLoop::ScrollToPosition(float scrollPosition, float duration, int easing, std::function<void()> onComplete) {
    Scroller().ScrollTo(scrollPosition, duration, easing, std::move(onComplete));
}

void UIScrollRectLoop::ScrollTo(int index, float duration, float alignment, float anchor, int easing, std::function<void()> onComplete) {
    ScrollToPosition(CalculateNearestScrollPositionFromIndex(index, alignment, anchor), duration, easing, std::move(onComplete));
}

void UIScrollRectLoop::JumpTo(int index, float alignment, float anchor) {
    Scroller().JumpToScrollPosition(CalculateNearestScrollPositionFromIndex(index, alignment, anchor));
}

void UIScrollRectLoop::Register() {
    auto b = engine::RegisterComponent<UIScrollRectLoop>("UIScrollRectLoop");
    BaseFields(b);
    b.Field<float>("Spacing", &UIScrollRectLoop::Spacing).Field<float>("HeadOffset", &UIScrollRectLoop::HeadOffset);
}

}  // namespace MorvaneUI
