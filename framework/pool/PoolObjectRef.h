#pragma once
// How a pool holds an object it made: a scene component, by engine handle, since its scene owns
// it and may destroy it; the entry then holds no object. Pooled objects are always components,
// so a handed-out object never depends on its pool staying alive.
#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "framework/pool/IPoolObject.h"

namespace MorvanePool {

class PoolObjectRef {
public:
    PoolObjectRef() = default;

    template <class T>
        requires std::is_base_of_v<engine::Component, T> && std::is_base_of_v<IPoolObject, T>
    static PoolObjectRef Of(T* component) {
        PoolObjectRef ref;
        ref.component_ = component;
        ref.object_ = component;
        return ref;
    }
    // Empty unless the object is a component.
    static PoolObjectRef Borrow(IPoolObject* object) {
        PoolObjectRef ref;
        if (auto* component = dynamic_cast<engine::Component*>(object)) {
            ref.component_ = component;
            ref.object_ = object;
        }
        return ref;
    }

    // The object, or nullptr when there is none or its component was destroyed.
    IPoolObject* Get() const { return component_ ? object_ : nullptr; }
    engine::Component* LiveComponent() const { return component_.Get(); }

private:
    engine::Ref<engine::Component> component_;
    IPoolObject* object_ = nullptr;
};

}  // namespace MorvanePool
