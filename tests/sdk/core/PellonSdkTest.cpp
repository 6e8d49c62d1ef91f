// The facade: channel binding, version text, neutral answers without a channel, relays, analytics
// packing, remote configuration with its time-out, cloud-save routing and debug logging.
#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "sdk/channels/DemoSdk.h"
#include "sdk/channels/PellonTestSdk.h"
#include "sdk/config/AppConfig.h"
#include "tests/sdk/SdkTestSupport.h"

namespace {

using namespace Pellon;
using sdktest::LogRecorder;
using sdktest::RecordingSdk;

class PellonSdkTest : public sdktest::SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        sdktest::RegisterRecordingChannel();
    }
    RecordingSdk& Recording() {
        SetChannel(sdktest::kRecordingChannel);
        Sdk();
        EXPECT_NE(RecordingSdk::last, nullptr);
        return *RecordingSdk::last;
    }
};

TEST_F(PellonSdkTest, VersionTextJoinsVersionDateAbbreviationAndBuildType) {
    struct Case {
        int channel;
        const char* version;
        BuildType buildType;
        const char* expected;
    };
    const Case cases[] = {
        {static_cast<int>(AppChannel::SarvoGoogle), "1.0.0", BuildType::Release, "1.0.0.230830_g2_release"},
        {static_cast<int>(AppChannel::Qol), "1.0.0", BuildType::Release, "1.0.0.230830_a_release"},
        {static_cast<int>(AppChannel::Test), "2.4.1", BuildType::RC, "2.4.1.230830_t_rc"},
        {static_cast<int>(AppChannel::Douyin_PelSDK_IOS), "1.0.0", BuildType::Alpha, "1.0.0.230830_di2_alpha"},
        {0, "1.0.0", BuildType::Base, "1.0.0.230830_unknown_base"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        sdktest::ResetSdkState();
        sdktest::RegisterRecordingChannel();
        SetChannel(c.channel);
        Config()->VERSION = c.version;
        Config()->BUILD_TYPE = c.buildType;
        // Channels of other builds may be missing here; the version text needs none.
        EXPECT_EQ(Sdk()->GetVersionCode(), c.expected);
    }
}

TEST_F(PellonSdkTest, AChannelWithoutARowGetsTheDemoChannelWhichLogsInAtOnce) {
    LogRecorder log;
    SetChannel(0);
    PellonSdk* sdk = PellonSdk::Instance();
    ASSERT_NE(dynamic_cast<DemoSdk*>(sdk->channel()), nullptr);
    EXPECT_TRUE(log.Has("未绑定SDK Class Channel:0 采用默认实现：DemoSdk", engine::LogType::Error));
    EXPECT_EQ(sdk->channel()->SdkListener, nullptr);

    int inited = 0, loggedIn = 0, failed = 0;
    sdk->InitSdk([&] { ++inited; }, [&] { ++failed; });
    sdk->Login([&] { ++loggedIn; }, [&] { ++failed; });
    EXPECT_EQ(inited, 1);
    EXPECT_EQ(loggedIn, 1);
    EXPECT_EQ(failed, 0);

    // The base Pay only logs: nothing is delivered on this channel.
    std::vector<std::string> shipped;
    PellonSdkPayResult::SetShipping([&](const std::string& id) { shipped.push_back(id); });
    sdk->Pay(600, "diamond_1", "钻石-2", "60 diamonds");
    EXPECT_TRUE(shipped.empty());
    EXPECT_TRUE(PellonSdkPayResult::PendingProducts().empty());
    EXPECT_EQ(sdk->GetDeviceInfo().GAID, "device-1234");
}

TEST_F(PellonSdkTest, TheTestChannelPaysInsideTheCall) {
    LogRecorder log;
    SetChannel(AppChannel::Test);
    PellonSdk* sdk = PellonSdk::Instance();
    ASSERT_NE(dynamic_cast<PellonTestSdk*>(sdk->channel()), nullptr);
    ASSERT_NE(sdk->channel()->SdkListener, nullptr);
    EXPECT_TRUE(log.Has("[PellonTestSdk] OnCreate Done!", engine::LogType::Log));

    std::vector<std::string> shipped;
    PellonSdkPayResult::SetShipping([&](const std::string& id) { shipped.push_back(id); });
    sdk->Pay(600, "diamond_1", "钻石-2", "60 diamonds");
    ASSERT_EQ(shipped, std::vector<std::string>{"diamond_1"});
    EXPECT_TRUE(log.Has("支付成功：diamond_1", engine::LogType::Log));
    // The description the caller gave reaches the channel, not the name twice.
    EXPECT_TRUE(log.Contains("productName:钻石-2 productDesc:60 diamonds 触发支付成功！"));

    int videos = 0, failures = 0, closed = 0;
    EXPECT_TRUE(sdk->GetVideoFlag());
    sdk->ShowVideo("revive", [&] { ++videos; }, [&] { ++failures; });
    EXPECT_EQ(videos, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(sdk->GetIntersFlag()) << "the development switches offer interstitials";
    sdk->ShowInters("settlement", [&] { ++closed; });
    EXPECT_EQ(closed, 1);  // the base answers an interstitial with its close
    EXPECT_EQ(sdk->GetDeviceInfo().GAID, "device-1234");
}

TEST_F(PellonSdkTest, ARowWhoseClassIsMissingFailsOnceThenAnswersNeutrally) {
    SetChannel(AppChannel::WeChat);  // "Pellon.WXSdk" belongs to another build
    EXPECT_THROW(PellonSdk::Instance(), std::runtime_error);
    PellonSdk* sdk = PellonSdk::Instance();
    ASSERT_NE(sdk, nullptr);
    EXPECT_EQ(sdk->channel(), nullptr);

    EXPECT_FALSE(sdk->GetVideoFlag());
    EXPECT_EQ(sdk->GetChannelName(), ChannelName::Unknown);
    EXPECT_EQ(sdk->GetNetworkType(), NetworkType::UnKnown);
    EXPECT_EQ(sdk->GetSDKUserID(), "device-1234");
    EXPECT_EQ(sdk->GetNetWorkCountryIso(), "");
    EXPECT_TRUE(sdk->StopRecord());
    EXPECT_NE(sdk->CreateWeChatGameClubButton(0, 0, 10, 10, ""), nullptr);
    EXPECT_EQ(sdk->GetAssetPath("pack"), "");

    int calls = 0;
    bool productsOk = false;
    sdk->RequestProductInfo([&](bool ok, const std::vector<ProductInfo>& products) {
        ++calls;
        productsOk = ok && products.empty();
    });
    std::string restoreError, remote = "unset";
    sdk->RestoreCompletedPayInfo([] {}, [&](const std::string& e) { restoreError = e; });
    sdk->RequestRemoteConfig([&](const std::string& text) { remote = text; }, 8.0f);
    int serviceFails = 0;
    sdk->OpenCustomerService([] {}, [&] { ++serviceFails; });
    sdk->InitSdk([&] { ++calls; }, [&] { ++calls; });  // forwards: nothing happens
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(productsOk);
    EXPECT_EQ(restoreError, "no support");
    EXPECT_EQ(remote, "");
    EXPECT_EQ(serviceFails, 1);
}

TEST_F(PellonSdkTest, AnUnknownPivotThrowsWithOrWithoutAChannel) {
    SetChannel(AppChannel::WeChat);
    PellonSdk* sdk = Sdk();
    try {
        sdk->ShowCustomAdPos("scene", static_cast<PivotType>(9), 0.0f, 0.0f);
        FAIL() << "no throw";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "未处理的类型:9");
    }
    sdktest::ResetSdkState();
    sdktest::RegisterRecordingChannel();
    Recording();
    EXPECT_THROW(PellonSdk::Instance()->ShowCustomAdPos("scene", static_cast<PivotType>(-1), 0, 0), std::invalid_argument);
}

TEST_F(PellonSdkTest, RemoteConfigurationFromAChannelThatNeverAnswersEndsWithEmptyTextOnceAfterEightSeconds) {
    RecordingSdk& channel = Recording();
    std::vector<std::pair<std::string, float>> answers;
    PellonSdk::Instance()->RequestRemoteConfig(
        [&](const std::string& text) { answers.emplace_back(text, engine::Time::time()); }, 8.0f);
    ASSERT_TRUE(channel.remoteConfig);

    sdktest::RunFrames(75);  // 7.5 s
    EXPECT_TRUE(answers.empty());
    sdktest::RunFrames(10);  // 8.5 s
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].first, "");
    EXPECT_NEAR(answers[0].second, 8.0f, 0.15f);

    sdktest::RunFrames(15);  // the channel answers at 10 s, too late
    channel.remoteConfig("{\"rc_showbanner\":\"1\"}");
    sdktest::RunFrames(5);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(PellonSdkTest, RemoteConfigurationAnsweredAtOnceIsDeliveredOnceAndTheTimeOutFindsNothing) {
    RecordingSdk& channel = Recording();
    std::vector<std::string> answers;
    PellonSdk::Instance()->RequestRemoteConfig([&](const std::string& text) { answers.push_back(text); }, 8.0f);
    channel.remoteConfig("{\"a\":1}");
    EXPECT_EQ(answers, std::vector<std::string>{"{\"a\":1}"});
    sdktest::RunFrames(100);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(PellonSdkTest, TheTimeOutIsGameTimeAndHoldsWhileTheGameIsPaused) {
    Recording();
    int answers = 0;
    PellonSdk::Instance()->RequestRemoteConfig([&](const std::string&) { ++answers; }, 8.0f);
    engine::Time::setTimeScale(0.0f);
    sdktest::RunFrames(200);
    EXPECT_EQ(answers, 0);
    engine::Time::setTimeScale(1.0f);
    sdktest::RunFrames(90);
    EXPECT_EQ(answers, 1);
}

TEST_F(PellonSdkTest, VideoAndInterstitialRelaysCallTheLatestPendingCallbacks) {
    RecordingSdk& channel = Recording();
    PellonSdk* sdk = PellonSdk::Instance();
    std::vector<std::string> seen;
    const auto id = PellonSdk::OnVideoRewardSuccessEvent.Add([&] { seen.push_back("event"); });
    sdk->ShowVideo("first", [&] { seen.push_back("success 1"); }, [&] { seen.push_back("fail 1"); });
    sdk->ShowVideo("second", [&] { seen.push_back("success 2"); }, [&] { seen.push_back("fail 2"); });
    sdk->OnRewardVideoCallBack(true);
    sdk->OnRewardVideoCallBack(false);
    sdk->InvokeVideoFail();
    EXPECT_EQ(seen, (std::vector<std::string>{"success 2", "event", "fail 2", "fail 2"}));
    EXPECT_EQ(channel.calls.back(), "ShowVideo second");
    PellonSdk::OnVideoRewardSuccessEvent.Remove(id);

    seen.clear();
    sdk->ShowInterstitial("a", [&] { seen.push_back("show a"); }, [&] { seen.push_back("close a"); });
    sdk->OnExtraCallBack(0, "");
    sdk->ShowInters("b", [&] { seen.push_back("close b"); });
    sdk->OnExtraCallBack(1, "");  // other codes are ignored
    sdk->OnExtraCallBack(0, "");
    EXPECT_EQ(seen, (std::vector<std::string>{"close a", "close b"}));
}

TEST_F(PellonSdkTest, AnalyticsArePackedIntoKeyValueItemsForTheChannelsTrack) {
    RecordingSdk& channel = Recording();
    PellonSdk* sdk = PellonSdk::Instance();
    sdk->DoEventMultiple("ev1", {std::string("a"), std::int32_t{1}, std::string("b")});
    sdk->Track("ev2", "f", PelValue{}, EventLevel::Level_3);
    sdk->DotEvent("ev3", "g", 2.5f, EventLevel::Level_10);
    sdk->DoEventMultipleWithLevel("ev4", EventLevel::Level_2, {});
    ASSERT_EQ(channel.tracked.size(), 4u);

    EXPECT_EQ(channel.tracked[0].eventName, "ev1");
    EXPECT_EQ(channel.tracked[0].level, EventLevel::Level_0);
    ASSERT_EQ(channel.tracked[0].items.Count(), 1u);
    EXPECT_EQ(*channel.tracked[0].items.Find(std::string("a")), PelValue(std::int32_t{1}));
    EXPECT_EQ(*channel.tracked[1].items.Find(std::string("f")), PelValue(std::int32_t{1}));
    EXPECT_EQ(channel.tracked[1].level, EventLevel::Level_3);
    EXPECT_EQ(*channel.tracked[2].items.Find(std::string("g")), PelValue(2.5f));
    EXPECT_TRUE(channel.tracked[3].items.empty());

    EXPECT_THROW(sdk->DoEventMultiple("dup", {std::string("k"), 1, std::string("k"), 2}), std::invalid_argument);
    EXPECT_EQ(channel.tracked.size(), 4u);
}

TEST_F(PellonSdkTest, UserPropertiesGoToTrackUserPropertyOnlyWhileTheSwitchIsOn) {
    RecordingSdk& channel = Recording();
    PellonSdk* sdk = PellonSdk::Instance();
    sdk->SetUserProperty(std::vector<PelValue>{std::string("ab_group"), std::string("b")});
    sdk->TrackUserProperty(std::string("level"), std::int32_t{7});
    ASSERT_EQ(channel.userProperties.size(), 2u);
    EXPECT_EQ(*channel.userProperties[1].Find(std::string("level")), PelValue(std::int32_t{7}));

    LogRecorder log;
    PellonSdk::LOG_MODE = true;
    PellonSdk::UserPropertyIsEnable = false;
    sdk->SetUserProperty(std::vector<PelValue>{std::string("x"), 1});
    sdk->TrackUserProperty(KVItems{});
    EXPECT_EQ(channel.userProperties.size(), 2u);
    EXPECT_TRUE(log.Has("[PELLON_LUDRA] [PellonSdk] 用户属性开关已关闭，略过上报", engine::LogType::Log));
    EXPECT_TRUE(channel.tracked.empty());
}

TEST_F(PellonSdkTest, CloudSaveGoesToTheChannelOnlyWhenItsRowHasCloudSave) {
    RecordingSdk& channel = Recording();
    PellonSdk::Instance()->CloudArchive_GetKeys([](const CloudArchiveGetKeysResult&) {}, nullptr);
    EXPECT_EQ(channel.calls.back(), "CloudArchive_GetKeys");
    EXPECT_FALSE(PellonSdk::Instance()->UseLocalHostCloudArchiveServer());

    sdktest::ResetSdkState();
    SetChannel(AppChannel::Test);
    PellonSdk* sdk = PellonSdk::Instance();
    ASSERT_TRUE(sdk->UseLocalHostCloudArchiveServer());
    int initialised = 0;
    sdk->CloudArchive_Initialize([&] { ++initialised; }, nullptr);
    EXPECT_EQ(initialised, 1);
    sdk->CloudArchive_SetData("user_data", 3, "{}");
    CloudArchiveGetDateResult data;
    sdk->CloudArchive_GetData("user_data", [&](const CloudArchiveGetDateResult& r) { data = r; }, nullptr);
    EXPECT_EQ(data.Version, 3);
    EXPECT_EQ(data.Content, "{}");
}

TEST_F(PellonSdkTest, ClubDataByTypePicksTheFirstEntryOfItsType) {
    RecordingSdk& channel = Recording();
    PellonSdk* sdk = PellonSdk::Instance();
    std::vector<std::string> answers;
    auto success = [&](std::int64_t v) { answers.push_back("ok " + std::to_string(v)); };
    auto fail = [&](const std::string& e) { answers.push_back("fail " + e); };

    channel.clubData = std::vector<GameClubDataByType>{{1, 100}, {6, 3}, {6, 4}};
    sdk->GetWeChatGameClubDataPostLikeNumber(success, fail);
    sdk->GetWeChatGameClubDataPostPublishNumber(success, fail);
    sdk->GetWeChatGameClubDataJoinTime(success, fail);
    channel.clubData.reset();
    sdk->GetWeChatGameClubDataJoinTime(success, fail);
    EXPECT_EQ(answers, (std::vector<std::string>{"fail 找不到匹配数据", "ok 3", "ok 100", "fail 返回数据为null"}));
    EXPECT_EQ(channel.calls.back(), "GetWeChatGameClubData 1");
}

TEST_F(PellonSdkTest, DebugLinesShowOnlyWithTheSwitchAndNeverShowTokensOrKeys) {
    SdkSettings::Set(SdkSettings::kByteDanceGeAccessToken, "tok-SECRET-77");
    LogRecorder log;
    PellonSdk::Log("before the switch");
    PellonSdk::LOG_MODE = true;
    PellonSdk::Log("token tok-SECRET-77 in a line");
    PellonSdk::Log(R"(HttpPost data:{"access_token":"abc123","Key":"user_data"})");
    EXPECT_FALSE(log.Contains("before the switch"));
    EXPECT_FALSE(log.Contains("tok-SECRET-77"));
    EXPECT_FALSE(log.Contains("abc123"));
    EXPECT_TRUE(log.Has("[PELLON_LUDRA] token *** in a line", engine::LogType::Log));
    EXPECT_TRUE(log.Contains(R"("Key":"user_data")"));
}

TEST_F(PellonSdkTest, TheDebugSwitchFileTurnsDebugLinesOnForAndroidBuilds) {
    engine::AppInfo::SetPlatform(engine::RuntimePlatform::Android);
    SetChannel(AppChannel::Test);
    {
        LogRecorder log;
        Sdk();
        EXPECT_FALSE(PellonSdk::LOG_MODE);
    }
    sdktest::ResetSdkState();
    SetChannel(AppChannel::Test);
    ASSERT_TRUE(engine::Files::WriteAllText(engine::AppInfo::persistentDataPath() + PellonSdk::kDebugSwitchFile, "").ok);
    LogRecorder log;
    Sdk();
    EXPECT_TRUE(PellonSdk::LOG_MODE);
    EXPECT_TRUE(log.Has("发现pellonsdk_debug.bin or pellonsdk_debug.txt 开启动态调试模式", engine::LogType::Log));
}

}  // namespace
