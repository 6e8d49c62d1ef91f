/*
 * Builds the instance through CreateOn and passes ludraToJs on to it.
 */
#include "sdk/audio/WechatH5Audio.h"

#include "engine/scene/SceneObject.h"

namespace Pellon {

WechatH5Audio* WechatH5Audio::CreateInstance(IH5AudioLudraToJs* ludraToJs) { return CreateOn<WechatH5Audio>(ludraToJs); }

}  // namespace Pellon
