// The product catalogue: table prices at once on most channels; store prices asked once at a time,
// with queued callers, a 20 s time-out and late answers ignored.
#include "meta/messages/GameMessage.h"
#include "meta/shop/IAPManifest.h"
#include "tests/meta/MetaTestSupport.h"

namespace {

using Brivo::IAPManifest;

// Runs the catalogue against a scripted channel that records its calls and keeps the product
// callback, so a test decides when and how the store answers. UseScriptedChannel gives a channel
// priced from the table, StorePriced one that has to ask. The channel is chosen before
// IAPManifest::Instance() is first called, because the manifest's starting state depends on it.
// From there LoadInfoAsync either answers at once or queues its callbacks until the answer or the
// time-out.
class IAPManifestTest : public metatest::MetaTest {
protected:
    void StorePriced() {
        // The scripted class takes the type name of this channel's SDK. It is registered before
        // Instance() so that the SDK made for the channel is the scripted one.
        engine::RegisterType<metatest::ScriptedSdk>("Pellon.SarvoGoogleSdk");
        SetChannel(Pellon::AppChannel::SarvoGoogle);
        Pellon::PellonSdk::Instance();
    }
    int Requests() const {
        int n = 0;
        for (const auto& call : Channel().calls) n += call == "RequestProductInfo";
        return n;
    }
    static Pellon::ProductInfo Info(const std::string& id, const std::string& price) {
        Pellon::ProductInfo info;
        info.id = id;
        info.price = price;
        return info;
    }
};

TEST_F(IAPManifestTest, TablePricedChannelAnswersAtOnceInYuan) {
    UseScriptedChannel();
    IAPManifest* manifest = IAPManifest::Instance();
    EXPECT_EQ(manifest->CurrentState(), IAPManifest::State::Success);
    bool answered = false;
    // The callback runs inside the call itself; no frame passes before the check.
    manifest->LoadInfoAsync([&] { answered = true; });
    EXPECT_TRUE(answered);
    EXPECT_EQ(Requests(), 0);
    Pellon::ProductInfo info;
    ASSERT_TRUE(manifest->TryGetProductInfo("brivo_diamond_60", info));
    EXPECT_EQ(info.price, "￥6");
    EXPECT_EQ(info.priceCurrencyCode, "CNY");
    EXPECT_EQ(info.type, 1);
    EXPECT_FALSE(manifest->ContainsProduct("unknown"));
    // The price string throws for an unknown id, where TryGetProductInfo and ContainsProduct just
    // answer false, so callers check first.
    EXPECT_THROW(manifest->GetDisplayProductPriceString("unknown"), MorvaneUtils::KeyNotFoundError);
}

TEST_F(IAPManifestTest, CallersWaitingForOneRequestAreAnsweredInOrderAndTheLoadIsAnnounced) {
    StorePriced();
    IAPManifest* manifest = IAPManifest::Instance();
    EXPECT_FALSE(manifest->ContainsProduct("brivo_diamond_60")) << "store-priced channels start empty";
    std::vector<int> order;
    manifest->LoadInfoAsync([&] { order.push_back(1); });
    // The request of the first call is still open, so this caller joins the queue and the channel
    // is not asked again.
    manifest->LoadInfoAsync([&] { order.push_back(2); });
    EXPECT_EQ(Requests(), 1);
    metatest::Counter<Brivo::GameMessage::OnIAPInfoLoadSuccess> loaded;
    // Plays the store's answer. Both callbacks and the announcement run before this line returns.
    Channel().productInfo(true, {Info("brivo_diamond_60", "$0.99")});
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(loaded.count, 1);
    EXPECT_EQ(manifest->GetDisplayProductPriceString("brivo_diamond_60"), "$0.99");

    manifest->LoadInfoAsync([&] { order.push_back(3); });
    EXPECT_EQ(order.back(), 3);
    EXPECT_EQ(Requests(), 1) << "success is final";
}

TEST_F(IAPManifestTest, AnEmptySuccessfulAnswerEmptiesTheCatalogue) {
    StorePriced();
    IAPManifest* manifest = IAPManifest::Instance();
    manifest->LoadInfoAsync();
    // An empty list still counts as success, so the Success state alone does not mean that a given
    // product can be found.
    Channel().productInfo(true, {});
    Pellon::ProductInfo info;
    EXPECT_EQ(manifest->CurrentState(), IAPManifest::State::Success);
    EXPECT_FALSE(manifest->TryGetProductInfo("brivo_diamond_60", info));
}

TEST_F(IAPManifestTest, TimeOutFailsTheCallersIgnoresTheLateAnswerAndTheNextLoadAsksAgain) {
    StorePriced();
    IAPManifest* manifest = IAPManifest::Instance();
    int fails = 0, successes = 0;
    manifest->LoadInfoAsync([&] { ++successes; }, [&] { ++fails; });
    // Copied now so the first request can still be answered after it has timed out.
    auto late = Channel().productInfo;
    // Frames of about 0.1 s put the two checks on either side of the limit: 195 frames make 19.5
    // s, 205 make 20.5 s.
    Frames(195);
    EXPECT_EQ(fails, 0) << "not before 20 s";
    Frames(10);
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(manifest->CurrentState(), IAPManifest::State::Fail);
    // The request was given up, so its answer changes neither the state nor the products, even
    // though it reports success.
    late(true, {Info("brivo_diamond_60", "$0.99")});
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(manifest->CurrentState(), IAPManifest::State::Fail);
    EXPECT_FALSE(manifest->ContainsProduct("brivo_diamond_60"));

    // Unlike success, failure is not final: the next load sends a new request.
    manifest->LoadInfoAsync([&] { ++successes; });
    EXPECT_EQ(Requests(), 2);
    Channel().productInfo(false, {});
    EXPECT_EQ(manifest->CurrentState(), IAPManifest::State::Fail);
    // About 25 s, longer than the time-out. The first caller's fail callback already ran once and
    // must not run again, either through the second failure or through a timer.
    Frames(250);
    EXPECT_EQ(fails, 1) << "an answered request leaves no time-out behind";
}

}  // namespace
