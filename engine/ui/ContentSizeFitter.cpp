/*
 * Writes the rect's size from the layout sizes of its content, one axis per call, and marks the
 * layout for rebuild when a fit mode, the dimensions or the enabled state changes.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::setHorizontalFit(FitMode mode) {
    if (SetProperty(horizontalFit_, mode)) SetDirty();
}

void ContentSizeFitter::setVerticalFit(FitMode mode) {
    if (SetProperty(verticalFit_, mode)) SetDirty();
}

void ContentSizeFitter::HandleSelfFittingAlongAxis(int axis) {
    const FitMode fit = axis == 0 ? horizontalFit_ : verticalFit_;
    // An unconstrained axis keeps the size it has; the other axis is still fitted by its own call.
    if (fit == FitMode::Unconstrained) return;
    RectTransform* rt = rectTransform();
    const float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

void ContentSizeFitter::SetDirty() {
    if (!IsActive()) return;
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void ContentSizeFitter::OnDisable() {
    // Does not go through SetDirty, whose IsActive test could drop the request while disabling.
    if (auto* rt = GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

}  // namespace engine
