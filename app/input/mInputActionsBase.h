#pragma once
// The gesture layer's operations: what the input handler asks of it for every touch that is not on
// the UI, and the zoom entry points of pinch and mouse wheel.
#include "app/input/TouchInfo.h"
#include "engine/input/InputEvent.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

namespace Varnel::Input {

class mInputActionsBase : public engine::Component {
public:
    virtual void OnCreated() {}
    // Touches fire physics rays only in the model preview.
    virtual bool DoPhysicsRaycastsForInput(TouchInfo& info);
    virtual bool DoGraphicsRaycastsForInput(TouchInfo& /*info*/) { return true; }
    virtual bool DoGraphicsRaycastsCheckBeforeInputPhaseCheck(TouchInfo& /*info*/, engine::SceneObject* /*hit*/) {
        return true;
    }
    // Every touch phase off the UI that has no click handler.
    virtual void HandleTouch(TouchInfo& info);
    virtual void DetermineInMenuAction(TouchInfo& info, engine::TouchPhase phase) = 0;
    virtual void DetermineInGameAction(TouchInfo& info, engine::TouchPhase phase) = 0;
    virtual void handleMouseScroll(float delta);
    virtual void doPinchZoom(TouchInfo& info1, TouchInfo& info2);
    virtual void zoomCamera(float /*zoom*/) {}

    void Awake() override { OnCreated(); }
};

}  // namespace Varnel::Input
