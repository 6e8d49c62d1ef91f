#pragma once
// A scrollbar: a handle of `size` (0..1 of the bar) at `value` (0..1), optionally in whole steps.
// Dragging the handle moves the value; a press on the bar beside the handle moves it one handle
// size towards the press. onValueChanged is raised when the value changes.
#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

class Scrollbar : public Selectable, public IBeginDragHandler, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    float value() const;
    void setValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float size() const { return size_; }
    void setSize(float size);
    int numberOfSteps() const { return numberOfSteps_; }
    void setNumberOfSteps(int steps);
    Direction direction() const { return direction_; }
    void setDirection(Direction direction);
    RectTransform* handleRect() const { return handleRect_.Get(); }
    void setHandleRect(RectTransform* rect);
    UIEvent<float>& onValueChanged() { return onValueChanged_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnEnable() override;
    void OnRectTransformDimensionsChange() override { UpdateVisuals(); }

private:
    friend struct UITypes;
    void Set(float value, bool sendCallback);
    int axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
    bool reverseValue() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }
    bool MayDrag(const PointerEventData& eventData) const;
    void UpdateDrag(const PointerEventData& eventData);
    void UpdateVisuals();
    RectTransform* container() const;

    float value_ = 0.0f;
    float size_ = 0.2f;
    int numberOfSteps_ = 0;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> handleRect_;
    glm::vec2 offset_{0.0f};
    UIEvent<float> onValueChanged_;
};

}  // namespace engine
