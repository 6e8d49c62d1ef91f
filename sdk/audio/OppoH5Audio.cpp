#include "sdk/audio/OppoH5Audio.h"

#include "engine/scene/SceneObject.h"

namespace Pellon {

OppoH5Audio* OppoH5Audio::CreateInstance(IH5AudioLudraToJs* ludraToJs) {
    auto* audio = engine::SceneObject::Create(kObjectName)->AddComponent<OppoH5Audio>();
    audio->_ludraToJs = ludraToJs;
    audio->Init();
    return audio;
}

}  // namespace Pellon
