/*
 * Tells the component registry which input types content can create by name and which of their
 * fields it can set. It runs as a single pass, guarded against a second call.
 */
#include "app/input/RegisterInputComponents.h"

#include "scenes/input/EventHandlerBase.h"
#include "app/input/InputHandler.h"
#include "app/input/CanvasRaycastTarget.h"
#include "app/input/DummyEventSystemBase.h"
#include "app/input/InputActions.h"
#include "scenes/input/InputListener.h"
#include "engine/scene/ComponentRegistry.h"

namespace Varnel::Input {

namespace {
// The registry takes members of the registered type itself; the handler's fields are its base's.
template <class M>
M Brivo::InputHandler::*OfHandler(M InputHandlerBase::*member) {
    // Turns a pointer to a base member into one of the derived class, which C++ allows for an
    // unambiguous, non-virtual base. Without it, the type would still name InputHandlerBase.
    return static_cast<M Brivo::InputHandler::*>(member);
}
}  // namespace

void RegisterInputComponents() {
    // The listener stands for the whole set: if its name is known, everything below has been
    // registered too, so keep this string equal to the one registered next.
    if (engine::ComponentRegistry::Find("InputListener")) return;
    engine::RegisterComponent<InputListener>("InputListener")
        .Field("target", &InputListener::target)
        .Field("replaceTarget", &InputListener::replaceTarget)
        .Field("componentName", &InputListener::componentName)
        .Field("methodName", &InputListener::methodName)
        .Field("arg1", &InputListener::arg1)
        .Field("arg2", &InputListener::arg2)
        .Field("muteClickAudio", &InputListener::muteClickAudio)
        .Field("isButton", &InputListener::isButton);
    engine::RegisterComponent<CanvasRaycastTarget>("CanvasRaycastTarget");
    engine::RegisterComponent<Brivo::InputHandler>("InputHandler")
        .Field("layerMask", OfHandler(&InputHandlerBase::layerMask))
        .Field("mousePinchSensitivity", OfHandler(&InputHandlerBase::mousePinchSensitivity));
    engine::RegisterComponent<Brivo::InputActions>("InputActions");
    engine::RegisterComponent<DummyEventSystemBase>("DummyEventSystemBase");
    engine::RegisterComponent<DummyInputModuleBase>("DummyInputModuleBase");
}

}  // namespace Varnel::Input
