#pragma once
// A bounded list: cells in one line along the scroller's axis, with padding and spacing; the
// scroll range ends where the last cell (and the tail padding) comes into view. Renders the cells
// in view and one more on each side.
#include <set>

#include "engine/core/Rect.h"
#include "ui/scroll/UIScrollView.h"

namespace MorvaneUI {

class UIScrollRect : public UIScrollView {
public:
    static constexpr int EXPAND_RENDERER_CELL_COUNT = 1;

    engine::RectOffset Padding;
    float Spacing = 0.0f;

    bool IsHorizontal() const { return Scroller().ScrollDirection() == MorvaneUI::ScrollDirection::Horizontal; }
    // The data indexes the last redraw kept on screen.
    const std::set<int>& RenderedIndexes() const { return _renderIndex; }

    // Registers "UIScrollRect" and its authored fields for content.
    static void Register();

    void UpdateView(float scrollPosition, bool force) override;
    int CalculateStartIndex(float scrollPosition) override;
    SnapResult CalculateSnapPosition(float scrollPosition) override;

    void ScrollToPosition(float scrollPosition, float duration, int easing, std::function<void()> onComplete = {});
    void ScrollTo(int index, float duration, float alignment, float anchor, int easing, std::function<void()> onComplete = {});
    void JumpTo(int index, float alignment, float anchor);

    // Throws "超出元素索引范围！当前length：<count> index:<index>" outside the data.
    float CalculateScrollPositionFromIndex(int index, float alignment, float anchor) const;
    float ClampScrollPosition(float position) const;
    glm::vec2 CalculateVisibleContentRange(float position) const;
    glm::vec2 CalculateContentRange(int startIndex, int endIndex) const;
    bool IsContainsContentPos(int startIndex, int endIndex, float contentPos) const;
    glm::vec3 CalculatePosition(int cellIndex, float scrollPosition) const;

protected:
    std::vector<ScrollCellPositionInfo> RebuildCellPositionInfo() override;
    float RebuildContentLength() override;
    glm::vec2 RebuildScrollRange(float contentLength) override;

private:
    float CellStart(int i) const { return positionInfos_[static_cast<std::size_t>(i)].ContentPositionRange.x; }
    float CellEnd(int i) const { return positionInfos_[static_cast<std::size_t>(i)].ContentPositionRange.y; }

    std::set<int> _renderIndex;
};

}  // namespace MorvaneUI
