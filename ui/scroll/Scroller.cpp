/*
 * Turns dragging, the wheel, the scrollbar and timed scrolls into one number, currentPosition,
 * which UpdatePosition stores and reports. Pointer handlers move it directly; LateUpdate then runs
 * the automatic scroll, pull-back or glide and measures velocity from how far the position moved.
 * autoScrollState holds one automatic movement at a time, and a press, drag, wheel step or jump
 * cancels it. Limits and bar values come from scrollRange, so Rebuild has to supply the range
 * first.
 */
#include "ui/scroll/Scroller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/MathUtil.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIFieldCodecs.h"

namespace MorvaneUI {

namespace {
EaseCurve Curve(engine::Ease ease) {
    return [ease](float t) { return engine::EaseValue(ease, t); };
}
}  // namespace

const EaseCurve Scroller::DefaultEasingFunction = Curve(engine::Ease::OutCubic);

// An index that matches no easing falls back to Linear.
EaseCurve Scroller::EasingOf(int easing) {
    return Curve(engine::EaseFromIndex(easing).value_or(engine::Ease::Linear));
}

// Drops OnComplete without calling it, so a cancelled scroll never reports its end.
void Scroller::AutoScrollState::Reset() {
    Enable = false;
    Elastic = false;
    Duration = 0.0f;
    StartTime = 0.0f;
    EndPosition = 0.0f;
    EasingFunction = DefaultEasingFunction;
    OnComplete = nullptr;
}

void Scroller::AutoScrollState::Complete() {
    // Taken out first: the callback may start the next scroll, which must survive the reset.
    std::function<void()> done = std::move(OnComplete);
    Reset();
    if (done) done();
}

float Scroller::ViewportWidth() const { return viewport ? viewport->rect().width : 0.0f; }
float Scroller::ViewportHeight() const { return viewport ? viewport->rect().height : 0.0f; }
float Scroller::ViewportSize() const {
    return scrollDirection == MorvaneUI::ScrollDirection::Horizontal ? ViewportWidth() : ViewportHeight();
}

// Also ends a drag in progress: further OnDrag events are ignored until the next OnBeginDrag.
void Scroller::JumpToScrollPosition(float position) {
    autoScrollState.Reset();
    velocity = 0.0f;
    dragging = false;
    UpdatePosition(position, true);
}

void Scroller::SetSnapFunc(std::function<void(float)> onSnapStart, std::function<void(float)> onSnapEnd) {
    _onSnapStart = std::move(onSnapStart);
    _onSnapEnd = std::move(onSnapEnd);
}

// Sets the limits and the handle size but leaves the position alone.
void Scroller::Rebuild(glm::vec2 range, int) {
    scrollRange = range;
    if (!scrollbar) return;
    const float view = ViewportSize();
    const float whole = scrollRange.y + view;
    // A viewport of 200 with a range ending at 600 gives 200 / 800 = 0.25. The test for 0 avoids
    // dividing by it when both are 0.
    scrollbar->setSize(whole == 0.0f ? 0.0f : engine::Clamp01(view / whole));
}

// Pass false for updateScrollbar when the bar itself caused the change. Listeners are told the raw
// position, which may lie outside the range.
void Scroller::UpdatePosition(float position, bool updateScrollbar) {
    currentPosition = position;
    if (onValueChanged) onValueChanged(position);
    if (scrollbar && updateScrollbar) {
        // In double: the endless views' range spans the whole float line. Measured from the range's
        // start, and without notifying the bar, so the bar does not move the content back.
        const double length = std::max(double(scrollRange.y) - double(scrollRange.x), 0.0001);
        // Position 100 in a range of 0 to 400 puts the bar at 0.25. The least length of 0.0001
        // covers a range with no extent, and overscroll is clamped to the bar's ends.
        const double value = (double(position) - double(scrollRange.x)) / length;
        scrollbar->SetValueWithoutNotify(static_cast<float>(std::clamp(value, 0.0, 1.0)));
    }
}

// The signed step back to the nearest limit: in a range of 0 to 400, -30 gives 30, 450 gives -50
// and 200 gives 0.
float Scroller::CalculateOffset(float position) const {
    if (movementType == MorvaneUI::MovementType::Unrestricted) return 0.0f;
    if (position < scrollRange.x) return scrollRange.x - position;
    if (position > scrollRange.y) return scrollRange.y - position;
    return 0.0f;
}

// Damps an overshoot so that it grows ever more slowly and stays short of viewSize. For 100 over a
// view of 200, 1 - 1 / 1.275 is about 0.216, which gives 43.1; the sign follows the input.
float Scroller::RubberDelta(float overStretching, float viewSize) {
    if (viewSize == 0.0f) return 0.0f;
    const float pull = (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize;
    return overStretching < 0.0f ? -pull : pull;
}

void Scroller::ScrollTo(float position, float duration, EaseCurve easingFunction, std::function<void()> onComplete) {
    // The snap listener hears of the end before the caller's own callback does.
    auto completion = [this, onComplete = std::move(onComplete)] {
        if (_onSnapEnd) _onSnapEnd(currentPosition);
        if (onComplete) onComplete();
    };
    if (duration <= 0.0f) {
        // std::clamp needs its lower bound not to exceed the upper; the inner max makes a range
        // that ends before its start collapse to the start.
        JumpToScrollPosition(std::clamp(position, scrollRange.x, std::max(scrollRange.x, scrollRange.y)));
        if (_onSnapStart) _onSnapStart(position);
        completion();
        return;
    }
    if (_onSnapStart) _onSnapStart(position);
    // Clears any earlier scroll first, including the Elastic flag, which would otherwise send
    // LateUpdate down the pull-back branch.
    autoScrollState.Reset();
    autoScrollState.Enable = true;
    autoScrollState.Duration = duration;
    autoScrollState.EasingFunction = easingFunction ? std::move(easingFunction) : DefaultEasingFunction;
    autoScrollState.StartTime = engine::Time::unscaledTime();
    autoScrollState.EndPosition = movementType == MorvaneUI::MovementType::Unrestricted
                                      ? position
                                      : std::clamp(position, scrollRange.x, std::max(scrollRange.x, scrollRange.y));
    autoScrollState.OnComplete = std::move(completion);
    velocity = 0.0f;
    // The curve runs from here to EndPosition. Dragging uses the same field, which works because
    // OnBeginDrag cancels the automatic scroll.
    scrollStartPosition = currentPosition;
}

// The signed distance that can really be travelled: from 300 to 500 with a range ending at 400 it
// is 100, unless movement is unrestricted.
float Scroller::CalculateMovementAmount(float sourcePosition, float destPosition) const {
    if (movementType != MorvaneUI::MovementType::Unrestricted)
        destPosition = std::clamp(destPosition, scrollRange.x, std::max(scrollRange.x, scrollRange.y));
    return destPosition - sourcePosition;
}

// The indexes are used directly as positions. A growing position means Left or Up; no movement
// counts as Right or Down.
MorvaneUI::MovementDirection Scroller::GetMovementDirection(int sourceIndex, int destIndex) const {
    const float amount = CalculateMovementAmount(static_cast<float>(sourceIndex), static_cast<float>(destIndex));
    if (scrollDirection == MorvaneUI::ScrollDirection::Horizontal)
        return amount > 0 ? MorvaneUI::MovementDirection::Left : MorvaneUI::MovementDirection::Right;
    return amount > 0 ? MorvaneUI::MovementDirection::Up : MorvaneUI::MovementDirection::Down;
}

void Scroller::ScrollTo(float position, float duration, std::function<void()> onComplete) {
    ScrollTo(position, duration, DefaultEasingFunction, std::move(onComplete));
}

void Scroller::ScrollTo(float position, float duration, int easing, std::function<void()> onComplete) {
    ScrollTo(position, duration, EasingOf(easing), std::move(onComplete));
}

bool Scroller::TakesButton(const engine::PointerEventData& eventData) const {
    return draggable && eventData.button == engine::InputButton::Left;
}

// Callers must check _calculateSnapPositionFunc first, since calling an empty std::function
// throws.
void Scroller::SnapToNearest() {
    ScrollTo(_calculateSnapPositionFunc(currentPosition).SnapPos, snap.Duration, EasingOf(snap.Easing), nullptr);
}

// A press stops glide and automatic scroll at once. hold then marks a press that hasn't become a
// drag.
void Scroller::OnPointerDown(engine::PointerEventData& eventData) {
    if (!TakesButton(eventData)) return;
    hold = true;
    velocity = 0.0f;
    autoScrollState.Reset();
}

void Scroller::OnPointerUp(engine::PointerEventData& eventData) {
    if (!TakesButton(eventData)) return;
    // The press may have stopped the list between two snap positions, so a release without a drag
    // settles it again. After a drag hold is false, and LateUpdate does the snapping.
    if (hold && snap.Enable && _calculateSnapPositionFunc) SnapToNearest();
    hold = false;
}

void Scroller::OnBeginDrag(engine::PointerEventData& eventData) {
    if (!TakesButton(eventData) || !viewport) return;
    hold = false;
    // A pointer that can't be mapped into the viewport is taken as its local origin.
    beginDragPointerPosition =
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewport, eventData.position, eventData.pressEventCamera())
            .value_or(glm::vec2(0.0f));
    // OnDrag works from this position and the starting pointer, not from the previous event, so
    // limits and damping don't build up over a drag.
    scrollStartPosition = currentPosition;
    dragging = true;
    autoScrollState.Reset();
}

void Scroller::OnDrag(engine::PointerEventData& eventData) {
    if (!TakesButton(eventData) || !dragging || !viewport) return;
    const auto local =
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewport, eventData.position, eventData.pressEventCamera());
    if (!local) return;
    const glm::vec2 delta = *local - beginDragPointerPosition;
    // A horizontal drag of -30 gives d = 30: the position grows as the pointer moves left, or
    // towards positive y in a vertical list.
    const float d = scrollDirection == MorvaneUI::ScrollDirection::Horizontal ? -delta.x : delta.y;
    // d / size x sensitivity x size without the division, which a viewport of size 0 turns into NaN.
    float position = scrollStartPosition + d * sensitivity;
    if (movementType != MorvaneUI::MovementType::Unrestricted) {
        // Takes the position back to the limit, then lets elastic movement keep a damped part of
        // the overshoot. With a range ending at 400, sensitivity 1 and a view of 200, a drag to
        // 450 has offset -50, goes back to 400 and ends near 424.2.
        const float offset = CalculateOffset(position);
        position += offset;
        if (movementType == MorvaneUI::MovementType::Elastic && offset != 0.0f)
            position -= RubberDelta(offset, sensitivity * ViewportSize());
    }
    UpdatePosition(position, true);
}

void Scroller::OnEndDrag(engine::PointerEventData&) {
    // Whatever the button and the draggable switch say now: a drag left open would hold the list
    // still (no glide, no pull-back) until the next jump.
    dragging = false;
}

void Scroller::OnScroll(engine::PointerEventData& eventData) {
    if (!draggable) return;
    const glm::vec2 delta(eventData.scrollDelta.x, -eventData.scrollDelta.y);
    // The axis with the larger movement decides, so a wheel with only one axis can drive a list of
    // either direction.
    float d;
    if (scrollDirection == MorvaneUI::ScrollDirection::Horizontal)
        d = std::fabs(delta.y) > std::fabs(delta.x) ? -delta.y : delta.x;
    else
        d = std::fabs(delta.x) > std::fabs(delta.y) ? delta.x : -delta.y;
    // Holds off glide and pull-back for this frame and lets LateUpdate measure the wheel's speed;
    // it is cleared there.
    if (d != 0.0f) scrolling = true;
    float position = currentPosition + d * sensitivity;
    // Elastic movement may pass the limit here, and LateUpdate pulls it back later.
    if (movementType == MorvaneUI::MovementType::Clamped) position += CalculateOffset(position);
    if (autoScrollState.Enable) autoScrollState.Reset();
    UpdatePosition(position, true);
}

void Scroller::Start() {
    if (scrollbar) {
        // The bar's 0 to 1 is mapped onto the range: 0.25 in 100 to 500 gives 200. The bar already
        // shows this value, hence the false.
        scrollbarListener_ = scrollbar->onValueChanged().AddListener([this](float v) {
            const double length = double(scrollRange.y) - double(scrollRange.x);
            UpdatePosition(static_cast<float>(double(scrollRange.x) + length * double(v)), false);
        });
    }
}

// The listener captures this, so it must be removed in case the bar outlives the scroller.
void Scroller::OnDestroy() {
    if (scrollbar && scrollbarListener_) scrollbar->onValueChanged().RemoveListener(scrollbarListener_);
    scrollbarListener_ = 0;
}

// Runs the automatic scroll if there is one, otherwise starts a pull-back or glides. Speed is
// measured after that, and prevPosition is stored last, because the measurement needs the previous
// frame's value.
void Scroller::LateUpdate() {
    const float dt = engine::Time::unscaledDeltaTime();
    const float offset = CalculateOffset(currentPosition);
    if (autoScrollState.Enable) {
        float position;
        bool complete = false;
        if (autoScrollState.Elastic) {
            // currentPosition + offset is the nearest limit, or the position itself when already
            // inside the range.
            position = engine::SmoothDamp(currentPosition, currentPosition + offset, velocity, elasticity, dt);
            if (std::fabs(velocity) < 0.01f) {
                velocity = 0.0f;
                // The damping only comes close to the limit, so the last step places the position
                // inside the range exactly.
                position = std::clamp(position, scrollRange.x, std::max(scrollRange.x, scrollRange.y));
                complete = true;
            }
        } else {
            // Unscaled time keeps the scroll independent of the time scale. A 0.5 s scroll started
            // 0.2 s ago has alpha 0.4; the tiny minimum keeps the divisor above 0.
            const float alpha = engine::Clamp01((engine::Time::unscaledTime() - autoScrollState.StartTime) /
                                                std::max(autoScrollState.Duration, std::numeric_limits<float>::denorm_min()));
            position = scrollStartPosition + (autoScrollState.EndPosition - scrollStartPosition) * autoScrollState.EasingFunction(alpha);
            complete = engine::Approximately(alpha, 1.0f);
        }
        if (complete) autoScrollState.Complete();
        UpdatePosition(position, true);
    } else if (!dragging && !scrolling && (!engine::Approximately(offset, 0.0f) || !engine::Approximately(velocity, 0.0f))) {
        float position = currentPosition;
        if (movementType == MorvaneUI::MovementType::Elastic && !engine::Approximately(offset, 0.0f)) {
            autoScrollState.Reset();
            // Only arms the pull-back, whose first step comes on the next frame. With snapping on,
            // ScrollTo resets this state again, so the snap takes the place of the pull-back.
            autoScrollState.Enable = true;
            autoScrollState.Elastic = true;
            if (snap.Enable && _calculateSnapPositionFunc) SnapToNearest();
        } else if (inertia) {
            // decelerationRate is the share of speed left after one second, whatever the frame
            // rate: at 0.25, two frames of 0.5 s each keep half, and 0.5 x 0.5 = 0.25.
            velocity *= std::pow(decelerationRate, dt);
            if (std::fabs(velocity) < 0.001f) velocity = 0.0f;
            position += velocity * dt;
            // Snapping waits until the glide is slow enough. ScrollTo sets velocity to 0, so the
            // block below is skipped and doesn't overwrite the snap's start.
            if (snap.Enable && std::fabs(velocity) < snap.VelocityThreshold && _calculateSnapPositionFunc) SnapToNearest();
        } else {
            velocity = 0.0f;
        }
        if (!engine::Approximately(velocity, 0.0f)) {
            if (movementType == MorvaneUI::MovementType::Clamped) {
                position += CalculateOffset(position);
                // Reaching either limit ends the glide; otherwise the remaining speed would keep
                // pushing against it.
                if (engine::Approximately(position, scrollRange.x) || engine::Approximately(position, scrollRange.y)) velocity = 0.0f;
            }
            UpdatePosition(position, true);
        }
    }
    // dt is 0 on a frame that took no time: no speed can be measured from it.
    if (!autoScrollState.Enable && (dragging || scrolling) && inertia && dt > 0.0f) {
        // Blends towards the measured speed so that one uneven frame doesn't decide the glide. At
        // dt 0.02 the weight is 0.2: a velocity of 100 and a measured 600 give 200. From 0.1 s on,
        // the new speed is taken whole.
        const float newVelocity = (currentPosition - prevPosition) / dt;
        velocity += (newVelocity - velocity) * engine::Clamp01(dt * 10.0f);
    }
    prevPosition = currentPosition;
    scrolling = false;
}

// Binds the serialized field names to members; snap needs its own reader and writer because it is
// a nested record.
void Scroller::Register() {
    using engine::uifields::Field;
    // The snap record as an object; absent keys keep their defaults.
    engine::ComponentField snapField{
        "snap",
        [](engine::Component& c, const nlohmann::json& j, const engine::FieldContext&) {
            // Checked before anything is assigned, so a value that isn't an object leaves the snap
            // settings as they were.
            if (!j.is_object()) throw std::runtime_error("field \"snap\": expected an object, found " + j.dump());
            Snap& s = static_cast<Scroller&>(c).snap;
            s.Enable = j.value("Enable", s.Enable);
            s.VelocityThreshold = j.value("VelocityThreshold", s.VelocityThreshold);
            s.Duration = j.value("Duration", s.Duration);
            s.Easing = j.value("Easing", s.Easing);
        },
        [](const engine::Component& c, const engine::FieldContext&) -> nlohmann::json {
            const Snap& s = static_cast<const Scroller&>(c).snap;
            // The keys must match those read above, or saved settings would come back as defaults.
            return {{"Enable", s.Enable}, {"VelocityThreshold", s.VelocityThreshold}, {"Duration", s.Duration}, {"Easing", s.Easing}};
        }};
    engine::RegisterComponent<Scroller>("Scroller")
        .Custom(Field<Scroller>("viewport", &Scroller::viewport))
        .Custom(Field<Scroller>("scrollDirection", &Scroller::scrollDirection))
        .Custom(Field<Scroller>("movementType", &Scroller::movementType))
        .Custom(Field<Scroller>("elasticity", &Scroller::elasticity))
        .Custom(Field<Scroller>("sensitivity", &Scroller::sensitivity))
        .Custom(Field<Scroller>("inertia", &Scroller::inertia))
        .Custom(Field<Scroller>("decelerationRate", &Scroller::decelerationRate))
        .Custom(std::move(snapField))
        .Custom(Field<Scroller>("draggable", &Scroller::draggable))
        .Custom(Field<Scroller>("scrollbar", &Scroller::scrollbar));
}

}  // namespace MorvaneUI
