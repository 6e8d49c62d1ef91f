#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/SdlAudioBackend.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;

class SdlAudioTest : public audiotest::AudioTest {
protected:
    void TearDown() override {
        engine::AudioModule::SetBackend(nullptr);  // closes the device
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        AudioTest::TearDown();
    }
};

TEST_F(SdlAudioTest, NoDeviceLogsOnceAndPlaysSilently) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    for (int i = 0; i < 2; ++i) {
        auto backend = engine::SdlAudioBackend::Open();
        ASSERT_TRUE(backend);
        EXPECT_TRUE(dynamic_cast<engine::NullAudioBackend*>(backend.get()));
        engine::AudioModule::SetBackend(backend);
        AudioSource* s = MakeSource("Music", audiotest::Clip("Menu", 0.3f));
        s->Play();
        EXPECT_TRUE(s->isPlaying()) << "the game goes on without sound";
    }
    EXPECT_TRUE(Logged(engine::LogType::Warning, "no sound device"));
    // Once per run: the other tests of this program may have told it already, never twice here.
}

// SDL's disk driver is a device that writes what it is fed to a file: the whole path from a source
// through the device callback.
TEST_F(SdlAudioTest, ADeviceIsFedTheMix) {
    const auto file = std::filesystem::temp_directory_path() / ("brivo-sdl-audio-" + std::to_string(::getpid()) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    auto backend = engine::SdlAudioBackend::Open();
    if (dynamic_cast<engine::NullAudioBackend*>(backend.get())) GTEST_SKIP() << "this SDL has no disk audio driver";
    engine::AudioModule::SetBackend(backend);
    auto clip = AudioClip::Create("Level", engine::SdlAudioBackend::kRate, 1, engine::SdlAudioBackend::kRate);
    std::vector<float> level(static_cast<std::size_t>(clip->samples()), 0.5f);
    clip->SetData(level, 0);
    AudioSource* s = MakeSource("Music", clip);
    s->loop = true;
    s->Play();
    std::error_code ec;
    // The device writes silence at its own pace until the source plays (many buffers on a busy
    // machine): only what it wrote after Play counts.
    std::uintmax_t playedAt = std::filesystem::file_size(file, ec);
    if (ec) playedAt = 0;  // nothing written yet
    // Wait for several device buffers, then stop it.
    for (int i = 0; i < 500 && std::filesystem::file_size(file, ec) < playedAt + 64 * 1024; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    engine::AudioModule::SetBackend(nullptr);
    backend.reset();

    std::ifstream in(file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(playedAt));
    std::vector<float> fed((std::filesystem::file_size(file, ec) - playedAt) / sizeof(float));
    in.read(reinterpret_cast<char*>(fed.data()), static_cast<std::streamsize>(fed.size() * sizeof(float)));
    std::filesystem::remove(file, ec);
    ASSERT_GT(fed.size(), 4096u);
    // The first buffer may predate Play; later ones carry the level on both sides.
    std::size_t atLevel = 0;
    for (float v : fed) atLevel += std::abs(v - 0.5f) < 1e-3f;
    EXPECT_GT(atLevel, fed.size() / 2);
}

}  // namespace
