#pragma once
// The records UI events carry: the base one (selection, submit) and the pointer record, which follows
// one pointer (a finger, the mouse) from press to release. Object fields are handles: an object
// destroyed meanwhile reads as none.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class BaseInputModule;
class CanvasCamera;
class EventSystem;
class SceneObject;

enum class InputButton { Left = 0, Right = 1, Middle = 2 };

class BaseEventData {
public:
    explicit BaseEventData(EventSystem* eventSystem = nullptr);
    virtual ~BaseEventData() = default;

    // A handler marks the event as taken; the sender decides what that stops.
    bool used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }

    EventSystem* eventSystem() const;
    BaseInputModule* currentInputModule() const;
    SceneObject* selectedObject() const;
    void setSelectedObject(SceneObject* object);

private:
    bool used_ = false;
    Ref<EventSystem> eventSystem_;
};

class PointerEventData : public BaseEventData {
public:
    using BaseEventData::BaseEventData;

    Ref<SceneObject> pointerEnter;     // the object hovered
    Ref<SceneObject> rawPointerPress;  // the object under the press, whether it handles it or not
    Ref<SceneObject> pointerDrag;      // the drag receiver of the press
    Ref<SceneObject> pointerClick;     // the click receiver of the press
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<SceneObject>> hovered;  // every object that got enter and not yet exit
    bool eligibleForClick = false;
    int pointerId = -1;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
    float clickTime = 0.0f;  // unscaled seconds of the last press
    int clickCount = 0;
    glm::vec2 scrollDelta{0.0f};
    bool useDragThreshold = true;
    bool dragging = false;
    InputButton button = InputButton::Left;

    // The object that took the press. Setting another keeps the previous one as lastPress.
    SceneObject* pointerPress() const { return pointerPress_.Get(); }
    void setPointerPress(SceneObject* object);
    SceneObject* lastPress() const { return lastPress_.Get(); }

    // Cameras of the raycasters that found the current and the press hits (none for overlays).
    const CanvasCamera* enterEventCamera() const;
    const CanvasCamera* pressEventCamera() const;
    bool IsPointerMoving() const { return delta.x * delta.x + delta.y * delta.y > 0.0f; }
    bool IsScrolling() const { return scrollDelta.x * scrollDelta.x + scrollDelta.y * scrollDelta.y > 0.0f; }

private:
    Ref<SceneObject> pointerPress_;
    Ref<SceneObject> lastPress_;
};

}  // namespace engine
