#pragma once
// The event system: the current selection, the drag threshold, raycasts of every active raycaster, and
// the input module that turns pointer input into UI events.
//
// One event system is current. The first one enabled becomes current; enabling more does not change
// that (so a second system made for a UI layer does not take dispatch over); setCurrent picks one;
// when the current one goes, the earliest enabled of the others takes over. The current system's
// input module processes once a frame in the Update phase.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class BaseInputModule;
class SceneObject;

class EventSystem : public UIBehaviour {
public:
    static EventSystem* current();
    static void setCurrent(EventSystem* eventSystem);

    // Pixels a pointer must move from its press before a drag begins.
    int pixelDragThreshold() const { return pixelDragThreshold_; }
    void setPixelDragThreshold(int pixels) { pixelDragThreshold_ = pixels < 0 ? 0 : pixels; }
    bool sendNavigationEvents() const { return sendNavigationEvents_; }
    void setSendNavigationEvents(bool value) { sendNavigationEvents_ = value; }
    SceneObject* firstSelectedGameObject() const { return firstSelected_.Get(); }
    void setFirstSelectedGameObject(SceneObject* object) { firstSelected_ = object; }

    SceneObject* currentSelectedGameObject() const { return selected_.Get(); }
    bool alreadySelecting() const { return selecting_; }
    // Sends deselect to the old selection and select to the new one. Selecting from inside a
    // select or deselect handler is refused with an error.
    void SetSelectedGameObject(SceneObject* selected, BaseEventData* eventData = nullptr);

    // Empties `results`, then fills it with the hits of every active raycaster, topmost first.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    // Whether the pointer (as the input module tracks it) is over a UI object.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // The first enabled input module on this object.
    BaseInputModule* currentInputModule() const;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    friend struct UITypes;
    int pixelDragThreshold_ = 10;
    bool sendNavigationEvents_ = true;
    Ref<SceneObject> firstSelected_;
    Ref<SceneObject> selected_;
    bool selecting_ = false;
};

}  // namespace engine
