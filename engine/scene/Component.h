#pragma once
// Components live on scene objects and receive the lifecycle hooks:
//   Awake     once, when first on an active object (inside AddComponent / instantiate / activation)
//   OnEnable  every time it becomes enabled on an active object (inside the call that caused it)
//   Start     once, in the first frame it is enabled and active, before its first Update
//   FixedUpdate / Update / LateUpdate  per fixed step / frame, in creation order (see loop/Loop.h)
//   OnDisable every time it stops being enabled and active, also just before destruction
//   OnDestroy once, when destroyed (Awake must have run)
// A component marked for destruction gets no further hooks but stays alive until the end-of-frame flush.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeId.h"

namespace engine {

class SceneObject;
class Transform;

class Component : public Object {
public:
    Component();
    ~Component() override;

    SceneObject* gameObject() const { return owner_; }
    Transform* transform() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool isDestroying() const { return destroying_; }

    // Name the component is registered under (see ComponentRegistry); empty for unregistered types.
    std::string_view typeName() const;

    template <class T>
    T* GetComponent() const;

    // Methods callable by name: delayed calls (Invoke) and text messages (SceneObject::SendMessage).
    void RegisterMethod(const std::string& name, std::function<void()> fn);
    void RegisterMessage(const std::string& name, std::function<void(const std::string&)> fn);
    bool HasMethod(const std::string& name) const { return calls_ && calls_->methods.count(name) != 0; }
    bool CallMethod(const std::string& name);
    bool CallMessage(const std::string& name, const std::string& text);

    // Calls a registered method after scaled seconds (held at time scale 0); dropped when the
    // component is disabled or destroyed. Repeating form: every `repeatRate` seconds.
    void Invoke(const std::string& method, float delaySeconds);
    void InvokeRepeating(const std::string& method, float delaySeconds, float repeatRate);
    void CancelInvoke(const std::string& method);
    void CancelInvoke();
    bool IsInvoking(const std::string& method) const;

    // Creation order: the order of the per-frame hooks.
    std::uint64_t creationOrder() const { return order_; }
    // How often its object left the active hierarchy: owned routines end once it moves, even when
    // the object is active again before they are next looked at.
    std::uint32_t deactivationCount() const { return deactivations_; }

    // The component's own type, as TypeIdOf gives it.
    TypeId typeId() const { return typeId_; }

    // Lifecycle hooks, called by the engine. The frame calls Start and the per-step hooks only on
    // types that define them: the base versions tell the frame a type has none.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start();
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The object was moved under another parent (sent to the moved object's components only).
    virtual void OnTransformParentChanged() {}
    // Application notices, sent to every live component.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class SceneObject;
    friend class Frame;
    friend class Scene;
    // The frame keeps a copy of "started, enabled and not being destroyed" beside its lists, so a
    // walk reads one byte per component instead of the component: every change goes through these.
    void SetEnabledState(bool on);
    void SetDestroying();

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledState_ = false;  // OnEnable ran and OnDisable has not
    bool destroying_ = false;
    bool destroyed_ = false;     // OnDestroy ran
    std::uint64_t order_ = 0;
    std::uint32_t deactivations_ = 0;
    std::int64_t startFrame_ = 0;  // Start waits until this frame (objects of a scene just loaded)
    TypeId typeId_ = 0;
    std::uint32_t frameSlots_[5] = {};  // slot in each of the frame's lists (0: not in it); see Frame.cpp
    // Made on first registration: most components have none, and the frame walks stay denser.
    struct NamedCalls {
        std::map<std::string, std::function<void()>> methods;
        std::map<std::string, std::function<void(const std::string&)>> messages;
    };
    std::unique_ptr<NamedCalls> calls_;
};

}  // namespace engine
