#pragma once
// Base of scene components placed once per scene by authoring. The first one created registers
// itself; a later one, while the first is alive, has its whole scene object destroyed at the end of
// the frame, without a message. The slot is never cleared: once the registered instance's object is
// gone it reads as absent and the next one created registers itself (each run's new level manager
// replaces the last run's this way).
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace Varnel {

template <class T>
class ComponentSingletonEx : public engine::Component {
public:
    // The registered instance, or nullptr; callers read it while the scene that holds it is loaded.
    static T* Instance() { return _instance.Get(); }
    static void SetInstance(T* value) { _instance = value; }

    // Subclasses call this first. A duplicate still runs the rest of its own creation code this frame.
    void Awake() override {
        if (_instance.Get()) {
            engine::SceneObject::Destroy(gameObject());
            return;
        }
        _instance = gameObject()->template GetComponent<T>();
    }

protected:
    static inline engine::Ref<T> _instance;
};

}  // namespace Varnel
