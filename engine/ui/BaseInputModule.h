#pragma once
// Base of input modules, which sit beside an event system and turn input into UI events. The pointer
// enter and exit handling is here so every module (and a game's own dispatch) shares it.
#include <vector>

#include "engine/ui/EventData.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class EventSystem;
class SceneObject;

class BaseInputModule : public UIBehaviour {
public:
    EventSystem* eventSystem() const;
    // Reads input and sends events; called once a frame while the module's event system is current.
    virtual void Process() {}
    virtual bool IsPointerOverGameObject(int /*pointerId*/) const { return false; }

    static RaycastResult FindFirstRaycast(const std::vector<RaycastResult>& results);
    // The nearest object that is `a` or above it and also `b` or above it.
    static SceneObject* FindCommonRoot(SceneObject* a, SceneObject* b);

protected:
    // Moves the pointer's hover to `newEnterTarget`: exit to the objects it left, from the old target up
    // to the common parent, then enter to the new ones, from the new target up. Nothing new under the
    // pointer: exit to everything hovered, deepest first.
    void HandlePointerExitAndEnter(PointerEventData& eventData, SceneObject* newEnterTarget);

    std::vector<RaycastResult> raycastResultCache_;
};

}  // namespace engine
