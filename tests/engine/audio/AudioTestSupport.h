/*
 * Gives the audio tests a known starting point and small inputs to play. WavSpec puts a file
 * together byte by byte, TempContent writes such files to a folder of its own and points the asset
 * store there, and AudioTest resets the engine's global state before and after each test. Scene,
 * loop, store, log and audio module are shared by the whole process, so that reset keeps one test
 * from affecting the next.
 */
#pragma once
// Fixture of the audio tests: fixed 0.1 s frames, a clean scene, store and audio module, the null
// back end, a recording log; and a writer of small WAV files.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace audiotest {

// The pieces of a WAV file; every field can be set wrong on purpose.
struct WavSpec {
    std::uint16_t format = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 8000;
    std::uint16_t bits = 16;
    std::optional<std::uint16_t> blockAlign;  // default: channels x bits / 8
    std::vector<std::uint8_t> data;           // the data chunk's bytes
    std::optional<std::uint32_t> dataSize;    // default: data.size()
    bool extensible = false;                  // fmt in the 40-byte layout, `format` as the sub-format
    std::string chunkBeforeData;              // a whole extra chunk, written before "data"

    // Writes the lowest byte first, as WAV requires: 8000 is 0x1F40, so four bytes give 40 1F 00
    // 00.
    static std::string Le(std::uint32_t v, int bytes) {
        std::string s;
        for (int i = 0; i < bytes; ++i) s += char((v >> (8 * i)) & 0xFF);
        return s;
    }

    // Builds the chunks from the inside out, so each size is known when its header is written.
    // Only the fields set by the caller can disagree with the content.
    std::string Bytes() const {
        const std::uint16_t align = blockAlign.value_or(static_cast<std::uint16_t>(channels * bits / 8));
        // In the extensible layout the leading tag is fixed at 0xFFFE and the real format moves
        // into the sub-format. These fields make up the basic 16 bytes.
        std::string fmt = Le(extensible ? 0xFFFE : format, 2) + Le(channels, 2) + Le(rate, 4) +
                          Le(rate * align, 4) + Le(align, 2) + Le(bits, 2);
        // Adds 2 + 2 + 4 + 2 + 14 = 24 bytes to reach 40. The 22 counts those after the size field
        // itself; the last 14 are mere filler behind the format code.
        if (extensible) fmt += Le(22, 2) + Le(bits, 2) + Le(0, 4) + Le(format, 2) + std::string(14, '\x10');
        std::string body = "WAVE";
        body += "fmt " + Le(static_cast<std::uint32_t>(fmt.size()), 4) + fmt;
        // Copied as it stands, so the caller must supply the chunk's id and size as well.
        body += chunkBeforeData;
        // A `dataSize` set by the caller changes only this field; the bytes that follow stay the
        // same, which is how a cut-off file is imitated.
        body += "data" + Le(dataSize.value_or(static_cast<std::uint32_t>(data.size())), 4);
        body.append(data.begin(), data.end());
        // The outer size counts "WAVE" and all chunks, but not the 8 bytes of "RIFF" and the size
        // itself.
        return "RIFF" + Le(static_cast<std::uint32_t>(body.size()), 4) + body;
    }
};

// Silence of `seconds` at 8000 Hz, 16-bit mono.
inline std::string SilentWav(float seconds) {
    WavSpec spec;
    // Adding a half rounds to the nearest frame, so a product just under a whole number loses
    // none. 0.5 s gives 4000 frames, at two bytes each 8000 bytes.
    spec.data.assign(static_cast<std::size_t>(seconds * 8000.0f + 0.5f) * 2, 0);
    return spec.Bytes();
}

// A view, not a copy: the string must live as long as the span is used.
inline std::span<const std::byte> AsBytes(const std::string& s) { return std::as_bytes(std::span(s.data(), s.size())); }

// Makes a clip in memory with no file behind it, mono at 8000 Hz: 0.42 s is 3360 frames.
inline std::shared_ptr<engine::AudioClip> Clip(const std::string& name, float seconds) {
    return engine::AudioClip::Create(name, static_cast<int>(seconds * 8000.0f + 0.5f), 1, 8000);
}

// Owns a folder of test files for as long as it lives; keep it in scope while assets are loaded
// from it.
class TempContent {
public:
    explicit TempContent(const std::map<std::string, std::string>& files) {
        static int counter = 0;
        // The process id keeps test programs running side by side apart, the counter keeps folders
        // within one program apart.
        root_ = std::filesystem::temp_directory_path() /
                ("brivo-audio-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        for (const auto& [key, bytes] : files) {
            const auto path = root_ / key;
            std::filesystem::create_directories(path.parent_path());
            // The unnamed stream closes at the end of the statement, so the file is complete
            // before anything loads it.
            std::ofstream(path, std::ios::binary) << bytes;
        }
        engine::AssetStore::SetContentRoot(root_.string());
    }
    ~TempContent() {
        std::error_code ec;
        // The form with an error code does not throw on a failed removal, which a destructor must
        // not do.
        std::filesystem::remove_all(root_, ec);
    }
    // A copy would delete the folder while the other object still uses it.
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

private:
    std::filesystem::path root_;
};

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        // The callback holds `this`, so TearDown must remove it before the fixture is destroyed.
        logId_ = engine::Log::AddCallback([this](const std::string& text, const std::string&, engine::LogType type) {
            log_.emplace_back(type, text);
        });
        engine::Loop::ResetForTests();
        engine::Loop::SetFixedFrameTime(0.1);
        // Objects go first and are flushed at once, so that sources are gone before the store and
        // the audio module are reset. TearDown keeps the same order.
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        engine::AssetStore::Reset();
        engine::AudioModule::ResetForTests();
        engine::AudioModule::Install();
    }

    void TearDown() override {
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        engine::AudioModule::ResetForTests();
        engine::AssetStore::Reset();
        engine::Log::RemoveCallback(logId_);
        engine::Log::SetEchoToStderr(true);
        engine::Loop::ResetForTests();
    }

    // Valid only while the null back end is in use; the pointer is not checked.
    static engine::NullAudioBackend& Backend() { return *engine::AudioModule::nullBackend(); }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Loop::RunFrame();
    }

    // A source that does not play on its own.
    static engine::AudioSource* MakeSource(const std::string& name, std::shared_ptr<engine::AudioClip> clip = nullptr) {
        auto* s = engine::SceneObject::Create(name)->AddComponent<engine::AudioSource>();
        // Cleared before the clip is set, so at no point does the source have both a clip and
        // leave to start by itself.
        s->playOnAwake = false;
        s->setClip(std::move(clip));
        return s;
    }

    // Looks through everything logged since SetUp for a message of this type that contains the
    // text.
    bool Logged(engine::LogType type, const std::string& part) const {
        for (const auto& [t, text] : log_)
            if (t == type && text.find(part) != std::string::npos) return true;
        return false;
    }

private:
    engine::Log::CallbackId logId_ = 0;
    std::vector<std::pair<engine::LogType, std::string>> log_;
};

}  // namespace audiotest
