/*
 * Holds the shared event system reference and, on each Process call, forwards one update event to
 * the object selected at that moment, or does nothing without one.
 */
#include "app/input/DummyEventSystemBase.h"

#include "app/root/MainBase.h"
#include "engine/ui/ExecuteEvents.h"

namespace Varnel {

engine::Ref<DummyEventSystemBase> MainBase::DummyEventSystemInstance;

void DummyInputModuleBase::Process() {
    engine::EventSystem* system = eventSystem();
    engine::SceneObject* selected = system ? system->currentSelectedGameObject() : nullptr;
    if (!selected) return;
    engine::BaseEventData data(system);
    engine::ExecuteEvents::Execute(selected, data, &IUpdateSelectedHandler::OnUpdateSelected);
}

}  // namespace Varnel
