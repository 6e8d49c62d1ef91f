// The ad wrapper on the store channel, as the host sees it: the banner once, the video by its
// placement only when the host has one, and the placement's reward paid once.
#include "engine/platform/FakeHost.h"
#include "meta/ads/AdManager.h"
#include "core/messages/StandAloneMessages.h"
#include "tests/meta/MetaTestSupport.h"

namespace {

using Brivo::AdManager;
using Brivo::VideoSceneName;

class AdManagerStoreTest : public metatest::MetaTest {
protected:
    // The host is null if a test never called Start. It is detached and uninstalled before the
    // base class resets the services.
    void TearDown() override {
        if (host) host->Detach();
        engine::HostBridge::Install(nullptr);
        MetaTest::TearDown();
    }
    // The host is installed and attached before the SDK is created, so calls the channel makes
    // while starting already reach it.
    void Start(const std::string& scenario) {
        host = engine::FakeHost::FromText(scenario, "ad scenario");
        engine::HostBridge::Install(host);
        host->Attach();
        SetChannel(Pellon::AppChannel::SarvoGoogle);
        Pellon::PellonSdk::Instance();
    }
    // Lists each call as its method and first argument, such as "showRewardAd RevivePanel". The
    // getInstance lookups are left out, so the list does not depend on how often the bridge object
    // is fetched.
    std::vector<std::string> AdBridgeCalls() const {
        std::vector<std::string> out;
        for (const engine::HostCall& call : host->calls())
            if (call.target == "AdBridge" && call.method != "getInstance")
                out.push_back(call.method + (call.args.empty() ? "" : " " + call.args[0]));
        return out;
    }
    std::shared_ptr<engine::FakeHost> host;
};

TEST_F(AdManagerStoreTest, ARevivePlacementIsShownOnlyWithAVideoAndPaysOnce) {
    // The first isRewardFlag answers false and later ones true, so the same placement first lacks
    // a video and then has one. The reward event is sent twice on purpose, at +2 and +3, before
    // the close at +4.
    Start("return isRewardFlag#1 false\nreturn isRewardFlag true\n"
          R"(on showRewardAd +1 OnAdResult {"adType":"reward","eventType":"onAdShow","adId":"RevivePanel"})" "\n"
          R"(on showRewardAd +2 OnAdResult {"adType":"reward","eventType":"onAdReward","adId":"RevivePanel"})" "\n"
          R"(on showRewardAd +3 OnAdResult {"adType":"reward","eventType":"onAdReward","adId":"RevivePanel"})" "\n"
          R"(on showRewardAd +4 OnAdResult {"adType":"reward","eventType":"onAdClose","adId":"RevivePanel"})" "\n");
    metatest::Counter<Brivo::PopUpToastMessage> toasts;
    int revived = 0;
    // This call ends at the flag: it adds one isRewardFlag and no showRewardAd to the list checked
    // at the end.
    AdManager::ShowVideo(VideoSceneName::RevivePanel, [&] { ++revived; });
    EXPECT_EQ(toasts.count, 1) << "no video: the player is told";
    AdManager::ShowVideo(VideoSceneName::RevivePanel, [&] { ++revived; });
    // The ad events come after the request, so frames must run before the reward is counted; six
    // go past the last event at +4.
    Frames(6);
    EXPECT_EQ(revived, 1);
    AdManager::ShowBanner();
    AdManager::ShowBanner();
    // Two flag queries match the two ShowVideo calls, and the second ShowBanner leaves no trace.
    EXPECT_EQ(AdBridgeCalls(), (std::vector<std::string>{"isRewardFlag", "isRewardFlag", "showRewardAd RevivePanel", "showBannerAd"}));
}

}  // namespace
