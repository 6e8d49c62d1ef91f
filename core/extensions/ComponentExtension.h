#pragma once
#include "engine/routines/ComponentRoutines.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/scene/Component.h"

namespace Brivo {

class ComponentExtension {
public:
    // Stops the component's routine when the handle is set, and clears the handle either way.
    static void StopRoutineAndSetNull(engine::Component* target, engine::RoutineHandle& routine) {
        if (target && routine.IsValid()) engine::StopRoutine(target, routine);
        routine = {};
    }
};

}  // namespace Brivo
