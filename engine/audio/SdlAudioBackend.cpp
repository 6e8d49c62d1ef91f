/*
 * Opens an SDL output device whose audio thread pulls mixed samples through Pull. Open starts the
 * audio subsystem, then the device, then playback, and falls back to a silent back end if either
 * of the first two fails. The destructor closes the device before leaving the subsystem.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <string>

#include <SDL.h>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

void Pull(void* user, Uint8* stream, int length) {
    // SDL gives the length in bytes: 1024 stereo frames are 8192 bytes, so 2048 floats.
    static_cast<MixingAudioBackend*>(user)->Mix(
        std::span(reinterpret_cast<float*>(stream), static_cast<std::size_t>(length) / sizeof(float)));
}

std::shared_ptr<AudioBackend> Silent(const std::string& why) {
    static bool told = false;
    if (!told) Log::Warning("audio: no sound device (" + why + "); the game plays silently");
    told = true;
    return std::make_shared<NullAudioBackend>();
}

}  // namespace

std::shared_ptr<AudioBackend> SdlAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Silent(SDL_GetError());
    std::shared_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = Pull;
    // A plain pointer that keeps nothing alive; the destructor closes the device before the mixing
    // base is destroyed.
    want.userdata = backend.get();
    SDL_AudioSpec have{};
    // Opened paused, so no callback runs before the back end is whole.
    backend->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (backend->device_ == 0) {
        // The message is copied before further SDL calls can change it. With device_ at 0 the
        // destructor returns early, so the subsystem is left only once.
        const std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        backend.reset();
        return Silent(why);
    }
    SDL_PauseAudioDevice(backend->device_, 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);  // waits for a callback in progress
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace engine
