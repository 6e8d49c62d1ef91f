#pragma once
// Base of layout groups: lays out the active children of its object that do not ignore layout,
// inside its rect less the padding, placed by the child alignment where there is room to spare.
// Children it places are anchored to the group's upper left corner. A group also reports the sizes
// its children need, so groups nest and size fitters can fit them.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
public:
    const RectOffset& padding() const { return padding_; }
    void setPadding(RectOffset padding);
    TextAnchor childAlignment() const { return childAlignment_; }
    void setChildAlignment(TextAnchor alignment);

    // Collects the children to lay out; subclasses add their widths.
    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return totalMin_.x; }
    float preferredWidth() const override { return totalPreferred_.x; }
    float flexibleWidth() const override { return totalFlexible_.x; }
    float minHeight() const override { return totalMin_.y; }
    float preferredHeight() const override { return totalPreferred_.y; }
    float flexibleHeight() const override { return totalFlexible_.y; }
    int layoutPriority() const override { return 0; }

    // Children added, removed or switched on or off give no notice; once a frame in which the
    // scene's structure changed, every group compares its children with those it last laid out.
    static void MarkGroupsWithChangedChildren();

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;

protected:
    // The children laid out, live ones only (last to first when reversed), in a kept buffer that
    // the next call fills again.
    const std::vector<RectTransform*>& rectChildren(bool reversed = false) const;
    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // Where the children start along `axis` for content `requiredSpaceWithoutPadding` long.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // 0 start, 0.5 centre, 1 end: from the child alignment (y counts from the top).
    float GetAlignmentOnAxis(int axis) const;
    // Places a child `pos` from the group's left or top edge; with a size, also sizes it.
    void SetChildAlongAxis(RectTransform* rect, int axis, float pos);
    void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size);
    void SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos, float scaleFactor);
    void SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos, float size, float scaleFactor);
    void SetDirty();
    bool isRootLayoutGroup() const;

private:
    friend struct UITypes;
    std::vector<Ref<RectTransform>> CollectRectChildren() const;
    void CollectRectChildren(std::vector<Ref<RectTransform>>& out) const;

    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    std::vector<Ref<RectTransform>> rectChildren_;
    mutable std::vector<RectTransform*> liveChildren_;
    glm::vec2 totalMin_{0.0f};
    glm::vec2 totalPreferred_{0.0f};
    glm::vec2 totalFlexible_{0.0f};
};

}  // namespace engine
