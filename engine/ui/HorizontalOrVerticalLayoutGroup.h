#pragma once
// Children in a row or a column, `spacing` apart. With child control the group sets the children's
// sizes from their layout sizes (between minimum and preferred as room allows, then shares the rest by
// flexibility); force expand makes every child flexible. Without control a child keeps its size and is
// aligned inside the space it is given.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void setSpacing(float spacing);
    bool childForceExpandWidth() const { return childForceExpandWidth_; }
    void setChildForceExpandWidth(bool value);
    bool childForceExpandHeight() const { return childForceExpandHeight_; }
    void setChildForceExpandHeight(bool value);
    bool childControlWidth() const { return childControlWidth_; }
    void setChildControlWidth(bool value);
    bool childControlHeight() const { return childControlHeight_; }
    void setChildControlHeight(bool value);
    bool childScaleWidth() const { return childScaleWidth_; }
    void setChildScaleWidth(bool value);
    bool childScaleHeight() const { return childScaleHeight_; }
    void setChildScaleHeight(bool value);
    bool reverseArrangement() const { return reverseArrangement_; }
    void setReverseArrangement(bool value);

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    friend struct UITypes;
    void GetChildSizes(const RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;

    float spacing_ = 0.0f;
    bool childForceExpandWidth_ = true;
    bool childForceExpandHeight_ = true;
    bool childControlWidth_ = true;
    bool childControlHeight_ = true;
    bool childScaleWidth_ = false;
    bool childScaleHeight_ = false;
    bool reverseArrangement_ = false;
};

}  // namespace engine
