#pragma once
// The component lists the loop walks, in creation order: every live component (notices), the
// components still waiting for Start, and one list per step hook holding only components whose
// type defines that hook (a type is taken off once its base hook runs, so each costs one call);
// and the deferred destruction queue flushed at the end of the frame. Walks cover the components
// that existed when the walk began; a component added during a walk waits for the next one.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class SceneObject;

class Frame {
public:
    enum class Hook { Start, FixedUpdate, Update, LateUpdate };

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
    // `c` was started, enabled or disabled, held or let go, or marked for destruction.
    static void RunStateChanged(Component* c);
    // The base version of `hook` ran for `c`: its type does not define it.
    static void LacksHook(Component* c, Hook hook);
    // Runs one hook call, logging a throw as an exception (the caller goes on).
    static void Guard(Component* c, void (Component::*hook)());
    static std::size_t LiveComponents();

    // Holds the per-frame steps of every component on `root` and below it, or lets them go again:
    // a held component gets no FixedUpdate, Update or LateUpdate, and animators and particle
    // systems do not step, whatever its state; all else about it goes on. Components added later
    // are not held.
    static void HoldUpdates(SceneObject& root, bool held);
    static bool UpdatesHeld(const Component* c);

private:
    // `c`'s slot in a list (0: not in it).
    static std::uint32_t& SlotIn(Component* c, std::size_t list);
    static void Add(Component* c, std::size_t list);
    static void Remove(Component* c, std::size_t list);
    static void Compact(std::size_t list);
    template <class Call>
    static void Walk(std::size_t list, Call call);
};

}  // namespace engine
