/*
 * Turns WAV, MP3 and AAC bytes into clips of interleaved 16-bit samples and gives float access to
 * them. Each loader's Decode runs the reader of its format, and its Create moves the resulting
 * WavData into an AudioClip. Offsets and lengths are passed in frames (one value per channel),
 * while data_ and the spans count single values, so the methods multiply by channels_ to convert.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <stdexcept>

#include "engine/assets/AssetLoader.h"
#include "engine/audio/AacReader.h"
#include "engine/audio/Mp3Reader.h"
#include "engine/audio/WavReader.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

class WavLoaderImpl final : public AssetLoader {
public:
    std::any Decode(const std::string&, std::string bytes) const override {
        return WavReader::Parse(std::as_bytes(std::span(bytes.data(), bytes.size())));
    }
    // The any_cast needs exactly the WavData that Decode stored. The clip gets no name here, as
    // the constructor skips an empty one.
    std::shared_ptr<Asset> Create(const std::string&, std::any payload, const AssetType&) const override {
        auto wav = std::any_cast<WavData>(std::move(payload));
        return std::make_shared<AudioClip>(std::string(), wav.channels, wav.frequency, std::move(wav.samples));
    }
};

class Mp3LoaderImpl final : public AssetLoader {
public:
    std::any Decode(const std::string&, std::string bytes) const override {
        return Mp3Reader::Parse(std::as_bytes(std::span(bytes.data(), bytes.size())));
    }
    std::shared_ptr<Asset> Create(const std::string&, std::any payload, const AssetType&) const override {
        auto mp3 = std::any_cast<WavData>(std::move(payload));
        return std::make_shared<AudioClip>(std::string(), mp3.channels, mp3.frequency, std::move(mp3.samples));
    }
};

class AacLoaderImpl final : public AssetLoader {
public:
    std::any Decode(const std::string&, std::string bytes) const override {
        return AacReader::Parse(std::as_bytes(std::span(bytes.data(), bytes.size())));
    }
    std::shared_ptr<Asset> Create(const std::string&, std::any payload, const AssetType&) const override {
        auto aac = std::any_cast<WavData>(std::move(payload));
        return std::make_shared<AudioClip>(std::string(), aac.channels, aac.frequency, std::move(aac.samples));
    }
};

}  // namespace

// Channel count and rate are raised to at least 1, which keeps the remainder below defined; with 2
// channels, 7 values are cut to 6.
AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> samples)
    : channels_(std::max(1, channels)), frequency_(std::max(1, frequency)), data_(std::move(samples)) {
    if (!name.empty()) setName(std::move(name));
    // A trailing partial frame cannot be played.
    data_.resize(data_.size() - data_.size() % static_cast<std::size_t>(channels_));
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency) {
    if (channels < 1 || channels > 8 || frequency < 1 || frequency > 384000 || lengthSamples < 0) {
        Log::Error("AudioClip::Create \"" + name + "\": " + std::to_string(channels) + " channels at " +
                   std::to_string(frequency) + " Hz, " + std::to_string(lengthSamples) +
                   " samples is not a clip (1..8 channels, 1..384000 Hz, length 0 or more)");
        return nullptr;
    }
    // `lengthSamples` counts frames: 100 at 2 channels gives 200 zeros. The product is taken in
    // std::size_t because it could overflow an int.
    std::vector<std::int16_t> silence(static_cast<std::size_t>(lengthSamples) * static_cast<std::size_t>(channels), 0);
    return std::make_shared<AudioClip>(std::move(name), channels, frequency, std::move(silence));
}

// An exception from the reader becomes nullptr with its text in `error`, which is left untouched
// on success.
std::shared_ptr<AudioClip> AudioClip::FromWav(std::span<const std::byte> bytes, std::string name, std::string* error) {
    try {
        WavData wav = WavReader::Parse(bytes);
        return std::make_shared<AudioClip>(std::move(name), wav.channels, wav.frequency, std::move(wav.samples));
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return nullptr;
    }
}

bool AudioClip::GetData(std::span<float> out, int offset) const {
    if (offset < 0 || offset > samples()) return false;
    const std::size_t start = static_cast<std::size_t>(offset) * static_cast<std::size_t>(channels_);
    // A request running past the end still returns true: only the values left are written, and the
    // rest of `out` keeps its contents.
    const std::size_t n = std::min(out.size(), data_.size() - start);
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<float>(data_[start + i]) / 32768.0f;
    return true;
}

bool AudioClip::SetData(std::span<const float> in, int offset) {
    if (offset < 0) return false;
    const std::size_t start = static_cast<std::size_t>(offset) * static_cast<std::size_t>(channels_);
    // Testing `start` first keeps the unsigned subtraction from wrapping. A write that does not
    // fit changes nothing: with 20 values in stereo, offset 8 starts at 16 and takes at most 4.
    if (start > data_.size() || in.size() > data_.size() - start) return false;
    // Clamping keeps the result within 16 bits. 1.0 is stored as 32767, which GetData, dividing by
    // 32768, reads back as about 0.99997.
    for (std::size_t i = 0; i < in.size(); ++i)
        data_[start + i] = static_cast<std::int16_t>(std::lround(std::clamp(in[i], -1.0f, 1.0f) * 32767.0f));
    return true;
}

std::shared_ptr<const AssetLoader> AudioClip::WavLoader() {
    static const std::shared_ptr<const AssetLoader> loader = std::make_shared<WavLoaderImpl>();
    return loader;
}

std::shared_ptr<const AssetLoader> AudioClip::Mp3Loader() {
    static const std::shared_ptr<const AssetLoader> loader = std::make_shared<Mp3LoaderImpl>();
    return loader;
}

// Built on the first call; later calls share the same instance.
std::shared_ptr<const AssetLoader> AudioClip::AacLoader() {
    static const std::shared_ptr<const AssetLoader> loader = std::make_shared<AacLoaderImpl>();
    return loader;
}

}  // namespace engine
