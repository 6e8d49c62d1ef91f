#pragma once
// Components live on scene objects and receive the lifecycle hooks:
//   Awake     once, when first on an active object (inside AddComponent / instantiate / activation)
//   OnEnable  every time it becomes enabled on an active object (inside the call that caused it)
//   Start     once, in the first frame it is enabled and active, before its first Update
//   FixedUpdate / Update / LateUpdate  per fixed step / frame, in creation order (see loop/Loop.h)
//   OnDisable every time it stops being enabled and active, also just before destruction
//   OnDestroy once, when destroyed (Awake must have run)
// A component marked for destruction gets no further hooks but stays alive until the end-of-frame flush.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeId.h"
#include "engine/scene/ComponentMemory.h"

namespace engine {

class SceneObject;
class Transform;

class Component : public Object {
public:
    Component();
    ~Component() override;

    // Components are made in slabs of their size (ComponentMemory.h), side by side in the order
    // they are made, for the frame's walks.
    static void* operator new(std::size_t size) { return ComponentMemory::Take(size, kPlainAlignment); }
    static void* operator new(std::size_t size, std::align_val_t alignment) {
        return ComponentMemory::Take(size, static_cast<std::size_t>(alignment));
    }
    static void operator delete(void* p, std::size_t size) noexcept { ComponentMemory::Give(p, size, kPlainAlignment); }
    static void operator delete(void* p, std::size_t size, std::align_val_t alignment) noexcept {
        ComponentMemory::Give(p, size, static_cast<std::size_t>(alignment));
    }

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
    static constexpr std::size_t kPlainAlignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
    friend class SceneObject;
    friend class Frame;
    friend class Scene;
    // The frame keeps a copy of "started, enabled and not being destroyed" beside its lists, so a
    // walk reads one byte per component instead of the component: every change goes through these.
    void SetEnabledState(bool on);
    void SetDestroying();

    // Made on first registration: most components have none, and the frame walks stay denser.
    struct NamedCalls {
        std::map<std::string, std::function<void()>> methods;
        std::map<std::string, std::function<void(const std::string&)>> messages;
    };

    // Wider fields first: a component type's own fields begin in the base's last bytes.
    SceneObject* owner_ = nullptr;
    std::uint64_t order_ = 0;
    std::unique_ptr<NamedCalls> calls_;
    std::uint32_t deactivations_ = 0;
    TypeId typeId_ = 0;
    // Slot in the frame's list of all components (0: not in it). Its slots in the other lists and
    // the frame its Start waits for are kept by the frame beside that list, as a walk needs none.
    std::uint32_t frameSlot_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledState_ = false;  // OnEnable ran and OnDisable has not
    bool destroying_ = false;
    bool destroyed_ = false;     // OnDestroy ran
};

}  // namespace engine
