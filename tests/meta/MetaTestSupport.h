/*
 * Gives a test a channel it can script, counters for logged errors and delivered messages, and a
 * fixture that ties them to the engine's process-wide state. SetUp points the engine at the
 * temporary folder and calls Reset, which registers ScriptedSdk under the type names of two
 * channels. A test then selects a channel and calls PellonSdk::Instance, after which Channel()
 * reaches the live object through ScriptedSdk::last. Because so much of this state is static,
 * TearDown runs Reset again so that nothing leaks into the next test.
 */
#pragma once
// What the meta tests share: a clean engine, SDK and archive per test in a temporary data folder
// (fixed frames of 0.1 s, a settable UTC wall clock, archive writes done inside the call), the
// repository's tables, a scripted channel, message counters and a "restart" that drops every
// in-memory service while the data folder stays.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/platform/Files.h"
#include "engine/scene/Frame.h"
#include "engine/time/Time.h"
#include "framework/archive/Archive.h"
#include "framework/archive/ArchiveInRuntime.h"
#include "meta/archive/Binding.h"
#include "framework/entity/ESContextImpl.h"
#include "framework/event/EventKit.h"
#include "framework/event/EventKitImpl.h"
#include "framework/tables/TableHelper.h"
#include "meta/ads/AdManager.h"
#include "meta/abtest/ABTest.h"
#include "meta/app/App.h"
#include "meta/archive/ArchiveKit.h"
#include "tests/sdk/SdkTestSupport.h"

namespace metatest {

inline constexpr double kWallClock = 1700000000.0;  // 2023-11-14 22:13:20 UTC

// A channel driven by the test: counted failures before success, stored answers, recorded calls.
class ScriptedSdk : public Pellon::BaseSdk {
public:
    // The newest living instance. The SDK gets the object through its registered type name, so the
    // test has no pointer of its own.
    static inline ScriptedSdk* last = nullptr;
    ScriptedSdk() { last = this; }
    ~ScriptedSdk() override {
        // Only the instance that last points to clears it: if a newer channel is built before the
        // older one is destroyed, the newer one stays reachable.
        if (last == this) last = nullptr;
    }

    void OnCreate() override {}
    void InitSdk(Pellon::Action success, Pellon::Action fail) override {
        calls.push_back("InitSdk");
        // With initFailures at 2, the first two calls fail and leave 1 and 0, and the third
        // succeeds. The attempt is recorded either way, and the callback runs before InitSdk
        // returns.
        if (initFailures > 0) {
            --initFailures;
            Pellon::Call(fail);
        } else {
            Pellon::Call(success);
        }
    }
    void Login(Pellon::Action success, Pellon::Action fail) override {
        calls.push_back("Login@" + std::to_string(engine::Time::time()));
        if (loginFailures > 0) {
            --loginFailures;
            Pellon::Call(fail);
        } else {
            Pellon::Call(success);
        }
    }
    Pellon::DeviceInfo GetDeviceInfo() override {
        Pellon::DeviceInfo info;
        info.GAID = gaid;
        return info;
    }
    void Pay(int price, const std::string& productId, const std::string& productName, const std::string&) override {
        calls.push_back("Pay " + std::to_string(price) + " " + productId + " " + productName);
    }
    // Answers nothing by itself: both callbacks are kept until the test calls one, and the request
    // is not added to calls.
    void GetNTP(std::function<void(std::int64_t)> success, Pellon::TextAction fail) override {
        ntpSuccess = std::move(success);
        ntpFail = std::move(fail);
    }
    void RequestProductInfo(Pellon::RequestProductInfoResult complete) override {
        calls.push_back("RequestProductInfo");
        productInfo = std::move(complete);
    }
    // The answer comes when the test calls remoteConfig. Until a request arrives the member is
    // empty, so testing it also shows whether the channel was asked.
    void RequestRemoteConfig(Pellon::TextAction complete) override {
        calls.push_back("RequestRemoteConfig");
        remoteConfig = std::move(complete);
    }
    void TrackUserProperty(const Pellon::KVItems& items) override { userProperties.push_back(items); }
    void CloudArchive_Initialize(Pellon::Action success, Pellon::TextAction) override { Pellon::Call(success); }
    void CloudArchive_GetKeys(std::function<void(const Pellon::CloudArchiveGetKeysResult&)> success, Pellon::TextAction) override {
        if (success) success(cloudKeys);
    }
    // Answers at once with the same cloudContent whatever the key; the failure callback is never
    // used.
    void CloudArchive_GetData(const std::string& key, std::function<void(const Pellon::CloudArchiveGetDateResult&)> success,
                              Pellon::TextAction) override {
        calls.push_back("CloudArchive_GetData " + key);
        if (success) success({key, 0, cloudContent});
    }
    bool HasVideo() override { return hasVideo; }
    // Drops both callbacks, so a video here neither pays nor fails; only the request can be
    // observed.
    void ShowVideo(const std::string& scene, Pellon::Action, Pellon::Action) override { calls.push_back("ShowVideo " + scene); }
    void ShowBanner(Pellon::BannerType type) override { calls.push_back("ShowBanner " + std::to_string(static_cast<int>(type))); }
    void HideBanner() override { calls.push_back("HideBanner"); }

    Pellon::CloudArchiveGetKeysResult cloudKeys;
    std::string cloudContent;
    int initFailures = 0;
    int loginFailures = 0;
    bool hasVideo = true;
    std::string gaid = "GAID-0001";
    std::vector<std::string> calls;
    std::vector<Pellon::KVItems> userProperties;
    std::function<void(std::int64_t)> ntpSuccess;
    Pellon::TextAction ntpFail;
    Pellon::RequestProductInfoResult productInfo;
    Pellon::TextAction remoteConfig;
};

// Counts the error lines logged while it lives.
class LogLines {
public:
    LogLines()
        : id_(engine::Log::AddCallback([this](const std::string&, const std::string&, engine::LogType type) {
              if (type == engine::LogType::Error) ++errors_;
          })) {}
    ~LogLines() { engine::Log::RemoveCallback(id_); }
    int Errors() const { return errors_; }

private:
    int errors_ = 0;
    engine::Log::CallbackId id_;
};

// Counts deliveries of one message type while it lives, and keeps the last one.
template <class T>
class Counter {
public:
    Counter() {
        owner_ = std::make_unique<Owner>(this);
        owner_->EventOperation().Register(*owner_);
    }
    // The proxy captures the Owner, so it is released while the Owner still exists; owner_ is
    // destroyed only after this body.
    ~Counter() { owner_->EventOperation().Release(); }
    int count = 0;
    // Empty until the first delivery, then overwritten by each later one.
    std::optional<T> last;

private:
    struct Owner : MorvaneEvent::IEventOperation {
        explicit Owner(Counter* c) : counter(c) {}
        MorvaneEvent::EventOperation EventOperation() const override { return op; }
        void SetEventOperation(MorvaneEvent::EventOperation operation) override { op = operation; }
        MorvaneEvent::ProxyArray EventProxies() override {
            return {MorvaneEvent::MakeProxy<T>([this](const T& message) {
                ++counter->count;
                counter->last = message;
            })};
        }
        Counter* counter;
        MorvaneEvent::EventOperation op;
    };
    std::unique_ptr<Owner> owner_;
};

class MetaTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        engine::AppInfo::ResetForTests();
        engine::AppInfo::SetPersistentDataPath(data_.path());
        engine::AppInfo::SetDeviceUniqueIdentifier("device-1234");
        engine::Files::SetAsyncWritesInline(true);
        Reset();
        SetWallClock(kWallClock);
    }
    void TearDown() override {
        // Runs while writes are still inline and the data path is still set, because Reset waits
        // for writes and reopens the preferences in that folder.
        Reset();
        engine::Files::WaitForAsyncWrites();
        engine::Files::SetAsyncWritesInline(false);
        // The installed clock captures this fixture, so it must be taken out before the fixture is
        // destroyed.
        engine::Time::SetWallClock({});
        engine::AppInfo::ResetForTests();
    }

    // Drops every in-memory service, as a process end would; the data folder stays.
    void Reset() {
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        // Waits after the scene objects are gone, so a write started during their destruction is
        // also on disk before the services are dropped.
        engine::Files::WaitForAsyncWrites();
        sdktest::ResetSdkState();
        // Both names lead to the same class, so a test can take either channel and still drive it
        // through Channel().
        engine::RegisterType<ScriptedSdk>("Pellon.VivoMiniSdk");
        engine::RegisterType<ScriptedSdk>("Pellon.PelAGoogleSdk");  // an overseas channel
        engine::Loop::SetFixedFrameTime(0.1);
        // The file lies in the data folder, which Reset leaves alone, so preferences saved there
        // outlive the restart.
        engine::Prefs::OpenShared(data_ / "prefs.json");
        MorvaneArchive::Binding::RegisterByName();
        MorvaneArchive::ArchiveInRuntime::SetBindingTypeNameForTests({});
        Brivo::App::SDKUserID = "sdk_user_player";
        Brivo::AdManager::ResetForTests();
        Brivo::ABTest::ResetForTests();
    }

    // The clock reads wall_ at each call, so a test can move time by assigning wall_ without
    // installing a new clock.
    void SetWallClock(double utcSeconds, int localOffset = 0) {
        wall_ = utcSeconds;
        engine::Time::SetWallClock([this] { return wall_; }, localOffset);
    }
    // The channel has to be chosen before Instance is called, since the SDK object is made for the
    // channel configured by then.
    static void UseScriptedChannel() {
        Pellon::AppConfigAsset::Instance()->CHANNEL = sdktest::kRecordingChannel;
        Pellon::PellonSdk::Instance();
    }
    static void SetChannel(Pellon::AppChannel channel) { Pellon::AppConfigAsset::Instance()->CHANNEL = channel; }
    // Dereferences last unchecked: call it only once PellonSdk::Instance has created a
    // ScriptedSdk, and fetch it anew after a Reset.
    static ScriptedSdk& Channel() { return *ScriptedSdk::last; }

    // Passes the constant kWallClock, not wall_, so a clock moved by the test does not change the
    // opening time given here.
    static void OpenArchive(const std::string& user = "sdk_user_player") {
        MorvaneArchive::Archive::Initialize({.DateTimeNow = MorvaneArchive::DateTime{kWallClock, MorvaneArchive::DateTimeKind::Utc},
                                             .User = user});
    }
    // Each frame lasts 0.1 s, so Frames(6) advances the engine by 0.6 s.
    static void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine::Loop::RunFrame();
    }
    std::string SavePath(const std::string& user = "sdk_user_player") const {
        return data_ / ("__morvane.archive." + user + ".bin");
    }
    // Gives JSON null when the file does not exist. Text that is not valid JSON makes parse throw,
    // which fails the test.
    nlohmann::json StoredJson(const std::string& user = "sdk_user_player") const {
        const auto text = engine::Files::ReadAllText(SavePath(user));
        if (!text) return nullptr;
        return nlohmann::json::parse(*text);
    }

    testing_support::TempFolder data_;
    double wall_ = kWallClock;
};

}  // namespace metatest
