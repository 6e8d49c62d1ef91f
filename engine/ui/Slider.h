#pragma once
// A value between min and max, moved by pressing and dragging along the fill or handle area.
// Setting the value clamps it (and rounds it with wholeNumbers); onValueChanged is raised only when
// the stored value changes, not by SetValueWithoutNotify. The fill rect and the handle rect follow the
// value through their anchors (a filled image as the fill takes the fill amount instead).
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Image;
class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    float minValue() const { return minValue_; }
    void setMinValue(float value);
    float maxValue() const { return maxValue_; }
    void setMaxValue(float value);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool value);
    float value() const;
    void setValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // 0 at min, 1 at max.
    float normalizedValue() const;
    void setNormalizedValue(float value);
    UIEvent<float>& onValueChanged() { return onValueChanged_; }

    Direction direction() const { return direction_; }
    void setDirection(Direction direction);
    RectTransform* fillRect() const { return fillRect_.Get(); }
    void setFillRect(RectTransform* rect);
    RectTransform* handleRect() const { return handleRect_.Get(); }
    void setHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnEnable() override;
    void Start() override { UpdateVisuals(); }
    void OnRectTransformDimensionsChange() override { UpdateVisuals(); }

private:
    friend struct UITypes;
    void Set(float value, bool sendCallback);
    float ClampValue(float value) const;
    int axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
    bool reverseValue() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }
    bool MayDrag(const PointerEventData& eventData) const;
    void UpdateDrag(const PointerEventData& eventData);
    void UpdateVisuals();
    RectTransform* fillContainer() const;
    RectTransform* handleContainer() const;

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    glm::vec2 dragOffset_{0.0f};
    UIEvent<float> onValueChanged_;
};

}  // namespace engine
