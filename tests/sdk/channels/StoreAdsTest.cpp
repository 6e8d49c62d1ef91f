// Ads on the store channel as the host sees them, and the host's ad events back into the game:
// one outcome per shown video, interstitial callbacks, the ad-result handlers, and host failures
// and malformed events that must not reach the game.
#include <gtest/gtest.h>

#include "sdk/ads/PellonADListener.h"
#include "tests/sdk/channels/StoreHostFixture.h"

namespace {

using namespace Pellon;

// Inserts both words without escaping, so they must not contain quotes or backslashes. The ad id
// is fixed, and tests that show "Shop" or "settle" still get their callbacks, so the outcome does
// not depend on matching ids.
std::string AdEvent(const std::string& type, const std::string& event) {
    return R"({"adType":")" + type + R"(","eventType":")" + event + R"(","adId":"RevivePanel"})";
}

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class StoreAdsTest : public sdktest::StoreHostTest {};

// Whichever comes first, the reward or the close, settles the video: a reward pays and makes the
// later close silent, while a close without a reward fails it. Events after that change nothing,
// and neither failed nor ready events settle anything.
TEST_F(StoreAdsTest, EachShownVideoEndsInExactlyOneOutcome) {
    struct Case {
        const char* name;
        std::vector<std::string> events;  // of the rewarded video, one a frame after the show
        int successes;
        int failures;
    };
    const Case cases[] = {
        {"show, reward, close", {"onAdShow", "onAdReward", "onAdClose"}, 1, 0},
        {"show, close", {"onAdShow", "onAdClose"}, 0, 1},
        {"a second reward", {"onAdShow", "onAdReward", "onAdReward", "onAdClose"}, 1, 0},
        {"a second close", {"onAdShow", "onAdClose", "onAdClose"}, 0, 1},
        {"a reward after the close", {"onAdShow", "onAdClose", "onAdReward"}, 0, 1},
        {"reward without a show event", {"onAdReward", "onAdClose"}, 1, 0},
        {"failed and ready events only", {"onAdFailed", "onAdReady"}, 0, 0},
        {"never closed", {"onAdShow"}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string scenario = "return isRewardFlag true\n";
        // The event at index i is sent i + 1 frames after the show, so three events arrive at +1,
        // +2 and +3 in the order listed.
        for (std::size_t i = 0; i < c.events.size(); ++i)
            scenario += "on showRewardAd +" + std::to_string(i + 1) + " OnAdResult " + AdEvent("reward", c.events[i]) + "\n";
        Start(scenario);
        int successes = 0, failures = 0;
        ASSERT_TRUE(Sdk()->GetVideoFlag());
        Sdk()->ShowVideo("RevivePanel", [&] { ++successes; }, [&] { ++failures; });
        // Three frames more than there are events, for example 7 for four events, so that a late
        // or doubled callback would still be counted.
        sdktest::RunFrames(static_cast<int>(c.events.size()) + 3);
        EXPECT_EQ(successes, c.successes);
        EXPECT_EQ(failures, c.failures);
        // The single isRewardFlag comes from GetVideoFlag above; ShowVideo does not ask for the
        // flag again.
        EXPECT_EQ(AdBridgeCalls(), (std::vector<std::string>{"isRewardFlag", "showRewardAd RevivePanel"}));
    }
}

TEST_F(StoreAdsTest, TheRewardPaysBeforeTheVideoClosesAndANewShowStartsAfresh) {
    // The first video gets a reward and no close, so it is still open when the second one starts.
    // The second is shown and closed without a reward.
    Start("on showRewardAd#1 +1 OnAdResult " + AdEvent("reward", "onAdReward") + "\n" +
          "on showRewardAd#2 +1 OnAdResult " + AdEvent("reward", "onAdShow") + "\n" +
          "on showRewardAd#2 +2 OnAdResult " + AdEvent("reward", "onAdClose") + "\n");
    std::vector<std::string> heard;
    Sdk()->ShowVideo("Shop", [&] { heard.push_back("paid 1"); }, [&] { heard.push_back("failed 1"); });
    sdktest::RunFrames(2);
    EXPECT_EQ(heard, std::vector<std::string>{"paid 1"}) << "paid at the reward, the close has not come";
    Sdk()->ShowVideo("Shop", [&] { heard.push_back("paid 2"); }, [&] { heard.push_back("failed 2"); });
    sdktest::RunFrames(4);
    // If the reward of the first video were still remembered, the close of the second would be
    // taken as already settled and "failed 2" would be missing.
    EXPECT_EQ(heard, (std::vector<std::string>{"paid 1", "failed 2"})) << "the first video's reward does not carry over";
}

TEST_F(StoreAdsTest, InterstitialCallbacksAndHandlersFollowTheHostEvents) {
    // The close is sent twice on purpose, to show what a repeated event does to stored callbacks
    // and to handlers.
    Start("on showInterstitialAd +1 OnAdResult " + AdEvent("inters", "onAdShow") + "\n" +
          "on showInterstitialAd +2 OnAdResult " + AdEvent("inters", "onAdClose") + "\n" +
          "on showInterstitialAd +3 OnAdResult " + AdEvent("inters", "onAdClose") + "\n");
    std::vector<std::string> heard;
    // The handlers are shared and outlive this test, while the listeners write to the local
    // `heard`. Their ids are kept so they can be removed before it goes away.
    std::vector<IADResultHandler::ListenerId> ids;
    ids.push_back(PellonADListener::InterHandler().AddOnShowSuccess([&] { heard.push_back("handler shown"); }));
    ids.push_back(PellonADListener::InterHandler().AddOnAdClosed([&] { heard.push_back("handler closed"); }));

    Sdk()->ShowInters("settle", [&] { heard.push_back("closed"); });
    sdktest::RunFrames(5);
    // For each event the callback given with the show runs before the listeners of the handler.
    // Unlike a video, an interstitial does not use up its close callback, so the second close
    // calls it again.
    EXPECT_EQ(heard, (std::vector<std::string>{"handler shown", "closed", "handler closed", "closed", "handler closed"}))
        << "no show callback after ShowInters; the close callback stays stored";

    heard.clear();
    // The same scenario lines answer this second show too, now with a show callback, which leads
    // the list.
    Sdk()->ShowInterstitial("settle", [&] { heard.push_back("shown"); }, [&] { heard.push_back("closed"); });
    sdktest::RunFrames(5);
    EXPECT_EQ(heard, (std::vector<std::string>{"shown", "handler shown", "closed", "handler closed", "closed", "handler closed"}));
    PellonADListener::InterHandler().RemoveOnShowSuccess(ids[0]);
    PellonADListener::InterHandler().RemoveOnAdClosed(ids[1]);
}

TEST_F(StoreAdsTest, EventsRaiseTheHandlerOfTheirAdType) {
    struct Case {
        const char* type;
        ADResultHandler* handler;  // none for kinds without one
    };
    const Case cases[] = {
        {"banner", &PellonADListener::BannerHandler()},  {"inters", &PellonADListener::InterHandler()},
        {"reward", &PellonADListener::VideoHandler()},   {"native", &PellonADListener::BigNativeHandler()},
        {"splash", nullptr},                             {"template", nullptr},
        {"nativebanner", nullptr},
    };
    // Keyed by handler, so an event raised on the wrong one appears under another key instead of
    // blending in.
    std::map<const ADResultHandler*, std::string> heard;
    std::vector<std::pair<ADResultHandler*, std::pair<IADResultHandler::ListenerId, IADResultHandler::ListenerId>>> ids;
    // Listens on five handlers, although no row expects the floating icon one, so that an event
    // straying there is noticed as well.
    for (ADResultHandler* h : {&PellonADListener::BannerHandler(), &PellonADListener::InterHandler(),
                               &PellonADListener::VideoHandler(), &PellonADListener::BigNativeHandler(),
                               &PellonADListener::FloatIconHandler()})
        ids.push_back({h, {h->AddOnShowSuccess([&heard, h] { heard[h] += "show "; }),
                           h->AddOnAdClosed([&heard, h] { heard[h] += "close "; })}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        heard.clear();
        // The events come at fixed frames without any ad being shown: handlers are raised by the
        // type in the event alone.
        Start(std::string("at 1 OnAdResult ") + AdEvent(c.type, "onAdShow") + "\nat 2 OnAdResult " + AdEvent(c.type, "onAdClose") +
              "\nat 3 OnAdResult " + AdEvent(c.type, "onAdFailed") + "\n");
        sdktest::RunFrames(4);
        if (c.handler) {
            // Comparing the whole map proves two things: no other handler was raised, and
            // onAdFailed added neither a show nor a close.
            EXPECT_EQ(heard, (std::map<const ADResultHandler*, std::string>{{c.handler, "show close "}}));
        } else {
            EXPECT_TRUE(heard.empty());
        }
    }
    // The listeners refer to the local `heard` and must be gone before the test returns, since the
    // handlers stay.
    for (auto& [h, pair] : ids) {
        h->RemoveOnShowSuccess(pair.first);
        h->RemoveOnAdClosed(pair.second);
    }
}

TEST_F(StoreAdsTest, EveryAdOperationReachesTheBridgeAsNamed) {
    // Three flags are set to true. The reward flag is left out on purpose, and GetVideoFlag below
    // has to answer false for it.
    Start("return isNativeFlag true\nreturn isTemplateFlag true\nreturn getPatchFlag true\n");
    BaseSdk* channel = Sdk()->channel();
    // Answered without the host: no entry for it appears in the list of bridge calls.
    EXPECT_TRUE(channel->HasInters());
    // The position is not passed on; the bridge sees showBannerAd without an argument.
    Sdk()->ShowBanner(BannerType::Top);
    Sdk()->HideBanner();
    EXPECT_TRUE(Sdk()->GetBigNativeFlag());
    // The big native ad and the plain one share the same bridge calls, isNativeFlag, showNativeAd
    // and hideNativeAd; only the scene name tells them apart.
    Sdk()->ShowBigNative("big");
    Sdk()->HideBigNative();
    EXPECT_TRUE(Sdk()->GetNativeFlag());
    Sdk()->ShowNativeAd("nat");
    Sdk()->HideNative();
    EXPECT_TRUE(Sdk()->GetTemplateAdFlag());
    Sdk()->ShowTemplateAd("tpl");
    Sdk()->HideTemplateAd();
    EXPECT_TRUE(Sdk()->GetPatchAdFlag());
    // Fractions of the screen reach the host as percentages: 0.75 by 0.25 becomes 75.0 by 25.0,
    // and x 0.125 becomes 12.5. The expected vertical value fits a flipped axis, 1 - 0.625 - 0.25
    // = 0.125, so 12.5. These fractions are exact in binary, which keeps the text free of rounding
    // digits.
    Sdk()->ShowPatchAd("patch", PatchAdType::Custom, 0.125f, 0.625f, 0.75f, 0.25f);
    Sdk()->HidePatchAd();
    Sdk()->ShowInterstitial("inter", {}, {});
    EXPECT_FALSE(Sdk()->GetVideoFlag()) << "the host answers no flag it was not told";
    EXPECT_EQ(AdBridgeCalls(), (std::vector<std::string>{
                                   "showBannerAd", "hideBannerAd", "isNativeFlag", "showNativeAd big", "hideNativeAd",
                                   "isNativeFlag", "showNativeAd nat", "hideNativeAd", "isTemplateFlag",
                                   "showTemplateAd tpl", "hideTemplateAd", "getPatchFlag",
                                   R"(showPatchAd {"sceneId":"patch","type":2,"width":75.0,"height":25.0,"posx":12.5,"posy":12.5})",
                                   "hidePatchAd", "showInterstitialAd inter", "isRewardFlag"}));
    // The bridge object is looked up once, through its class's static getInstance.
    int lookups = 0;
    for (const engine::HostCall& call : host->calls())
        if (call.method == "getInstance") ++lookups;
    EXPECT_LE(lookups, 1);
}

TEST_F(StoreAdsTest, AFailingBridgeCallIsLoggedAndTheGameGoesOn) {
    // The close is set for frame 2 on its own and not as an answer to showRewardAd, because that
    // call fails.
    Start("fail showRewardAd\nfail isRewardFlag\nfail showBannerAd\n"
          "at 2 OnAdResult " + AdEvent("reward", "onAdClose") + "\n");
    sdktest::LogRecorder log;
    int failures = 0;
    // A flag query that fails counts as no video ready, and the exception does not reach the
    // caller.
    EXPECT_FALSE(Sdk()->GetVideoFlag());
    Sdk()->ShowBanner(BannerType::Top);
    Sdk()->HideBanner();
    Sdk()->ShowVideo("Shop", {}, [&] { ++failures; });
    sdktest::RunFrames(3);
    // The failed showBannerAd does not stop the following hideBannerAd, and no failed call is
    // tried a second time.
    EXPECT_EQ(AdBridgeCalls(), (std::vector<std::string>{"isRewardFlag", "showBannerAd", "hideBannerAd", "showRewardAd Shop"}));
    for (const char* method : {"isRewardFlag", "showBannerAd", "showRewardAd"})
        EXPECT_TRUE(std::any_of(log.lines.begin(), log.lines.end(), [method](const auto& l) {
            // Each failing method must be named in a line of type Error; a warning with the same
            // text would not do.
            return l.type == engine::LogType::Error && l.text.find(method) != std::string::npos;
        })) << method;
    EXPECT_EQ(failures, 1) << "the host's close still ends the video";
}

TEST_F(StoreAdsTest, MalformedAdEventsAreDroppedWithoutCallingAnything) {
    // Both the ad type and the event type are required as text. A missing or null member, an array
    // or an object drops the event, even where the other half would be a valid reward.
    const char* texts[] = {
        "not json",
        R"({"eventType":"onAdReward","adId":"Shop"})",
        R"({"adType":"reward","adId":"Shop"})",
        R"({"adType":null,"eventType":"onAdReward"})",
        R"({"adType":["reward"],"eventType":"onAdReward"})",
        R"({"adType":"reward","eventType":{"e":1}})",
        "",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Start(std::string("at 1 OnAdResult ") + text + "\n");
        int calls = 0;
        // A video is open while the bad event arrives, so an event wrongly accepted as a reward or
        // close would be counted; both callbacks share one counter.
        Sdk()->ShowVideo("Shop", [&] { ++calls; }, [&] { ++calls; });
        sdktest::RunFrames(3);
        EXPECT_EQ(calls, 0);
        // Nothing is left waiting in the host, so the zero above means the event was delivered and
        // dropped, not that it never came.
        EXPECT_EQ(host->pending(), 0u);
    }
}

}  // namespace
