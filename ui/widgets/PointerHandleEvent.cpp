#include "ui/widgets/PointerHandleEvent.h"

#include "engine/scene/ComponentRegistry.h"

namespace MorvaneUI {

namespace {
void Raise(const PointerHandleEvent::PointerEvent& event, engine::PointerEventData& data) {
    if (event.listenerCount() > 0) event.Invoke(data);
}
}  // namespace

void PointerHandleEvent::RemoveAllEvent() {
    RemoveAllOnDownEvent();
    RemoveAllOnUpEvent();
    RemoveAllOnEnterEvent();
    RemoveAllOnExitEvent();
    RemoveAllOnBeginDragEvent();
    RemoveAllOnEndDragEvent();
    RemoveAllOnDragEvent();
    RemoveAllOnInterruptEvent();
}

void PointerHandleEvent::Interrupt() {
    if (TriggerDown && OnInterrupt.listenerCount() > 0) {
        OnInterrupt.Invoke(PointerInterruptType::InterruptDown);
        ResetTrigger(TriggerDown);
    }
    if (TriggerDrag && OnInterrupt.listenerCount() > 0) {
        OnInterrupt.Invoke(PointerInterruptType::InterruptDrag);
        ResetTrigger(TriggerDrag);
    }
}

void PointerHandleEvent::OnPointerDown(engine::PointerEventData& eventData) {
    SetTrigger(TriggerDown);
    Raise(OnDown, eventData);
}

void PointerHandleEvent::OnPointerUp(engine::PointerEventData& eventData) {
    ResetTrigger(TriggerDown);
    Raise(OnUp, eventData);
}

void PointerHandleEvent::OnPointerEnter(engine::PointerEventData& eventData) { Raise(OnEnter, eventData); }
void PointerHandleEvent::OnPointerExit(engine::PointerEventData& eventData) { Raise(OnExit, eventData); }

void PointerHandleEvent::OnBeginDrag(engine::PointerEventData& eventData) {
    SetTrigger(TriggerDrag);
    Raise(OnBeginDragEvent, eventData);
}

void PointerHandleEvent::OnEndDrag(engine::PointerEventData& eventData) {
    ResetTrigger(TriggerDrag);
    Raise(OnEndDragEvent, eventData);
}

void PointerHandleEvent::OnDrag(engine::PointerEventData& eventData) { Raise(OnDragEvent, eventData); }

void PointerHandleEvent::OnApplicationFocus(bool focused) {
    if (!focused) Interrupt();
}

void PointerHandleEvent::Register() { engine::RegisterComponent<PointerHandleEvent>("PointerHandleEvent"); }

}  // namespace MorvaneUI
