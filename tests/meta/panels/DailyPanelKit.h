#pragma once
// The daily panels on their real templates: the real UI content and tables, a meta archive in a
// temporary data folder, a UTC wall clock the test sets (the game clock follows it while no network
// time is known), a channel that keeps the last video's callbacks and records what the panels ask of
// it, and an audio system with a music source. Frames last 0.02 s.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "PanelKit.h"

#include "scenes/audio/AudioSystem.h"
#include "engine/audio/AudioModule.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Files.h"
#include "engine/time/Time.h"
#include "framework/assetgroup/AssetsGroupings.h"
#include "framework/archive/Archive.h"
#include "framework/archive/ArchiveInRuntime.h"
#include "framework/archive/ArchiveWriter.h"
#include "meta/abtest/ABTest.h"
#include "meta/ads/AdManager.h"
#include "meta/archive/ArchiveKit.h"
#include "meta/archive/Binding.h"
#include "meta/archive/OnlineTimeKeeper.h"
#include "meta/clock/TimerImpl.h"
#include "sdk/channels/BaseSdk.h"
#include "sdk/config/AppConfigAsset.h"
#include "sdk/core/PellonSdk.h"
#include "tests/engine/platform/TempFolder.h"

namespace dailykit {

class DailySdk : public Pellon::BaseSdk {
public:
    static inline DailySdk* last = nullptr;
    DailySdk() { last = this; }
    ~DailySdk() override {
        if (last == this) last = nullptr;
    }

    void OnCreate() override {}
    void InitSdk(Pellon::Action success, Pellon::Action) override { Pellon::Call(success); }
    // No network time: the game clock stays on the wall clock the test sets.
    void GetNTP(std::function<void(std::int64_t)>, Pellon::TextAction) override {}
    bool HasVideo() override { return hasVideo; }
    void ShowVideo(const std::string& scene, Pellon::Action success, Pellon::Action fail) override {
        calls.push_back("ShowVideo " + scene);
        videoSuccess = std::move(success);
        videoFail = std::move(fail);
    }
    void ShowBanner(Pellon::BannerType) override { calls.push_back("ShowBanner"); }
    void HideBanner() override { calls.push_back("HideBanner"); }
    void ShowPrivacy() override { calls.push_back("ShowPrivacy"); }
    void OpenWifiSettings() override { calls.push_back("OpenWifiSettings"); }

    bool hasVideo = true;

    int Count(const std::string& call) const {
        int n = 0;
        for (const std::string& c : calls) n += c == call;
        return n;
    }

    std::vector<std::string> calls;
    Pellon::Action videoSuccess;
    Pellon::Action videoFail;
};

inline constexpr double kWallClock = 1700000000.0;  // 2023-11-14 22:13:20 UTC
inline constexpr double kDay = 86400.0;

class DailyPanelTest : public panelkit::PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        // The reward icons come from sprite groups.
        MorvaneAssetsGroup::RegisterAssetsGroupTypes();
        engine::AppInfo::ResetForTests();
        engine::AppInfo::SetPersistentDataPath(folder_.path());
        engine::Files::SetAsyncWritesInline(true);
        SetWallClock(kWallClock);
        Brivo::OnlineTimeKeeper::ResetForTests();
        Brivo::AdManager::ResetForTests();
        Brivo::ABTest::ResetForTests();
        Pellon::PellonSdk::SetInstanceNull();
        Pellon::PellonSdk::RegisterSdkTypes();
        engine::RegisterType<DailySdk>("Pellon.VivoMiniSdk");
        Pellon::AppConfigAsset::Instance()->CHANNEL = Pellon::AppChannel::VivoMini;
        Pellon::PellonSdk::Instance();
        MorvaneArchive::Binding::RegisterByName();
        MorvaneArchive::ArchiveInRuntime::SetBindingTypeNameForTests({});
        OpenArchive();
        engine::AudioModule::ResetForTests();
        Varnel::AudioSystem::instance = nullptr;
        audio = Varnel::AudioSystem::Create(nullptr, 2);
    }
    void TearDown() override {
        PanelTest::TearDown();
        Pellon::PellonSdk::SetInstanceNull();
        Brivo::AdManager::ResetForTests();
        Brivo::ABTest::ResetForTests();
        Varnel::AudioSystem::instance = nullptr;
        engine::Files::WaitForAsyncWrites();
        engine::Files::SetAsyncWritesInline(false);
        engine::Time::SetWallClock({});
        engine::AppInfo::ResetForTests();
    }

    static void OpenArchive() {
        MorvaneArchive::Archive::Initialize(
            {.DateTimeNow = MorvaneArchive::DateTime{kWallClock, MorvaneArchive::DateTimeKind::Utc}, .User = "daily_player"});
    }
    void SetWallClock(double utcSeconds) {
        wall_ = utcSeconds;
        engine::Time::SetWallClock([this] { return wall_; });
    }
    void NextDay() { SetWallClock(wall_ + kDay); }
    // Today's online time reads `seconds` now.
    static void SetOnlineSeconds(float seconds) {
        Brivo::ArchiveKit::Database()->OnlineTime = seconds - static_cast<float>(Brivo::OnlineTimeKeeper::UncountedSeconds());
    }
    // The stored archive, with what the panels saved stored now.
    nlohmann::json Stored() {
        MorvaneArchive::ArchiveInRuntime::Instance()->Writer()->Flush();
        engine::Files::WaitForAsyncWrites();
        const auto text = engine::Files::ReadAllText(folder_ / "__morvane.archive.daily_player.bin");
        return text ? nlohmann::json::parse(*text) : nlohmann::json();
    }
    static DailySdk& Channel() { return *DailySdk::last; }
    static void Press(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        button->onClick().Invoke();
    }
    static bool Active(const engine::SceneObject* object) { return object && object->activeSelf(); }
    template <class C>
    static bool Active(const engine::Ref<C>& node) {
        const C* c = node.Get();
        return c && c->gameObject()->activeSelf();
    }
    static bool Active(const engine::Ref<engine::SceneObject>& node) { return Active(node.Get()); }

    Varnel::AudioSystem* audio = nullptr;
    testing_support::TempFolder folder_;
    double wall_ = kWallClock;
};

}  // namespace dailykit
