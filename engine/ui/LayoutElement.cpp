/*
 * Stores hand-set layout values and queues a rebuild when one changes: each setter hands its field
 * to SetProperty and calls SetDirty only when that returns true.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// An inactive element queues nothing; OnEnable marks the layout once the element comes on.
void LayoutElement::SetDirty() {
    if (!IsActive()) return;
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

// Marks directly, not through SetDirty, whose IsActive check could swallow the mark for a
// component being switched off.
void LayoutElement::OnDisable() {
    // The sizes it reported are gone; the parent's group has to hear of it.
    if (auto* rt = GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void LayoutElement::setIgnoreLayout(bool ignore) {
    if (SetProperty(ignoreLayout_, ignore)) SetDirty();
}

void LayoutElement::setMinWidth(float v) {
    if (SetProperty(minWidth_, v)) SetDirty();
}
void LayoutElement::setMinHeight(float v) {
    if (SetProperty(minHeight_, v)) SetDirty();
}
void LayoutElement::setPreferredWidth(float v) {
    if (SetProperty(preferredWidth_, v)) SetDirty();
}
void LayoutElement::setPreferredHeight(float v) {
    if (SetProperty(preferredHeight_, v)) SetDirty();
}
void LayoutElement::setFlexibleWidth(float v) {
    if (SetProperty(flexibleWidth_, v)) SetDirty();
}
void LayoutElement::setFlexibleHeight(float v) {
    if (SetProperty(flexibleHeight_, v)) SetDirty();
}
void LayoutElement::setLayoutPriority(int priority) {
    if (SetProperty(layoutPriority_, priority)) SetDirty();
}

}  // namespace engine
