/*
 * Loads MP3 clips through the asset store, compares the decoded sound with a known tone, and then
 * tries broken files. The tone is read from the source tree as raw bytes, and TempContent places
 * bytes under asset keys for the store to find. Sound is judged by length, zero crossings and
 * peak, since a lossy format does not give back the exact samples. A broken file must fail in both
 * the blocking and the asynchronous load.
 */
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/audio/Mp3Reader.h"
#include "engine/audio/MixingAudioBackend.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

using audiotest::AsBytes;
using audiotest::AudioTest;
using audiotest::TempContent;
using engine::AudioClip;

// 0.3 s of a 440 Hz sine at half scale, 16 kHz mono, encoded by lame at 40 kbps (its Info tag carries the encoder delay and padding).
std::string Tone() {
    // A file that cannot be opened gives an empty string rather than an error, so the decoding
    // test asserts that there are bytes before it uses them.
    std::ifstream in(std::string(BRIVO_SOURCE_DIR) + "/tests/engine/audio/fixtures/Tone440.mp3", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(AudioTest, Mp3ClipsDecodeToTheirSound) {
    const std::string bytes = Tone();
    ASSERT_FALSE(bytes.empty());
    TempContent content({{"Audio/Music/Tone.mp3", bytes}});
    auto clip = engine::AssetStore::Load<AudioClip>("Audio/Music/Tone.mp3");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "Tone");
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 16000);
    EXPECT_NEAR(clip->length(), 0.3f, 0.005f) << "the encoder delay and padding are cut";
    int crossings = 0, peak = 0;
    const auto& d = clip->data();
    for (std::size_t i = 1; i < d.size(); ++i) {
        // Adds 1 where the sign changes. A sine does that twice a cycle, so 0.3 s at 440 Hz gives
        // about 264 crossings, and 264 / 2 / 0.3 = 440.
        crossings += (d[i - 1] < 0) != (d[i] < 0);
        peak = std::max(peak, std::abs(int(d[i])));
    }
    EXPECT_NEAR(crossings / 2.0 / clip->length(), 440.0, 10.0);
    EXPECT_NEAR(peak / 32768.0, 0.49, 0.1);

    // A file cut short decodes the frames it has.
    const std::string half = bytes.substr(0, bytes.size() / 2);
    const engine::WavData cut = engine::Mp3Reader::Parse(AsBytes(half));
    EXPECT_GT(cut.samples.size(), 0u);
    EXPECT_LT(cut.samples.size(), clip->data().size());
}

TEST_F(AudioTest, ABrokenMp3FailsNamingTheFile) {
    const std::string tone = Tone();
    struct Case {
        const char* key;
        std::string bytes;
    } cases[] = {
        {"Audio/Music/Empty.mp3", ""},
        {"Audio/Music/Text.mp3", "ID3 and then some frames"},
        {"Audio/Music/Wav.mp3", audiotest::SilentWav(0.1f)},
        {"Audio/Music/Header.mp3", tone.substr(0, 40)},
    };
    std::map<std::string, std::string> files;
    for (const Case& c : cases) files[c.key] = c.bytes;
    TempContent content(files);
    // Set before the LoadAsync calls, whose status is read after just two engine frames.
    engine::AssetStore::SetDeterministicFrames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        std::string error;
        EXPECT_FALSE(engine::AssetStore::Load<AudioClip>(c.key, &error));
        EXPECT_NE(error.find(c.key), std::string::npos) << error;
        EXPECT_NE(error.find("MP3"), std::string::npos) << error;
        auto async = engine::AssetStore::LoadAsync<AudioClip>(c.key);
        Frames(2);
        EXPECT_EQ(async.status(), engine::AsyncStatus::Failed);
        EXPECT_TRUE(Logged(engine::LogType::Error, c.key));
    }
}

}  // namespace
