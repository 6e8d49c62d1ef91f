/*
 * Tracks what the pointer is over and sends exit and enter events as that changes. In the event
 * data, `pointerEnter` is the current target and `hovered` lists the objects entered but not yet
 * exited, so the two must change together. A move from one target to another finds their nearest
 * common ancestor and sends events only to the objects below it on either side.
 */
#include "engine/ui/BaseInputModule.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine {

EventSystem* BaseInputModule::eventSystem() const { return GetComponent<EventSystem>(); }

RaycastResult BaseInputModule::FindFirstRaycast(const std::vector<RaycastResult>& results) {
    for (const RaycastResult& r : results)
        if (r.gameObject) return r;
    return {};
}

// An object counts as its own ancestor here, so with `b` somewhere below `a` the answer is `a`.
// Null when either is null or they share no ancestor, which makes the hover walks below run to the
// top.
SceneObject* BaseInputModule::FindCommonRoot(SceneObject* a, SceneObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* ta = a->transform(); ta; ta = ta->parent())
        for (Transform* tb = b->transform(); tb; tb = tb->parent())
            if (ta == tb) return ta->gameObject();
    return nullptr;
}

void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& eventData, SceneObject* newEnterTarget) {
    if (!newEnterTarget || !eventData.pointerEnter) {
        // Deepest first: up from the hovered object, then whatever else is still marked hovered.
        std::vector<Ref<SceneObject>> leaving;
        if (SceneObject* old = eventData.pointerEnter.Get())
            for (Transform* t = old->transform(); t; t = t->parent())
                if (std::find(eventData.hovered.begin(), eventData.hovered.end(), Ref<SceneObject>(t->gameObject())) !=
                    eventData.hovered.end())
                    leaving.emplace_back(t->gameObject());
        for (const Ref<SceneObject>& h : eventData.hovered)
            if (std::find(leaving.begin(), leaving.end(), h) == leaving.end()) leaving.push_back(h);
        eventData.hovered.clear();
        for (const Ref<SceneObject>& h : leaving) ExecuteEvents::Execute(h.Get(), eventData, &IPointerExitHandler::OnPointerExit);
        // With a new target but no old one the code carries on: there is no common root, so the
        // whole chain above the new target is entered.
        if (!newEnterTarget) {
            eventData.pointerEnter = nullptr;
            return;
        }
    }
    if (eventData.pointerEnter.Get() == newEnterTarget) return;

    SceneObject* commonRoot = FindCommonRoot(eventData.pointerEnter.Get(), newEnterTarget);
    if (SceneObject* old = eventData.pointerEnter.Get()) {
        // Handles are gathered before an event goes out, since a handler may destroy or reparent
        // objects and change the chain being walked.
        std::vector<Ref<SceneObject>> leaving;
        for (Transform* t = old->transform(); t && (!commonRoot || t != commonRoot->transform()); t = t->parent())
            leaving.emplace_back(t->gameObject());
        for (const Ref<SceneObject>& r : leaving) {
            ExecuteEvents::Execute(r.Get(), eventData, &IPointerExitHandler::OnPointerExit);
            std::erase(eventData.hovered, r);
        }
    }
    // With B and C both children of A, moving from B to C exits B and enters C; A stays in
    // `hovered` and gets neither event.
    eventData.pointerEnter = newEnterTarget;
    std::vector<Ref<SceneObject>> entering;
    for (Transform* t = newEnterTarget->transform(); t && (!commonRoot || t != commonRoot->transform()); t = t->parent())
        entering.emplace_back(t->gameObject());
    for (const Ref<SceneObject>& r : entering) {
        ExecuteEvents::Execute(r.Get(), eventData, &IPointerEnterHandler::OnPointerEnter);
        eventData.hovered.push_back(r);
    }
}

}  // namespace engine
