#pragma once
// Tweens: values moved over time by an easing curve, then completion callbacks.
// Promises:
//  - Every tween and sequence advances once per frame in the Routines phase, after the routines;
//    a tween made during frame N first moves in frame N + 1, by that frame's time (scaled by
//    default, unscaled per tween), its delay first. The end value is set exactly on the last step.
//  - Easing: the 31 curves of Ease.h (kDefaultEase, OutQuad, unless set) or a keyframed curve.
//  - Whole numbers are rounded to the nearest (halves away from zero).
//  - Kill without completing (no callbacks), or complete at once; kill every tween of a target.
//  - A tween with a target (every transform tween has its transform) ends quietly once the target
//    is destroyed or being destroyed.
//  - A throw from a setter or callback is logged as an exception; a throwing setter ends its tween.
// Main thread only.
#include <cmath>
#include <functional>
#include <memory>
#include <type_traits>

#include <glm/glm.hpp>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

namespace detail {

template <class T>
T Interpolate(const T& from, const T& to, float eased) {
    if constexpr (std::is_same_v<T, int>) {
        return static_cast<int>(std::lround(from + (static_cast<double>(to) - from) * eased));
    } else {
        return from + (to - from) * eased;
    }
}

inline bool Given(const Ref<Object>& target) { return target.slot() != 0 || target.generation() != 0; }

}  // namespace detail

class Tweens {
public:
    // From a fixed start to an end; `onStep` gets every value. T: float, int, glm::vec2/3/4.
    template <class T>
    static Tween FromTo(T from, T to, float duration, std::function<void(T)> onStep, Ref<Object> target = {}) {
        detail::TweenSetup setup;
        setup.duration = duration;
        setup.apply = [from, to, onStep = std::move(onStep)](float eased) {
            if (onStep) onStep(detail::Interpolate(from, to, eased));
        };
        setup.hasTarget = detail::Given(target);
        setup.target = target;
        return detail::CreateTween(std::move(setup));
    }

    // From the value `getter` reads when the tween starts moving to `to`.
    template <class T>
    static Tween To(std::function<T()> getter, std::function<void(T)> setter, T to, float duration,
                    Ref<Object> target = {}) {
        auto from = std::make_shared<T>();
        detail::TweenSetup setup;
        setup.duration = duration;
        setup.begin = [from, getter = std::move(getter)] { *from = getter(); };
        setup.apply = [from, to, setter = std::move(setter)](float eased) {
            setter(detail::Interpolate(*from, to, eased));
        };
        setup.hasTarget = detail::Given(target);
        setup.target = target;
        return detail::CreateTween(std::move(setup));
    }

    static Tween Float(float from, float to, float duration, std::function<void(float)> onStep) {
        return FromTo<float>(from, to, duration, std::move(onStep));
    }
    static Tween Int(int from, int to, float duration, std::function<void(int)> onStep) {
        return FromTo<int>(from, to, duration, std::move(onStep));
    }
    static Tween Vector2(glm::vec2 from, glm::vec2 to, float duration, std::function<void(glm::vec2)> onStep) {
        return FromTo<glm::vec2>(from, to, duration, std::move(onStep));
    }
    static Tween Vector3(glm::vec3 from, glm::vec3 to, float duration, std::function<void(glm::vec3)> onStep) {
        return FromTo<glm::vec3>(from, to, duration, std::move(onStep));
    }
    // Colours as RGBA, alpha included.
    static Tween Color(glm::vec4 from, glm::vec4 to, float duration, std::function<void(glm::vec4)> onStep) {
        return FromTo<glm::vec4>(from, to, duration, std::move(onStep));
    }

    // Transform tweens start from the transform's value when they start moving.
    static Tween LocalScale(Transform* transform, glm::vec3 to, float duration);
    static Tween LocalPosition(Transform* transform, glm::vec3 to, float duration);
    static Tween Position(Transform* transform, glm::vec3 to, float duration);
    // One world axis (0 x, 1 y, 2 z); the other two are left as they are at each step.
    static Tween PositionAxis(Transform* transform, int axis, float to, float duration);
    // Euler angles in degrees, interpolated as numbers (a turn of 360 is a full turn).
    static Tween LocalEulerAngles(Transform* transform, glm::vec3 to, float duration);

    static Sequence NewSequence();

    // Kills every tween (sequence entries included) whose target is `target`; answers how many.
    static int Kill(const Ref<Object>& target, bool complete = false);
    static int KillAll(bool complete = false);
    // Active tweens outside sequences (a sequence counts once).
    static int ActiveCount();
};

}  // namespace engine
