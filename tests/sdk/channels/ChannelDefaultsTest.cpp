// What a channel that overrides nothing answers, and the testing channel's own answers.
#include <gtest/gtest.h>

#include <regex>

#include "engine/scene/SceneObject.h"
#include "sdk/channels/DemoSdk.h"
#include "sdk/channels/PellonTestSdk.h"
#include "sdk/channels/SdkToast.h"
#include "sdk/net/PelHttpClient.h"
#include "tests/sdk/SdkTestSupport.h"

namespace {

using namespace Pellon;

// Supplies just creation and set-up, with set-up reporting success inside the call, so any other
// answer read through `sdk` below comes from BaseSdk itself.
class BareSdk : public BaseSdk {
public:
    void OnCreate() override {}
    void InitSdk(Action success, Action) override { Call(success); }
};

class ChannelDefaultsTest : public sdktest::SdkTest {
protected:
    BareSdk sdk;
    // Callback texts in the order the callbacks ran. The closures made below hold `this`, so they
    // may run only while the fixture lives.
    std::vector<std::string> seen;
    // Copies `what` into the closure, so a temporary string can be passed; the text is appended
    // when the callback runs, not when it is made.
    Action Note(std::string what) {
        return [this, what] { seen.push_back(what); };
    }
    // Joins the label and the answer with a colon, so the text "no support" for `rank` is kept as
    // "rank:no support".
    TextAction NoteText(std::string what) {
        return [this, what](const std::string& t) { seen.push_back(what + ":" + t); };
    }
};

// The calls run back to back with no frame in between, so the answers must arrive inside the
// calls. One comparison of the whole list then checks which callbacks ran, their texts and their
// order; a callback that should stay silent would show up as an extra entry.
TEST_F(ChannelDefaultsTest, CallbacksOfAChannelThatOverridesNothing) {
    sdk.ShowVideo("revive", Note("video ok"), Note("video fail"));
    sdk.ShowInterstitial("s", Note("show"), Note("close"));
    sdk.ShowInters("s", Note("inters close"));
    // Two of the three callbacks run here, fail and then complete. Code that waits for completion
    // is therefore released even though the view never opened.
    sdk.NavigateToVideoView("v", Note("nav ok"), Note("nav fail"), Note("nav complete"));
    sdk.Login(Note("login ok"), Note("login fail"));  // never answers
    sdk.RestoreCompletedPayInfo(Note("restore ok"), NoteText("restore"));
    sdk.Share(std::nullopt, Note("share ok"), [this](int code, const std::string& t) { seen.push_back(std::to_string(code) + " " + t); });
    sdk.GetRankData({}, nullptr, NoteText("rank"));
    sdk.UploadShareTask("t", "u", "e", Note("upload ok"), NoteText("upload"));
    sdk.RequestRemoteConfig(NoteText("remote"));
    // The brackets make empty arguments visible: "pack [][]" shows that the callback ran with an
    // empty code and empty data.
    sdk.RequestAssetDelivery("pack", [this](const std::string& code, const std::string& data) { seen.push_back("pack [" + code + "][" + data + "]"); });
    sdk.CloudArchive_Initialize(Note("cloud ok"), NoteText("cloud"));
    sdk.SetImRankData({}, [this](bool ok, const std::string& t) { seen.push_back((ok ? "ok " : "no ") + t); });
    sdk.MPush_ReqItems("p", 1, nullptr, nullptr);  // an absent callback is never called
    EXPECT_EQ(seen, (std::vector<std::string>{"video fail", "show", "close", "inters close", "nav fail", "nav complete",
                                              "restore:no support in  current app channel", "-1 不支持分享",
                                              "rank:no support", "upload:not support", "remote:", "pack [][]", "cloud ok",
                                              "no SetImRankData 空实现!"}));

    // Both start at the opposite of what is expected, so a callback that never runs fails the
    // checks as well as one with wrong values.
    bool productsOk = true;
    std::size_t count = 1;
    sdk.RequestProductInfo([&](bool ok, const std::vector<ProductInfo>& p) {
        productsOk = ok;
        count = p.size();
    });
    EXPECT_FALSE(productsOk);
    EXPECT_EQ(count, 0u);
    EXPECT_FALSE(sdk.HasExit());
    EXPECT_FALSE(sdk.HasVideo());
    EXPECT_EQ(sdk.GetChannelName(), ChannelName::Unknown);
    EXPECT_EQ(sdk.GetNetWorkCountryIso(), "unknown");
    EXPECT_EQ(sdk.GetSDKUserID(), "device-1234");
    EXPECT_EQ(sdk.GetDeviceInfo().GAID, "device-1234");
    EXPECT_EQ(sdk.GetAssetPath("pack"), "");
    // A button object comes back even from this channel, so a caller here has something to call
    // methods on instead of a null pointer.
    EXPECT_NE(sdk.CreateWeChatGameClubButton(0, 0, 1, 1, ""), nullptr);
}

TEST_F(ChannelDefaultsTest, TheNetworkTypeIsNoWithoutReachabilityWithoutALogLine) {
    // Logging is switched on first; otherwise an empty record could merely mean that logging was
    // off.
    PellonSdk::LOG_MODE = true;
    engine::AppInfo::SetInternetReachability(engine::NetworkReachability::NotReachable);
    {
        // The recorder lives in its own block, so it holds lines of the first query alone and is
        // gone before the second one starts.
        sdktest::LogRecorder log;
        EXPECT_EQ(sdk.GetNetworkType(), NetworkType::NO);
        EXPECT_TRUE(log.lines.empty());
    }
    // With a network present but its kind unknown, the answer changes to UnKnown and a line is
    // logged. That also proves the recorder would have caught a line in the first half.
    engine::AppInfo::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    sdktest::LogRecorder log;
    EXPECT_EQ(sdk.GetNetworkType(), NetworkType::UnKnown);
    EXPECT_FALSE(log.lines.empty());
}

TEST_F(ChannelDefaultsTest, AnEmptyClientAddressIsAnsweredAsLoopback) {
    SetChannel(AppChannel::IOS_Velkor_Sea);  // overseas: the lookup answers "" without asking
    Sdk();
    // Empty until the callback runs, so the comparison fails both for a wrong address and for no
    // answer at all. No frame is run, hence the answer has to come within GetIp.
    std::optional<std::string> ip;
    sdk.GetIp([&](const std::string& a) { ip = a; }, nullptr);
    EXPECT_EQ(ip, "127.0.0.1");
}

TEST_F(ChannelDefaultsTest, TwoRequestsMakeTheChannelsHttpClientOnce) {
    int failures = 0;
    for (int i = 0; i < 2; ++i)
        sdk.HttpGet("http://127.0.0.1:9/none", nullptr, [&](const std::string&) { ++failures; }, {}, 1);
    // Counted before any frame runs, while both requests are still open: the second request must
    // find the client the first one made.
    EXPECT_EQ(engine::SceneObject::FindObjectsOfType<PelHttpClient>(true).size(), 1u);
    // Both failures have to arrive before the test ends, because the callbacks write to the local
    // `failures` by reference. Reaching 2 also shows that sharing one client loses neither answer.
    ASSERT_TRUE(sdktest::RunFramesUntil([&] { return failures == 2; }));
}

TEST_F(ChannelDefaultsTest, TheHttpDebugLineMasksCredentialHeaders) {
    PellonSdk::LOG_MODE = true;
    sdktest::LogRecorder log;
    HeaderMap header;
    header.Add("X-Access-Token", "very-secret");
    header.Add("Accept", "application/json");
    // The token header and the password in the body must both stay out of the log. Both callbacks
    // are null, and the log is read straight after the call.
    sdk.HttpPost("http://127.0.0.1:9/x", R"({"password":"pw1","name":"n"})", nullptr, nullptr, header, 1);
    EXPECT_FALSE(log.Contains("very-secret"));
    EXPECT_FALSE(log.Contains("pw1"));
    // The two checks above would also pass with nothing logged. This one needs the line itself,
    // with the token replaced by *** and the harmless Accept header left readable.
    EXPECT_TRUE(log.Contains(R"({"X-Access-Token":"***","Accept":"application/json"})")) << log.All();
}

TEST_F(ChannelDefaultsTest, TheTestingChannelPaysEachPurchaseWithANewOrderId) {
    // Keeps the full result of each purchase, so the order ids of two purchases can be compared
    // afterwards.
    struct Recorder : IOnPayResult {
        void OnPayResult(bool success, const std::string& productId, const std::string& orderId, const std::string& code,
                         const std::string& msg) override {
            results.push_back({success, productId, orderId, code, msg});
        }
        struct R {
            bool success;
            std::string productId, orderId, code, msg;
        };
        std::vector<R> results;
    };
    auto recorder = std::make_shared<Recorder>();
    PellonTestSdk test;
    test.OnCreate(std::make_shared<BaskSdkListener>(recorder, nullptr));
    // The two purchases have identical arguments, so nothing but the channel itself can make their
    // order ids differ.
    test.Pay(100, "p1", "n", "d");
    test.Pay(100, "p1", "n", "d");
    // Stops the test on a wrong count, since results[0] and results[1] are indexed below.
    ASSERT_EQ(recorder->results.size(), 2u);
    // Lower-case hexadecimal groups of 8, 4, 4, 4 and 12 digits; regex_match needs the whole id to
    // fit, not just a part of it.
    const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    for (const auto& r : recorder->results) {
        EXPECT_TRUE(r.success);
        EXPECT_EQ(r.productId, "p1");
        EXPECT_TRUE(std::regex_match(r.orderId, guid)) << r.orderId;
        EXPECT_EQ(r.code, "");
    }
    EXPECT_NE(recorder->results[0].orderId, recorder->results[1].orderId);

    // One counter serves both kinds of share, so 2 means that each called back once, without a
    // frame being run.
    int shared = 0;
    test.ShareRecord([&] { ++shared; }, nullptr, nullptr, "t", {});
    test.ShareApp("t", "u", "id", [&] { ++shared; });
    EXPECT_EQ(shared, 2);
    EXPECT_TRUE(test.CanShareRecord());
}

TEST_F(ChannelDefaultsTest, TheDemoChannelLogsInWithItsFixedUser) {
    DemoSdk demo;
    std::string user;
    // Id and name are joined with a slash to check both in one comparison. `user` is read right
    // after the call, so the login has to answer synchronously.
    demo.LoginGoogle([&](const std::string& id, const std::string& name) { user = id + "/" + name; }, nullptr);
    EXPECT_EQ(user, "12345353w4/sufjbsjf");
}

TEST_F(ChannelDefaultsTest, SdkToastShowsThroughTheFacade) {
    SetChannel(AppChannel::Test);
    // The returned numbers count the toasts, 1 and then 2, so the test depends on the count
    // starting afresh.
    EXPECT_EQ(SdkToast::Toast("a", false, 1.0f), 1);
    EXPECT_EQ(SdkToast::Toast("b", false, 1.0f), 2);
}

}  // namespace
