/*
 * Turns presses and drags on a scrollbar into a value from 0 to 1 and places the handle to match.
 * Pointer input is converted to the bar's local space, becomes a value there and ends in Set,
 * which clamps it, redraws and raises the event. The handle is placed purely through its anchors,
 * so it follows the bar's size. The raw value is stored and snapping to steps happens on reading,
 * so code here compares and reports value() and not value_.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

// N steps leave N - 1 gaps. With 5 steps a stored 0.3 becomes round(1.2) / 4 = 0.25. Counts of 0
// and 1 skip the snapping, which also avoids dividing by zero.
float Scrollbar::value() const {
    float v = value_;
    if (numberOfSteps_ > 1) v = std::round(v * static_cast<float>(numberOfSteps_ - 1)) / static_cast<float>(numberOfSteps_ - 1);
    return v;
}

void Scrollbar::Set(float value, bool sendCallback) {
    // NaN would pass through std::clamp and then differ from every value, itself included.
    if (std::isnan(value)) return;
    const float old = this->value();
    value_ = std::clamp(value, 0.0f, 1.0f);
    // Compares snapped values: with 5 steps, going from 0.25 to 0.3 is stored but neither redraws
    // nor notifies, as both read as 0.25.
    if (old == this->value()) return;
    UpdateVisuals();
    if (sendCallback) onValueChanged_.Invoke(this->value());
}

void Scrollbar::setSize(float size) {
    if (SetProperty(size_, std::clamp(size, 0.0f, 1.0f))) UpdateVisuals();
}

void Scrollbar::setNumberOfSteps(int steps) {
    if (!SetProperty(numberOfSteps_, std::max(0, steps))) return;
    Set(value_, true);
    UpdateVisuals();
}

void Scrollbar::setDirection(Direction direction) {
    if (SetProperty(direction_, direction)) UpdateVisuals();
}

void Scrollbar::setHandleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

// The handle's parent serves as the track. Null without a handle, so a non-null result also proves
// that the handle exists.
RectTransform* Scrollbar::container() const {
    RectTransform* h = handleRect_.Get();
    return h ? h->parentRect() : nullptr;
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect_.Get();
    if (!handle || !container()) return;
    const int a = axis();
    glm::vec2 anchorMin(0.0f), anchorMax(1.0f);
    // The handle's low edge can travel only 1 - size_ of the bar. Size 0.2 and value 0.25 give
    // movement 0.2, so the anchors run from 0.2 to 0.4, or from 0.6 to 0.8 when reversed. The
    // other axis keeps 0 to 1 and fills the bar.
    const float movement = std::clamp(value(), 0.0f, 1.0f) * (1.0f - size_);
    if (reverseValue()) {
        anchorMin[a] = 1.0f - movement - size_;
        anchorMax[a] = 1.0f - movement;
    } else {
        anchorMin[a] = movement;
        anchorMax[a] = movement + size_;
    }
    handle->setAnchorMin(anchorMin);
    handle->setAnchorMax(anchorMax);
}

bool Scrollbar::MayDrag(const PointerEventData& eventData) const {
    return IsActive() && IsInteractable() && eventData.button == InputButton::Left;
}

void Scrollbar::UpdateDrag(const PointerEventData& eventData) {
    RectTransform* bar = container();
    RectTransform* handle = handleRect_.Get();
    if (!bar || !handle) return;
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*bar, eventData.position,
                                                                                eventData.pressEventCamera());
    if (!local) return;
    const int a = axis();
    const Rect r = bar->rect();
    // Taking off the grab offset gives the wanted handle centre; taking off half the handle gives
    // its low corner. On a bar 200 long with size 0.2 and no sizeDelta, a centre at 100 puts the
    // corner at 80, and 80 / 160 is 0.5.
    const glm::vec2 handleCorner = *local - offset_ - r.position() - (handle->rect().size() - handle->sizeDelta()) * 0.5f;
    const float parentSize = r.size()[a];
    const float remaining = parentSize * (1.0f - size_);
    // A handle as long as the bar has nowhere to go, and the division below would be by zero.
    if (remaining <= 0.0f) return;
    const float v = handleCorner[a] / remaining;
    Set(reverseValue() ? 1.0f - v : v, true);
}

void Scrollbar::OnPointerDown(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    Selectable::OnPointerDown(eventData);
    RectTransform* handle = handleRect_.Get();
    if (!handle || !container()) return;
    if (RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.position, eventData.enterEventCamera())) return;
    // Beside the handle: one page towards the press.
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, eventData.position,
                                                                                eventData.pressEventCamera());
    if (!local) return;
    const int a = axis();
    const float towards = (*local)[a] < handle->rect().min()[a] ? -1.0f : 1.0f;
    // The floor of 0.1 keeps a tiny handle from paging by next to nothing. A reversed bar flips
    // the sign, because its value grows towards the low end.
    const float step = std::max(size_, 0.1f) * (reverseValue() ? -towards : towards);
    setValue(value() + step);
}

void Scrollbar::OnBeginDrag(PointerEventData& eventData) {
    if (!MayDrag(eventData) || !container()) return;
    // Stays zero when the press was beside the handle, so the drag then centres the handle on the
    // pointer. The test uses pressPosition because the pointer may have moved since the press.
    offset_ = glm::vec2(0.0f);
    RectTransform* handle = handleRect_.Get();
    if (RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.pressPosition, eventData.enterEventCamera()))
        if (auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, eventData.pressPosition,
                                                                                  eventData.pressEventCamera()))
            offset_ = *local - handle->rect().center();
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
    if (!MayDrag(eventData) || !container()) return;
    UpdateDrag(eventData);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    Set(value_, false);
    // Needed even after Set, which returns before drawing when the value has not changed.
    UpdateVisuals();
}

}  // namespace engine
