/*
 * Enters the component in the engine's registry under its class name.
 */
#include "scenes/ScreenCapture.h"

#include "engine/scene/ComponentRegistry.h"

namespace Brivo {

void ScreenCapture::Register() { engine::RegisterComponent<ScreenCapture>("ScreenCapture"); }

}  // namespace Brivo
