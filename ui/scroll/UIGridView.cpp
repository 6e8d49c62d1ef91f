/*
 * Lays the data out as groups ordered along the scroll axis, then turns a scroll position into the
 * run of cells to draw. A rebuild has to fill _groups first: the content length is read from the
 * last group and the scroll range from that length. A redraw bisects _groups for its first group,
 * walks on to the far edge of the viewport and hands one unbroken span of data indexes to
 * UpdateCells. Snapping, timed scrolls to an index and jumps share one formula from cell index to
 * scroll position.
 */
#include "ui/scroll/UIGridView.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/ui/UIFieldCodecs.h"
#include "ui/scroll/ScrollAxes.h"

namespace MorvaneUI {

// The old groups are dropped first, so an empty source leaves none behind and the _groups.empty()
// tests elsewhere hold. FixedCount is corrected in the field itself, so a bad value is logged once
// and not at the next rebuild again.
std::vector<ScrollCellPositionInfo> UIGridView::RebuildCellPositionInfo() {
    _groups.clear();
    if (ItemsSource.empty()) return {};
    if (FixedCount < 1) {
        engine::Log::Error("FixedCount 需要 >=1");
        FixedCount = 1;
    }
    const bool horizontal = IsHorizontal();
    const MorvaneUI::Scroller& scroller = Scroller();
    GridLayout::Settings settings;
    settings.horizontal = horizontal;
    settings.constraint = Constraint;
    settings.fixedCount = FixedCount;
    settings.spacing = Spacing;
    settings.mainStart = static_cast<float>(horizontal ? Padding.left : Padding.top);
    settings.crossStart = static_cast<float>(horizontal ? Padding.top : Padding.left);
    // Both cross-axis paddings come off the room for cells, while crossStart carries only the
    // leading one: a 400 wide viewport with 10 left and 30 right leaves 360, starting at 10.
    settings.available = horizontal ? scroller.ViewportHeight() - static_cast<float>(Padding.vertical())
                                    : scroller.ViewportWidth() - static_cast<float>(Padding.horizontal());
    GridLayout layout = GridLayout::Build(cellInfos_, settings);
    _groups = std::move(layout.groups);
    // cells is a member of a local, which a plain return would copy.
    return std::move(layout.cells);
}

// The leading padding went into the layout as mainStart, so only the trailing one is added: a last
// group ending at 640 with 20 below makes 660.
float UIGridView::RebuildContentLength() {
    if (_groups.empty()) return 0.0f;
    return _groups.back().ContentPositionRange.y + static_cast<float>(IsHorizontal() ? Padding.right : Padding.bottom);
}

// Content shorter than the viewport gets a zero range, since the subtraction would put the maximum
// below the minimum. A length of 660 in a 400 viewport gives 0 to 260.
glm::vec2 UIGridView::RebuildScrollRange(float contentLength) {
    const float view = Scroller().ViewportSize();
    if (ItemsSource.empty() || contentLength < view) return glm::vec2(0.0f);
    return {0.0f, contentLength - view};
}

glm::vec3 UIGridView::CalculatePosition(int cellIndex, float scrollPosition) const {
    const glm::vec3 local = positionInfos_[static_cast<std::size_t>(cellIndex)].LocalPosition;
    return CalculateCellLocalPosition(local - ScrollAxes::Main(IsHorizontal()) * (scrollPosition - ScrollRange().x));
}

// std::clamp is undefined when its upper bound is below its lower one, hence the inner max.
float UIGridView::ClampScrollPosition(float position) const {
    const glm::vec2 range = ScrollRange();
    return std::clamp(position, range.x, std::max(range.x, range.y));
}

glm::vec2 UIGridView::CalculateRendererContentRange(float position) const { return {position, position + Scroller().ViewportSize()}; }

// Treats firstGroup to lastGroup as one half-open span. The spacing after lastGroup belongs to it,
// so a position in a gap still has an owner, and the grid's first and last groups extend without
// limit, so no position falls outside.
bool UIGridView::IsContainsGroupContentPositionRange(float position, int firstGroup, int lastGroup) const {
    const int last = static_cast<int>(_groups.size()) - 1;
    const float from = firstGroup == 0 ? -ScrollAxes::kFloatMax : _groups[static_cast<std::size_t>(firstGroup)].ContentPositionRange.x;
    const float to = lastGroup == last ? ScrollAxes::kFloatMax : _groups[static_cast<std::size_t>(lastGroup)].ContentPositionRange.y + MainSpacing();
    return position >= from && position < to;
}

// Stops at the group before the one holding the position, or at 0, because lo moves to mid only
// when the position lies past mid. With five groups and a position in group 3, lo goes from 0 to
// 2, hi from 4 to 3, and 2 is returned. UpdateView gets its extra leading group from this.
int UIGridView::GroupAt(float position) const {
    int lo = 0, hi = static_cast<int>(_groups.size()) - 1;
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        if (IsContainsGroupContentPositionRange(position, lo, mid))
            hi = mid;
        else
            lo = mid;
    }
    return lo;
}

// Returns a group index, not a data index, and -1 without groups. A position pulled past an end is
// searched as if it rested at that end.
int UIGridView::CalculateStartIndex(float scrollPosition) {
    if (_groups.empty()) return -1;
    return GroupAt(ClampScrollPosition(scrollPosition));
}

void UIGridView::UpdateView(float scrollPosition, bool) {
    if (_groups.empty()) return;
    const int lastGroup = static_cast<int>(_groups.size()) - 1;
    const int startGroup = CalculateStartIndex(scrollPosition);
    const float visibleEnd = CalculateRendererContentRange(scrollPosition).y;
    // Starting one group back keeps endGroup from falling before startGroup even if the loop never
    // runs, as when the content is pulled so far past its head that visibleEnd is negative.
    int lastInView = std::max(startGroup - 1, 0);
    for (int g = lastInView; g <= lastGroup && _groups[static_cast<std::size_t>(g)].ContentPositionRange.x <= visibleEnd; ++g)
        lastInView = g;
    const int endGroup = std::clamp(lastInView + EXPAND_RENDERER_CELL_COUNT, 0, lastGroup);
    // Nothing repeats in a bounded grid, so cell index and data index are the same number.
    UpdateCells(_groups[static_cast<std::size_t>(startGroup)].BeginDataIndex, _groups[static_cast<std::size_t>(endGroup)].EndDataIndex,
                _renderIndex, scrollPosition, [](int i) { return i; },
                [this](int i, float position) { return CalculatePosition(i, position); });
}

// Puts the anchor point of the cell on the alignment point of the viewport, both fractions held to
// 0..1. A cell at 500 to 600 in a 400 viewport with 0.5 for both gives 550 - 200 = 350. The result
// is not clamped: a cell at 0 to 100 gives -150.
float UIGridView::CalculateScrollPositionFromIndex(int index, float alignment, float anchor) const {
    if (index < 0 || index >= DataCount())
        throw std::out_of_range("超出元素索引范围！当前length：" + std::to_string(DataCount()) + " index:" + std::to_string(index));
    return CalculateContentPosition(positionInfos_[static_cast<std::size_t>(index)].ContentPositionRange, anchor) -
           Scroller().ViewportSize() * engine::Clamp01(alignment);
}

float UIGridView::CalculateContentPosition(glm::vec2 contentRange, float anchor) const {
    return contentRange.x + engine::Clamp01(anchor) * (contentRange.y - contentRange.x);
}

// Candidates are compared by the scroll position each would need, clamped to the range as the
// scroller will clamp it: compared unclamped, a grid resting at its head or tail would be pulled
// off it towards a row that cannot be centred there.
int UIGridView::CalculateSnapNearestGroup(float position, float alignment, float anchor) const {
    const float p = ClampScrollPosition(position);
    const float shift = Scroller().ViewportSize() * engine::Clamp01(alignment);
    // Searched from the target itself: clamped to the scroll range it could lie groups away.
    const int g = GroupAt(p + shift);
    const int last = static_cast<int>(_groups.size()) - 1;
    const auto distance = [&](int group) {
        const float content = CalculateContentPosition(_groups[static_cast<std::size_t>(group)].ContentPositionRange, anchor);
        return std::fabs(ClampScrollPosition(content - shift) - p);
    };
    // The strict comparison keeps the earlier group on a tie, which happens near an end where
    // several candidates clamp to the same position.
    int best = std::max(g - 1, 0);
    for (int i = best + 1; i <= std::min(g + 1, last); ++i)
        if (distance(i) < distance(best)) best = i;
    return best;
}

int UIGridView::CalculateSnapNearestCell(float position, float alignment, float anchor) const {
    const float p = ClampScrollPosition(position);
    const float shift = Scroller().ViewportSize() * engine::Clamp01(alignment);
    const int g = CalculateSnapNearestGroup(position, alignment, anchor);
    const int last = static_cast<int>(_groups.size()) - 1;
    // Cells of the groups on both sides of the nearest one compete too, measured by their own
    // ranges. This indexes _groups unchecked, so at least one group must exist.
    const int first = _groups[static_cast<std::size_t>(std::max(g - 1, 0))].BeginDataIndex;
    const int end = _groups[static_cast<std::size_t>(std::min(g + 1, last))].EndDataIndex;
    const auto distance = [&](int cell) {
        const float content = CalculateContentPosition(positionInfos_[static_cast<std::size_t>(cell)].ContentPositionRange, anchor);
        return std::fabs(ClampScrollPosition(content - shift) - p);
    };
    int best = first;
    for (int i = first + 1; i <= end; ++i)
        if (distance(i) < distance(best)) best = i;
    return best;
}

// SnapPos is left unclamped, so near an end it can lie outside the scroll range.
SnapResult UIGridView::CalculateSnapPosition(float scrollPosition) {
    if (_groups.empty()) return {};
    const int cell = CalculateSnapNearestCell(scrollPosition, SnapAlignment, SnapAnchor);
    return {CalculateScrollPositionFromIndex(cell, SnapAlignment, SnapAnchor), cell, cell};
}

void UIGridView::ScrollToPosition(float scrollPosition, float duration, int easing, std::function<void()> onComplete) {
    Scroller().ScrollTo(scrollPosition, duration, easing, std::move(onComplete));
}

// A bad index throws before the scroller is touched, so a running motion is left alone.
void UIGridView::ScrollTo(int index, float duration, float alignment, float anchor, int easing, std::function<void()> onComplete) {
    ScrollToPosition(ClampScrollPosition(CalculateScrollPositionFromIndex(index, alignment, anchor)), duration, easing,
                     std::move(onComplete));
}

// Clamped here because the scroller takes a jump position as it is.
void UIGridView::JumpTo(int index, float alignment, float anchor) {
    Scroller().JumpToScrollPosition(ClampScrollPosition(CalculateScrollPositionFromIndex(index, alignment, anchor)));
}

void UIGridView::Register() {
    auto b = engine::RegisterComponent<UIGridView>("UIGridView");
    BaseFields(b);
    b.Custom(engine::uifields::Field<UIGridView>("Padding", &UIGridView::Padding))
        .Field<glm::vec2>("Spacing", &UIGridView::Spacing)
        .Custom(engine::uifields::Field<UIGridView>("Constraint", &UIGridView::Constraint))
        .Field<int>("FixedCount", &UIGridView::FixedCount);
}

}  // namespace MorvaneUI
