#pragma once
// What the SDK tests share: a clean engine per test (scenes, loop, assets from the repository's
// content, a temporary data folder with its own preferences file, no settings), a log recorder,
// frame driving, and a configurable channel that records what the facade hands it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/loop/Loop.h"
#include "engine/platform/AppInfo.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"
#include "sdk/channels/BaseSdk.h"
#include "sdk/config/AppConfigAsset.h"
#include "sdk/config/DorvChannels.h"
#include "sdk/config/SdkSettings.h"
#include "sdk/core/PellonSdk.h"
#include "sdk/core/PellonSdkPayResult.h"
#include "sdk/net/HttpApi.h"
#include "tests/engine/platform/TempFolder.h"

namespace sdktest {

// Every line written to the engine log while it lives.
class LogRecorder {
public:
    LogRecorder()
        : id_(engine::Log::AddCallback([this](const std::string& text, const std::string&, engine::LogType type) {
              lines.push_back({text, type});
          })) {}
    ~LogRecorder() { engine::Log::RemoveCallback(id_); }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    struct Line {
        std::string text;
        engine::LogType type;
    };
    bool Contains(const std::string& part) const {
        return std::any_of(lines.begin(), lines.end(), [&](const Line& l) { return l.text.find(part) != std::string::npos; });
    }
    bool Has(const std::string& text, engine::LogType type) const {
        return std::any_of(lines.begin(), lines.end(), [&](const Line& l) { return l.text == text && l.type == type; });
    }
    std::string All() const {
        std::string out;
        for (const Line& l : lines) out += l.text + "\n";
        return out;
    }
    std::vector<Line> lines;

private:
    engine::Log::CallbackId id_;
};

inline void ResetSdkState() {
    engine::SceneManager::ResetAll();
    engine::Loop::ResetForTests();
    engine::AssetStore::Reset();
    engine::AssetStore::SetContentRoot(BRIVO_SOURCE_DIR "/content");
    Pellon::SdkSettings::ResetForTests();
    // No test reaches past 127.0.0.1: the public sites of overseas builds point at a closed port
    // unless a test says otherwise (the other addresses are unset by default).
    Pellon::SdkSettings::Set(Pellon::SdkSettings::kSeaTimeSites, "http://127.0.0.1:9/");
    Pellon::HttpApi::ResetForTests();
    Pellon::DorvChannels::ResetForTests();
    Pellon::PellonSdkPayResult::ResetForTests();
    Pellon::PellonSdk::SetInstanceNull();
    Pellon::PellonSdk::LOG_MODE = false;
    Pellon::PellonSdk::UserPropertyIsEnable = true;
    Pellon::PellonSdk::OnVideoRewardSuccessEvent.ClearForTests();
    Pellon::PellonSdk::RegisterSdkTypes();
}

// A clean engine and SDK around each test, with the build's channel set by the test.
class SdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        engine::AppInfo::ResetForTests();
        engine::AppInfo::SetPersistentDataPath(data_.path());
        engine::AppInfo::SetDeviceUniqueIdentifier("device-1234");
        engine::Prefs::OpenShared(data_ / "prefs.json");
        ResetSdkState();
        engine::Loop::SetFixedFrameTime(0.1);
    }
    void TearDown() override {
        ResetSdkState();
        engine::AppInfo::ResetForTests();
    }

    // The shared configuration asset, loaded from the repository's content.
    static std::shared_ptr<Pellon::AppConfigAsset> Config() { return Pellon::AppConfigAsset::Instance(); }
    static void SetChannel(int channel) { Config()->CHANNEL = static_cast<Pellon::AppChannel>(channel); }
    static void SetChannel(Pellon::AppChannel channel) { Config()->CHANNEL = channel; }

    // The facade, or nullptr when its first creation failed (later calls get the stored facade).
    static Pellon::PellonSdk* Sdk() {
        try {
            return Pellon::PellonSdk::Instance();
        } catch (const std::exception&) {
            return Pellon::PellonSdk::Instance();
        }
    }

    testing_support::TempFolder data_;
};

inline void RunFrames(int n) {
    for (int i = 0; i < n; ++i) engine::Loop::RunFrame();
}

// Frames until done holds (a frame cap instead of a clock); for answers from a real socket.
inline bool RunFramesUntil(const std::function<bool()>& done, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        engine::Loop::RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

// A channel that answers nothing by itself and records what reaches it; tests register it under
// the class name of a row whose real class other builds add.
class RecordingSdk : public Pellon::BaseSdk {
public:
    static inline RecordingSdk* last = nullptr;

    RecordingSdk() { last = this; }
    ~RecordingSdk() override {
        if (last == this) last = nullptr;
    }

    void OnCreate() override { calls.push_back("OnCreate"); }
    void InitSdk(Pellon::Action success, Pellon::Action) override { Pellon::Call(success); }
    void ShowVideo(const std::string& scene, Pellon::Action success, Pellon::Action fail) override {
        calls.push_back("ShowVideo " + scene);
        videoSuccess = std::move(success);
        videoFail = std::move(fail);
    }
    void ShowInters(const std::string& scene, Pellon::Action) override { calls.push_back("ShowInters " + scene); }
    void ShowInterstitial(const std::string& scene, Pellon::Action, Pellon::Action) override {
        calls.push_back("ShowInterstitial " + scene);
    }
    void Pay(int price, const std::string& productId, const std::string& productName, const std::string& productDesc) override {
        calls.push_back("Pay " + std::to_string(price) + " " + productId + " " + productName + " " + productDesc);
    }
    void RequestRemoteConfig(Pellon::TextAction complete) override { remoteConfig = std::move(complete); }
    void Track(const std::string& eventName, const Pellon::KVItems& items, Pellon::EventLevel level) override {
        tracked.push_back({eventName, items, level});
    }
    void TrackUserProperty(const Pellon::KVItems& items) override { userProperties.push_back(items); }
    void CloudArchive_GetKeys(std::function<void(const Pellon::CloudArchiveGetKeysResult&)>, Pellon::TextAction) override {
        calls.push_back("CloudArchive_GetKeys");
    }
    Pellon::ChannelName GetChannelName() override { return channelName; }
    void GetWeChatGameClubData(const std::vector<std::pair<std::int64_t, std::string>>& types,
                               std::function<void(const std::optional<std::vector<Pellon::GameClubDataByType>>&)> success,
                               Pellon::TextAction) override {
        calls.push_back("GetWeChatGameClubData " + std::to_string(types.at(0).first));
        if (success) success(clubData);
    }

    struct Tracked {
        std::string eventName;
        Pellon::KVItems items;
        Pellon::EventLevel level;
    };
    std::vector<std::string> calls;
    std::vector<Tracked> tracked;
    std::vector<Pellon::KVItems> userProperties;
    Pellon::Action videoSuccess, videoFail;
    Pellon::TextAction remoteConfig;
    Pellon::ChannelName channelName = Pellon::ChannelName::Unknown;
    std::optional<std::vector<Pellon::GameClubDataByType>> clubData;
};

// VivoMini's row ("Pellon.VivoMiniSdk", with cloud save) stands for a channel of another build.
constexpr Pellon::AppChannel kRecordingChannel = Pellon::AppChannel::VivoMini;
inline void RegisterRecordingChannel() { engine::RegisterType<RecordingSdk>("Pellon.VivoMiniSdk"); }

}  // namespace sdktest
