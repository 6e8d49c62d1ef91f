/*
 * Turns pointer positions and phases into UI events, keeping one record per pointer id between
 * calls. Each ProcessPointer step updates the record, casts a ray, then handles press or release,
 * and for a pointer that is still down or moving goes on to hover and drag. These steps talk to
 * each other only through the record: the press stores the press target, drag receiver and press
 * position that later drag and release steps read. ProcessScroll shares the record and the ray but
 * leaves press, hover and drag alone.
 */
#include "engine/ui/PointerInputModule.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine {
namespace {
constexpr float kDoubleClickSeconds = 0.3f;
}

// Finds or makes the record for a pointer. The map owns it through a unique_ptr, so the reference
// stays good while other pointers come and go, until RemovePointerData or ClearSelection drops it.
// `created` tells the caller that there is no earlier position to measure a delta from.
PointerEventData& PointerInputModule::GetPointerData(int pointerId, bool& created) {
    auto it = pointerData_.find(pointerId);
    created = it == pointerData_.end();
    if (created) {
        it = pointerData_.emplace(pointerId, std::make_unique<PointerEventData>(eventSystem())).first;
        it->second->pointerId = pointerId;
    }
    return *it->second;
}

PointerEventData* PointerInputModule::GetLastPointerEventData(int pointerId) const {
    auto it = pointerData_.find(pointerId);
    return it == pointerData_.end() ? nullptr : it->second.get();
}

bool PointerInputModule::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* d = GetLastPointerEventData(pointerId);
    return d && d->pointerEnter;
}

void PointerInputModule::RemovePointerData(int pointerId) { pointerData_.erase(pointerId); }

void PointerInputModule::Raycast(PointerEventData& data) {
    if (EventSystem* es = eventSystem())
        es->RaycastAll(data, raycastResultCache_);
    else
        raycastResultCache_.clear();
    data.pointerCurrentRaycast = FindFirstRaycast(raycastResultCache_);
    // The list is scratch space shared by all pointers; emptying it keeps no references to hit
    // objects between steps.
    raycastResultCache_.clear();
}

PointerEventData& PointerInputModule::ProcessPointer(int pointerId, glm::vec2 screenPosition, PointerPhase phase,
                                                     InputButton button) {
    bool created = false;
    PointerEventData& data = GetPointerData(pointerId, created);
    data.Reset();
    const bool pressed = phase == PointerPhase::Down;
    const bool released = phase == PointerPhase::Up || phase == PointerPhase::Cancel;
    // Must come before the position is overwritten. A new record has no earlier position and a
    // press starts afresh, so both give 0 instead of a jump from an old place.
    data.delta = (pressed || created) ? glm::vec2(0.0f) : screenPosition - data.position;
    data.position = screenPosition;
    data.scrollDelta = glm::vec2(0.0f);
    // Move and release steps keep the button of the press; the argument counts only on Down.
    if (pressed) data.button = button;
    Raycast(data);
    ProcessPress(data, pressed, released);
    // A release has already sent the exits and cleared the drag receiver in ProcessPress; running
    // ProcessMove after it would hover the object again.
    if (!released) {
        ProcessMove(data);
        ProcessDrag(data);
    }
    return data;
}

PointerEventData& PointerInputModule::ProcessScroll(int pointerId, glm::vec2 screenPosition, glm::vec2 scrollDelta) {
    bool created = false;
    PointerEventData& data = GetPointerData(pointerId, created);
    data.Reset();
    data.delta = created ? glm::vec2(0.0f) : screenPosition - data.position;
    // The next pointer step measures from here: after a scroll at x 14, a move to x 20 has a delta
    // of 6, wherever the pointer was before the scroll.
    data.position = screenPosition;
    data.scrollDelta = scrollDelta;
    Raycast(data);
    if (data.IsScrolling()) {
        SceneObject* receiver = ExecuteEvents::GetEventHandler<IScrollHandler>(data.pointerCurrentRaycast.gameObject.Get());
        ExecuteEvents::ExecuteHierarchy(receiver, data, &IScrollHandler::OnScroll);
    }
    return data;
}

bool PointerInputModule::ShouldStartDrag(glm::vec2 pressPosition, glm::vec2 currentPosition, float threshold,
                                         bool useDragThreshold) {
    if (!useDragThreshold) return true;
    const glm::vec2 d = pressPosition - currentPosition;
    // Compares squares, which needs no root, and reaching the threshold exactly is enough: with a
    // threshold of 10, a move of (6, 8) gives 100 >= 100 and starts the drag, while (6, 7) gives
    // 85 and does not.
    return d.x * d.x + d.y * d.y >= threshold * threshold;
}

void PointerInputModule::DeselectIfSelectionChanged(SceneObject* currentOverGo, BaseEventData& data) {
    EventSystem* es = eventSystem();
    if (!es) return;
    SceneObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
    // Only clears, never selects the new object. A press on empty space has no select handler, so
    // it differs from any current selection and clears it; a press whose handler is the selected
    // object leaves the selection alone.
    if (selectHandler != es->currentSelectedGameObject()) es->SetSelectedGameObject(nullptr, &data);
}

void PointerInputModule::ProcessPress(PointerEventData& data, bool pressed, bool released) {
    SceneObject* currentOverGo = data.pointerCurrentRaycast.gameObject.Get();
    if (pressed) {
        data.eligibleForClick = true;
        data.delta = glm::vec2(0.0f);
        data.dragging = false;
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;
        // Runs before pointer-down is sent, so an object that selects itself in its pointer-down
        // handler is not deselected again by this press.
        DeselectIfSelectionChanged(currentOverGo, data);
        if (data.pointerEnter.Get() != currentOverGo) {
            HandlePointerExitAndEnter(data, currentOverGo);
            data.pointerEnter = currentOverGo;
        }
        SceneObject* newPressed = ExecuteEvents::ExecuteHierarchy(currentOverGo, data, &IPointerDownHandler::OnPointerDown);
        SceneObject* newClick = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
        if (!newPressed) newPressed = newClick;
        const float now = Time::unscaledTime();
        // The gap is measured from the previous press, not the first: presses of one object at
        // 1.0, 1.2 and 1.4 s count 1, 2, 3, and one at 1.8 s starts again at 1. The test has to
        // precede the writes of clickTime and the press target below.
        if (newPressed && newPressed == data.lastPress() && now - data.clickTime < kDoubleClickSeconds)
            ++data.clickCount;
        else
            data.clickCount = 1;
        data.clickTime = now;
        data.setPointerPress(newPressed);
        data.rawPointerPress = currentOverGo;
        data.pointerClick = newClick;
        data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(currentOverGo);
        if (SceneObject* drag = data.pointerDrag.Get())
            ExecuteEvents::Execute(drag, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
    if (released) {
        ExecuteEvents::Execute(data.pointerPress(), data, &IPointerUpHandler::OnPointerUp);
        SceneObject* clickReceiver = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
        // A click wins over a drop. When the drag receiver is itself the press target, ProcessDrag
        // leaves the press eligible, so a release over it clicks and sends no drop.
        if (data.pointerPress() && data.pointerPress() == clickReceiver && data.eligibleForClick)
            ExecuteEvents::Execute(data.pointerPress(), data, &IPointerClickHandler::OnPointerClick);
        else if (data.pointerDrag && data.dragging)
            ExecuteEvents::ExecuteHierarchy(currentOverGo, data, &IDropHandler::OnDrop);
        data.eligibleForClick = false;
        data.setPointerPress(nullptr);
        data.rawPointerPress = nullptr;
        // End-drag follows the drop, and both run while dragging and pointerDrag are still set, so
        // their handlers can read what was dragged; the press target is already cleared by the
        // time of end-drag.
        if (data.pointerDrag && data.dragging)
            ExecuteEvents::Execute(data.pointerDrag.Get(), data, &IEndDragHandler::OnEndDrag);
        data.dragging = false;
        data.pointerDrag = nullptr;
        data.pointerClick = nullptr;
        // A lifted finger hovers nothing.
        HandlePointerExitAndEnter(data, nullptr);
    }
}

void PointerInputModule::ProcessMove(PointerEventData& data) {
    HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.Get());
}

void PointerInputModule::ProcessDrag(PointerEventData& data) {
    if (!data.IsPointerMoving() || !data.pointerDrag) return;
    const EventSystem* es = eventSystem();
    const float threshold = es ? static_cast<float>(es->pixelDragThreshold()) : 10.0f;
    if (!data.dragging && ShouldStartDrag(data.pressPosition, data.position, threshold, data.useDragThreshold)) {
        ExecuteEvents::Execute(data.pointerDrag.Get(), data, &IBeginDragHandler::OnBeginDrag);
        // Set after begin-drag returns; the same step then goes on to send the first drag event.
        data.dragging = true;
    }
    if (!data.dragging) return;
    // The drag took the pointer over: the press ends without a click.
    if (data.pointerPress() != data.pointerDrag.Get()) {
        ExecuteEvents::Execute(data.pointerPress(), data, &IPointerUpHandler::OnPointerUp);
        data.eligibleForClick = false;
        data.setPointerPress(nullptr);
        data.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute(data.pointerDrag.Get(), data, &IDragHandler::OnDrag);
}

void PointerInputModule::ClearSelection() {
    // Exits go out while the records still exist, since they hold what each pointer hovers.
    for (auto& [id, data] : pointerData_) HandlePointerExitAndEnter(*data, nullptr);
    pointerData_.clear();
    if (EventSystem* es = eventSystem()) es->SetSelectedGameObject(nullptr);
}

}  // namespace engine
