/*
 * Enters the marker component in the engine's registry by name.
 */
#include "scenes/ViewPoint.h"

#include "engine/scene/ComponentRegistry.h"

namespace Brivo {

void ViewPoint::Register() { engine::RegisterComponent<ViewPoint>("ViewPoint"); }

}  // namespace Brivo
