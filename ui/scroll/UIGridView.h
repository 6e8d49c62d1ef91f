#pragma once
// A bounded grid: cells cut into groups (rows of a vertical grid, columns of a horizontal one)
// along the scroller's axis, with padding; groups hold as many cells as fit across the viewport
// (Flexible) or FixedCount cells (Fixed). Renders the groups in view and one more on each side.
#include <set>

#include "engine/core/Rect.h"
#include "ui/scroll/GridLayout.h"
#include "ui/scroll/UIScrollView.h"

namespace MorvaneUI {

class UIGridView : public UIScrollView {
public:
    static constexpr int EXPAND_RENDERER_CELL_COUNT = 1;

    engine::RectOffset Padding;
    glm::vec2 Spacing{0.0f};
    GridViewConstraintMode Constraint = GridViewConstraintMode::Flexible;
    // Below 1 is logged as "FixedCount 需要 >=1" at the next rebuild and becomes 1.
    int FixedCount = 3;

    bool IsHorizontal() const { return Scroller().ScrollDirection() == MorvaneUI::ScrollDirection::Horizontal; }
    const std::vector<ScrollCellGroup>& Groups() const { return _groups; }
    // The data indexes the last redraw kept on screen.
    const std::set<int>& RenderedIndexes() const { return _renderIndex; }

    // Registers "UIGridView" and its authored fields for content.
    static void Register();

    void UpdateView(float scrollPosition, bool force) override;
    int CalculateStartIndex(float scrollPosition) override;
    SnapResult CalculateSnapPosition(float scrollPosition) override;

    void ScrollToPosition(float scrollPosition, float duration, int easing, std::function<void()> onComplete = {});
    void ScrollTo(int index, float duration, float alignment, float anchor, int easing, std::function<void()> onComplete = {});
    void JumpTo(int index, float alignment, float anchor);

    // Throws "超出元素索引范围！当前length：<count> index:<index>" outside the data.
    float CalculateScrollPositionFromIndex(int index, float alignment, float anchor) const;
    int CalculateSnapNearestGroup(float position, float alignment, float anchor) const;
    int CalculateSnapNearestCell(float position, float alignment, float anchor) const;
    float CalculateContentPosition(glm::vec2 contentRange, float anchor) const;
    bool IsContainsGroupContentPositionRange(float position, int firstGroup, int lastGroup) const;
    float ClampScrollPosition(float position) const;
    glm::vec2 CalculateRendererContentRange(float position) const;
    glm::vec3 CalculatePosition(int cellIndex, float scrollPosition) const;

protected:
    std::vector<ScrollCellPositionInfo> RebuildCellPositionInfo() override;
    float RebuildContentLength() override;
    glm::vec2 RebuildScrollRange(float contentLength) override;

private:
    // The group a position lies in by bisection, the position taken as it is.
    int GroupAt(float position) const;
    float MainSpacing() const { return IsHorizontal() ? Spacing.x : Spacing.y; }

    std::vector<ScrollCellGroup> _groups;
    std::set<int> _renderIndex;
};

}  // namespace MorvaneUI
