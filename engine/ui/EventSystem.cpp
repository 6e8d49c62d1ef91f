/*
 * Keeps the selection, gathers sorted raycast hits and runs the input module of the current event
 * system. A static record shared by the systems holds the enabled ones in order of enabling and
 * the current one; OnEnable and OnDisable maintain it, and Update does nothing on a system that is
 * not current. A flag guards selection changes, so handlers called by SetSelectedGameObject cannot
 * start another on the same system.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine {
namespace {
struct Systems {
    std::vector<Ref<EventSystem>> enabled;
    Ref<EventSystem> current;
};
Systems& S() {
    static Systems s;
    return s;
}
}  // namespace

EventSystem* EventSystem::current() { return S().current.Get(); }

void EventSystem::setCurrent(EventSystem* eventSystem) { S().current = eventSystem; }

void EventSystem::SetSelectedGameObject(SceneObject* selected, BaseEventData* eventData) {
    if (selecting_) {
        Log::Error("Attempting to select " + (selected ? selected->name() : std::string("nothing")) +
                       " while already selecting an object.",
                   this);
        return;
    }
    if (selected_ == Ref<SceneObject>(selected)) return;
    BaseEventData own(this);
    BaseEventData& data = eventData ? *eventData : own;
    selecting_ = true;
    // Clears the flag on every way out, a throw included; left set, it would refuse all later
    // selections.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{selecting_};
    // Runs before the assignment, so a deselect handler still reads the old object as the
    // selection.
    ExecuteEvents::Execute(selected_.Get(), data, &IDeselectHandler::OnDeselect);
    selected_ = selected;
    ExecuteEvents::Execute(selected, data, &ISelectHandler::OnSelect);
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    results.clear();
    for (BaseRaycaster* r : BaseRaycaster::ActiveRaycasters()) r->Raycast(eventData, results);
    std::stable_sort(results.begin(), results.end(), RaycastDrawsOver);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const BaseInputModule* m = currentInputModule();
    return m && m->IsPointerOverGameObject(pointerId);
}

BaseInputModule* EventSystem::currentInputModule() const {
    if (!gameObject()) return nullptr;
    BaseInputModule* found = nullptr;
    gameObject()->ForEachComponent<BaseInputModule>([&](BaseInputModule* m) {
        if (!found && m->isActiveAndEnabled()) found = m;
    });
    return found;
}

void EventSystem::OnEnable() {
    Systems& s = S();
    // Removing an earlier entry first avoids duplicates and puts a system that is enabled again at
    // the end of the line.
    std::erase_if(s.enabled, [this](const Ref<EventSystem>& r) { return !r || r.Get() == this; });
    s.enabled.emplace_back(this);
    if (!s.current) s.current = this;
}

void EventSystem::OnDisable() {
    Systems& s = S();
    std::erase_if(s.enabled, [this](const Ref<EventSystem>& r) { return !r || r.Get() == this; });
    // With A, B and C enabled in that order, disabling a current A makes B current; disabling B
    // changes nothing while A is current.
    if (s.current.Get() == this || !s.current) {
        s.current = nullptr;
        for (const auto& r : s.enabled)
            if (EventSystem* e = r.Get(); e && e->isActiveAndEnabled()) {
                s.current = e;
                break;
            }
    }
}

void EventSystem::Start() {
    // A selection made before Start wins over the first selected object.
    if (SceneObject* first = firstSelected_.Get(); first && !selected_) SetSelectedGameObject(first);
}

void EventSystem::Update() {
    if (current() != this) return;
    if (BaseInputModule* m = currentInputModule()) m->Process();
}

}  // namespace engine
