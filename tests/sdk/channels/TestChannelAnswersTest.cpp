// The testing channel answers every operation its development switches cover from them: with the
// switch on as the platform would on success (with the canned lists), with it off as a failure, and
// the delayed ones only after their delay has passed in frames.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/channels/PellonTestSdk.h"
#include "sdk/config/SdkPreference.h"
#include "tests/sdk/SdkTestSupport.h"

namespace {

using namespace Pellon;

// What reached the caller: the successes and failures, and what the last of them carried.
struct Outcome {
    int successes = 0;
    int fails = 0;
    std::string said;
    // Either kind counts, so the delay check also catches a failure that comes too early.
    bool answered() const { return successes + fails > 0; }
};
using O = std::shared_ptr<Outcome>;

// Payments and gifts are reported to the listener.
struct Reports : IOnPayResult, IOnGiftResult {
    // The same object the operation's callbacks write to, so answers through the listener and
    // through callbacks add up in one place.
    O outcome;
    void OnPayResult(bool success, const std::string& productId, const std::string&, const std::string& code,
                     const std::string& msg) override {
        ++(success ? outcome->successes : outcome->fails);
        // Appends, because one restore reports several products: two successes give "id1,id2". A
        // failure adds its code and message, as in "p1 -1 Pay 模拟失败".
        outcome->said += (outcome->said.empty() ? "" : ",") + productId + (success ? "" : " " + code + " " + msg);
    }
    void OnGiftResult(bool success, int count, const std::string& productName) override {
        ++(success ? outcome->successes : outcome->fails);
        // Assigns, since a gift has one report. A failed one with count 0 and no name leaves "0 ",
        // with the space kept.
        outcome->said = std::to_string(count) + " " + productName;
    }
};

// The callback holds a share of the outcome, so an answer that arrives late still has somewhere to
// write, even after the fixture has moved on to another outcome.
Action Ok(const O& o) {
    return [o] { ++o->successes; };
}
// For failures and cancellations that carry no text; said stays as it was.
Action No(const O& o) {
    return [o] { ++o->fails; };
}
// Keeps the text as well as the count, so the table can check the exact failure message.
TextAction Failed(const O& o) {
    return [o](const std::string& text) {
        ++o->fails;
        o->said = text;
    };
}
// A list counts as one success however many items it holds, and the item texts are joined with
// commas. Callers name both types explicitly because Item cannot be deduced from a lambda passed
// as a std::function.
template <class List, class Item>
std::function<void(const List&)> Listed(const O& o, std::function<std::string(const Item&)> name) {
    return [o, name](const List& list) {
        ++o->successes;
        for (const Item& item : list) o->said += (o->said.empty() ? "" : ",") + name(item);
    };
}
// Turns a yes or no query into the table's form: true counts as a success and false as a failure,
// so queries and callback operations go through the same checks.
std::function<void(PellonTestSdk&, const O&)> Query(bool (PellonTestSdk::*op)()) {
    return [op](PellonTestSdk& sdk, const O& o) { ++((sdk.*op)() ? o->successes : o->fails); };
}

// One row of the table. The switch and the delay are pointers to members, so a row can be applied
// to whichever preference object the test has just made. The fields after onSays have defaults, so
// short rows leave them out.
struct Op {
    const char* name;
    bool SdkPreference::* flag;
    std::function<void(PellonTestSdk&, const O&)> call;
    std::string onSays;                      // what a success carries
    std::string offSays = "";                // what a failure carries; "fail text" for the operation's
    float SdkPreference::* delay = nullptr;  // a delayed answer: its seconds
    std::function<void(SdkPreference&)> prepare = nullptr;
    int onAnswers = 1;   // successes with the switch on
    int offAnswers = 1;  // failures with it off (0: it stays silent)
};

// A marker, not the expected message: the test swaps it for the channel's own failure text, built
// from the operation's name.
const std::string kFailText = "fail text";

// Builds a new table on each call. Rows for Pay and Gift ignore the outcome argument, because
// their answers come through the listener that Start connects.
std::vector<Op> Ops() {
    using P = SdkPreference;
    using S = PellonTestSdk;
    // Some operations have two rows, one for each switch that can stop them. "ShowVideo without a
    // video" turns off the video itself and leaves the watch switch at its default, so its success
    // also needs that default to be on. RestoreCompletedPayInfo expects three successes: two
    // products reported to the listener and one call of the success callback. Switched off, it
    // gives a single failure. The three ShareApp rows expect no failure at all, as those calls
    // take no failure callback.
    return {
        {"HasVideo", &P::GetVideoFlag, Query(&S::HasVideo), ""},
        {"ShowVideo", &P::VideoWatchSuccess, [](S& s, const O& o) { s.ShowVideo("Shop", Ok(o), No(o)); }, ""},
        {"ShowVideo without a video", &P::GetVideoFlag, [](S& s, const O& o) { s.ShowVideo("Shop", Ok(o), No(o)); }, ""},
        {"HasInters", &P::GetIntersFlag, Query(&S::HasInters), ""},
        {"HasBigNative", &P::GetBigNativeFlag, Query(&S::HasBigNative), ""},
        {"HasNative", &P::GetNativeFlag, Query(&S::HasNative), ""},
        {"GetTemplateAdFlag", &P::GetTemplateAdFlag, Query(&S::GetTemplateAdFlag), ""},
        {"GetNativeIconFlag", &P::GetNativeIconFlag, Query(&S::GetNativeIconFlag), ""},
        {"GetBlockFlag", &P::GetBlockFlag, Query(&S::GetBlockFlag), ""},
        {"GetNavigateBoxBannerFlag", &P::GetNavigateBoxBannerFlag, Query(&S::GetNavigateBoxBannerFlag), ""},
        {"GetPatchAdFlag", &P::GetPatchAdFlag, Query(&S::GetPatchAdFlag), ""},
        {"Pay", &P::PaySuccess, [](S& s, const O&) { s.Pay(100, "p1", "n", "d"); }, "p1", "p1 -1 Pay 模拟失败"},
        {"RestoreCompletedPayInfo", &P::RestoreCompletePayInfoCallResult,
         [](S& s, const O& o) { s.RestoreCompletedPayInfo(Ok(o), Failed(o)); },
         "模拟商品1(请改为正式商品ID),模拟商品2(请改为正式商品ID)", kFailText, &P::RestoreCompletePayInfoDelayTime, nullptr,
         3},
        {"RequestProductInfo", &P::RequestProductInfoSuccess,
         [](S& s, const O& o) {
             // One callback serves both results, so the flag picks the counter. A failure must
             // bring an empty list, since any product would add at least its separating spaces to
             // said, which is expected to stay empty.
             s.RequestProductInfo([o](bool ok, const std::vector<ProductInfo>& products) {
                 ++(ok ? o->successes : o->fails);
                 for (const ProductInfo& p : products) o->said += p.id + " " + p.price + " " + p.priceCurrencyCode;
             });
         },
         "google_test_product_1 $1 USD", "", &P::RequestProductInfoReturnDelay},
        {"RequestSubscribeStates", &P::RequestSubscribeStatesSuccess,
         [](S& s, const O& o) {
             // Works like the product request: a failure has to come with no states, or the
             // expected empty text would not match.
             s.RequestSubscribeStates(
                 [o](bool ok, const std::vector<SubscribeState>& states) {
                     ++(ok ? o->successes : o->fails);
                     for (const SubscribeState& st : states) o->said += st.productId + " " + std::to_string(st.expireTime);
                 },
                 true);
         },
         "testSubscribe 2539998634000", "", &P::RequestSubscribeDelayReturn},
        {"CanGift", &P::CanGift, Query(&S::CanGift), ""},
        {"Gift", &P::GiftSuccess, [](S& s, const O&) { s.Gift("code-1"); }, "1 test_gift_product_name", "0 "},
        {"Gift where gifts are not offered", &P::CanGift, [](S& s, const O&) { s.Gift("code-1"); }, "1 test_gift_product_name",
         "0 "},
        {"HasGameCounsel", &P::HasGameCounsel, Query(&S::HasGameCounsel), ""},
        {"IsEURegion", &P::IsEURegion, Query(&S::IsEURegion), ""},
        {"IsSupportPrivacyBtn", &P::IsSupportPrivacyBtn, Query(&S::IsSupportPrivacyBtn), ""},
        {"HasMoreGame", &P::HasMoreGame, Query(&S::HasMoreGame), ""},
        {"GetArea", &P::GetAreaReturn,
         [](S& s, const O& o) {
             // This row needs its prepare step: UseTestArea has to be on before the switch can
             // choose between the canned area and the failure.
             s.GetArea(
                 [o](const AreaData& a) {
                     ++o->successes;
                     o->said = a.country + " " + std::to_string(a.code) + " " + a.desc + " " + a.ip;
                 },
                 Failed(o));
         },
         "海外 200 success 127.0.0.1", kFailText, nullptr, [](SdkPreference& p) { p.UseTestArea = true; }},
        {"GetSpecialGameSwitch", &P::GetSpecialGameSwitchResult, Query(&S::GetSpecialGameSwitch), ""},
        {"CanRecord", &P::CanRecord, Query(&S::CanRecord), ""},
        {"CanShareRecord", &P::CanRecord, Query(&S::CanShareRecord), ""},
        {"ShareRecord", &P::ShareRecordResult,
         [](S& s, const O& o) { s.ShareRecord(Ok(o), Failed(o), No(o), "t", {"a"}); }, "", kFailText},
        {"IsSupportSidebar", &P::IsSupportSidebar, Query(&S::IsSupportSidebar), ""},
        {"IsEnterFromSidebar", &P::IsEnterFromSidebar, Query(&S::IsEnterFromSidebar), ""},
        {"NavigateToSidebar", &P::NavigateToSidebarResult, [](S& s, const O& o) { s.NavigateToSidebar(Ok(o), Failed(o)); }, "",
         kFailText},
        {"IsSupportShortcut", &P::IsSupportShortcut, Query(&S::IsSupportShortcut), ""},
        {"CreateShortcut", &P::CreateShortcutReturnSuccess, [](S& s, const O& o) { s.CreateShortcut(Ok(o), No(o)); }, ""},
        {"HasCustomerService", &P::HasCustomerService, Query(&S::HasCustomerService), ""},
        {"OpenCustomerService", &P::OpenCustomerServiceResult, [](S& s, const O& o) { s.OpenCustomerService(Ok(o), No(o)); },
         ""},
        {"CanShareVideoToRank", &P::CanShareVideoToRank, Query(&S::CanShareVideoToRank), ""},
        {"ShareVideoToRank", &P::ShareVideoToRankResult,
         [](S& s, const O& o) {
             // Failure and cancellation both add to the failures, so the expected count of one
             // also proves that the channel does not call the two together.
             s.ShareVideoToRank("t", "d", "tag", {}, [o](const ShareAppSuccessResult&) { ++o->successes; }, Failed(o), No(o));
         },
         "", kFailText},
        {"RequestVideoLikeRank", &P::RequestVideoRankResult,
         [](S& s, const O& o) {
             // Shares its switch with the time ranking below, and the canned answer is recognised
             // by its codeMsg.
             s.RequestVideoLikeRank(
                 "tag", [o](const PellonHttpModel::VideoRankRsp& r) { ++o->successes; o->said = r.codeMsg; }, Failed(o), 10,
                 0, false);
         },
         "success", kFailText},
        {"RequestVideoTimeRank", &P::RequestVideoRankResult,
         [](S& s, const O& o) {
             s.RequestVideoTimeRank(
                 "tag", [o](const PellonHttpModel::VideoRankRsp& r) { ++o->successes; o->said = r.codeMsg; }, Failed(o), 10,
                 false);
         },
         "success", kFailText},
        {"Share", &P::WXShareResult,
         [](S& s, const O& o) {
             // This failure carries a number as well as a text, so it is joined by hand: code -1
             // gives "-1 Share 模拟失败".
             s.Share(std::nullopt, Ok(o), [o](int code, const std::string& text) {
                 ++o->fails;
                 o->said = std::to_string(code) + " " + text;
             });
         },
         "", "-1 Share 模拟失败"},
        {"ShareApp", &P::WXShareResult, [](S& s, const O& o) { s.ShareApp("t", "u", "id", Ok(o)); }, "", "", nullptr, nullptr,
         1, 0},
        {"ShareAppWithQuery", &P::WXShareResult, [](S& s, const O& o) { s.ShareAppWithQuery("t", "u", "id", "q=1", Ok(o)); },
         "", "", nullptr, nullptr, 1, 0},
        {"ShareAppWithTask", &P::WXShareResult,
         [](S& s, const O& o) { s.ShareAppWithTask("t", "u", "id", "task", "ext", Ok(o)); }, "", "", nullptr, nullptr, 1, 0},
        {"UploadShareTask", &P::UploadShareTaskResult,
         [](S& s, const O& o) { s.UploadShareTask("task", "uid", "ext", Ok(o), Failed(o)); }, "", kFailText,
         &P::UploadShareTaskDelayReturn},
        {"GetShareTaskDetail", &P::GetShareTaskDetailResult,
         [](S& s, const O& o) {
             // Two canned entries become "uid ext,uid ext", so the check covers their order as
             // well as their content.
             s.GetShareTaskDetail("task", Listed<std::vector<ShareTaskDetailInfo>, ShareTaskDetailInfo>(
                                              o, [](const ShareTaskDetailInfo& i) { return i.uid + " " + i.ext; }),
                                  Failed(o));
         },
         "测试uid01 拓展参数...,测试uid02 拓展参数...", kFailText, &P::GetShareTaskDetailDelayReturn},
        {"GetWeChatGameClubData", &P::GetWeChatGameClubDataResult,
         [](S& s, const O& o) {
             s.GetWeChatGameClubData(
                 {{1, "a"}},
                 [o](const std::optional<std::vector<GameClubDataByType>>& data) {
                     ++o->successes;
                     // The data is optional. If it were absent the loop would run over an empty
                     // list, and the test would fail on the text instead of reading a missing
                     // value.
                     for (const GameClubDataByType& d : data.value_or(std::vector<GameClubDataByType>{}))
                         o->said += (o->said.empty() ? "" : ",") + std::to_string(d.dataType) + ":" + std::to_string(d.value);
                 },
                 Failed(o));
         },
         "1:1711595137,3:0,4:100,5:30,6:10,7:5,8:20,9:6,10:600", kFailText, &P::GetWeChatGameClubDataResultDelay},
        {"GetRankData", &P::GetRankDataResult,
         [](S& s, const O& o) {
             // The request itself is left at its defaults; the canned ranks come back as
             // "1:1000,2:1001".
             s.GetRankData(RankData{}, Listed<std::vector<RankResponseInfo>, RankResponseInfo>(
                                           o, [](const RankResponseInfo& r) { return r.rankId + ":" + r.score; }),
                           Failed(o));
         },
         "1:1000,2:1001", kFailText, &P::GetRankDataResultDelay},
        {"UploadUserRankData", &P::GetUpLoadRankDataResult,
         [](S& s, const O& o) { s.UploadUserRankData(UpScore{}, Ok(o), Failed(o)); }, "", kFailText,
         &P::GetUpLoadRankDataResultDelay},
        {"MPush_ReqItems", &P::MPushReqItemFlag,
         [](S& s, const O& o) {
             s.MPush_ReqItems(
                 "plan", 2,
                 [o](const MPushReqItemsData& items) {
                     ++o->successes;
                     // The items sit inside the answer's contents, not in a plain list, so Listed
                     // does not fit here.
                     for (const MPushContent& c : items.contents)
                         o->said += (o->said.empty() ? "" : ",") + c.name + " " + std::to_string(c.content_id);
                 },
                 Failed(o));
         },
         "互推广告-测试1 1001,互推广告-测试2 1002", kFailText},
        {"MPush_ClickItem", &P::MPushClickItemFlag, [](S& s, const O& o) { s.MPush_ClickItem(MPushContent{}, Ok(o), Failed(o)); },
         "", kFailText},
    };
}

// The operation's own name: the table's name up to its first space.
std::string OperationName(const Op& op) {
    const std::string name = op.name;
    // "Gift where gifts are not offered" gives "Gift". A name without a space gives npos, and
    // substr then takes the whole name.
    return name.substr(0, name.find(' '));
}

class TestChannelAnswers : public sdktest::SdkTest {
protected:
    // The channel over a fresh preference with the operation's switch set; the outcome it reports to.
    void Start(const Op& op, bool on) {
        // A fresh preference puts the other switches back to their defaults, so a difference
        // between the on and off runs comes from this one switch.
        preference = std::make_shared<SdkPreference>();
        // Runs before the switch is set, so the value under test has the last word.
        if (op.prepare) op.prepare(*preference);
        (*preference).*(op.flag) = on;
        sdk = std::make_unique<PellonTestSdk>();
        // The preference is in place before OnCreate, so the channel does not start on the shared
        // one.
        sdk->UsePreference(preference);
        // A new outcome for each start: an answer still pending from the previous channel writes
        // to the old outcome and cannot disturb the new counts.
        outcome = std::make_shared<Outcome>();
        reports = std::make_shared<Reports>();
        reports->outcome = outcome;
        // The same object is passed twice, once as the payment receiver and once as the gift
        // receiver.
        sdk->OnCreate(std::make_shared<BaskSdkListener>(reports, reports));
    }

    std::shared_ptr<SdkPreference> preference;
    std::unique_ptr<PellonTestSdk> sdk;
    O outcome;
    std::shared_ptr<Reports> reports;
};

TEST_F(TestChannelAnswers, EachOperationAnswersFromItsSwitch) {
    for (const Op& op : Ops()) {
        // Both settings run for each row, because an operation that ignored its switch would still
        // pass one of them.
        for (const bool on : {true, false}) {
            SCOPED_TRACE(std::string(op.name) + (on ? " on" : " off"));
            Start(op, on);
            op.call(*sdk, outcome);
            if (op.delay) {
                // Not before its delay has passed, in 0.1 s frames; then once.
                const int frames = static_cast<int>(std::lround((*preference).*(op.delay) / 0.1f));
                // The delay is rounded to whole frames, since a float quotient can fall just short
                // of one. At two frames or fewer the early check below would run no frame and
                // prove nothing.
                ASSERT_GT(frames, 2);
                // Stops two frames short and then runs four, leaving two frames of tolerance on
                // either side. A delay of 1 s is 10 frames: silent after 8, answered by 12.
                sdktest::RunFrames(frames - 2);
                EXPECT_FALSE(outcome->answered()) << "answered before its delay";
                sdktest::RunFrames(4);
            }
            // Rows without a delay reach this point with no frame run, so their answer has to have
            // come inside the call.
            EXPECT_EQ(outcome->successes, on ? op.onAnswers : 0);
            EXPECT_EQ(outcome->fails, on ? 0 : op.offAnswers);
            // The text is compared in both settings, so a stray message on an operation that
            // should carry none is caught too.
            if (on)
                EXPECT_EQ(outcome->said, op.onSays);
            else
                EXPECT_EQ(outcome->said, op.offSays == kFailText ? PellonTestSdk::FailText(OperationName(op)) : op.offSays);
            // Twenty more frames give a repeated or late answer time to show up. For the rows that
            // stay silent when off, the total must still be 0.
            sdktest::RunFrames(20);
            EXPECT_EQ(outcome->successes + outcome->fails, on ? op.onAnswers : op.offAnswers) << "no answer twice";
        }
    }
}

TEST_F(TestChannelAnswers, ADelayedPaymentAnswersAfterItsSecondsAndADelayOfNoneAtOnce) {
    // The row is copied out because the table is a temporary that is gone after the loop. The
    // assertion on call stops the test if no row is named Pay, which would leave this one empty.
    Op pay{};
    for (const Op& op : Ops())
        if (std::string(op.name) == "Pay") pay = op;
    ASSERT_TRUE(pay.call);
    Start(pay, true);
    // Payment has its own delay switch beside the seconds. It is off by default, which is why the
    // table's Pay row expects an answer at once.
    preference->PayDelayReturn = true;
    preference->PayDelayReturnTime = 2;
    sdk->Pay(100, "p1", "n", "d");
    // Two seconds are 20 frames: still silent after 18, answered by 22.
    sdktest::RunFrames(18);
    EXPECT_FALSE(outcome->answered());
    sdktest::RunFrames(4);
    EXPECT_EQ(outcome->successes, 1);

    // The answer is the listener's, also when the channel is gone before it comes.
    Start(pay, true);
    preference->PayDelayReturn = true;
    sdk->Pay(100, "p2", "n", "d");
    // Destroys the channel while its answer is pending, so the delayed step must not depend on the
    // channel being alive. The 35 frames that follow outlast the default delay.
    sdk.reset();
    sdktest::RunFrames(35);
    EXPECT_EQ(outcome->said, "p2");

    Start(pay, true);
    // Zero is the edge of the delay: the answer must not be put off to the next frame. That also
    // lets the callback refer to a local variable here.
    preference->RequestProductInfoReturnDelay = 0.0f;
    bool answered = false;
    sdk->RequestProductInfo([&](bool ok, const std::vector<ProductInfo>&) { answered = ok; });
    EXPECT_TRUE(answered) << "no delay answers inside the call";
}

TEST_F(TestChannelAnswers, TheDeviceAnswersAreTheSetOnes) {
    PellonTestSdk channel;
    auto p = std::make_shared<SdkPreference>();
    // The test keeps its own pointer to the preference. The changes made further down show up in
    // the channel's answers without another UsePreference, so both sides work on one object.
    channel.UsePreference(p);
    EXPECT_EQ(channel.GetChannelName(), ChannelName::Unknown);
    EXPECT_EQ(channel.GetNetWorkCountryIso(), "CN");
    EXPECT_EQ(channel.GetDeviceType(), DeviceType::UnKnown);
    EXPECT_EQ(channel.GetSDKUserID(), "pellon_sdk_test_user_id");
    EXPECT_EQ(channel.GetSdkUID(), "pellon_sdk_test_uid");
    // Starts as "unset" so that an empty answer can be told from a callback that was not called.
    std::string config = "unset", json;
    channel.RequestRemoteConfig([&](const std::string& text) { config = text; });
    channel.GetGameJson("1.0.0.0", [&](const std::string& text) { json = text; });
    EXPECT_EQ(config, "") << "no remote configuration set";
    // The version passed in comes back as matchVersion, while the other two fields are canned.
    EXPECT_EQ(json, R"({"matchVersion":"1.0.0.0","gameChannelCodeNo":"12345","debugFlag":true})");

    p->ChannelName = ChannelName::TapTap;
    p->CountryIso = "BR";
    p->DeviceType = DeviceType::Android;
    p->SDKUserID = "u-9";
    p->SdkUID = "uid-9";
    p->RemoteConfig = R"({"rc_showbanner":"1"})";
    // With the engine's reachability off, the configured network type is the answer.
    p->UseLudraInternetReachability = false;
    p->NetworkType = NetworkType::_4G;
    EXPECT_EQ(channel.GetChannelName(), ChannelName::TapTap);
    EXPECT_EQ(channel.GetNetWorkCountryIso(), "BR");
    EXPECT_EQ(channel.GetDeviceType(), DeviceType::Android);
    EXPECT_EQ(channel.GetSDKUserID(), "u-9");
    EXPECT_EQ(channel.GetSdkUID(), "uid-9");
    EXPECT_EQ(channel.GetNetworkType(), NetworkType::_4G);
    channel.RequestRemoteConfig([&](const std::string& text) { config = text; });
    EXPECT_EQ(config, R"({"rc_showbanner":"1"})");

    // With the engine's reachability, no network is no network whatever type is set.
    p->UseLudraInternetReachability = true;
    engine::AppInfo::SetInternetReachability(engine::NetworkReachability::NotReachable);
    // The type is still set to 4G here, so NO shows that an unreachable engine network overrides
    // it.
    EXPECT_EQ(channel.GetNetworkType(), NetworkType::NO);
}

TEST_F(TestChannelAnswers, WithoutAPreferenceOfItsOwnTheSharedOneAnswers) {
    auto shared = std::make_shared<SdkPreference>();
    shared->GetVideoFlag = false;
    SdkPreference::Global() = shared;
    PellonTestSdk channel;
    // This channel was given no preference, so a false here can only come from the shared one, as
    // the built-in default is true.
    EXPECT_FALSE(channel.HasVideo());
    // Clears the static pointer, which gives the second channel nothing to share and leaves none
    // of this test's settings to later tests.
    SdkPreference::Global().reset();
    PellonTestSdk defaults;
    EXPECT_TRUE(defaults.HasVideo()) << "the defaults, when nothing is shared";
}

}  // namespace
