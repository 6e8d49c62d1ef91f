#pragma once
// The placeholder UI event system that start-up makes current: the canvas UI's event system with no
// behaviour of its own, and beside it an input module that reads no input. The runner framework's
// input handler dispatches UI pointer events itself through pHandlePointerExitAndEnter.
#include "engine/core/Ref.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/EventSystem.h"

namespace Varnel {

// Objects that want a call every frame while they are the selection.
class IUpdateSelectedHandler {
public:
    virtual ~IUpdateSelectedHandler() = default;
    virtual void OnUpdateSelected(engine::BaseEventData& eventData) = 0;
};

class DummyInputModuleBase : public engine::BaseInputModule {
public:
    bool IsModuleSupported() const { return true; }
    bool ShouldActivateModule() const { return true; }
    // Sends the update-selected event to the current selection, if any.
    void Process() override;
    void pHandlePointerExitAndEnter(engine::PointerEventData& eventData, engine::SceneObject* newEnterTarget) {
        HandlePointerExitAndEnter(eventData, newEnterTarget);
    }
};

class DummyEventSystemBase : public engine::EventSystem {
public:
    engine::Ref<DummyInputModuleBase> dummyInputModule;
};

}  // namespace Varnel
