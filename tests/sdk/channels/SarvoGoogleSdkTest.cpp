// The store channel against the fake host: what it asks the host, and what it makes of the answers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/FakeHost.h"
#include "sdk/channels/SarvoGoogleSdk.h"
#include "tests/sdk/SdkTestSupport.h"

namespace {

using engine::FakeHost;

// Records what purchase delivery would get, with the host's calls made by then.
struct Deliveries {
    // One entry per delivery, as the product id, a space and the order id.
    std::vector<std::string> orders;
    // Runs parallel to `orders`: the number of consumePurchase calls made when that order was
    // delivered. A 0 for the first order proves that delivery came before consumption.
    std::vector<std::size_t> consumesBefore;
};

// A test calls Start first, because `host` is null until then and both Calls and the delivery
// handler read it. Purchases are delivered through WatchDeliveries, which a test calls when
// delivery should begin.
class SarvoGoogleSdkTest : public sdktest::SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        // Chosen before Start creates the facade, so that the facade comes up on the store
        // channel.
        SetChannel(Pellon::AppChannel::SarvoGoogle);
    }
    void TearDown() override {
        // The host is detached and uninstalled before the base class tears down, so it cannot send
        // into a state being taken apart. The check covers a test that ended before Start.
        if (host) host->Detach();
        engine::HostBridge::Install(nullptr);
        SdkTest::TearDown();
    }
    // The facade on the store channel, the host answering from `scenario`.
    Pellon::SarvoGoogleSdk* Start(const std::string& scenario) {
        host = FakeHost::FromText(scenario);
        // The host has to be installed and attached before Sdk(), because setting up the channel
        // already calls it: one "track" call is made by then.
        engine::HostBridge::Install(host);
        host->Attach();
        Pellon::PellonSdk* sdk = Sdk();
        EXPECT_NE(sdk, nullptr);
        // Gives null when there is no facade or it runs another channel, which is why the tests
        // assert on the result before using it.
        return dynamic_cast<Pellon::SarvoGoogleSdk*>(sdk ? sdk->channel() : nullptr);
    }
    // Calls of the game other than analytics, as the log lines show them without the frame.
    std::vector<std::string> Calls() const {
        std::vector<std::string> out;
        for (const auto& c : host->calls()) {
            // Analytics calls are left out so that the expected lists hold just what a test asked
            // for.
            if (c.method == "track") continue;
            const std::string line = c.Line();
            // Drops everything up to the first space. Without a space, find gives npos, and npos +
            // 1 wraps to 0, so the line is kept whole.
            out.push_back(line.substr(line.find(' ') + 1));
        }
        return out;
    }
    void WatchDeliveries() {
        // The handler reads `stored` when an order arrives, not when it is registered, so a test
        // can change the answer between two payments. It holds `this` and reads `host`, which must
        // be set by then.
        Pellon::PellonSdkPayResult::SetOrderShipping([this](const std::string& productId, const std::string& orderId) {
            deliveries.orders.push_back(productId + " " + orderId);
            deliveries.consumesBefore.push_back(host->CallsOf("consumePurchase").size());
            return stored;
        });
    }
    std::shared_ptr<FakeHost> host;
    Deliveries deliveries;
    bool stored = true;  // what delivery answers: the order is on storage
};

// Each login ends at most once: the first answer decides, whether it is readable or not, and a
// later one is ignored. An empty or cut text and a refused call all end in failure, while silence
// from the host calls neither callback.
TEST_F(SarvoGoogleSdkTest, LoginAnswersReachTheLatestReceivers) {
    const struct {
        const char* name;
        const char* scenario;
        std::vector<std::string> outcomes;
    } cases[] = {
        {"success", R"(on login OnLoginSuc {"userId":"u-1","username":"Ann","token":"t"})", {"ok"}},
        {"null member", R"(on login OnLoginSuc {"userId":"u-1","username":null,"token":null})", {"ok"}},
        {"unreadable", "on login OnLoginSuc {\"userId\":", {"fail"}},
        {"empty", "on login OnLoginSuc ", {"fail"}},
        {"refused call", "fail login", {"fail"}},
        {"no answer", "", {}},
        {"answered twice", "on login OnLoginSuc {}\non login +2 OnLoginSuc {}", {"ok"}},
        {"failed, then answered again", "on login OnLoginSuc {\"userId\":\non login +2 OnLoginSuc {}", {"fail"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row needs a new facade, since a login left open by one row could otherwise take
        // the answer of the next. The channel is chosen again after the reset.
        sdktest::ResetSdkState();
        SetChannel(Pellon::AppChannel::SarvoGoogle);
        auto* channel = Start(c.scenario);
        ASSERT_NE(channel, nullptr);
        std::vector<std::string> outcomes;
        Sdk()->Login([&] { outcomes.push_back("ok"); }, [&] { outcomes.push_back("fail"); });
        // Four frames leave time for the answers scheduled with +2, so a second answer really
        // arrives and is seen to have no effect.
        sdktest::RunFrames(4);
        EXPECT_EQ(outcomes, c.outcomes);
        // A failed login is not retried by itself: the host is asked exactly once in every row.
        EXPECT_EQ(host->CallsOf("login").size(), 1u);
        // Detached here because the next Start replaces `host`, and TearDown would reach only the
        // last one.
        host->Detach();
    }
}

TEST_F(SarvoGoogleSdkTest, StoreLoginFailsOnTheTextNullAndSucceedsWithTheIds) {
    // The numbers after # pick the call that is answered, so the first login gets the text "null"
    // as its id and the second a real one. The word null in quotes is an ordinary string to JSON,
    // so the channel has to compare for it itself.
    auto* channel = Start(
        "on login#1 OnLoginGoogleSuc {\"userId\":\"null\",\"username\":\"Ann\"}\n"
        "on login#2 OnLoginGoogleSuc {\"userId\":\"g-7\",\"username\":\"Ann\"}");
    ASSERT_NE(channel, nullptr);
    std::vector<std::string> outcomes;
    auto login = [&] {
        channel->LoginGoogle([&](const std::string& id, const std::string& name) { outcomes.push_back(id + "/" + name); },
                             [&] { outcomes.push_back("fail"); });
    };
    login();
    // The first login has to be finished before the second begins, so that each answer meets its
    // own receivers.
    sdktest::RunFrames(2);
    login();
    sdktest::RunFrames(2);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"fail", "g-7/Ann"}));
}

// Three payments cover a paid order, a cancelled one and one whose first answer is cut off. The
// third gets a readable answer two frames later, with the state as text and no order id, and that
// one is still delivered.
TEST_F(SarvoGoogleSdkTest, PaymentsAreDeliveredOnceAndConsumedAfterDelivery) {
    auto* channel = Start(
        R"(on pay#1 OnPaySuc {"state":true,"productId":"brivo_diamond_60","cpOrderId":"o-1","code":null,"msg":null})" "\n"
        R"(on pay#2 OnPaySuc {"state":false,"productId":"brivo_diamond_330","cpOrderId":"o-2","code":"1","msg":"cancel"})" "\n"
        R"(on pay#3 OnPaySuc {"state":tru)" "\n"
        R"(on pay#3 +2 OnPaySuc {"state":"true","productId":"brivo_diamond_60","cpOrderId":""})");
    ASSERT_NE(channel, nullptr);
    // Registered before the first payment; without a handler a paid order would be held back
    // instead of delivered.
    WatchDeliveries();
    sdktest::LogRecorder log;
    Sdk()->Pay(6, "brivo_diamond_60", "60钻石", "获得60颗钻石");
    sdktest::RunFrames(2);
    Sdk()->Pay(30, "brivo_diamond_330", "330钻石", "获得330颗钻石");
    sdktest::RunFrames(2);
    Sdk()->Pay(6, "brivo_diamond_60", "60钻石", "获得60颗钻石");
    // Longer than the other waits, because the readable answer to the third payment comes at +2.
    sdktest::RunFrames(4);
    EXPECT_EQ(deliveries.orders,
              (std::vector<std::string>{"brivo_diamond_60 o-1", "brivo_diamond_60 no-order-id:brivo_diamond_60"}))
        << "an order without an id is delivered under its product, so the host's reports of it at each start deliver once";
    // The second entry is 1 because order o-1 was consumed in between. The order without an id
    // adds no further consumption.
    EXPECT_EQ(deliveries.consumesBefore, (std::vector<std::size_t>{0, 1})) << "each order is consumed after delivery";
    // The complete traffic in order: three payments and a single consumption, which falls between
    // the first and the second payment. Ids, names, descriptions and the price travel as one JSON
    // text inside the argument list.
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           R"(activity.pay ["{\"productId\":\"brivo_diamond_60\",\"productName\":\"60钻石\",\"productDesc\":\"获得60颗钻石\",\"price\":6,\"currency\":\"CNY\"}"])",
                           R"(activity.consumePurchase ["o-1"])",
                           R"(activity.pay ["{\"productId\":\"brivo_diamond_330\",\"productName\":\"330钻石\",\"productDesc\":\"获得330颗钻石\",\"price\":30,\"currency\":\"CNY\"}"])",
                           R"(activity.pay ["{\"productId\":\"brivo_diamond_60\",\"productName\":\"60钻石\",\"productDesc\":\"获得60颗钻石\",\"price\":6,\"currency\":\"CNY\"}"])",
                       }))
        << "a cancelled order and one without an order id are not consumed";
    EXPECT_TRUE(log.Contains("host message dropped: OnPaySuc  error :")) << log.All();
    EXPECT_TRUE(log.Contains("without an order id; delivered once under no-order-id:brivo_diamond_60 and left unconsumed"))
        << log.All();
}

// Consumption hangs on what delivery answers. If an order were consumed although its delivery was
// not stored, the host would stop reporting it and the buyer would lose the goods.
TEST_F(SarvoGoogleSdkTest, OrderDeliveryDidNotStoreIsLeftUnconsumed) {
    auto* channel = Start(R"(on pay OnPaySuc {"state":true,"productId":"brivo_diamond_60","cpOrderId":"o-3"})");
    ASSERT_NE(channel, nullptr);
    WatchDeliveries();
    stored = false;  // refused, or its write failed
    // The scenario line has no call number, so it answers both payments with the same order o-3.
    // The refused first attempt must not mark that order as done, or the second report would be
    // skipped and never consumed.
    Sdk()->Pay(6, "brivo_diamond_60", "60钻石", "获得60颗钻石");
    sdktest::RunFrames(2);
    EXPECT_EQ(deliveries.orders, std::vector<std::string>{"brivo_diamond_60 o-3"});
    EXPECT_TRUE(host->CallsOf("consumePurchase").empty()) << "the host must report it again";
    stored = true;
    Sdk()->Pay(6, "brivo_diamond_60", "60钻石", "获得60颗钻石");
    sdktest::RunFrames(2);
    EXPECT_EQ(host->CallsOf("consumePurchase").size(), 1u) << "reported again and stored this time";
}

TEST_F(SarvoGoogleSdkTest, PaymentBeforeDeliveryRunsIsHeldAndLeftUnconsumed) {
    // The message comes at frame 1 without any pay call, like a purchase left over from an earlier
    // run that the host reports at start.
    auto* channel = Start(R"(at 1 OnPaySuc {"state":true,"productId":"brivo_diamond_60","cpOrderId":"o-9"})");
    ASSERT_NE(channel, nullptr);
    sdktest::RunFrames(2);
    EXPECT_EQ(Pellon::PellonSdkPayResult::PendingProducts(), std::vector<std::string>{"brivo_diamond_60"});
    EXPECT_TRUE(host->CallsOf("consumePurchase").empty()) << "only memory holds the order: the host must keep it";
    // Registering the handler hands over the held order at once: no frame runs before the next
    // check.
    WatchDeliveries();
    EXPECT_EQ(deliveries.orders, std::vector<std::string>{"brivo_diamond_60 o-9"});
}

// A refused call brings no message from the host, so the channel has to report the failure itself,
// or the game would wait for a result forever.
TEST_F(SarvoGoogleSdkTest, RefusedPayCallIsAFailedPayment) {
    auto* channel = Start("fail pay");
    ASSERT_NE(channel, nullptr);
    struct Result : Pellon::IOnPayResult {
        std::vector<std::string> got;
        void OnPayResult(bool ok, const std::string& id, const std::string& order, const std::string& code,
                         const std::string&) override {
            got.push_back(std::string(ok ? "paid " : "failed ") + id + " [" + order + "] " + code);
        }
    };
    auto result = std::make_shared<Result>();
    // The listener is set directly on the channel, so the result is seen as the channel reports it
    // and not through the facade.
    channel->SdkListener = std::make_shared<Pellon::BaskSdkListener>(result, nullptr);
    channel->Pay(6, "brivo_diamond_60", "n", "d");
    // The failure arrives inside Pay, with the product id kept, an empty order id and the code
    // "host".
    EXPECT_EQ(result->got, std::vector<std::string>{"failed brivo_diamond_60 [] host"});
}

TEST_F(SarvoGoogleSdkTest, CallsOnTheActivityAsTheHostSeesThem) {
    // Only isEURegion gets a scripted answer; it is the call behind IsSupportPrivacyBtn, which
    // therefore returns true below.
    auto* channel = Start("return isEURegion true");
    ASSERT_NE(channel, nullptr);
    // Opening the review page and opening a store page use the same host method; the review passes
    // an empty text where OpenStore passes the package name.
    channel->OpenReview();
    channel->OpenStore("com.brivo.game");
    channel->OpenNativeReview();
    channel->SkipSubscribePage();
    channel->ShowPrivacy();
    EXPECT_TRUE(channel->IsSupportPrivacyBtn());
    channel->OpenWifiSettings();
    channel->OpenPhoneSettings();
    channel->PhoneVibrate("light");
    // A starting text that no answer uses, to tell a callback that never ran from one that ran
    // with an empty configuration.
    std::string remote = "unset";
    channel->RequestRemoteConfig([&](const std::string& text) { remote = text; });
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           R"(activity.startAppStore [""])", R"(activity.startAppStore ["com.brivo.game"])",
                           R"(activity.showReviewAlert [])", R"(activity.skipSub [])", R"(activity.showPrivacyOptions [])",
                           R"(activity.isEURegion [])", R"(activity.openWifiSettings [])", R"(activity.openPhoneSettings [])",
                           R"(activity.phoneVibrate ["light"])", R"(activity.reqRemoteConfig [])"}));
    // The request alone answers nothing; the callback waits for the OnRemoteResult message
    // delivered next.
    EXPECT_EQ(remote, "unset");
    engine::HostBridge::DeliverNow(Pellon::SarvoGoogleCallback::kObjectName, "OnRemoteResult", "");
    EXPECT_EQ(remote, "") << "an empty configuration is handed on as it is";
}

// Upper and lower case do not matter, but the whole text has to match: " WIFI" with its leading
// space is unknown, as are "LTE" and "null". "No" is a known answer and differs from an unknown
// one.
TEST_F(SarvoGoogleSdkTest, NetworkTypeByTheHostsText) {
    const struct {
        const char* answer;
        Pellon::NetworkType type;
    } cases[] = {{"wifi", Pellon::NetworkType::WIFI}, {"5g", Pellon::NetworkType::_5G}, {"4G", Pellon::NetworkType::_4G},
                 {"3G", Pellon::NetworkType::_3G},   {"2g", Pellon::NetworkType::_2G}, {"No", Pellon::NetworkType::NO},
                 {"LTE", Pellon::NetworkType::UnKnown}, {"UNKNOWN", Pellon::NetworkType::UnKnown},
                 {"null", Pellon::NetworkType::UnKnown}, {" WIFI", Pellon::NetworkType::UnKnown}};
    std::string scenario;
    // Builds one numbered answer per row, from getNetworkType#1 with wifi to #10 with " WIFI". The
    // rows match only if the channel asks the host anew each time, so keeping the first answer
    // would fail from the second row on.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        scenario += "return getNetworkType#" + std::to_string(i + 1) + " " + cases[i].answer + "\n";
    auto* channel = Start(scenario);
    ASSERT_NE(channel, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(channel->GetNetworkType(), c.type);
    }
}

TEST_F(SarvoGoogleSdkTest, DeviceProductsAndSubscriptionsAreReadOnceAndKept) {
    // The first device query is refused and the second answered. The lists are returned by their
    // own calls, getProductInfo and getAllSubInfo, while the messages on reqProductInfo and
    // reqSubStatus just say that they are ready.
    auto* channel = Start(
        "fail getDeviceInfo#1\n"
        "return getDeviceInfo#2 {\"gaid\":\"g-1\"}\n"
        "return getProductInfo [{\"id\":\"brivo_diamond_60\",\"price\":\"$0.99\",\"type\":1,\"offerTags\":null}]\n"
        "return getAllSubInfo {\"a\":{\"productId\":\"vip\",\"expireTime\":1700000000,\"expireVaild\":true}}\n"
        "on reqProductInfo OnProductResult true\n"
        "on reqSubStatus OnSubResult TRUE");
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->GetDeviceInfo().GAID, "") << "a refused call answers no id and is asked again";
    EXPECT_EQ(channel->GetDeviceInfo().GAID, "g-1");
    EXPECT_EQ(channel->GetDeviceInfo().GAID, "g-1");
    // Three queries make two host calls: the refused answer is not kept, the good one is, and the
    // third query reads it from memory.
    EXPECT_EQ(host->CallsOf("getDeviceInfo").size(), 2u);

    std::vector<std::string> products;
    auto askProducts = [&] {
        channel->RequestProductInfo([&](bool ok, const std::vector<Pellon::ProductInfo>& list) {
            products.push_back(std::string(ok ? "ok" : "no") + " " + std::to_string(list.size()) +
                               (list.empty() ? "" : " " + list[0].id + " " + list[0].price));
        });
    };
    askProducts();
    sdktest::RunFrames(2);
    // No frame runs after this second request, so its answer has to come from the kept list inside
    // the call.
    askProducts();
    EXPECT_EQ(products, (std::vector<std::string>{"ok 1 brivo_diamond_60 $0.99", "ok 1 brivo_diamond_60 $0.99"}));
    EXPECT_EQ(host->CallsOf("reqProductInfo").size(), 1u);
    EXPECT_EQ(host->CallsOf("getProductInfo").size(), 1u);

    std::vector<std::int64_t> expiries;
    auto askSubs = [&](bool requestNew) {
        channel->RequestSubscribeStates(
            [&](bool ok, const std::vector<Pellon::SubscribeState>& list) {
                // A failed or empty answer is recorded as -1, so it shows up in the list instead
                // of going unnoticed.
                expiries.push_back(ok && !list.empty() ? list[0].expireTime : -1);
            },
            requestNew);
    };
    // The first request goes to the host because nothing is kept yet, the second is answered from
    // memory, and the third passes true and goes to the host again; that makes two reqSubStatus
    // calls.
    askSubs(false);
    sdktest::RunFrames(2);
    askSubs(false);
    askSubs(true);
    sdktest::RunFrames(2);
    // The host gives the expiry in seconds and the game gets milliseconds: 1700000000 becomes
    // 1700000000000. The kept copy must not be multiplied a second time.
    EXPECT_EQ(expiries, (std::vector<std::int64_t>{1700000000000, 1700000000000, 1700000000000}));
    EXPECT_EQ(host->CallsOf("reqSubStatus").size(), 2u) << "asking anew always goes to the host";
}

// A refusal by the host and an unreadable list are treated differently. After "false" nothing is
// kept and the next request asks again; after "true" the broken text counts as an empty list, and
// the third request is answered from it.
TEST_F(SarvoGoogleSdkTest, UnreadableProductListIsKeptEmpty) {
    auto* channel = Start("return getProductInfo {not a list\non reqProductInfo#1 OnProductResult false\n"
                          "on reqProductInfo#2 OnProductResult true");
    ASSERT_NE(channel, nullptr);
    std::vector<std::string> answers;
    auto ask = [&] {
        channel->RequestProductInfo([&](bool ok, const std::vector<Pellon::ProductInfo>& list) {
            answers.push_back(std::string(ok ? "ok " : "no ") + std::to_string(list.size()));
        });
    };
    ask();
    sdktest::RunFrames(2);
    ask();
    sdktest::RunFrames(2);
    ask();
    EXPECT_EQ(answers, (std::vector<std::string>{"no 0", "ok 0", "ok 0"}));
    EXPECT_EQ(host->CallsOf("reqProductInfo").size(), 2u) << "an empty list read once is kept";
}

TEST_F(SarvoGoogleSdkTest, SetUpMakesTheReceiverObjectAndNeedsAHost) {
    auto* channel = Start("");
    ASSERT_NE(channel, nullptr);
    ASSERT_NE(channel->callback(), nullptr);
    // Messages are addressed by object name, so the object found under that name must be the very
    // one that carries the channel's receiver.
    EXPECT_EQ(engine::SceneObject::Find(Pellon::SarvoGoogleCallback::kObjectName), channel->callback()->gameObject());
    EXPECT_EQ(host->CallsOf("track").size(), 1u) << "the set-up's lifecycle event";
    // With no host installed, asking for the activity throws instead of returning an empty object,
    // so callers have to expect HostCallError.
    engine::HostBridge::Install(nullptr);
    EXPECT_THROW(Pellon::AndroidLudraPlayerInstance(), engine::HostCallError);
}

}  // namespace
