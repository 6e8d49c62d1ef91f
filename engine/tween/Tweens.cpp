/*
 * Makes tweens for transform properties and ends tweens in bulk. The vector properties hand a
 * getter and setter pair to TransformTween, which wraps them around a reference and names the
 * transform as the target, so that Kill can find the tween later. The bulk calls walk a copied
 * list of owners from the runtime, because ending a tween changes the live list and may run
 * callbacks.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenRuntime.h"

namespace engine {
namespace {

// The getter and setter go through the handle: the tween checks its target before every step, and
// the handle keeps a stray call from reaching a dead transform.
Tween TransformTween(Transform* transform, const char* name, glm::vec3 to, float duration,
                     glm::vec3 (*get)(const Transform&), void (*set)(Transform&, glm::vec3)) {
    if (!transform) {
        Log::Error(std::string("Tweens::") + name + ": no transform");
        return {};
    }
    Ref<Transform> ref(transform);
    return Tweens::To<glm::vec3>([ref, get] { return ref ? get(*ref) : glm::vec3(0.0f); },
                                 [ref, set](glm::vec3 v) {
                                     if (ref) set(*ref, v);
                                 },
                                 to, duration, Ref<Object>(transform));
}

// A match ends as a whole and counts once, with no descent into its entries. Otherwise the search
// goes into the sequence: one without a target that holds three tweens, two of them on this
// target, adds 2 and plays on.
void CountAndKill(const std::shared_ptr<detail::TweenCore>& c, const Ref<Object>& target, bool complete, int& n) {
    // A completion callback run earlier in the walk may have ended this one already.
    if (c->ended) return;
    if (c->setup.hasTarget && c->setup.target == target) {
        if (detail::KillTweenCore(*c, complete)) ++n;
        return;
    }
    for (auto& e : c->entries)
        if (e.tween) CountAndKill(e.tween, target, complete, n);
}

}  // namespace

Tween Tweens::LocalScale(Transform* transform, glm::vec3 to, float duration) {
    // The lambdas here and below capture nothing, as they must to convert to the plain function
    // pointers TransformTween takes.
    return TransformTween(
        transform, "LocalScale", to, duration, [](const Transform& t) { return t.localScale(); },
        [](Transform& t, glm::vec3 v) { t.setLocalScale(v); });
}

Tween Tweens::LocalPosition(Transform* transform, glm::vec3 to, float duration) {
    return TransformTween(
        transform, "LocalPosition", to, duration, [](const Transform& t) { return t.localPosition(); },
        [](Transform& t, glm::vec3 v) { t.setLocalPosition(v); });
}

Tween Tweens::Position(Transform* transform, glm::vec3 to, float duration) {
    return TransformTween(
        transform, "Position", to, duration, [](const Transform& t) { return t.position(); },
        [](Transform& t, glm::vec3 v) { t.setPosition(v); });
}

Tween Tweens::LocalEulerAngles(Transform* transform, glm::vec3 to, float duration) {
    return TransformTween(
        transform, "LocalEulerAngles", to, duration, [](const Transform& t) { return t.localEulerAngles(); },
        [](Transform& t, glm::vec3 v) { t.setLocalEulerAngles(v); });
}

Tween Tweens::PositionAxis(Transform* transform, int axis, float to, float duration) {
    // The axis indexes a vector of three components later on, so it is checked before any tween
    // exists.
    if (!transform || axis < 0 || axis > 2) {
        Log::Error("Tweens::PositionAxis: no transform or an axis outside 0..2 (" + std::to_string(axis) + ")");
        return {};
    }
    Ref<Transform> ref(transform);
    return To<float>([ref, axis] { return ref ? ref->position()[axis] : 0.0f; },
                     [ref, axis](float v) {
                         if (!ref) return;
                         // The position is read again at each step and only one component
                         // replaced, so tweens on other axes can run at the same time. With x and
                         // y tweens on one transform, each keeps what the other wrote.
                         glm::vec3 p = ref->position();
                         p[axis] = v;
                         ref->setPosition(p);
                     },
                     to, duration, Ref<Object>(transform));
}

Sequence Tweens::NewSequence() {
    // The runtime's live list also owns the core, so it outlives this local pointer.
    auto c = detail::NewTweenCore(true);
    return TweenAccess::MakeSequence(c->slot, c->generation);
}

int Tweens::Kill(const Ref<Object>& target, bool complete) {
    if (!detail::Given(target)) return 0;
    int n = 0;
    for (auto& c : detail::LiveTweens()) CountAndKill(c, target, complete, n);
    return n;
}

// A sequence counts as one, whatever it holds. Tweens made by completion callbacks during the walk
// are not in the copied list and stay alive.
int Tweens::KillAll(bool complete) {
    int n = 0;
    for (auto& c : detail::LiveTweens())
        if (detail::KillTweenCore(*c, complete)) ++n;
    return n;
}

// Counts top-level tweens only, including those still in their delay; entries inside sequences are
// left out.
int Tweens::ActiveCount() { return static_cast<int>(detail::LiveTweens().size()); }

}  // namespace engine
