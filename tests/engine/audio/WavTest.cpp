/*
 * Builds small WAV files in memory and checks what the clip loader makes of them: layout, length
 * and 16-bit samples for good files, a stated reason for bad ones. WavBuilder supplies a valid
 * file, and a case changes just the fields it is about, so a failure points to one rule. The first
 * two tests parse the bytes directly with FromWav; the last one goes through asset keys, where the
 * error has to name the file too.
 */
#include <string>
#include <vector>

#include "engine/audio/WavReader.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

using audiotest::AsBytes;
using audiotest::AudioTest;
using audiotest::TempContent;
using audiotest::WavBuilder;
using engine::AudioClip;

TEST_F(AudioTest, SmallWavFilesGiveTheirLayoutLengthAndSamples) {
    WavBuilder mono8;
    mono8.bits = 8;
    // 8-bit samples are unsigned with 128 as silence and widen as (v - 128) * 256: 0 becomes
    // -32768, 255 becomes 32512 and 64 becomes -16384.
    mono8.data = {0, 128, 255, 64};
    WavBuilder stereo16;
    stereo16.channels = 2;
    stereo16.rate = 4;
    // Little-endian pairs: 00 80 is -32768, FF 7F is 32767, 01 00 is 1 and FF FF is -1. Twelve
    // bytes at 4 bytes a frame, played at 4 frames a second, last 0.75 s.
    stereo16.data = {0x00, 0x80, 0xFF, 0x7F, 0x01, 0x00, 0xFF, 0xFF, 0, 0, 0, 0};  // 3 frames
    WavBuilder extensible = stereo16;
    extensible.extensible = true;
    WavBuilder padded;  // an odd-sized chunk before the data is padded to an even length
    padded.rate = 2;
    // The size field says 3 while the chunk body takes 4 bytes with its padding. A reader that
    // moved on by 3 would look for the next chunk one byte early.
    padded.chunkBeforeData = "LIST" + WavBuilder::Le(3, 4) + "abc" + '\0';
    padded.data = {0x10, 0x00, 0x20, 0x00, 0x30, 0x00};

    struct Case {
        const char* name;
        WavBuilder wav;
        int channels, frequency, samples;
        float length;
        // The leading samples only. It must not be longer than the clip's data, because the check
        // copies that many values from the start.
        std::vector<std::int16_t> first;
    };
    const Case cases[] = {
        {"8-bit mono", mono8, 1, 8000, 4, 4 / 8000.0f, {-32768, 0, 32512, -16384}},
        {"16-bit stereo", stereo16, 2, 4, 3, 0.75f, {-32768, 32767, 1, -1}},
        {"extensible PCM", extensible, 2, 4, 3, 0.75f, {-32768, 32767, 1, -1}},
        {"padded chunk first", padded, 1, 2, 3, 1.5f, {16, 32, 48}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const std::string bytes = c.wav.Bytes();
        auto clip = AudioClip::FromWav(AsBytes(bytes), "Test", &error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), c.frequency);
        EXPECT_EQ(clip->samples(), c.samples);
        EXPECT_FLOAT_EQ(clip->length(), c.length);
        EXPECT_EQ(std::vector<std::int16_t>(clip->data().begin(), clip->data().begin() + c.first.size()), c.first);
    }
}

TEST_F(AudioTest, MalformedWavFilesFailWithWhatIsWrong) {
    // `change` runs after the data is set and before the bytes are written, so a case can resize
    // the data as well as override a header field.
    auto with = [](auto change) {
        WavBuilder wav;
        wav.data = {0, 0, 0, 0};
        change(wav);
        return wav.Bytes();
    };
    // The RIFF header and fmt chunk take 36 bytes, so cutting there leaves no data chunk, and
    // dropping the last byte leaves 3 of the 4 data bytes.
    const std::string good = with([](WavBuilder&) {});
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // The resized data fits the changed format, so that the intended field is what fails: 6 bytes
    // are two 24-bit frames and 12 are one six-channel frame. "Half a frame" is the opposite: 6
    // bytes at 4 a frame make 1.5.
    const Case cases[] = {
        {"empty", "", "no RIFF header"},
        {"cut in the header", good.substr(0, 10), "no RIFF header"},
        {"not WAVE", "RIFF" + WavBuilder::Le(4, 4) + "AVI ", "RIFF form is not WAVE"},
        {"no data chunk", good.substr(0, 36), "no data chunk"},
        {"data runs past the end", good.substr(0, good.size() - 1), "runs past the end of the file (3 bytes left)"},
        {"huge data size", with([](WavBuilder& s) { s.dataSize = 0xFFFFFFFFu; }), "runs past the end"},
        {"float samples", with([](WavBuilder& s) { s.format = 3; s.bits = 32; s.data.resize(8); }),
         "format 3 is not supported"},
        {"24 bits", with([](WavBuilder& s) { s.bits = 24; s.data.resize(6); }), "24 bits per sample is not supported"},
        {"six channels", with([](WavBuilder& s) { s.channels = 6; s.data.resize(12); }), "6 channels is not supported"},
        {"no sample rate", with([](WavBuilder& s) { s.rate = 0; }), "sample rate 0"},
        {"wrong block align", with([](WavBuilder& s) { s.blockAlign = 4; }), "block align 4 does not match"},
        {"half a frame", with([](WavBuilder& s) { s.channels = 2; s.data.resize(6); }), "not a whole number of 4-byte frames"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(AudioClip::FromWav(AsBytes(c.bytes), "Bad", &error), nullptr);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST_F(AudioTest, WavKeysLoadAsClipsAndABrokenMp3KeyFailsNamingTheFile) {
    TempContent content({
        {"Audio/Effect/Click.wav", audiotest::SilentWav(0.25f)},
        {"Audio/Effect/Broken.wav", "RIFF????WAVEjunk"},
        {"Audio/Music/Menu.mp3", "ID3 and then some frames"},
    });
    auto click = engine::AssetStore::Load<AudioClip>("Audio/Effect/Click.wav");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->name(), "Click");
    EXPECT_FLOAT_EQ(click->length(), 0.25f);

    std::string error;
    // The broken file has its RIFF and WAVE marks in place, so reading gets past the header and
    // fails for want of a fmt chunk.
    EXPECT_FALSE(engine::AssetStore::Load<AudioClip>("Audio/Effect/Broken.wav", &error));
    EXPECT_NE(error.find("Audio/Effect/Broken.wav"), std::string::npos) << error;
    EXPECT_NE(error.find("no fmt chunk"), std::string::npos) << error;

    engine::AssetStore::SetDeterministicFrames(1);
    auto music = engine::AssetStore::LoadAsync<AudioClip>("Audio/Music/Menu.mp3");
    Frames(2);
    EXPECT_EQ(music.status(), engine::AsyncStatus::Failed);
    EXPECT_NE(music.error().find("not a readable MP3 file"), std::string::npos) << music.error();
    EXPECT_TRUE(Logged(engine::LogType::Error, "Audio/Music/Menu.mp3"));
}

}  // namespace
