// AAC clips in ADTS frames decode to their sound, through the ".aac" loader and for the web-audio
// back end alike; a file that is no AAC audio fails naming the file.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/audio/AacReader.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

using audiotest::AsBytes;
using audiotest::AudioTest;
using audiotest::TempContent;
using engine::AudioClip;

// 1 s of a 440 Hz sine at half scale, 22050 Hz mono, AAC-LC at 64 kbps in ADTS frames.
std::string Tone() {
    std::ifstream in(std::string(BRIVO_SOURCE_DIR) + "/tests/data/Tone440.aac", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The tone's pitch from its zero crossings and its peak (0..1), both of the first channel between
// 0.2 s and 0.8 s: clear of the encoder's near-silent priming and padding, whose noise crosses zero.
struct Sound {
    double hertz = 0, peak = 0;
};
Sound Measure(const AudioClip& clip) {
    const auto& d = clip.data();
    const std::size_t step = static_cast<std::size_t>(clip.channels());
    const std::size_t from = static_cast<std::size_t>(0.2 * clip.frequency()), to = static_cast<std::size_t>(0.8 * clip.frequency());
    int crossings = 0, peak = 0;
    for (std::size_t frame = from + 1; frame < to && frame * step < d.size(); ++frame) {
        crossings += (d[(frame - 1) * step] < 0) != (d[frame * step] < 0);
        peak = std::max(peak, std::abs(int(d[frame * step])));
    }
    return {crossings / 2.0 / 0.6, peak / 32768.0};
}

TEST_F(AudioTest, AacClipsDecodeToTheirSound) {
    const std::string bytes = Tone();
    ASSERT_FALSE(bytes.empty());
    TempContent content({{"Audio/Music/Tone.aac", bytes}});
    auto clip = engine::AssetStore::Load<AudioClip>("Audio/Music/Tone.aac");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "Tone");
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 22050);
    // The encoder adds a frame or two of priming and padding around the second.
    EXPECT_NEAR(clip->length(), 1.0f, 0.1f);
    const Sound sound = Measure(*clip);
    EXPECT_NEAR(sound.hertz, 440.0, 15.0);
    EXPECT_NEAR(sound.peak, 0.5, 0.1);

    // A file cut short decodes the frames it has; a damaged frame in the middle is skipped.
    const engine::WavData cut = engine::AacReader::Parse(AsBytes(bytes.substr(0, bytes.size() / 2)));
    EXPECT_GT(cut.samples.size(), 0u);
    EXPECT_LT(cut.samples.size(), clip->data().size());
    std::string damaged = bytes;
    std::fill(damaged.begin() + static_cast<long>(bytes.size() / 2), damaged.begin() + static_cast<long>(bytes.size() / 2 + 40), '\x55');
    const engine::WavData mended = engine::AacReader::Parse(AsBytes(damaged));
    EXPECT_EQ(mended.channels, 1);
    EXPECT_GT(mended.samples.size(), clip->data().size() * 3 / 4);
}

TEST_F(AudioTest, ABrokenAacFailsNamingTheFile) {
    const std::string tone = Tone();
    struct Case {
        const char* key;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"Audio/Music/Empty.aac", "", "empty"},
        {"Audio/Music/Text.aac", "ADTS and then some frames", "no ADTS frame header"},
        {"Audio/Music/Wav.aac", audiotest::SilentWav(0.1f), "no ADTS frame header"},
        {"Audio/Music/Id3Only.aac", std::string("ID3\x04\x00\x00\x00\x00\x00\x02", 10) + "xy", "no ADTS frame header"},
        {"Audio/Music/Header.aac", tone.substr(0, 7), "AAC"},
        {"Audio/Music/Noise.aac", tone.substr(0, 7) + std::string(600, '\x55'), "AAC"},
    };
    std::map<std::string, std::string> files;
    for (const Case& c : cases) files[c.key] = c.bytes;
    TempContent content(files);
    engine::AssetStore::SetDeterministicFrames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        std::string error;
        EXPECT_FALSE(engine::AssetStore::Load<AudioClip>(c.key, &error));
        EXPECT_NE(error.find(c.key), std::string::npos) << error;
        EXPECT_NE(error.find("not a readable AAC file"), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        auto async = engine::AssetStore::LoadAsync<AudioClip>(c.key);
        Frames(2);
        EXPECT_EQ(async.status(), engine::AsyncStatus::Failed);
        EXPECT_TRUE(Logged(engine::LogType::Error, c.key));
    }
}

}  // namespace
