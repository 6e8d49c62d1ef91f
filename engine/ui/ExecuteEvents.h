#pragma once
// Sending UI events to objects.
//
//   ExecuteEvents::ExecuteHierarchy(target, pointer, &IPointerDownHandler::OnPointerDown)
//
// Execute calls every enabled handler of the interface on one active object; ExecuteHierarchy walks
// from the object up its parents and stops at the first object that had a handler, answering that
// object. A throw from a handler is logged as an exception and the other handlers still run.
#include <exception>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

class ExecuteEvents {
public:
    template <class H, class D, class A>
    static bool Execute(SceneObject* target, D& data, void (H::*fn)(A&)) {
        static_assert(std::is_base_of_v<A, D>, "the event data does not fit the handler");
        if (!target || !target->activeInHierarchy()) return false;
        std::vector<Ref<Component>> handlers;
        for (const auto& c : target->components())
            if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) handlers.emplace_back(c.get());
        for (const Ref<Component>& r : handlers) {
            Component* c = r.Get();
            if (!c) continue;
            try {
                (dynamic_cast<H*>(c)->*fn)(data);
            } catch (...) {
                Log::Exception(std::current_exception(), c);
            }
        }
        return !handlers.empty();
    }

    template <class H, class D, class A>
    static SceneObject* ExecuteHierarchy(SceneObject* root, D& data, void (H::*fn)(A&)) {
        std::vector<Ref<SceneObject>> chain;
        for (Transform* t = root ? root->transform() : nullptr; t; t = t->parent()) chain.emplace_back(t->gameObject());
        for (const Ref<SceneObject>& r : chain)
            if (SceneObject* o = r.Get(); o && Execute(o, data, fn)) return o;
        return nullptr;
    }

    template <class H>
    static bool CanHandleEvent(const SceneObject* object) {
        if (!object) return false;
        for (const auto& c : object->components())
            if (dynamic_cast<const H*>(c.get()) && c->isActiveAndEnabled()) return true;
        return false;
    }

    // The first object from `root` up its parents with an enabled handler of H.
    template <class H>
    static SceneObject* GetEventHandler(SceneObject* root) {
        for (Transform* t = root ? root->transform() : nullptr; t; t = t->parent())
            if (CanHandleEvent<H>(t->gameObject())) return t->gameObject();
        return nullptr;
    }
};

}  // namespace engine
