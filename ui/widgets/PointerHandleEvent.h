#pragma once
// Pointer and drag notices of its object as subscribable events, and an interrupt when a held press
// or a running drag is cut off (the component is disabled or the application loses focus), so a
// listener that started something on the press can end it although no release will come.
#include <functional>

#include "engine/scene/Component.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIEvent.h"
#include "ui/widgets/PointerInterruptType.h"

namespace MorvaneUI {

class PointerHandleEvent : public engine::Component,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler,
                           public engine::IPointerEnterHandler,
                           public engine::IPointerExitHandler,
                           public engine::IBeginDragHandler,
                           public engine::IEndDragHandler,
                           public engine::IDragHandler {
public:
    using PointerEvent = engine::UIEvent<engine::PointerEventData&>;
    using InterruptEvent = engine::UIEvent<PointerInterruptType>;

    PointerEvent OnDown;
    PointerEvent OnUp;
    PointerEvent OnEnter;
    PointerEvent OnExit;
    PointerEvent OnBeginDragEvent;
    PointerEvent OnEndDragEvent;
    PointerEvent OnDragEvent;
    InterruptEvent OnInterrupt;
    bool TriggerDown = false;
    bool TriggerDrag = false;

    void RemoveAllOnDownEvent() { OnDown.RemoveAllListeners(); }
    void RemoveAllOnUpEvent() { OnUp.RemoveAllListeners(); }
    void RemoveAllOnEnterEvent() { OnEnter.RemoveAllListeners(); }
    void RemoveAllOnExitEvent() { OnExit.RemoveAllListeners(); }
    void RemoveAllOnBeginDragEvent() { OnBeginDragEvent.RemoveAllListeners(); }
    void RemoveAllOnEndDragEvent() { OnEndDragEvent.RemoveAllListeners(); }
    void RemoveAllOnDragEvent() { OnDragEvent.RemoveAllListeners(); }
    void RemoveAllOnInterruptEvent() { OnInterrupt.RemoveAllListeners(); }
    void RemoveAllEvent();

    // Reports a held press first, then a running drag, each once, and clears its flag; without
    // interrupt listeners nothing is reported and the flags stay.
    void Interrupt();
    static void SetTrigger(bool& flag) { flag = true; }
    static void ResetTrigger(bool& flag) { flag = false; }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;

    void OnDisable() override { Interrupt(); }
    void OnApplicationFocus(bool focused) override;

    static void Register();
};

}  // namespace MorvaneUI
