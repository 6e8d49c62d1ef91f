#pragma once
// A sound: 16-bit samples, interleaved by channel, at a sample rate. Made from WAV, MP3 or AAC bytes
// (the ".wav", ".mp3" and ".aac" loaders decode them on the reading thread) or at run time.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

class AssetLoader;
struct WavData;

class AudioClip : public Asset {
public:
    AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> samples);
    // Silence of `lengthSamples` per channel; nullptr (logged) for channels outside 1..8, a
    // frequency outside 1..384000 or a negative length.
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency);
    // nullptr with the reason in `error` when the bytes are no WAV file this engine reads.
    static std::shared_ptr<AudioClip> FromWav(std::span<const std::byte> bytes, std::string name,
                                              std::string* error = nullptr);

    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Samples per channel.
    int samples() const { return channels_ > 0 ? static_cast<int>(data_.size() / static_cast<std::size_t>(channels_)) : 0; }
    // Seconds.
    float length() const { return frequency_ > 0 ? static_cast<float>(samples()) / static_cast<float>(frequency_) : 0.0f; }
    const std::vector<std::int16_t>& data() const { return data_; }
    // Writes -1..1 floats from per-channel sample `offset` on, interleaved; false when the offset is
    // outside the clip. Past the end the rest of `out` is left alone.
    bool GetData(std::span<float> out, int offset) const;
    // Replaces samples from `offset` on; false (nothing written) when they do not fit.
    bool SetData(std::span<const float> in, int offset);

    static std::shared_ptr<const AssetLoader> WavLoader();
    static std::shared_ptr<const AssetLoader> Mp3Loader();
    static std::shared_ptr<const AssetLoader> AacLoader();

private:
    int channels_;
    int frequency_;
    std::vector<std::int16_t> data_;
};

}  // namespace engine
