/*
 * Builds the Oppo back end through CreateOn, handing on the caller's ludraToJs.
 */
#include "sdk/audio/OppoH5Audio.h"

#include "engine/scene/SceneObject.h"

namespace Pellon {

OppoH5Audio* OppoH5Audio::CreateInstance(IH5AudioLudraToJs* ludraToJs) { return CreateOn<OppoH5Audio>(ludraToJs); }

}  // namespace Pellon
