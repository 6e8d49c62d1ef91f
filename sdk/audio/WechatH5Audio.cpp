#include "sdk/audio/WechatH5Audio.h"

#include "engine/scene/SceneObject.h"

namespace Pellon {

WechatH5Audio* WechatH5Audio::CreateInstance(IH5AudioLudraToJs* ludraToJs) {
    auto* audio = engine::SceneObject::Create(kObjectName)->AddComponent<WechatH5Audio>();
    audio->_ludraToJs = ludraToJs;
    try {
        audio->Init();
    } catch (...) {
        // A host without its audio layer: leave no half-made back end behind.
        engine::SceneObject::DestroyImmediate(audio->gameObject());
        throw;
    }
    return audio;
}

}  // namespace Pellon
