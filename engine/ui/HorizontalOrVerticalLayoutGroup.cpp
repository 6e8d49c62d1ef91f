/*
 * Measures children laid out in a line and then divides the group's size among them. CalcAlongAxis
 * stores the totals for an axis and SetChildrenAlongAxis reads them back, so the first must run
 * before the second on the same axis and with the same isVertical. Both take each child's sizes
 * from GetChildSizes, which keeps the totals consistent with the shares handed out.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::setSpacing(float spacing) {
    if (SetProperty(spacing_, spacing)) SetDirty();
}
void HorizontalOrVerticalLayoutGroup::setChildForceExpandWidth(bool value) {
    if (SetProperty(childForceExpandWidth_, value)) SetDirty();
}
void HorizontalOrVerticalLayoutGroup::setChildForceExpandHeight(bool value) {
    if (SetProperty(childForceExpandHeight_, value)) SetDirty();
}
void HorizontalOrVerticalLayoutGroup::setChildControlWidth(bool value) {
    if (SetProperty(childControlWidth_, value)) SetDirty();
}
void HorizontalOrVerticalLayoutGroup::setChildControlHeight(bool value) {
    if (SetProperty(childControlHeight_, value)) SetDirty();
}
void HorizontalOrVerticalLayoutGroup::setChildScaleWidth(bool value) {
    if (SetProperty(childScaleWidth_, value)) SetDirty();
}
void HorizontalOrVerticalLayoutGroup::setChildScaleHeight(bool value) {
    if (SetProperty(childScaleHeight_, value)) SetDirty();
}
void HorizontalOrVerticalLayoutGroup::setReverseArrangement(bool value) {
    if (SetProperty(reverseArrangement_, value)) SetDirty();
}

// Gives one child's minimum, preferred and flexible size along an axis. An uncontrolled child
// reports its present size delta as both minimum and preferred, so it offers no range to shrink
// in.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform* child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    if (!controlSize) {
        min = child->sizeDelta()[axis];
        preferred = min;
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Raises a weight below 1 but leaves larger ones alone. It applies to uncontrolled children
    // too: their space grows while their own size stays.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    const bool controlSize = axis == 0 ? childControlWidth_ : childControlHeight_;
    const bool useScale = axis == 0 ? childScaleWidth_ : childScaleHeight_;
    const bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0.0f;
    // False along the line of children, true across it. A row (isVertical false) on axis 0 gives
    // false and sums sizes; a column on axis 0 gives true and takes the largest.
    const bool alongOtherAxis = isVertical != (axis == 1);
    const auto& children = rectChildren();
    for (const RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (useScale) {
            const float scale = child->transform()->localScale()[axis];
            min *= scale;
            preferred *= scale;
            flexible *= scale;
        }
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // The loop added a spacing after each child, the last included. Three children of 50 with
    // spacing 10 and padding 20 give 20 + 180 - 10 = 190. An empty group has none to remove and
    // keeps its bare padding.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    // A child may report a preferred size below its minimum; raising the total keeps the
    // interpolation range in the layout pass from turning negative.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = rectTransform()->rect().size()[axis];
    const bool controlSize = axis == 0 ? childControlWidth_ : childControlHeight_;
    const bool useScale = axis == 0 ? childScaleWidth_ : childScaleHeight_;
    const bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    const float alignmentOnAxis = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    // Only placement looks at the reversed order; sums and maxima come out the same either way.
    const auto& children = rectChildren(reverseArrangement_);
    const float combinedPadding = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());

    if (alongOtherAxis) {
        const float innerSize = size - combinedPadding;
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            const float scale = useScale ? child->transform()->localScale()[axis] : 1.0f;
            // Fills the inner size only if the child is flexible, otherwise stops at its preferred
            // size; the inner max keeps the clamp's bounds in order. With size 200, inner size
            // 180, minimum 30 and preferred 100, a rigid child gets 100 and a flexible one 180.
            const float requiredSpace = std::clamp(innerSize, min, std::max(min, flexible > 0.0f ? size : preferred));
            const float startOffset = GetStartOffset(axis, requiredSpace * scale);
            if (controlSize) {
                SetChildAlongAxisWithScale(child, axis, startOffset, requiredSpace, scale);
            } else {
                // Aligns a child that keeps its size inside its space: 100 wide in 180 at
                // alignment 0.5 is shifted by 40.
                const float offsetInCell = (requiredSpace - child->sizeDelta()[axis]) * alignmentOnAxis;
                SetChildAlongAxisWithScale(child, axis, startOffset + offsetInCell, scale);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? padding().left : padding().top);
    float itemFlexibleMultiplier = 0.0f;
    const float surplusSpace = size - GetTotalPreferredSize(axis);
    if (surplusSpace > 0.0f) {
        // With nobody to absorb the surplus, the block is shifted as a whole by the group's
        // alignment. Otherwise the surplus is divided by weight: 100 spare over a total
        // flexibility of 2 adds 50 per unit.
        if (GetTotalFlexibleSize(axis) == 0.0f)
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - combinedPadding);
        else if (GetTotalFlexibleSize(axis) > 0.0f)
            itemFlexibleMultiplier = surplusSpace / GetTotalFlexibleSize(axis);
    }
    float minMaxLerp = 0.0f;
    // Shows how far the group has got from minimum to preferred. Totals of 100 and 300 in a size
    // of 150 give 0.25, so a child ranging from 40 to 120 gets 60. Below the total minimum the
    // clamp holds children at their minimum and the line overflows. The test avoids dividing by
    // zero.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = std::clamp((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)),
                                0.0f, 1.0f);
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        const float scale = useScale ? child->transform()->localScale()[axis] : 1.0f;
        // Left unscaled here, because the scale is passed along when placing the child and applied
        // when advancing.
        float childSize = min + (preferred - min) * minMaxLerp;
        childSize += flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxisWithScale(child, axis, pos, childSize, scale);
        } else {
            const float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignmentOnAxis;
            SetChildAlongAxisWithScale(child, axis, pos + offsetInCell, scale);
        }
        // Advances by the space taken on screen: a child of 100 at scale 0.5 with spacing 10 moves
        // the next one by 60. This matches the totals, which were summed from scaled sizes.
        pos += childSize * scale + spacing_;
    }
}

}  // namespace engine
