#pragma once
// The placeholder input module: it reads no input. The input handler drives the UI's pointer events
// itself and uses this module only for the hover enter and exit handling.
#include "engine/ui/BaseInputModule.h"

namespace Varnel::Input {

class DummyInputModuleBase : public engine::BaseInputModule {
public:
    void Process() override {}
    void PointerExitAndEnter(engine::PointerEventData& eventData, engine::SceneObject* newEnterTarget) {
        HandlePointerExitAndEnter(eventData, newEnterTarget);
    }
};

}  // namespace Varnel::Input
