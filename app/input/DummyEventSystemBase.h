#pragma once
// The placeholder UI event system: the canvas UI's event system with no behaviour of its own. While
// it is the current one, the input handler is the UI's one dispatch path.
#include "app/input/DummyInputModuleBase.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"

namespace Varnel::Input {

class DummyEventSystemBase : public engine::EventSystem {
public:
    engine::Ref<DummyInputModuleBase> dummyInputModule;
};

}  // namespace Varnel::Input
