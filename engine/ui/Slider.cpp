/*
 * Maps a pointer position along a track to a value between two limits, and draws that value as a
 * fill, a handle or both. A press or drag becomes a 0 to 1 share of the track, then a value, and
 * Set clamps, stores, redraws and notifies. Unlike the drawing, which works on the normalised
 * share, the stored value is in the caller's units. Changing a limit or the rounding runs the
 * stored value through Set again, so it keeps to the new rules.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

float Slider::ClampValue(float value) const {
    // std::clamp needs its low bound first, so the limits are sorted. A slider from 10 down to 0
    // is therefore allowed: 12 becomes 10.
    float v = std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    if (wholeNumbers_) v = std::round(v);
    return v;
}

// Rounds on reading as well, since value_ can still hold a fraction just after wholeNumbers_ is
// switched on.
float Slider::value() const { return wholeNumbers_ ? std::round(value_) : value_; }

void Slider::Set(float value, bool sendCallback) {
    if (std::isnan(value)) return;
    const float v = ClampValue(value);
    // Returning here also skips the redraw, which is why the setters below and OnEnable call
    // UpdateVisuals themselves.
    if (value_ == v) return;
    value_ = v;
    UpdateVisuals();
    if (sendCallback) onValueChanged_.Invoke(v);
}

void Slider::setMinValue(float value) {
    if (!SetProperty(minValue_, value)) return;
    // Raising the minimum from 0 to 8 moves a value of 5 to 8 and tells the listeners.
    Set(value_, true);
    // The handle can move though the value does not: 5 in 0..10 sits at 0.5, but in 4..10 at about
    // 0.17.
    UpdateVisuals();
}

void Slider::setMaxValue(float value) {
    if (!SetProperty(maxValue_, value)) return;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::setWholeNumbers(bool value) {
    if (!SetProperty(wholeNumbers_, value)) return;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero. With limits 10 and 0 both differences are negative, so
    // 7.5 gives 0.25.
    if (minValue_ == maxValue_) return 0.0f;
    return std::clamp((value() - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float value) {
    // With whole numbers the share may not read back as set: 0.33 of 0..5 is 1.65, stored as 2,
    // which reads as 0.4.
    setValue(minValue_ + (maxValue_ - minValue_) * std::clamp(value, 0.0f, 1.0f));
}

void Slider::setDirection(Direction direction) {
    if (SetProperty(direction_, direction)) UpdateVisuals();
}

void Slider::setFillRect(RectTransform* rect) {
    fillRect_ = rect;
    UpdateVisuals();
}

void Slider::setHandleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

RectTransform* Slider::fillContainer() const {
    RectTransform* f = fillRect_.Get();
    // A rect on the slider's own object does not count, because driving its anchors would move the
    // slider itself.
    return f && f->gameObject() != gameObject() ? f->parentRect() : nullptr;
}

RectTransform* Slider::handleContainer() const {
    RectTransform* h = handleRect_.Get();
    return h && h->gameObject() != gameObject() ? h->parentRect() : nullptr;
}

void Slider::UpdateVisuals() {
    const int a = axis();
    const float nv = normalizedValue();
    if (RectTransform* fill = fillRect_.Get(); fill && fillContainer()) {
        glm::vec2 anchorMin(0.0f), anchorMax(1.0f);
        auto* image = fill->gameObject()->GetComponent<Image>();
        if (image && image->type() == Image::Type::Filled) {
            // A filled image shows the share by itself, so its anchors stay at 0 to 1 and span the
            // container.
            image->setFillAmount(nv);
        } else if (reverseValue()) {
            // Reversed, the fill grows from the high end: a share of 0.3 spans 0.7 to 1, where the
            // normal case spans 0 to 0.3.
            anchorMin[a] = 1.0f - nv;
        } else {
            anchorMax[a] = nv;
        }
        fill->setAnchorMin(anchorMin);
        fill->setAnchorMax(anchorMax);
    }
    if (RectTransform* handle = handleRect_.Get(); handle && handleContainer()) {
        glm::vec2 anchorMin(0.0f), anchorMax(1.0f);
        // Both anchors meet at one point on the slide axis, so the track does not stretch the
        // handle along it.
        anchorMin[a] = anchorMax[a] = reverseValue() ? 1.0f - nv : nv;
        handle->setAnchorMin(anchorMin);
        handle->setAnchorMax(anchorMax);
    }
}

bool Slider::MayDrag(const PointerEventData& eventData) const {
    return IsActive() && IsInteractable() && eventData.button == InputButton::Left;
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    // The handle's track is preferred; a slider with only a fill measures against the fill's
    // parent.
    RectTransform* clickRect = handleContainer() ? handleContainer() : fillContainer();
    if (!clickRect) return;
    const int a = axis();
    const Rect r = clickRect->rect();
    if (r.size()[a] <= 0.0f) return;
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*clickRect, eventData.position,
                                                                                eventData.pressEventCamera());
    if (!local) return;
    const glm::vec2 cursor = *local - r.position();
    // On a track 200 long, a cursor at 150 with a grab offset of 10 gives 0.7, or 0.3 when
    // reversed. Positions past the ends are held at 0 or 1.
    float v = std::clamp((cursor - dragOffset_)[a] / r.size()[a], 0.0f, 1.0f);
    setNormalizedValue(reverseValue() ? 1.0f - v : v);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    Selectable::OnPointerDown(eventData);
    // Must be cleared before UpdateDrag below, which would otherwise apply the offset of an
    // earlier grab.
    dragOffset_ = glm::vec2(0.0f);
    RectTransform* handle = handleRect_.Get();
    // Grabbing the handle keeps the grab point under the finger instead of jumping the handle there.
    if (handleContainer() &&
        RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.position, eventData.enterEventCamera())) {
        if (auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, eventData.position,
                                                                                  eventData.pressEventCamera()))
            dragOffset_ = *local;
    } else {
        // A press away from the handle sets the value at once, without waiting for a drag.
        UpdateDrag(eventData);
    }
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings the stored value within the limits without raising the event, so enabling a slider
    // does not look like user input.
    Set(value_, false);
    UpdateVisuals();
}

}  // namespace engine
