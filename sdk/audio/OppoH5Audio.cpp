#include "sdk/audio/OppoH5Audio.h"

#include "engine/scene/SceneObject.h"

namespace Pellon {

OppoH5Audio* OppoH5Audio::CreateInstance(IH5AudioLudraToJs* ludraToJs) {
    auto* audio = engine::SceneObject::Create(kObjectName)->AddComponent<OppoH5Audio>();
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
