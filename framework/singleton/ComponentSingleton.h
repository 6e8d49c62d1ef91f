#pragma once
// Base of framework components the program needs exactly one of, created by the class itself on
// first use: a new scene object named after T's short name, with a T on it, then Init once.
// A T placed in a scene or added by other code is never adopted. Once the object is destroyed
// the instance reads as absent and the next Instance() creates a fresh one. The base does not
// keep the object across scene loads; subclasses do that in Init.
//
//   class TimerManager : public MorvaneUtils::ComponentSingleton<TimerManager> { ... };
#include <mutex>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "framework/common/TypeName.h"

namespace MorvaneUtils {

template <class T>
class ComponentSingleton : public engine::Component {
public:
    // Looked up without the lock first; created under it after a second look.
    static T* Instance();
    static bool HasInstance() { return static_cast<bool>(_instance); }
    // Forgets the instance without destroying it.
    static void SetInstanceNull() { _instance.Reset(); }

    virtual void Init() {}
    virtual void Build() {}

private:
    static inline std::recursive_mutex _lock;
    static inline engine::Ref<T> _instance;
};

template <class T>
T* ComponentSingleton<T>::Instance() {
    if (T* present = _instance.Get()) return present;
    std::lock_guard lock(_lock);
    if (T* present = _instance.Get()) return present;
    engine::SceneObject* object = engine::SceneObject::Create(ShortTypeNameOf<T>());
    T* created = object->AddComponent<T>();
    _instance = created;
    created->Init();
    return created;
}

}  // namespace MorvaneUtils
