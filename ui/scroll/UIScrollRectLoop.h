#pragma once
// An endless list: the data repeats in both directions, one page (a full pass over the data) after
// another. Cells are numbered by render index through all pages; at most one cell per data item is
// shown at a time, so a page shorter than the viewport leaves the rest of it empty.
#include <set>

#include "ui/scroll/UIScrollView.h"

namespace MorvaneUI {

class UIScrollRectLoop : public UIScrollView {
public:
    float Spacing = 0.0f;     // after every cell, the last one of the data included
    float HeadOffset = 0.0f;  // shift of every cell along the main axis

    bool IsHorizontal() const { return Scroller().ScrollDirection() == MorvaneUI::ScrollDirection::Horizontal; }
    float PageSize() const { return pageSize_; }
    // The render indexes the last redraw kept on screen.
    const std::set<int>& RenderedIndexes() const { return _renderIndex; }

    // Registers "UIScrollRectLoop" and its authored fields for content.
    static void Register();

    void UpdateView(float scrollPosition, bool force) override;
    int CalculateStartIndex(float scrollPosition) override;
    SnapResult CalculateSnapPosition(float scrollPosition) override;

    void ScrollToPosition(float scrollPosition, float duration, int easing, std::function<void()> onComplete = {});
    // The occurrence of the item nearest to the current place; alignment is not used (the snap
    // alignment places it), as the nearest-position search works.
    void ScrollTo(int index, float duration, float alignment, float anchor, int easing, std::function<void()> onComplete = {});
    void JumpTo(int index, float alignment, float anchor);

    // Throws "超出元素索引范围！当前length：<count> index:<index>" outside the data.
    float CalculateNearestScrollPositionFromIndex(int index, float alignment, float anchor) const;
    glm::vec2 CalculateContentRangeByScrollPosition(float position) const;
    glm::vec2 CalculateContentRange(int renderIndex) const;
    float CalculateCellContentPosition(int renderIndex, float anchor) const;
    int GetPageIndexByScrollPosition(float position) const;
    glm::ivec2 GetRenderIndexRangeByPageIndex(int page) const { return {page * DataCount(), page * DataCount() + DataCount() - 1}; }
    int GetDataIndexByRenderIndex(int renderIndex) const;
    int GetPageIndexByRenderIndex(int renderIndex) const;
    bool IsInRendererContentRangeByGroupRenderIndex(float position, int first, int last) const;
    glm::vec3 CalculatePosition(int renderIndex, float scrollPosition) const;

protected:
    std::vector<ScrollCellPositionInfo> RebuildCellPositionInfo() override;
    float RebuildContentLength() override;
    glm::vec2 RebuildScrollRange(float contentLength) override;

private:
    float pageSize_ = 0.0f;
    std::set<int> _renderIndex;
};

}  // namespace MorvaneUI
