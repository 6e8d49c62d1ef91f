// The game's analytics events as the channel receives them.
#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "sdk/analytics/FrameEvents.h"
#include "sdk/analytics/LevelEvent.h"
#include "sdk/analytics/SDKExtension.h"
#include "sdk/analytics/UIEvent.h"
#include "sdk/net/PelJsonObject.h"
#include "tests/sdk/SdkTestSupport.h"

namespace {

using namespace Pellon;
using namespace Harlo;
using sdktest::RecordingSdk;

class AnalyticsEventsTest : public sdktest::SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        sdktest::RegisterRecordingChannel();
        SetChannel(sdktest::kRecordingChannel);
        Sdk();
        ASSERT_NE(RecordingSdk::last, nullptr);
        LevelEvent::instance.level_time = 0.0f;
        LevelEvent::SetMissionSource({});
    }
    static const RecordingSdk::Tracked& Last() { return RecordingSdk::last->tracked.back(); }
    // Items as the channel would write them: in order, numbers as numbers.
    static std::string Written(const KVItems& items) {
        Json out = Json::object();
        for (const auto& [k, v] : items) out[ToText(k)] = ToJsonValue(v);
        return PelJson::Dump(out);
    }
};

TEST_F(AnalyticsEventsTest, AUIEventSendsItsSetFieldsInFieldOrderAnEmptyTextCountingAsSet) {
    UIEvent e;
    e.scene = "panel_main";
    e.ue_click = "";
    e.reward_index = 0;
    e.item_id = "1001";
    UIEvent::Send(e);
    EXPECT_EQ(Last().eventName, "ue");
    EXPECT_EQ(Last().level, EventLevel::Level_0);
    EXPECT_EQ(Written(Last().items), R"({"scene":"panel_main","ue_click":"","reward_index":0,"item_id":"1001"})");

    UIEvent show;
    show.scene = "Map";
    show.ue_action = "show";
    show.open_from = "main";
    UIEvent::Send(show);
    EXPECT_EQ(Written(Last().items), R"({"scene":"Map","ue_action":"show","open_from":"main"})") << "the shared set is cleared";

    UIEvent::PurchasesAction("click_3");
    EXPECT_EQ(Last().eventName, "purchases");
    EXPECT_EQ(Written(Last().items), R"({"purchases_click":"click_3"})");
}

TEST_F(AnalyticsEventsTest, LevelTimeIsWholeSecondsSinceTheRunStartedHalvesToEven) {
    LevelEvent::SetMissionSource({[] { return 12; }, [] { return 2; }});
    engine::Loop::SetFixedFrameTime(0.25);  // exact in binary, below the frame-time cap
    struct Case {
        float gameTime;
        std::int32_t seconds;
    };
    for (const Case c : {Case{61.5f, 62}, Case{62.5f, 62}, Case{63.5f, 64}}) {
        SCOPED_TRACE(c.gameTime);
        while (engine::Time::time() < c.gameTime) engine::Loop::RunFrame();
        ASSERT_EQ(engine::Time::time(), c.gameTime);
        LevelEvent::Send(LevelEvent::ConditionType::pause);
        EXPECT_EQ(Last().eventName, "level");
        EXPECT_EQ(Written(Last().items),
                  R"({"level_time":)" + std::to_string(c.seconds) + R"(,"level_status":"pause","level_id":12,"level_star":2})");
    }
    LevelEvent::instance.level_time = engine::Time::time() - 10.0f;
    LevelEvent::Send(LevelEvent::ConditionType::win);
    EXPECT_EQ(*Last().items.Find(std::string("level_time")), PelValue(std::int32_t{10}));
    EXPECT_EQ(*Last().items.Find(std::string("level_status")), PelValue(std::string("win")));
}

TEST(LevelEventRoundingTest, HalvesGoToTheEvenNeighbour) {
    EXPECT_EQ(LevelEvent::RoundSeconds(61.5), 62);
    EXPECT_EQ(LevelEvent::RoundSeconds(62.5), 62);
    EXPECT_EQ(LevelEvent::RoundSeconds(63.5), 64);
    EXPECT_EQ(LevelEvent::RoundSeconds(0.49), 0);
    EXPECT_EQ(LevelEvent::RoundSeconds(0.5), 0);
    EXPECT_EQ(LevelEvent::RoundSeconds(1.51), 2);
}

TEST_F(AnalyticsEventsTest, FrameEventsCarryOnlyTheValuesTheyHave) {
    FirstFrameEvent::Send({1, false});
    EXPECT_EQ(Last().eventName, "first_frame");
    EXPECT_EQ(Written(Last().items), R"({"frame":1,"has_network":false})");
    FirstFrameEvent::Send({std::nullopt, true});
    EXPECT_EQ(Written(Last().items), R"({"has_network":true})");
    EndFrameEvent::Send({1});
    EXPECT_EQ(Last().eventName, "end_frame");
    EXPECT_EQ(Written(Last().items), R"({"frame":1})");
}

TEST_F(AnalyticsEventsTest, WithoutABoundChannelEventsAreBuiltAndNothingLeaves) {
    sdktest::ResetSdkState();
    SetChannel(AppChannel::WeChat);  // a row whose class this build lacks
    Sdk();
    ASSERT_EQ(PellonSdk::Instance()->channel(), nullptr);
    UIEvent e;
    e.scene = "panel_shop";
    UIEvent::Send(e);
    LevelEvent::Send(LevelEvent::ConditionType::show);
    EXPECT_EQ(UIEvent::item.Count(), 1u);
    EXPECT_EQ(LevelEvent::item.Count(), 4u);
}

}  // namespace
