/*
 * Registers ScreenCapture under its own name, with no fields.
 */
#include "scenes/helpers/ScreenCapture.h"

#include "engine/scene/ComponentRegistry.h"

namespace Brivo {

void ScreenCapture::Register() { engine::RegisterComponent<ScreenCapture>("ScreenCapture"); }

}  // namespace Brivo
