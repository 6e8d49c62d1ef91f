/*
 * Forwards each handle call to the core named by its id and generation, looked up afresh every
 * time so that no pointer is held between calls. On an ended tween the setters do nothing and
 * still return the handle, so chains go on.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/tween/TweenRuntime.h"

namespace engine {

bool Tween::IsActive() const { return detail::ResolveTween(id_, generation_) != nullptr; }

bool Tween::Kill(bool complete) {
    detail::TweenCore* c = detail::ResolveTween(id_, generation_);
    return c && detail::KillTweenCore(*c, complete);
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* c = detail::ResolveTween(id_, generation_)) {
        c->ease = ease;
        // A non-empty curve wins over the ease when a step is eased, so it must go for the new
        // ease to count.
        c->curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    // The curve is copied, so the caller may change or drop its own afterwards.
    if (auto* c = detail::ResolveTween(id_, generation_)) c->curve = std::make_shared<const AnimationCurve>(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto* c = detail::ResolveTween(id_, generation_)) c->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
    if (auto* c = detail::ResolveTween(id_, generation_)) c->ignoreTimeScale = ignore;
    return *this;
}

Tween& Tween::SetTarget(Ref<Object> target) {
    if (auto* c = detail::ResolveTween(id_, generation_)) {
        // A reference whose object has died still counts as a target, and the tween then ends at
        // its next step. Only an all-zero reference means no target.
        c->setup.hasTarget = target.slot() != 0 || target.generation() != 0;
        c->setup.target = target;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* c = detail::ResolveTween(id_, generation_)) c->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto* c = detail::ResolveTween(id_, generation_)) c->onUpdate = std::move(callback);
    return *this;
}

namespace detail {

Tween CreateTween(TweenSetup setup) {
    auto c = NewTweenCore(false);
    c->setup = std::move(setup);
    // A zero duration finishes in the first step that gets past the delay.
    c->setup.duration = std::max(0.0f, c->setup.duration);
    return TweenAccess::MakeTween(c->slot, c->generation);
}

}  // namespace detail
}  // namespace engine
