/*
 * Moves a content rect inside a view rect by drag, wheel and scrollbar, and reports the result to
 * scrollbars and listeners. The pointer handlers and SetNormalizedPosition move the content at
 * once; LateUpdate adds spring-back and inertia, then compares with the last reported state to
 * decide whether to notify. All of them share viewBounds_ and contentBounds_, both in the view's
 * local space, so UpdateBounds must run before CalculateOffset reads them and again after the
 * content has moved.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/MathUtil.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

// Softens an overshoot so that it approaches the view size but never reaches it, keeping the sign:
// with a view of 100, an overshoot of 100 gives about 35.5. A view of size 0 returns early because
// it is a divisor.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize == 0.0f) return 0.0f;
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

RectTransform* ScrollRect::viewRect() const {
    RectTransform* v = viewport_.Get();
    return v ? v : rectTransform();
}

void ScrollRect::setHorizontalScrollbar(Scrollbar* scrollbar) {
    // The listeners must go before the reference changes, or the old scrollbar could no longer be
    // reached to remove its listener. This drops both axes, so both are added again below; while
    // inactive, that is left to OnEnable.
    ListenToScrollbars(false);
    horizontalScrollbar_ = scrollbar;
    if (IsActive()) ListenToScrollbars(true);
}

void ScrollRect::setVerticalScrollbar(Scrollbar* scrollbar) {
    ListenToScrollbars(false);
    verticalScrollbar_ = scrollbar;
    if (IsActive()) ListenToScrollbars(true);
}

// Removes an earlier listener before adding one, so repeated calls with true leave a single
// listener per scrollbar. An id of 0 means none. The lambdas capture this, which is why OnDisable
// has to take them off.
void ScrollRect::ListenToScrollbars(bool listen) {
    if (Scrollbar* h = horizontalScrollbar_.Get()) {
        if (horizontalListener_) h->onValueChanged().RemoveListener(horizontalListener_);
        horizontalListener_ = listen ? h->onValueChanged().AddListener([this](float v) { SetNormalizedPosition(v, 0); }) : 0;
    } else {
        horizontalListener_ = 0;
    }
    if (Scrollbar* v = verticalScrollbar_.Get()) {
        if (verticalListener_) v->onValueChanged().RemoveListener(verticalListener_);
        verticalListener_ = listen ? v->onValueChanged().AddListener([this](float x) { SetNormalizedPosition(x, 1); }) : 0;
    } else {
        verticalListener_ = 0;
    }
}

void ScrollRect::OnEnable() { ListenToScrollbars(true); }

void ScrollRect::OnDisable() {
    ListenToScrollbars(false);
    dragging_ = false;
    scrolling_ = false;
    // Makes the first use after the next enable bring the layout up to date again.
    hasRebuiltLayout_ = false;
    velocity_ = glm::vec2(0.0f);
}

// Rect sizes may be out of date on first use, so a canvas update is forced once per enable. While
// a rebuild is already running none is started from inside it.
void ScrollRect::EnsureLayoutHasRebuilt() {
    if (!hasRebuiltLayout_ && !LayoutRebuilder::isRebuilding()) Canvas::ForceUpdateCanvases();
    hasRebuiltLayout_ = true;
}

ScrollRect::Bounds ScrollRect::ContentBoundsInView() const {
    RectTransform* c = content_.Get();
    if (!c) return {};
    const auto corners = c->GetWorldCorners();
    const glm::mat4 toView = viewRect()->transform()->worldToLocalMatrix();
    // Starts inside out so that the first corner replaces both limits. The result is a box along
    // the view's axes even when the content is rotated.
    Bounds b{glm::vec2(std::numeric_limits<float>::max()), glm::vec2(std::numeric_limits<float>::lowest())};
    for (const glm::vec3& w : corners) {
        const glm::vec2 p(toView * glm::vec4(w, 1.0f));
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

void ScrollRect::UpdateBounds() {
    const Rect view = viewRect()->rect();
    viewBounds_ = {view.min(), view.max()};
    contentBounds_ = ContentBoundsInView();
    RectTransform* c = content_.Get();
    if (!c) return;
    // Content smaller than the view counts as the view's size, grown away from its pivot, so it
    // cannot scroll.
    auto adjust = [this, c](Bounds& content) {
        glm::vec2 size = content.size();
        glm::vec2 centre = content.center();
        const glm::vec2 excess = viewBounds_.size() - size;
        for (int a = 0; a < 2; ++a)
            if (excess[a] > 0.0f) {
                // Shifting the centre by the pivot's distance from the middle keeps the pivot side
                // in place: content 0 to 60 with pivot 0 in a view 0 to 100 has excess 40, its
                // centre moves from 30 to 50, and it becomes 0 to 100.
                centre[a] -= excess[a] * (c->pivot()[a] - 0.5f);
                size[a] = viewBounds_.size()[a];
            }
        content = {centre - size * 0.5f, centre + size * 0.5f};
    };
    adjust(contentBounds_);
}

// Returns the shift that would bring the content back over the view if it first moved by delta.
// For a view 0 to 100, content at 10 to 210 gives -10, and content at -150 to 50 gives 50. The
// 0.001 margin ignores rounding, and a disabled axis yields 0.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    if (movementType_ == MovementType::Unrestricted) return offset;
    const glm::vec2 min = contentBounds_.min + delta;
    const glm::vec2 max = contentBounds_.max + delta;
    if (horizontal_) {
        const float maxOffset = viewBounds_.max.x - max.x;
        const float minOffset = viewBounds_.min.x - min.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical_) {
        const float maxOffset = viewBounds_.max.y - max.y;
        const float minOffset = viewBounds_.min.y - min.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
    RectTransform* c = content_.Get();
    if (!c) return;
    const glm::vec2 current = c->anchoredPosition();
    // A disabled axis keeps its present value, whatever the caller asked for.
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    if (position != current) {
        c->setAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    // Stops content that is still coasting before a drag takes hold.
    velocity_ = glm::vec2(0.0f);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !IsActive() || !content_) return;
    UpdateBounds();
    pointerStartLocalCursor_ =
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewRect(), eventData.position, eventData.pressEventCamera())
            .value_or(glm::vec2(0.0f));
    // OnDrag measures from these two starting values, not from the previous event, so corrections
    // made along the way do not add up.
    contentStartPosition_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || eventData.button != InputButton::Left || !IsActive() || !content_) return;
    const auto local =
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewRect(), eventData.position, eventData.pressEventCamera());
    if (!local) return;
    UpdateBounds();
    glm::vec2 position = contentStartPosition_ + (*local - pointerStartLocalCursor_);
    // contentBounds_ describes the content where it is now, so the offset needs the difference
    // from the present position.
    const glm::vec2 offset = CalculateOffset(position - content_->anchoredPosition());
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        // The line above has already put the content back at the edge; this lets it out again by
        // the softened amount. A pull 100 past the edge of a 100 wide view shows as about 35.5.
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    // velocity_ is kept, so LateUpdate can let the content coast on.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!IsActive() || !content_) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    glm::vec2 delta = eventData.scrollDelta;
    // Wheel down is positive; content up is positive.
    delta.y *= -1.0f;
    // With a single axis enabled the stronger wheel direction drives it, so an ordinary vertical
    // wheel also scrolls a horizontal list.
    if (vertical_ && !horizontal_) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal_ && !vertical_) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    if (eventData.IsScrolling()) scrolling_ = true;
    glm::vec2 position = content_->anchoredPosition() + delta * scrollSensitivity_;
    // Elastic content may overshoot here; LateUpdate pulls it back.
    if (movementType_ == MovementType::Clamped) position += CalculateOffset(position - content_->anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.Get();
    if (!c) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime();
    glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    if (dt > 0.0f) {
        if (!dragging_ && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
            glm::vec2 position = c->anchoredPosition();
            for (int a = 0; a < 2; ++a) {
                // The spring takes precedence over inertia on an axis that is out of bounds. Wheel
                // input in the same frame triples the smoothing time, so the spring works against
                // it more gently.
                if (movementType_ == MovementType::Elastic && offset[a] != 0.0f) {
                    float speed = velocity_[a];
                    const float smoothTime = scrolling_ ? elasticity_ * 3.0f : elasticity_;
                    position[a] = SmoothDamp(position[a], position[a] + offset[a], speed, smoothTime, dt);
                    // Cuts off the slow tail, so the velocity really reaches zero and the motion
                    // ends.
                    if (std::fabs(speed) < 1.0f) speed = 0.0f;
                    velocity_[a] = speed;
                } else if (inertia_) {
                    // Raising the rate to dt makes the decay independent of the frame rate: a rate
                    // of 0.135 leaves 13.5% of the speed after one second at any number of frames.
                    velocity_[a] *= std::pow(decelerationRate_, dt);
                    if (std::fabs(velocity_[a]) < 1.0f) velocity_[a] = 0.0f;
                    position[a] += velocity_[a] * dt;
                } else {
                    velocity_[a] = 0.0f;
                }
            }
            if (movementType_ == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
            SetContentAnchoredPosition(position);
        }
        if (dragging_ && inertia_) {
            // prevPosition_ still holds the last reported position, as it is updated only further
            // down. The blend smooths jitter: a frame of 0.016 s takes 16% of the new velocity,
            // and one of 0.1 s or longer takes all of it.
            const glm::vec2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
            velocity_ += (newVelocity - velocity_) * std::clamp(dt * 10.0f, 0.0f, 1.0f);
        }
    }
    if (viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ || c->anchoredPosition() != prevPosition_) {
        UpdateScrollbars(offset);
        onValueChanged_.Invoke(normalizedPosition());
        // Stored after the callback, so a move that a listener makes through setNormalizedPosition
        // is not reported again in the next frame.
        prevPosition_ = c->anchoredPosition();
        prevViewBounds_ = viewBounds_;
        prevContentBounds_ = contentBounds_;
    }
    scrolling_ = false;
}

void ScrollRect::UpdateScrollbars(glm::vec2 offset) {
    if (Scrollbar* h = horizontalScrollbar_.Get()) {
        // The handle shows the visible share and shrinks with overshoot: a view of 100 over
        // content of 400 gives 0.25, and 20 past the edge gives 0.2.
        h->setSize(contentBounds_.size().x > 0.0f
                       ? std::clamp((viewBounds_.size().x - std::fabs(offset.x)) / contentBounds_.size().x, 0.0f, 1.0f)
                       : 1.0f);
        // Set without notifying, or the change would come back through the listener into
        // SetNormalizedPosition and could zero the velocity.
        h->SetValueWithoutNotify(horizontalNormalizedPosition());
    }
    if (Scrollbar* v = verticalScrollbar_.Get()) {
        v->setSize(contentBounds_.size().y > 0.0f
                       ? std::clamp((viewBounds_.size().y - std::fabs(offset.y)) / contentBounds_.size().y, 0.0f, 1.0f)
                       : 1.0f);
        v->SetValueWithoutNotify(verticalNormalizedPosition());
    }
}

float ScrollRect::horizontalNormalizedPosition() {
    UpdateBounds();
    const float content = contentBounds_.size().x;
    const float view = viewBounds_.size().x;
    // With nothing to scroll the division below would have no usable divisor, so the answer is one
    // of the two ends.
    if (content <= view || Approximately(content, view)) return viewBounds_.min.x > contentBounds_.min.x ? 1.0f : 0.0f;
    // 0 means the left edges meet and 1 the right edges: content of 300 starting at -50 in a view
    // 0 to 100 gives 50 / 200 = 0.25. Overshoot can lead outside 0 to 1.
    return (viewBounds_.min.x - contentBounds_.min.x) / (content - view);
}

float ScrollRect::verticalNormalizedPosition() {
    UpdateBounds();
    const float content = contentBounds_.size().y;
    const float view = viewBounds_.size().y;
    if (content <= view || Approximately(content, view)) return viewBounds_.min.y > contentBounds_.min.y ? 1.0f : 0.0f;
    // 0 is the bottom of the content and 1 its top.
    return (viewBounds_.min.y - contentBounds_.min.y) / (content - view);
}

glm::vec2 ScrollRect::normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }

void ScrollRect::setNormalizedPosition(glm::vec2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content_.Get();
    if (!c) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    // The reverse of the normalized getters: for a view 0 to 100, content of 300 and value 0.25,
    // 200 is hidden and the content must start at -50. The anchored position then shifts by the
    // distance from the present start to that one.
    const float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
    const float contentMin = viewBounds_.min[axis] - value * hidden;
    glm::vec2 position = c->anchoredPosition();
    const float target = position[axis] + contentMin - contentBounds_.min[axis];
    // Smaller steps are ignored, which also leaves the velocity alone. A real move stops inertia
    // on this axis only.
    if (std::fabs(position[axis] - target) > 0.01f) {
        position[axis] = target;
        c->setAnchoredPosition(position);
        velocity_[axis] = 0.0f;
        UpdateBounds();
    }
}

}  // namespace engine
