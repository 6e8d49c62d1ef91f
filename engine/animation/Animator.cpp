/*
 * Runs a controller's state graph: parameters choose transitions, states play clips, and clips
 * give events and curve values. Rebind copies the graph's parameters and puts each layer in its
 * default state; most entry points first call BindIfChanged to notice a different graph. Update
 * advances every layer through AdvanceLayer, which asks Ready for transitions and CollectEvents
 * for passed events. It then writes the curves and dispatches the queued events last, since
 * handlers may destroy the animator. State time is kept in seconds at the state's speed and is not
 * wrapped for loops.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationModule.h"
#include "engine/assets/Asset.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

using Mode = AnimatorConditionMode;
using Type = AnimatorControllerParameterType;

const char* KindName(int kind) {
    // Indexed by the numeric value of Kind, so the order must follow that enum or warnings would
    // name the wrong kind.
    static const char* kNames[] = {"Float", "Int", "Bool", "Trigger"};
    return kNames[kind];
}

// Calls made by id may carry no name, so the warning then shows the number, as in "id 42" instead
// of "'Run'".
std::string Named(std::int32_t id, const std::string& name) {
    return name.empty() ? "id " + std::to_string(id) : "'" + name + "'";
}

}  // namespace

bool AnimatorStateInfo::IsName(const std::string& name) const { return AnimatorNameHash(name) == shortNameHash; }

void Animator::setRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller) {
    controller_ = std::move(controller);
    // Rebinds even when the same controller is assigned again, which restarts its states and
    // resets its parameters.
    Rebind();
}

void Animator::Rebind() {
    bound_ = controller_ ? controller_->graph() : nullptr;
    // Layers go first, so without a graph layerCount-driven loops have nothing to walk. The
    // parameters are cleared only below, once there is a graph: values set without a controller
    // stay until one is bound, and are then replaced by its defaults.
    layers_.clear();
    if (!bound_) return;
    params_.clear();
    for (const AnimatorControllerParameter& p : bound_->parameters) {
        Param v;
        switch (p.type) {
        case Type::Float: v.kind = Kind::Float; v.f = p.defaultFloat; break;
        case Type::Int: v.kind = Kind::Int; v.i = p.defaultInt; break;
        case Type::Bool: v.kind = Kind::Bool; v.b = p.defaultBool; break;
        case Type::Trigger: v.kind = Kind::Trigger; break;
        }
        params_[p.nameHash] = v;
    }
    // Sized before the loop, because Enter writes into layers_. Starting at time 0 leaves the
    // events at 0 pending for the first advance.
    layers_.resize(bound_->layers.size());
    for (std::size_t l = 0; l < layers_.size(); ++l) Enter(static_cast<int>(l), bound_->layers[l].defaultState, 0.0f);
}

// Compares graphs, not controllers, so calling it often is cheap and a running state is not
// disturbed while the graph stays the same.
void Animator::BindIfChanged() {
    const AnimatorController* g = controller_ ? controller_->graph() : nullptr;
    if (g != bound_) Rebind();
}

const std::vector<AnimatorControllerParameter>& Animator::parameters() const {
    static const std::vector<AnimatorControllerParameter> none;
    return bound_ ? bound_->parameters : none;
}

// --- parameters ---

Animator::Param* Animator::Find(std::int32_t id, Kind kind, const std::string& name, bool forWrite) {
    // Must come before the lookup, since a rebind clears and refills params_.
    BindIfChanged();
    auto it = params_.find(id);
    if (it == params_.end()) {
        if (bound_) {
            Log::Warning("Animator: parameter " + Named(id, name) + " does not exist", this);
            return nullptr;
        }
        if (!forWrite) return nullptr;
        // No controller: parameters come into being as they are set.
        it = params_.emplace(id, Param{kind}).first;
    }
    // A kind is fixed once the parameter exists, also for one created by a write without a
    // controller; a later call of another kind changes nothing.
    if (it->second.kind != kind) {
        Log::Warning("Animator: parameter " + Named(id, name) + " is not a " + KindName(static_cast<int>(kind)), this);
        return nullptr;
    }
    // Points into params_, so it is to be used at once and not kept across a Rebind.
    return &it->second;
}

// Being const, this neither rebinds nor creates anything. A missing parameter or one of another
// kind reads as a fresh Param of the wanted kind, with a warning only while a graph is bound.
Animator::Param Animator::Value(std::int32_t id, Kind kind, const std::string& name) const {
    auto it = params_.find(id);
    if (it == params_.end() || it->second.kind != kind) {
        if (bound_) Log::Warning("Animator: no " + std::string(KindName(static_cast<int>(kind))) + " parameter " + Named(id, name), this);
        return Param{kind};
    }
    return it->second;
}

// A trigger shares the b field with bools. It stays set until a transition that tests it fires,
// ResetTrigger clears it, or a rebind replaces it.
void Animator::SetTrigger(std::int32_t id, const std::string& name) {
    if (Param* p = Find(id, Kind::Trigger, name, true)) p->b = true;
}
void Animator::ResetTrigger(std::int32_t id, const std::string& name) {
    if (Param* p = Find(id, Kind::Trigger, name, true)) p->b = false;
}
void Animator::SetBool(std::int32_t id, bool value, const std::string& name) {
    if (Param* p = Find(id, Kind::Bool, name, true)) p->b = value;
}
void Animator::SetInteger(std::int32_t id, std::int32_t value, const std::string& name) {
    if (Param* p = Find(id, Kind::Int, name, true)) p->i = value;
}
void Animator::SetFloat(std::int32_t id, float value, const std::string& name) {
    if (Param* p = Find(id, Kind::Float, name, true)) p->f = value;
}

// --- states ---

std::shared_ptr<AnimationClip> Animator::StateClip(int layer, int state) const {
    const AnimatorState& s = bound_->layers[layer].states[state];
    // Asked of controller_ and not of the bound_ graph, so a controller can supply other clips for
    // the same states. A state without a clip gives null.
    return s.clip ? controller_->Resolve(s.clip) : nullptr;
}

// Length in state seconds: a 0.8 second clip at speed 2 lasts 0.4. Without a clip it is 0, which
// callers read as having no duration.
float Animator::StateLength(int layer, int state) const {
    const float stateSpeed = bound_->layers[layer].states[state].speed;
    auto clip = StateClip(layer, state);
    return clip ? clip->length / stateSpeed : 0.0f;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    // This const method cannot rebind, so when the controller's graph has changed since the last
    // bind it returns the default info instead of indexing layers that belong to the old graph.
    if (!bound_ || !controller_ || controller_->graph() != bound_ || layer < 0 || layer >= layerCount()) return info;
    const LayerState& ls = layers_[layer];
    info.shortNameHash = bound_->layers[layer].states[ls.state].nameHash;
    info.length = StateLength(layer, ls.state);
    // Not limited to 1, since state time keeps growing: 0.6 seconds in a 0.4 second state gives
    // 1.5. A state without length reports 1, as if finished.
    info.normalizedTime = info.length > 0.0f ? static_cast<float>(ls.time / info.length) : 1.0f;
    auto clip = StateClip(layer, ls.state);
    info.loop = clip && clip->loop;
    return info;
}

bool Animator::IsInTransition(int layer) const {
    // During a transition the layer is already in the target state; transitionLeft only counts
    // down the remaining duration.
    return layer >= 0 && layer < layerCount() && layers_[layer].transitionLeft > 0.0f;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    BindIfChanged();
    const std::int32_t hash = StringToHash(stateName);
    for (int l = 0; l < layerCount(); ++l) {
        // A negative layer searches all layers, and the first one that has the state is entered;
        // the others are left alone.
        if (layer >= 0 && l != layer) continue;
        const int state = bound_->layers[l].FindState(hash);
        if (state < 0) continue;
        // Negative starts count as 0. A start of 0.5 in a 0.4 second state enters at 0.2 seconds.
        // No event fires here; that waits for the next Update.
        Enter(l, state, std::max(0.0f, normalizedTime) * StateLength(l, state));
        return;
    }
    Log::Warning("Animator.Play: state '" + stateName + "' could not be found on layer " + std::to_string(layer), this);
}

// The same search for a caller that already has the hash.
void Animator::Play(std::int32_t stateNameHash, int layer, float normalizedTime) {
    BindIfChanged();
    for (int l = 0; l < layerCount(); ++l) {
        if (layer >= 0 && l != layer) continue;
        const int state = bound_->layers[l].FindState(stateNameHash);
        if (state < 0) continue;
        Enter(l, state, std::max(0.0f, normalizedTime) * StateLength(l, state));
        return;
    }
    Log::Warning("Animator.Play: state id " + std::to_string(stateNameHash) + " could not be found", this);
}

void Animator::Enter(int layer, int state, double time) {
    LayerState& ls = layers_[layer];
    ls.state = state;
    ls.time = time;
    // Entering a state ends the countdown of a transition still under way; AdvanceLayer sets a new
    // one after this call.
    ls.transitionLeft = 0.0f;
    // -1 marks that events at time 0 are still due. A start further in skips the events before it.
    ls.eventsFrom = time > 0.0 ? time : -1.0;
}

// All conditions must hold, and an empty list holds at once, so a transition without conditions
// depends on its exit time alone.
bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        auto it = params_.find(bound_->parameters[c.parameter].nameHash);
        if (it == params_.end()) return false;
        const Param& p = it->second;
        const float value = p.kind == Kind::Float ? p.f : static_cast<float>(p.i);
        bool ok = false;
        switch (c.mode) {
        case Mode::If: ok = p.b; break;
        case Mode::IfNot: ok = !p.b; break;
        case Mode::Greater: ok = value > c.threshold; break;
        case Mode::Less: ok = value < c.threshold; break;
        // The threshold is cut to a whole number for the integer comparison, so 2.9 compares as 2.
        case Mode::Equals: ok = p.i == static_cast<std::int32_t>(c.threshold); break;
        case Mode::NotEqual: ok = p.i != static_cast<std::int32_t>(c.threshold); break;
        }
        if (!ok) return false;
    }
    return true;
}

// The first match in list order wins, so the order of the transitions is their priority.
const AnimatorStateTransition* Animator::Ready(int layer) const {
    const LayerState& ls = layers_[layer];
    const float length = StateLength(layer, ls.state);
    for (const AnimatorStateTransition& t : bound_->layers[layer].transitions) {
        // A negative from means any state, except that it does not re-enter the state it leads to.
        // Otherwise the transition must start at the current state.
        if (t.from >= 0 ? t.from != ls.state : t.to == ls.state) continue;
        // An exit time of 0.75 in a 0.8 second state is met from 0.6 seconds on, and stays met
        // because state time is not wrapped. In a state of no length the exit time is ignored.
        if (t.exitTime && length > 0.0f && ls.time + kExitTolerance < static_cast<double>(*t.exitTime) * length) continue;
        if (ConditionsHold(t)) return &t;
    }
    return nullptr;
}

// Queues the events passed between two state times without calling anything. The start is
// exclusive and the end inclusive, so two advances that meet at one time fire an event there once.
// A negative from means the state has just begun, so events at 0 count as well.
void Animator::CollectEvents(int layer, double from, double to, std::vector<PendingEvent>& events) {
    auto clip = StateClip(layer, layers_[layer].state);
    if (!clip || clip->events.empty()) return;
    // State time runs at the state's speed; events are placed in clip time.
    const double stateSpeed = bound_->layers[layer].states[layers_[layer].state].speed;
    // At speed 2, state times 0.1 to 0.3 become clip times 0.2 to 0.6, which takes in an event at
    // 0.5.
    const double a = from * stateSpeed, b = to * stateSpeed, len = clip->length;
    // The tolerance is added at both the exclusive start and the inclusive end, so an event that
    // rounding puts just past an edge belongs to the earlier range and is not repeated in the
    // next.
    auto emit = [&](double lo, double hi, bool includeLo) {
        for (const AnimationEvent& e : clip->events)
            if ((includeLo ? e.time >= lo - kExitTolerance : e.time > lo + kExitTolerance) && e.time <= hi + kExitTolerance)
                events.push_back({e.functionName, e.stringParameter});
    };
    // A one-shot is cut at its length: events there fire when the end is reached, and nothing more
    // fires once the start lies at or past it.
    if (!clip->loop || len <= 0.0) {
        if (from < 0.0) emit(0.0, std::min(b, len), true);
        else if (a < len) emit(a, std::min(b, len), false);
        return;
    }
    // A looping clip fires its events once per pass: those at 0 as a pass begins, those at the
    // length as it ends.
    if (from < 0.0) emit(0.0, 0.0, true);
    // Turns the -1 marker into 0. The range below then leaves out its start, because the events at
    // 0 were queued just above.
    const double start = std::max(a, 0.0);
    // Brings the start into one pass: 1.8 in a 0.8 second clip becomes 0.2.
    double lo = start - std::floor(start / len) * len;
    bool includeLo = false;
    // Rounding can leave a boundary just short of the length; it is treated as the beginning of
    // the next pass.
    if (len - lo < kExitTolerance) lo = 0.0;
    if (lo < kExitTolerance && start > 0.0) {
        lo = 0.0;
        includeLo = true;  // the previous advance ended on this boundary
    }
    double remaining = b - start;
    // From 0.6 to 1.0 in a 0.8 second clip, the first pass covers 0.6 to 0.8 and the second 0 to
    // 0.2, this time with events at 0. After 1000 passes the events of the remaining time are
    // dropped, which bounds the work of one huge step.
    for (int pass = 0; remaining > kExitTolerance && pass < 1000; ++pass) {
        const double end = std::min(len, lo + remaining);
        emit(lo, end, includeLo);
        remaining -= end - lo;
        if (end < len) break;
        lo = 0.0;
        includeLo = remaining > kExitTolerance;
    }
}

void Animator::AdvanceLayer(int layer, float seconds, std::vector<PendingEvent>& events) {
    LayerState& ls = layers_[layer];
    // Counts down the transition from earlier steps before this step can start a new one.
    ls.transitionLeft = std::max(0.0f, ls.transitionLeft - seconds);
    double left = seconds;
    // Each round tests transitions before moving time, so parameters set earlier in the frame act
    // at once, even in a step of zero seconds. Time then moves to the next exit time or to the end
    // of the step.
    for (int fired = 0;;) {
        if (const AnimatorStateTransition* t = Ready(layer)) {
            // Keeps transitions that hold in a circle from looping forever within one step; the
            // time still left is dropped.
            if (fired == kMaxTransitionsPerStep) break;
            ++fired;
            // Used triggers are cleared so they cannot fire a second transition. Layers share the
            // parameters and advance in order, so a trigger used on one layer is gone for the
            // layers after it.
            for (const AnimatorCondition& c : t->conditions)
                if (bound_->parameters[c.parameter].type == Type::Trigger)
                    params_[bound_->parameters[c.parameter].nameHash].b = false;
            Enter(layer, t->to, 0.0f);
            // The rest of this step already counts towards the transition: a duration of 0.25 with
            // 0.1 seconds left leaves 0.15.
            ls.transitionLeft = std::max(0.0f, t->duration - static_cast<float>(left));
            // Events at 0 are queued now, so they fire even if another transition leaves this
            // state before any time passes. Setting eventsFrom to 0 afterwards keeps the next
            // advance from queuing them again.
            CollectEvents(layer, -1.0, 0.0, events);
            ls.eventsFrom = 0.0;
            continue;
        }
        if (left <= 0.0f) break;
        // Cut the step at the nearest exit time ahead whose conditions already hold; parameters do
        // not change inside one advance. Landing on the product itself keeps Ready's test exact.
        const double length = StateLength(layer, ls.state);
        double step = left;
        double landing = -1.0;
        if (length > 0.0)
            for (const AnimatorStateTransition& t : bound_->layers[layer].transitions) {
                // Transitions from any state do not cut the step; their exit time is tested only
                // where the step lands.
                if (t.from != ls.state || !t.exitTime || !ConditionsHold(t)) continue;
                const double at = static_cast<double>(*t.exitTime) * length;
                // With an exit at 0.6, a time of 0.55 and 0.1 seconds left, the step shrinks to
                // about 0.05 and the rest goes to the next state. Only exits strictly ahead count,
                // so each cut moves time forward.
                if (at > ls.time && at - ls.time < step) {
                    step = at - ls.time;
                    landing = at;
                }
            }
        const double before = ls.time;
        ls.time = landing >= 0.0 ? landing : ls.time + left;
        CollectEvents(layer, ls.eventsFrom < 0.0 ? -1.0 : before, ls.time, events);
        ls.eventsFrom = ls.time;
        // Without a landing nothing is left, and the loop tests the transitions once more at the
        // new time before it ends.
        left = landing >= 0.0 ? std::max(0.0, left - step) : 0.0;
    }
}

void Animator::Dispatch(const std::vector<PendingEvent>& events) {
    // A handler may destroy this animator or its object.
    const Ref<Animator> self(this);
    for (const PendingEvent& e : events) {
        // Checked before each event, because the previous handler may have destroyed the animator;
        // the remaining events are then dropped.
        if (!self.Get() || isDestroying()) return;
        SceneObject* object = gameObject();
        if (!object) return;
        bool received = false;
        // A handler may add or remove components: walk a snapshot of handles.
        std::vector<Ref<Component>> targets;
        for (const auto& c : object->components()) targets.emplace_back(c.get());
        for (const Ref<Component>& ref : targets) {
            Component* c = ref.Get();
            // A message handler takes the text; a plain method is called without it.
            if (c && c->CallMessage(e.function, e.text)) received = true;
        }
        // The handle is tested first, since the last handler may have removed the object whose
        // name the warning reads.
        if (!received && self.Get())
            Log::Warning("Animator: event '" + e.function + "' has no receiver on " + object->name(), this);
    }
}

void Animator::Update(float deltaTime) {
    BindIfChanged();
    // A negative, infinite or NaN step is ignored as a whole, so it cannot spoil the stored state
    // times.
    if (!bound_ || !std::isfinite(deltaTime) || deltaTime < 0.0f) return;
    std::vector<PendingEvent> events;
    // One event list serves all layers, so events of lower layers are dispatched first.
    for (int l = 0; l < layerCount(); ++l) AdvanceLayer(l, deltaTime * speed, events);
    // Each layer's current clip writes its curves into this object and the descendants they name
    // (a jointed figure's limbs); clips without curves change nothing.
    if (Transform* own = transform())
        for (int l = 0; l < layerCount(); ++l) {
            // Layers write in order, so where two clips drive the same value the higher layer's
            // remains.
            const int state = layers_[l].state;
            auto clip = StateClip(l, state);
            if (!clip || clip->curves.empty()) continue;
            // Clip time, as the events read it: a loop wraps, a one-shot holds its end.
            const double t = layers_[l].time * bound_->layers[l].states[state].speed;
            const double len = clip->length;
            double at = t;
            // With a 0.8 second clip, a clip time of 1.0 samples at about 0.2 when looping and at
            // 0.8 when not.
            if (len > 0.0) at = clip->loop ? std::fmod(t, len) : std::min(t, len);
            clip->SampleAnimation(*own, static_cast<float>(at));
        }
    // Kept last, because nothing of this object may be touched after a handler has destroyed it.
    // Handlers also find the new pose already written.
    Dispatch(events);
}

void Animator::Awake() { BindIfChanged(); }
void Animator::OnEnable() {
    // Each enable starts afresh: states return to their defaults, and with a graph bound so do
    // parameters, including values set while disabled.
    Rebind();
    AnimationModule::Track(this);
}
void Animator::OnDisable() { AnimationModule::Untrack(this); }
// Untrack does nothing for an animator no longer listed, so it may follow OnDisable.
void Animator::OnDestroy() { AnimationModule::Untrack(this); }

void RegisterAnimationComponents() {
    // Stands for both components registered below, so a repeated call leaves the registry alone.
    if (ComponentRegistry::Find("Animator")) return;
    RegisterComponent<Animator>("Animator")
        .Field("updateMode", &Animator::updateMode)
        .Field("speed", &Animator::speed)
        .Field("avatar", &Animator::avatar)
        .Custom({"runtimeAnimatorController",
                 [](Component& c, const nlohmann::json& j, const FieldContext& ctx) {
                     std::shared_ptr<RuntimeAnimatorController> controller;
                     detail::FieldCodec<std::shared_ptr<RuntimeAnimatorController>>::Read(controller, j, ctx);
                     // Goes through the setter, so the states and parameters are bound as soon as
                     // the field is read.
                     static_cast<Animator&>(c).setRuntimeAnimatorController(std::move(controller));
                 },
                 [](const Component& c, const FieldContext& ctx) {
                     return detail::FieldCodec<std::shared_ptr<RuntimeAnimatorController>>::Write(
                         static_cast<const Animator&>(c).runtimeAnimatorController(), ctx);
                 }});
    // "clips" lists the clips played by name (each under its own name) beside the default "clip".
    RegisterComponent<Animation>("Animation")
        .Field("clip", &Animation::clip)
        .Field("playAutomatically", &Animation::playAutomatically)
        .Custom({"clips",
                 [](Component& c, const nlohmann::json& j, const FieldContext& ctx) {
                     if (!j.is_array()) throw std::runtime_error(std::string("expected a list of clip keys, found ") + j.type_name());
                     for (const nlohmann::json& key : j) {
                         std::shared_ptr<AnimationClip> clip;
                         detail::FieldCodec<std::shared_ptr<AnimationClip>>::Read(clip, key, ctx);
                         // Keys that yield no clip are skipped, and of two clips with the same
                         // name the later one stays.
                         if (clip) static_cast<Animation&>(c).AddClip(clip, clip->name());
                     }
                 },
                 [](const Component& c, const FieldContext& ctx) {
                     nlohmann::json out = nlohmann::json::array();
                     // Only the clips are written, not the names they were added under, so a clip
                     // added under another name comes back under its own.
                     for (const auto& [name, clip] : static_cast<const Animation&>(c).Clips())
                         out.push_back(detail::FieldCodec<std::shared_ptr<AnimationClip>>::Write(clip, ctx));
                     return out;
                 }},
                // As a read of the written list: each clip loaded again by its key, under its own name.
                [](Component& to, const Component& from, const FieldCopyContext& ctx) {
                    for (const auto& [name, clip] : static_cast<const Animation&>(from).Clips()) {
                        std::shared_ptr<AnimationClip> copied;
                        detail::FieldCodec<std::shared_ptr<AnimationClip>>::Copy(copied, clip, ctx);
                        // Adds to the clips the target already has; only those of the same name
                        // are replaced.
                        if (copied) static_cast<Animation&>(to).AddClip(copied, copied->name());
                    }
                });
}

}  // namespace engine
