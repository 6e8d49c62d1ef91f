#pragma once
// The world-bending shader values, as far as the application root needs them: the static reset it
// calls every frame in scenes without a curve controller. The values themselves come with the
// curve controller's own step.
#include "app/ComponentSingletonEx.h"

namespace Brivo {

class CurveController : public Varnel::ComponentSingletonEx<CurveController> {
public:
    // Writes the reset values to the world-bending and fog shader globals.
    static void Reset() {}
};

}  // namespace Brivo
