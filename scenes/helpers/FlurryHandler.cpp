/*
 * Registers FlurryHandler under its own name, with no fields.
 */
#include "scenes/helpers/FlurryHandler.h"

#include "engine/scene/ComponentRegistry.h"

namespace Brivo {

void FlurryHandler::Register() { engine::RegisterComponent<FlurryHandler>("FlurryHandler"); }

}  // namespace Brivo
