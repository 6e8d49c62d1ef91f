#pragma once
// An endless grid: the groups of the data repeat in both directions, one page after another.
// Groups and cells are numbered by render index through all pages (group render indexes count
// groups, cell render indexes count cells).
#include <set>

#include "ui/scroll/GridLayout.h"
#include "ui/scroll/UIScrollView.h"

namespace MorvaneUI {

class UIGridViewLoop : public UIScrollView {
public:
    static constexpr int EXPAND_RENDERER_GROUP_COUNT = 0;

    glm::vec2 Spacing{0.0f};
    float HeadOffset = 0.0f;  // leading offset of every group along the cross axis
    GridViewConstraintMode Constraint = GridViewConstraintMode::Flexible;
    // Below 1 is logged as "FixedCount 需要 >=1" at the next rebuild and becomes 1.
    int FixedCount = 3;

    bool IsHorizontal() const { return Scroller().ScrollDirection() == MorvaneUI::ScrollDirection::Horizontal; }
    float PageSize() const { return pageSize_; }
    const std::vector<ScrollCellGroup>& Groups() const { return groups_; }
    // The cell render indexes the last redraw kept on screen.
    const std::set<int>& RenderedIndexes() const { return _renderIndex; }

    // Registers "UIGridViewLoop" and its authored fields for content.
    static void Register();

    void UpdateView(float scrollPosition, bool force) override;
    // The group render index of the position's group.
    int CalculateStartIndex(float scrollPosition) override;
    SnapResult CalculateSnapPosition(float scrollPosition) override;

    void ScrollToPosition(float scrollPosition, float duration, int easing, std::function<void()> onComplete = {});
    // The occurrence of the item nearest to the current place; alignment is not used (the snap
    // alignment places it).
    void ScrollTo(int index, float duration, float alignment, float anchor, int easing, std::function<void()> onComplete = {});
    void JumpTo(int index, float alignment, float anchor);

    // Throws "超出元素索引范围！当前length：<count> index:<index>" outside the data.
    float CalculateNearestScrollPositionFromIndex(int index, float alignment, float anchor) const;
    glm::vec2 CalculateContentRange(float position) const { return {position, position + Scroller().ViewportSize()}; }
    glm::vec2 CalculateRendererContentRangeByGroupRenderIndex(int groupRenderIndex) const;
    glm::vec2 CalculateRendererContentRange(const ScrollCellGroup& group, int page) const;
    glm::ivec2 GetGroupRenderIndexRangeByPageIndex(int page) const;
    glm::ivec2 GetCellRenderIndexRangeByGroupRenderIndex(int groupRenderIndex) const;
    int GetPageIndexByGroupRenderIndex(int groupRenderIndex) const;
    int GetGroupIndexByGroupRenderIndex(int groupRenderIndex) const;
    int GetPageIndexByCellRenderIndex(int cellRenderIndex) const;
    int GetDataIndexByCellRenderIndex(int cellRenderIndex) const;
    int GetPageIndexByScrollPosition(float position) const;
    float CalculateCellContentPosition(int cellRenderIndex, float anchor) const;
    bool IsInRendererContentRangeByGroupRenderIndex(float position, int first, int last) const;
    glm::vec3 CalculatePosition(int cellRenderIndex, float scrollPosition) const;

protected:
    std::vector<ScrollCellPositionInfo> RebuildCellPositionInfo() override;
    float RebuildContentLength() override;
    glm::vec2 RebuildScrollRange(float contentLength) override;

private:
    int GroupCount() const { return static_cast<int>(groups_.size()); }
    float MainSpacing() const { return IsHorizontal() ? Spacing.x : Spacing.y; }

    std::vector<ScrollCellGroup> groups_;
    float pageSize_ = 0.0f;
    std::set<int> _renderIndex;
};

}  // namespace MorvaneUI
