/*
 * Orders raycast hits and gives event records access to the event system, selection and cameras
 * they refer to. The accessors resolve their handles at the call and answer null when the target
 * is gone. RaycastDrawsOver is the comparison EventSystem::RaycastAll sorts by.
 */
#include "engine/ui/EventData.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/EventSystem.h"

namespace engine {

bool RaycastResult::isValid() const { return module.Get() != nullptr && gameObject.Get() != nullptr; }

// Answers whether a is in front of b. The first key that differs decides, so a higher sorting
// order beats a smaller distance; index breaks the last tie, with the lower one in front.
bool RaycastDrawsOver(const RaycastResult& a, const RaycastResult& b) {
    if (a.overlay != b.overlay) return a.overlay;
    // The overlay flags are equal here, so camera depth is compared just between two hits that are
    // not overlays.
    if (!a.overlay && a.cameraDepth != b.cameraDepth) return a.cameraDepth > b.cameraDepth;
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.canvasDistance != b.canvasDistance) return a.canvasDistance < b.canvasDistance;
    if (a.canvasOrder != b.canvasOrder) return a.canvasOrder > b.canvasOrder;
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.index < b.index;
}

BaseEventData::BaseEventData(EventSystem* eventSystem) : eventSystem_(eventSystem) {}

EventSystem* BaseEventData::eventSystem() const { return eventSystem_.Get(); }

BaseInputModule* BaseEventData::currentInputModule() const {
    EventSystem* es = eventSystem_.Get();
    return es ? es->currentInputModule() : nullptr;
}

SceneObject* BaseEventData::selectedObject() const {
    EventSystem* es = eventSystem_.Get();
    return es ? es->currentSelectedGameObject() : nullptr;
}

void BaseEventData::setSelectedObject(SceneObject* object) {
    // Passes this record on, so select and deselect handlers receive it instead of a fresh one.
    if (EventSystem* es = eventSystem_.Get()) es->SetSelectedGameObject(object, this);
}

void PointerEventData::setPointerPress(SceneObject* object) {
    // Setting the same object again must not overwrite lastPress: after A, B, B it is still A.
    if (pointerPress_ == Ref<SceneObject>(object)) return;
    lastPress_ = pointerPress_;
    pointerPress_ = object;
}

const CanvasCamera* PointerEventData::enterEventCamera() const {
    const BaseRaycaster* m = pointerCurrentRaycast.module.Get();
    return m ? m->eventCamera() : nullptr;
}

const CanvasCamera* PointerEventData::pressEventCamera() const {
    const BaseRaycaster* m = pointerPressRaycast.module.Get();
    return m ? m->eventCamera() : nullptr;
}

}  // namespace engine
