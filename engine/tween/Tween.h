#pragma once
// Handle of a running tween or sequence: slot id + generation, active until the tween completes or
// is killed; a stale handle does nothing. Setters chain and are meant for the frame the tween is
// made in (a tween first moves in the next frame's Routines phase).
#include <cstdint>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine {

class Tween {
public:
    Tween() = default;

    std::uint32_t id() const { return id_; }
    std::uint32_t generation() const { return generation_; }
    // Made and neither completed nor killed.
    bool IsActive() const;

    // Ends the tween; with `complete` it first jumps to its end (end value, completion callbacks).
    // False when it was not active.
    bool Kill(bool complete = false);
    bool Complete() { return Kill(true); }

    Tween& SetEase(Ease ease);
    // Eased by a curve over the curve's own time span, read at the same share of it.
    Tween& SetEase(const AnimationCurve& curve);
    Tween& SetDelay(float seconds);
    // Unscaled frame time instead of scaled (runs on at time scale 0).
    Tween& SetIgnoreTimeScale(bool ignore = true);
    // The tween ends quietly (no callbacks) once the target is destroyed or being destroyed.
    Tween& SetTarget(Ref<Object> target);
    Tween& OnComplete(std::function<void()> callback);
    // After every step that moved the tween.
    Tween& OnUpdate(std::function<void()> callback);

    bool operator==(const Tween&) const = default;

protected:
    friend struct TweenAccess;
    Tween(std::uint32_t id, std::uint32_t generation) : id_(id), generation_(generation) {}
    std::uint32_t id_ = 0;
    std::uint32_t generation_ = 0;
};

namespace detail {

// What a typed tween needs from the runtime: `begin` runs once, when the tween starts moving (after
// its delay), to take the start value; `apply` gets the eased share of the way.
struct TweenSetup {
    float duration = 0.0f;
    std::function<void()> begin;
    std::function<void(float eased)> apply;
    Ref<Object> target;
    bool hasTarget = false;
};

Tween CreateTween(TweenSetup setup);

}  // namespace detail

}  // namespace engine
