#pragma once
// The component list the loop walks: every live component in creation order, and the deferred
// destruction queue flushed at the end of the frame. Walks cover the components that existed when
// the walk began; a component added during a walk waits for the next one.
#include <functional>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class Frame {
public:
    static void RunFixedUpdate();
    // First-frame hooks of newly enabled components, then the per-frame hooks.
    static void RunStartAndUpdate();
    static void RunLateUpdate();
    // Calls `fn` for every live component (application notices).
    static void Broadcast(const std::function<void(Component&)>& fn);
    // Destroys what was marked during the frame.
    static void FlushDestroyed();
    static bool HasPendingDestroy();

    // Bookkeeping for SceneObject / Component.
    static void Register(Component* c);
    static void Unregister(Component* c);
    static void QueueDestroy(Object* o);
    // Holds a component's Start, and so its per-frame hooks, until the next frame.
    static void DelayStart(Component* c);
    // Runs one hook call, logging a throw as an exception (the caller goes on).
    static void Guard(Component* c, void (Component::*hook)());
    static std::size_t LiveComponents();
};

}  // namespace engine
