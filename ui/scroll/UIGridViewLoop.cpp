/*
 * Repeats one laid-out page of the data without end in both directions. Groups and cells are
 * addressed by render indexes, which run through negative and positive numbers and split into a
 * page and an index within the page; a content position is the page's start plus the position
 * inside it. A rebuild sets groups_ and pageSize_ together, and the position lookups depend on
 * both. Redraws and snapping search by render index, while scrolls and jumps to a data index first
 * pick the copy of that cell nearest to the current view.
 */
#include "ui/scroll/UIGridViewLoop.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/ui/UIFieldCodecs.h"
#include "ui/scroll/ScrollAxes.h"

namespace MorvaneUI {

// Clearing both members first leaves an empty source with no groups and a zero page, the state the
// groups_.empty() tests guard against.
std::vector<ScrollCellPositionInfo> UIGridViewLoop::RebuildCellPositionInfo() {
    groups_.clear();
    pageSize_ = 0.0f;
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
    // HeadOffset shifts the cells across the scroll axis, not along it, so the same amount comes
    // off the room available to them.
    settings.crossStart = HeadOffset;
    settings.available = (horizontal ? scroller.ViewportHeight() : scroller.ViewportWidth()) - HeadOffset;
    GridLayout layout = GridLayout::Build(cellInfos_, settings);
    groups_ = std::move(layout.groups);
    // The page includes one spacing after its last group, so the seam between pages looks like a
    // gap between groups. Three groups of 100 with spacing 10 end at 320 and make a page of 330.
    pageSize_ = MainSpacing() + groups_.back().ContentPositionRange.y;
    return std::move(layout.cells);
}

float UIGridViewLoop::RebuildContentLength() { return ScrollAxes::kFloatMax; }

// With no reachable end there is nothing to clamp to, so the methods below pass positions on
// unclamped.
glm::vec2 UIGridViewLoop::RebuildScrollRange(float) { return {-ScrollAxes::kFloatMax, ScrollAxes::kFloatMax}; }

// Render indexes go negative, so these splits must round towards the lower page: with 4 groups, -1
// is index 3 of page -1. An index left negative would read outside the vectors.
int UIGridViewLoop::GetPageIndexByGroupRenderIndex(int r) const { return ScrollAxes::PageOf(r, GroupCount()); }
int UIGridViewLoop::GetGroupIndexByGroupRenderIndex(int r) const { return ScrollAxes::IndexInPage(r, GroupCount()); }
int UIGridViewLoop::GetPageIndexByCellRenderIndex(int r) const { return ScrollAxes::PageOf(r, DataCount()); }
int UIGridViewLoop::GetDataIndexByCellRenderIndex(int r) const { return ScrollAxes::IndexInPage(r, DataCount()); }

// Without groups pageSize_ is 0 and cannot divide a position into pages.
int UIGridViewLoop::GetPageIndexByScrollPosition(float position) const {
    return groups_.empty() ? 0 : ScrollAxes::PageAt(position, pageSize_);
}

// Both ends are included: page -1 of 4 groups is -4 to -1.
glm::ivec2 UIGridViewLoop::GetGroupRenderIndexRangeByPageIndex(int page) const {
    return {page * GroupCount(), page * GroupCount() + GroupCount() - 1};
}

// The trailing spacing is counted in, so neighbouring ranges meet without a hole, across page
// seams too.
glm::vec2 UIGridViewLoop::CalculateRendererContentRange(const ScrollCellGroup& group, int page) const {
    const float pageStart = static_cast<float>(page) * pageSize_;
    return {pageStart + group.ContentPositionRange.x, pageStart + group.ContentPositionRange.y + MainSpacing()};
}

glm::vec2 UIGridViewLoop::CalculateRendererContentRangeByGroupRenderIndex(int r) const {
    return CalculateRendererContentRange(groups_[static_cast<std::size_t>(GetGroupIndexByGroupRenderIndex(r))],
                                         GetPageIndexByGroupRenderIndex(r));
}

// A page advances cell indexes by DataCount(), not by a multiple of the group size, because the
// last group may be short. Ten cells in threes make 4 groups; group 7 is group 3 of page 1 and
// holds only cell 19.
glm::ivec2 UIGridViewLoop::GetCellRenderIndexRangeByGroupRenderIndex(int r) const {
    const ScrollCellGroup& group = groups_[static_cast<std::size_t>(GetGroupIndexByGroupRenderIndex(r))];
    const int offset = GetPageIndexByGroupRenderIndex(r) * DataCount();
    return {group.BeginDataIndex + offset, group.EndDataIndex + offset};
}

// Both ends are closed, so a position on a border matches two groups; CalculateStartIndex settles
// that in favour of the later one.
bool UIGridViewLoop::IsInRendererContentRangeByGroupRenderIndex(float position, int first, int last) const {
    return position >= CalculateRendererContentRangeByGroupRenderIndex(first).x &&
           position <= CalculateRendererContentRangeByGroupRenderIndex(last).y;
}

float UIGridViewLoop::CalculateCellContentPosition(int r, float anchor) const {
    const float pageStart = static_cast<float>(GetPageIndexByCellRenderIndex(r)) * pageSize_;
    const glm::vec2 range = positionInfos_[static_cast<std::size_t>(GetDataIndexByCellRenderIndex(r))].ContentPositionRange;
    return pageStart + range.x + engine::Clamp01(anchor) * (range.y - range.x);
}

glm::vec3 UIGridViewLoop::CalculatePosition(int r, float scrollPosition) const {
    const float pageStart = static_cast<float>(GetPageIndexByCellRenderIndex(r)) * pageSize_;
    const glm::vec3 local = positionInfos_[static_cast<std::size_t>(GetDataIndexByCellRenderIndex(r))].LocalPosition;
    return CalculateCellLocalPosition(local + ScrollAxes::Main(IsHorizontal()) * (pageStart - scrollPosition));
}

// Returns a group render index. Since -1 is also a real index here, callers test groups_ for
// emptiness themselves.
int UIGridViewLoop::CalculateStartIndex(float scrollPosition) {
    if (groups_.empty()) return -1;
    const glm::ivec2 page = GetGroupRenderIndexRangeByPageIndex(GetPageIndexByScrollPosition(scrollPosition));
    // The bounds start one group outside the page, so the answer lies between them. With the page
    // of 330 above and position 450, lo and hi go from 2 and 6 to 3 and 4; group 3 ends at 440, so
    // 4 is returned.
    int lo = page.x - 1, hi = page.y + 1;
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        if (IsInRendererContentRangeByGroupRenderIndex(scrollPosition, lo, mid))
            hi = mid;
        else
            lo = mid;
    }
    // The group the position lies in, as the endless list does.
    return scrollPosition >= CalculateRendererContentRangeByGroupRenderIndex(lo).y ? hi : lo;
}

void UIGridViewLoop::UpdateView(float scrollPosition, bool) {
    if (groups_.empty()) return;
    const int start = CalculateStartIndex(scrollPosition) - EXPAND_RENDERER_GROUP_COUNT;
    const float visibleEnd = scrollPosition + Scroller().ViewportSize();
    // The run grows while the next group starts within the viewport, but stops at GroupCount()
    // groups, so no data index is handed to UpdateCells twice in one redraw.
    int end = start;
    while (end + 1 <= start + GroupCount() - 1 && CalculateRendererContentRangeByGroupRenderIndex(end + 1).x <= visibleEnd) ++end;
    UpdateCells(GetCellRenderIndexRangeByGroupRenderIndex(start).x, GetCellRenderIndexRangeByGroupRenderIndex(end).y, _renderIndex,
                scrollPosition, [this](int r) { return GetDataIndexByCellRenderIndex(r); },
                [this](int r, float position) { return CalculatePosition(r, position); });
}

SnapResult UIGridViewLoop::CalculateSnapPosition(float scrollPosition) {
    if (groups_.empty()) return {};
    // The alignment point in content units. Candidates are compared with it directly, as there is
    // no range end that could hold the list back.
    const float target = scrollPosition + Scroller().ViewportSize() * engine::Clamp01(SnapAlignment);
    const int a = CalculateStartIndex(target);
    // One group on either side is searched too, since the closest anchor can belong to a
    // neighbour. The range may cross a page seam, which render indexes handle without a special
    // case.
    const int first = GetCellRenderIndexRangeByGroupRenderIndex(a - 1).x;
    const int last = GetCellRenderIndexRangeByGroupRenderIndex(a + 1).y;
    int best = first;
    float bestPosition = CalculateCellContentPosition(first, SnapAnchor);
    for (int r = first + 1; r <= last; ++r) {
        const float candidate = CalculateCellContentPosition(r, SnapAnchor);
        if (std::fabs(candidate - target) < std::fabs(bestPosition - target)) {
            best = r;
            bestPosition = candidate;
        }
    }
    // The list moves by the distance from target to anchor: at position 420 with target 570 and a
    // nearest anchor at 600, it settles at 450. The second value stays a render index; the third
    // is folded back into the data.
    return {scrollPosition + (bestPosition - target), best, GetDataIndexByCellRenderIndex(best)};
}

float UIGridViewLoop::CalculateNearestScrollPositionFromIndex(int index, float, float anchor) const {
    if (index < 0 || index >= DataCount())
        throw std::out_of_range("超出元素索引范围！当前length：" + std::to_string(DataCount()) + " index:" + std::to_string(index));
    const float current = ScrollPosition();
    const float target = current + Scroller().ViewportSize() * engine::Clamp01(SnapAlignment);
    // The copy in the target's own page is not always the closest. With a page of 330, a target of
    // 340 and an anchor at 270, page 1 has its copy at 600, 260 away, while page 0 has one only 70
    // away.
    const int b = GetPageIndexByScrollPosition(target);
    float best = CalculateCellContentPosition(index + (b - 2) * DataCount(), anchor);
    for (int page = b - 1; page <= b + 2; ++page) {
        const float candidate = CalculateCellContentPosition(index + page * DataCount(), anchor);
        if (std::fabs(candidate - target) < std::fabs(best - target)) best = candidate;
    }
    // Returned relative to the current position, so the move is at most about half a page in
    // either direction.
    return current + (best - target);
}

void UIGridViewLoop::ScrollToPosition(float scrollPosition, float duration, int easing, std::function<void()> onComplete) {
    Scroller().ScrollTo(scrollPosition, duration, easing, std::move(onComplete));
}

// An index outside the data throws before the scroller is touched.
void UIGridViewLoop::ScrollTo(int index, float duration, float alignment, float anchor, int easing, std::function<void()> onComplete) {
    ScrollToPosition(CalculateNearestScrollPositionFromIndex(index, alignment, anchor), duration, easing, std::move(onComplete));
}

// The jump lands on the nearest copy, so the position stays near its current page and does not
// return to page 0.
void UIGridViewLoop::JumpTo(int index, float alignment, float anchor) {
    Scroller().JumpToScrollPosition(CalculateNearestScrollPositionFromIndex(index, alignment, anchor));
}

void UIGridViewLoop::Register() {
    auto b = engine::RegisterComponent<UIGridViewLoop>("UIGridViewLoop");
    BaseFields(b);
    b.Field<glm::vec2>("Spacing", &UIGridViewLoop::Spacing)
        .Field<float>("HeadOffset", &UIGridViewLoop::HeadOffset)
        .Custom(engine::uifields::Field<UIGridViewLoop>("Constraint", &UIGridViewLoop::Constraint))
        .Field<int>("FixedCount", &UIGridViewLoop::FixedCount);
}

}  // namespace MorvaneUI
