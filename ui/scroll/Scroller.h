#pragma once
// The input and motion half of a virtualised scroll view: pointer, drag and wheel events on the
// viewport become one scroll position along one axis, in content units (0 at the head of the
// content). The owner hands over the range (Rebuild), the snap target of a position and the snap
// callbacks, and reads every change through the value-changed callback; the scroller never touches
// cells. On top of dragging: inertia with deceleration, an elastic rubber band or hard clamping at
// the ends, timed scrolls with an easing curve, and snapping. An optional scrollbar follows.
//
// Motion runs on unscaled time, so lists keep scrolling while the game is paused or slowed. The
// per-frame step runs in the late step, after the event system has sent this frame's pointer events.
#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"
#include "ui/scroll/SnapResult.h"

namespace MorvaneUI {

enum class ScrollDirection : int { Vertical = 0, Horizontal = 1 };
enum class MovementType : int { Unrestricted = 0, Elastic = 1, Clamped = 2 };
enum class MovementDirection : int { Left = 0, Right = 1, Up = 2, Down = 3 };

using EaseCurve = std::function<float(float)>;

class Scroller : public engine::UIBehaviour,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler,
                 public engine::IScrollHandler {
public:
    struct Snap {
        bool Enable = false;
        float VelocityThreshold = 10.0f;  // content units per second
        float Duration = 0.3f;
        int Easing = static_cast<int>(engine::Ease::OutBounce);
    };

    struct AutoScrollState {
        bool Enable = false;
        bool Elastic = false;
        float Duration = 0.0f;
        EaseCurve EasingFunction = DefaultEasingFunction;
        float StartTime = 0.0f;
        float EndPosition = 0.0f;
        std::function<void()> OnComplete;

        void Reset();
        void Complete();
    };

    static const EaseCurve DefaultEasingFunction;
    // The curve of an easing number; Linear for a number outside 0..30.
    static EaseCurve EasingOf(int easing);

    engine::RectTransform* ViewPort() const { return viewport.Get(); }
    void SetViewPort(engine::RectTransform* rect) { viewport = rect; }
    float ViewportWidth() const;
    float ViewportHeight() const;
    float ViewportSize() const;

    MorvaneUI::ScrollDirection ScrollDirection() const { return scrollDirection; }
    void SetScrollDirection(MorvaneUI::ScrollDirection direction) { scrollDirection = direction; }
    MorvaneUI::MovementType MovementType() const { return movementType; }
    void SetMovementType(MorvaneUI::MovementType type) { movementType = type; }
    float Elasticity() const { return elasticity; }
    void SetElasticity(float value) { elasticity = value; }
    float ScrollSensitivity() const { return sensitivity; }
    void SetScrollSensitivity(float value) { sensitivity = value; }
    bool Inertia() const { return inertia; }
    void SetInertia(bool value) { inertia = value; }
    float DecelerationRate() const { return decelerationRate; }
    void SetDecelerationRate(float value) { decelerationRate = value; }
    bool SnapEnabled() const { return snap.Enable; }
    void SetSnapEnabled(bool value) { snap.Enable = value; }
    const Snap& SnapSettings() const { return snap; }
    void SetSnapSettings(const Snap& value) { snap = value; }
    bool Draggable() const { return draggable; }
    void SetDraggable(bool value) { draggable = value; }
    engine::Scrollbar* Scrollbar() const { return scrollbar.Get(); }
    // Before the component starts: the scroller listens to the bar from then on.
    void SetScrollbar(engine::Scrollbar* bar) { scrollbar = bar; }
    float scrollPositionMin() const { return scrollRange.x; }
    float scrollPositionMax() const { return scrollRange.y; }
    float scrollLength() const { return scrollRange.y - scrollRange.x; }
    float Velocity() const { return velocity; }
    bool IsDragging() const { return dragging; }

    float Position() const { return currentPosition; }
    // A jump: every motion stops, the position is taken as it is (not clamped).
    void SetPosition(float position) { JumpToScrollPosition(position); }
    void JumpToScrollPosition(float position);

    // These replace the owner's callbacks (they are set once, when the owner initialises).
    void OnValueChanged(std::function<void(float)> callback) { onValueChanged = std::move(callback); }
    void SetCalculateSnapPositionFunc(std::function<SnapResult(float)> func) { _calculateSnapPositionFunc = std::move(func); }
    void SetSnapFunc(std::function<void(float)> onSnapStart, std::function<void(float)> onSnapEnd);

    // `count`, the owner's item count, is not kept: nothing here depends on it.
    void Rebuild(glm::vec2 range, int count);

    void ScrollTo(float position, float duration, EaseCurve easingFunction, std::function<void()> onComplete);
    void ScrollTo(float position, float duration, std::function<void()> onComplete = {});
    void ScrollTo(float position, float duration, int easing, std::function<void()> onComplete);

    // How far a scroll from `sourcePosition` to `destPosition` moves: the destination is held to the
    // range unless the movement is unrestricted.
    float CalculateMovementAmount(float sourcePosition, float destPosition) const;
    // The way the content moves from one index to another, the indices taken as positions.
    MorvaneUI::MovementDirection GetMovementDirection(int sourceIndex, int destIndex) const;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnScroll(engine::PointerEventData& eventData) override;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Exposed for the rubber-band tests: the pull of `overStretching` past an end over `viewSize`.
    static float RubberDelta(float overStretching, float viewSize);

    // Registers "Scroller" and its authored fields for content.
    static void Register();

private:
    void UpdatePosition(float position, bool updateScrollbar);
    float CalculateOffset(float position) const;
    void SnapToNearest();
    bool TakesButton(const engine::PointerEventData& eventData) const;

    engine::Ref<engine::RectTransform> viewport;
    MorvaneUI::ScrollDirection scrollDirection = MorvaneUI::ScrollDirection::Vertical;
    MorvaneUI::MovementType movementType = MorvaneUI::MovementType::Elastic;
    float elasticity = 0.1f;
    float sensitivity = 1.0f;
    bool inertia = true;
    float decelerationRate = 0.03f;
    Snap snap;
    bool draggable = true;
    engine::Ref<engine::Scrollbar> scrollbar;
    AutoScrollState autoScrollState;
    std::function<void(float)> onValueChanged;
    std::function<SnapResult(float)> _calculateSnapPositionFunc;
    std::function<void(float)> _onSnapStart;
    std::function<void(float)> _onSnapEnd;
    glm::vec2 beginDragPointerPosition{0.0f};
    float scrollStartPosition = 0.0f;
    float prevPosition = 0.0f;
    float currentPosition = 0.0f;
    glm::vec2 scrollRange{0.0f};
    bool hold = false;
    bool scrolling = false;
    bool dragging = false;
    float velocity = 0.0f;

    engine::UIEvent<float>::ListenerId scrollbarListener_ = 0;
};

}  // namespace MorvaneUI
