/*
 * Switches components on and off, calls their registered methods by name and works through delayed
 * calls. A change of the enabled state runs hooks only on an active object and is passed to Frame,
 * whose walks read their own copy of it. Delayed calls of all components share one queue: Invoke
 * adds an entry, and Frame_RunInvokes counts it down after the frame's Update walk and runs it
 * through CallMethod.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TransformWatch.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
struct PendingInvoke {
    Ref<Component> target;
    std::string method;
    float remaining;
    float repeatRate;  // <= 0: once
    std::int64_t frameQueued;
};
std::vector<PendingInvoke>& Invokes() {
    static std::vector<PendingInvoke> invokes;
    return invokes;
}
}  // namespace

Component::Component() = default;

Component::~Component() {
    if (owner_) Frame::Unregister(this);
}

void Component::SetEnabledState(bool on) {
    enabledState_ = on;
    Frame::RunStateChanged(this);
}

void Component::SetDestroying() {
    destroying_ = true;
    Frame::RunStateChanged(this);
}

// An override must not call these base versions: that records its type as lacking the hook and,
// for the per-step hooks, takes the component off the frame's list.
void Component::Start() { Frame::LacksHook(this, Frame::Hook::Start); }
void Component::FixedUpdate() { Frame::LacksHook(this, Frame::Hook::FixedUpdate); }
void Component::Update() { Frame::LacksHook(this, Frame::Hook::Update); }
void Component::LateUpdate() { Frame::LacksHook(this, Frame::Hook::LateUpdate); }

Transform* Component::transform() const { return owner_ ? owner_->transform() : nullptr; }

std::string_view Component::typeName() const {
    const ComponentTypeEntry* e = ComponentRegistry::Find(typeid(*this));
    return e ? std::string_view(e->name) : std::string_view();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroying_ && owner_ && owner_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    ++SceneObject::structureStamp_;
    if (!owner_ || destroying_ || !owner_->activeInHierarchy()) return;
    transformwatch::Notify(*owner_->transform());
    if (enabled) {
        if (!awoken_) {
            awoken_ = true;
            Frame::Guard(this, &Component::Awake);
        }
        // Awake may itself call setEnabled. Switched off there, enabled_ is false and OnEnable is
        // skipped; switched off and on again, the inner call has already run OnEnable and
        // enabledState_ prevents a second run.
        if (!enabledState_ && enabled_) {
            SetEnabledState(true);
            Frame::Guard(this, &Component::OnEnable);
        }
    } else if (enabledState_) {
        SetEnabledState(false);
        CancelInvoke();
        Frame::Guard(this, &Component::OnDisable);
    }
}

void Component::RegisterMethod(const std::string& name, std::function<void()> fn) {
    if (!calls_) calls_ = std::make_unique<NamedCalls>();
    calls_->methods[name] = std::move(fn);
}

void Component::RegisterMessage(const std::string& name, std::function<void(const std::string&)> fn) {
    if (!calls_) calls_ = std::make_unique<NamedCalls>();
    calls_->messages[name] = std::move(fn);
}

bool Component::CallMethod(const std::string& name) {
    if (!calls_) return false;
    auto it = calls_->methods.find(name);
    if (it == calls_->methods.end()) return false;
    auto fn = it->second;  // the method may re-register itself
    fn();
    return true;
}

bool Component::CallMessage(const std::string& name, const std::string& text) {
    if (!calls_) return false;
    auto it = calls_->messages.find(name);
    if (it == calls_->messages.end()) {
        // Without a message handler of this name, a plain method of that name runs and the text is
        // dropped.
        auto m = calls_->methods.find(name);
        if (m == calls_->methods.end()) return false;
        auto fn = m->second;
        fn();
        return true;
    }
    auto fn = it->second;
    fn(text);
    return true;
}

void Component::Invoke(const std::string& method, float delaySeconds) { InvokeRepeating(method, delaySeconds, 0.0f); }

void Component::InvokeRepeating(const std::string& method, float delaySeconds, float repeatRate) {
    if (!HasMethod(method)) {
        Log::Warning("Trying to Invoke method " + std::string(typeName()) + "." + method + " couldn't be called.", this);
        return;
    }
    Invokes().push_back({Ref<Component>(this), method, delaySeconds, repeatRate, Time::frameCount()});
}

void Component::CancelInvoke(const std::string& method) {
    // Entries are emptied, not erased, because a called method may cancel while Frame_RunInvokes
    // walks the queue by index.
    for (auto& p : Invokes())
        if (p.target.Get() == this && p.method == method) p.target.Reset();
}

void Component::CancelInvoke() {
    for (auto& p : Invokes())
        if (p.target.Get() == this) p.target.Reset();
}

bool Component::IsInvoking(const std::string& method) const {
    for (auto& p : Invokes())
        if (p.target.Get() == this && p.method == method) return true;
    return false;
}

void Frame_RunInvokes() {
    auto& list = Invokes();
    const std::int64_t frame = Time::frameCount();
    const float dt = Time::deltaTime();
    // Calls queued by the methods run below lie past n and wait for a later pass.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i].target.Get();
        if (!c) continue;
        if (!c->isActiveAndEnabled()) {  // disabled or destroyed: the call is dropped
            list[i].target.Reset();
            continue;
        }
        // The frame that queued the call does not count. A delay of 0.05 queued in frame N, with
        // steps of 0.02, leaves 0.03, 0.01, then -0.01, so it runs in N + 3; a delay of 0 runs in
        // N + 1.
        if (list[i].frameQueued >= frame) continue;
        list[i].remaining -= dt;
        if (list[i].remaining > 0.0f) continue;
        // Copied, and the entry updated before the call, since the method may queue more calls,
        // which can move the list's storage, or cancel its own repetition.
        const std::string method = list[i].method;
        // Adding the rate takes the overshoot off the next wait: 0.01 left, a step of 0.03 and a
        // rate of 0.5 give 0.48.
        if (list[i].repeatRate > 0.0f)
            list[i].remaining += list[i].repeatRate;
        else
            list[i].target.Reset();
        try {
            c->CallMethod(method);
        } catch (...) {
            Log::Exception(std::current_exception(), c);
        }
    }
    std::erase_if(list, [](const PendingInvoke& p) { return p.target.IsEmpty(); });
}

}  // namespace engine
