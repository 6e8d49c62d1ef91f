/*
 * Lays a finite list out along one axis and derives from that layout which cells to show, where
 * they sit and where a scroll may stop. The base class's rebuild fills positionInfos_ first and
 * asks for length and range afterwards; the queries here read those stored results, so they
 * describe the data of the last rebuild. A scroll position passes through the start index search
 * into UpdateView, which hands a run of cells to the shared update pass. Cell index and data index
 * are the same number throughout.
 */
#include "ui/scroll/UIScrollRect.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/MathUtil.h"
#include "engine/ui/UIFieldCodecs.h"
#include "ui/scroll/ScrollAxes.h"

namespace MorvaneUI {

// The gap goes in front of each cell but the first, so no spacing trails the last one. With head
// padding 10, spacing 5 and two cells of 100, the ranges are [10, 110] and [115, 215].
std::vector<ScrollCellPositionInfo> UIScrollRect::RebuildCellPositionInfo() {
    std::vector<ScrollCellPositionInfo> infos;
    if (ItemsSource.empty()) return infos;
    const bool horizontal = IsHorizontal();
    const glm::vec3 main = ScrollAxes::Main(horizontal), cross = ScrollAxes::Cross(horizontal);
    const float crossPadding = static_cast<float>(horizontal ? Padding.top : Padding.left);
    float start = static_cast<float>(horizontal ? Padding.left : Padding.top);
    for (std::size_t i = 0; i < cellInfos_.size(); ++i) {
        if (i > 0) start += Spacing;
        const float length = ScrollAxes::MainSize(cellInfos_[i].CellSize, horizontal);
        infos.push_back({{start, start + length}, cross * crossPadding + main * start});
        start += length;
    }
    return infos;
}

float UIScrollRect::RebuildContentLength() {
    if (ItemsSource.empty()) return 0.0f;
    const bool horizontal = IsHorizontal();
    float length = static_cast<float>(horizontal ? Padding.horizontal() : Padding.vertical());
    for (const ScrollCellInfo& info : cellInfos_) length += ScrollAxes::MainSize(info.CellSize, horizontal);
    // The count is unsigned, so subtracting one for an empty list would wrap to a huge number; the
    // early return prevents that. Paddings of 10 and 10, two cells of 100 and spacing 5 give 225.
    return length + Spacing * static_cast<float>(cellInfos_.size() - 1);
}

// Content of 225 in a viewport of 150 scrolls over [0, 75]; shorter content gets [0, 0].
glm::vec2 UIScrollRect::RebuildScrollRange(float contentLength) {
    const float view = Scroller().ViewportSize();
    if (ItemsSource.empty() || contentLength < view) return glm::vec2(0.0f);
    return {0.0f, contentLength - view};
}

glm::vec3 UIScrollRect::CalculatePosition(int cellIndex, float scrollPosition) const {
    const glm::vec3 local = positionInfos_[static_cast<std::size_t>(cellIndex)].LocalPosition;
    return CalculateCellLocalPosition(local - ScrollAxes::Main(IsHorizontal()) * (scrollPosition - ScrollRange().x));
}

// The outer cells reach to infinity and each other cell owns the gap after it, so the runs leave
// no position uncovered for the search in CalculateStartIndex.
glm::vec2 UIScrollRect::CalculateContentRange(int startIndex, int endIndex) const {
    const float from = startIndex == 0 ? -ScrollAxes::kFloatMax : CellStart(startIndex);
    const float to = endIndex == DataCount() - 1 ? ScrollAxes::kFloatMax : CellEnd(endIndex) + Spacing;
    return {from, to};
}

bool UIScrollRect::IsContainsContentPos(int startIndex, int endIndex, float contentPos) const {
    const glm::vec2 range = CalculateContentRange(startIndex, endIndex);
    return contentPos >= range.x && contentPos < range.y;
}

glm::vec2 UIScrollRect::CalculateVisibleContentRange(float position) const { return {position, position + Scroller().ViewportSize()}; }

int UIScrollRect::CalculateStartIndex(float scrollPosition) {
    if (ItemsSource.empty()) return -1;
    if (scrollPosition < 0.0f) return 0;
    int lo = 0, hi = DataCount() - 1;
    // A position not in [lo, mid] lies after mid, so lo can move up. With five cells of 100,
    // spacing 10 and position 230, mid is 2 and hi becomes 2; the scan below then finds cell 2,
    // which starts at 220.
    while (hi - lo > 2) {
        const int mid = lo + (hi - lo) / 2;
        if (IsContainsContentPos(lo, mid, scrollPosition))
            hi = mid;
        else
            lo = mid;
    }
    // The cell the position lies in (or the gap after it): starting at the last cell wholly
    // above the viewport would render two cells ahead of the view instead of one.
    for (int i = hi; i >= lo; --i)
        if (CellStart(i) <= scrollPosition) return i;
    // Reached when the position is still inside the head padding, before the first cell starts.
    return lo;
}

void UIScrollRect::UpdateView(float scrollPosition, bool) {
    if (ItemsSource.empty()) return;
    const int last = DataCount() - 1;
    // Ten cells of 100 without spacing, a viewport of 250 and position 230 give start index 2 and
    // begin 1; cell 4 is the first to end past 480, so the run ends at 5.
    const int begin = std::clamp(CalculateStartIndex(scrollPosition) - EXPAND_RENDERER_CELL_COUNT, 0, last);
    const float visibleEnd = CalculateVisibleContentRange(scrollPosition).y;
    int runEnd = last;
    for (int i = begin; i <= last; ++i)
        if (CellEnd(i) > visibleEnd) {
            runEnd = i;
            break;
        }
    const int end = std::clamp(runEnd + EXPAND_RENDERER_CELL_COUNT, 0, last);
    UpdateCells(begin, end, _renderIndex, scrollPosition, [](int i) { return i; },
                [this](int i, float position) { return CalculatePosition(i, position); });
}

float UIScrollRect::CalculateScrollPositionFromIndex(int index, float alignment, float anchor) const {
    if (index < 0 || index >= DataCount())
        throw std::out_of_range("超出元素索引范围！当前length：" + std::to_string(DataCount()) + " index:" + std::to_string(index));
    // The result may lie outside the scroll range: cell 0 of size 100, centred in a viewport of
    // 300, gives 50 - 150 = -100. ScrollTo and JumpTo clamp it, here to 0.
    return CellStart(index) + engine::Clamp01(anchor) * (CellEnd(index) - CellStart(index)) - Scroller().ViewportSize() * alignment;
}

float UIScrollRect::ClampScrollPosition(float position) const {
    const glm::vec2 range = ScrollRange();
    // std::clamp needs its upper bound not below the lower one, hence the max.
    return std::clamp(position, range.x, std::max(range.x, range.y));
}

SnapResult UIScrollRect::CalculateSnapPosition(float scrollPosition) {
    if (ItemsSource.empty()) return {};
    const float position = ClampScrollPosition(scrollPosition);
    const int last = DataCount() - 1;
    // Distances are measured to where the scroller will stop, inside the range: measured to the
    // unclamped targets, a list resting at its head would be pulled to centre its second cell.
    const auto distance = [&](float target) { return std::fabs(ClampScrollPosition(target) - position); };
    int best = std::clamp(CalculateStartIndex(position) - 1, 0, last);
    float bestPosition = CalculateScrollPositionFromIndex(best, SnapAlignment, SnapAnchor);
    for (int i = best + 1; i <= last; ++i) {
        const float candidate = CalculateScrollPositionFromIndex(i, SnapAlignment, SnapAnchor);
        if (distance(candidate) >= distance(bestPosition)) break;
        best = i;
        bestPosition = candidate;
    }
    return {bestPosition, best, best};
}

// Passes the position on as given; only the index-based calls clamp.
void UIScrollRect::ScrollToPosition(float scrollPosition, float duration, int easing, std::function<void()> onComplete) {
    Scroller().ScrollTo(scrollPosition, duration, easing, std::move(onComplete));
}

void UIScrollRect::ScrollTo(int index, float duration, float alignment, float anchor, int easing, std::function<void()> onComplete) {
    ScrollToPosition(ClampScrollPosition(CalculateScrollPositionFromIndex(index, alignment, anchor)), duration, easing,
                     std::move(onComplete));
}

void UIScrollRect::JumpTo(int index, float alignment, float anchor) {
    Scroller().JumpToScrollPosition(ClampScrollPosition(CalculateScrollPositionFromIndex(index, alignment, anchor)));
}

void UIScrollRect::Register() {
    auto b = engine::RegisterComponent<UIScrollRect>("UIScrollRect");
    BaseFields(b);
    b.Custom(engine::uifields::Field<UIScrollRect>("Padding", &UIScrollRect::Padding)).Field<float>("Spacing", &UIScrollRect::Spacing);
}

}  // namespace MorvaneUI
