// The ad-result handlers the store channel raises, and the patch ad's placement text.
#include <gtest/gtest.h>

#include "sdk/ads/ADResultHandler.h"
#include "sdk/ads/PatchAdPlacement.h"
#include "sdk/ads/PellonADListener.h"
#include "sdk/net/PelJson.h"
#include "tests/sdk/SdkTestSupport.h"

namespace {

using namespace Pellon;

class AdPartsTest : public sdktest::SdkTest {};

TEST_F(AdPartsTest, HandlersLogTheirRaiseAndCallTheListenersOnASnapshot) {
    PellonSdk::LOG_MODE = true;
    sdktest::LogRecorder log;
    ADResultHandler handler("VideoHandler");
    std::vector<std::string> heard;
    IADResultHandler::ListenerId second = 0;
    handler.AddOnAdClosed([&] {
        heard.push_back("first");
        handler.RemoveOnAdClosed(second);  // removed while raising: still heard this time
    });
    second = handler.AddOnAdClosed([&] { heard.push_back("second"); });
    handler.AddOnShowSuccess([&] { heard.push_back("shown"); });

    handler.InvokeOnAdClosed();
    handler.InvokeOnAdClosed();
    handler.InvokeOnShowFail();  // no listener: only the line
    handler.InvokeOnShowSuccess();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "first", "shown"}));
    for (const char* line : {"[PELLON_LUDRA] VideoHandler OnAdClosed", "[PELLON_LUDRA] VideoHandler OnShowFail",
                             "[PELLON_LUDRA] VideoHandler OnShowSuccess"})
        EXPECT_TRUE(log.Contains(line)) << line;

    ADResultHandler unnamed;
    unnamed.InvokeOnAdClicked();
    EXPECT_TRUE(log.Contains("unknown OnAdClicked"));
}

TEST_F(AdPartsTest, TheAppWideHandlersAreNamedAfterTheirFields) {
    EXPECT_EQ(PellonADListener::BannerHandler().HandlerName(), "BannerHandler");
    EXPECT_EQ(PellonADListener::VideoHandler().HandlerName(), "VideoHandler");
    EXPECT_EQ(PellonADListener::InterHandler().HandlerName(), "InterHandler");
    EXPECT_EQ(PellonADListener::BigNativeHandler().HandlerName(), "BigNativeHandler");
    EXPECT_EQ(PellonADListener::FloatIconHandler().HandlerName(), "FloatIconHandler");
    EXPECT_EQ(&PellonADListener::VideoHandler(), &PellonADListener::VideoHandler());
}

TEST(PatchAdPlacementTest, PercentagesWithTheOriginAtTheBottomLeft) {
    struct Case {
        PatchAdType type;
        float x, y, w, h;
        int typeNumber;
        double width, height, posx, posy;
    };
    const Case cases[] = {
        {PatchAdType::Custom, 0.125f, 0.625f, 0.75f, 0.25f, 2, 75, 25, 12.5, 12.5},
        {PatchAdType::Bottom, 0.0f, 0.875f, 1.0f, 0.25f, 1, 100, 25, 0, 0},       // below the screen: posy clamped to 0
        {PatchAdType::Center, -0.5f, -0.5f, 0.25f, 0.25f, 0, 25, 25, 0, 100},     // left of and above the screen
        {PatchAdType::Center, 1.5f, 0.25f, 0.5f, 0.25f, 0, 50, 25, 100, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        const Json j = Json::parse(PatchAdPlacement::ToJson("scene_1", c.type, c.x, c.y, c.w, c.h));
        std::vector<std::string> keys;
        for (const auto& [k, v] : j.items()) keys.push_back(k);
        EXPECT_EQ(keys, (std::vector<std::string>{"sceneId", "type", "width", "height", "posx", "posy"}));
        EXPECT_EQ(j["sceneId"], "scene_1");
        EXPECT_EQ(j["type"], c.typeNumber);
        EXPECT_EQ(j["width"].get<double>(), c.width);
        EXPECT_EQ(j["height"].get<double>(), c.height);
        EXPECT_EQ(j["posx"].get<double>(), c.posx);
        EXPECT_EQ(j["posy"].get<double>(), c.posy);
    }
    // Floats that are not exact in binary go out in their short form.
    const Json j = Json::parse(PatchAdPlacement::ToJson("s", PatchAdType::Custom, 0.1f, 0.7f, 0.8f, 0.2f));
    EXPECT_EQ(j["width"].get<double>(), 80.0);
    EXPECT_EQ(j["height"].get<double>(), 20.0);
    EXPECT_NEAR(j["posx"].get<double>(), 10.0, 1e-5);
    EXPECT_NEAR(j["posy"].get<double>(), 10.0, 1e-5);
    EXPECT_EQ(Json::parse(PatchAdPlacement::ToJson("s", PatchAdType::Custom, 0.1f, 0.9f, 0.5f, 0.2f))["posy"].get<double>(), 0.0);
}

}  // namespace
