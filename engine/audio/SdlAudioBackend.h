#pragma once
// Sound out through SDL2: a device pulling stereo floats at 48 kHz (SDL converts to what the
// hardware takes) from the mixing back end, on SDL's audio thread. Window runs only: headless runs
// never open a device.
#include <memory>

#include "engine/audio/MixingAudioBackend.h"

namespace engine {

class SdlAudioBackend final : public MixingAudioBackend {
public:
    static constexpr int kRate = 48000;

    // The opened device's back end, or, when no device opens, a silent one (logged once per run).
    static std::shared_ptr<AudioBackend> Open();
    ~SdlAudioBackend() override;

private:
    SdlAudioBackend() : MixingAudioBackend(kRate) {}
    unsigned device_ = 0;
};

}  // namespace engine
