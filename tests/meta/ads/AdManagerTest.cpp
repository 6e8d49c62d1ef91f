// The ad wrapper: one banner call per shown banner, placements by name, a toast without a video.
#include "meta/ads/AdManager.h"
#include "core/messages/StandAloneMessages.h"
#include "tests/meta/MetaTestSupport.h"

namespace {

using Brivo::AdManager;
using Brivo::VideoSceneName;

class AdManagerTest : public metatest::MetaTest {
protected:
    // The base SetUp must come first: its Reset registers ScriptedSdk, which the channel selected
    // here then uses.
    void SetUp() override {
        MetaTest::SetUp();
        UseScriptedChannel();
    }
};

TEST_F(AdManagerTest, BannerIsAskedForOnceUntilHidden) {
    AdManager::ShowBanner();
    AdManager::ShowBanner();
    AdManager::HideBanner();
    AdManager::ShowBanner();
    // The 1 is the numeric value of the banner type passed on. Hiding clears the shown state, so
    // the third show reaches the channel again. The list is compared whole, so any extra channel
    // call would fail the test too.
    const std::vector<std::string> want{"ShowBanner 1", "HideBanner", "ShowBanner 1"};
    EXPECT_EQ(Channel().calls, want) << "the second show of a shown banner does nothing";
}

TEST_F(AdManagerTest, VideosGoByPlacementNameAndWithoutOneThePlayerGetsAToast) {
    const std::pair<VideoSceneName, const char*> placements[] = {{VideoSceneName::Shop, "Shop"},
                                                                  {VideoSceneName::CoinExchangePanel, "CoinExchangePanel"},
                                                                  {VideoSceneName::OnlineRewardPanel, "OnlineRewardPanel"},
                                                                  {VideoSceneName::RevivePanel, "RevivePanel"}};
    // The scripted channel never calls back, so all four requests are made in a row without one
    // being finished.
    for (const auto& [scene, name] : placements) AdManager::ShowVideo(scene, [] {});
    // Stops before the indexing below if a request is missing.
    ASSERT_EQ(Channel().calls.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Channel().calls[i], std::string("ShowVideo ") + placements[i].second);

    // Changed on the live channel: availability is asked again at the next ShowVideo, not
    // remembered from the earlier ones.
    Channel().hasVideo = false;
    metatest::Counter<Brivo::PopUpToastMessage> toasts;
    bool called = false;
    // Both callbacks set the same flag, so a false value rules out the reward and the failure
    // callback together.
    AdManager::ShowVideo(VideoSceneName::RevivePanel, [&] { called = true; }, [&] { called = true; });
    EXPECT_EQ(toasts.count, 1);
    EXPECT_FALSE(called);
    // Still the four earlier requests: without a video the wrapper stops before calling the
    // channel's ShowVideo.
    EXPECT_EQ(Channel().calls.size(), 4u);
}

}  // namespace
