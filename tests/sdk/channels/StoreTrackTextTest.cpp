// The game's analytics events as the host's "track" call receives them: the exact JSON text,
// item order and value types included.
#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "sdk/analytics/FrameEvents.h"
#include "sdk/analytics/GooglepadEvent.h"
#include "sdk/analytics/LevelEvent.h"
#include "sdk/analytics/UIEvent.h"
#include "tests/sdk/channels/StoreHostFixture.h"

namespace {

using namespace Harlo;

class StoreTrackTextTest : public sdktest::StoreHostTest {
protected:
    // The game's own events only (the channel's lifecycle events go out at level 10).
    std::vector<std::string> GameTracks() const {
        // The filter relies on level being the last field of the text. An event of level 10 ends
        // in 10} and so does not match the ending.
        std::vector<std::string> out;
        for (const std::string& text : ArgsOf("track"))
            if (text.ends_with("\"level\":0}")) out.push_back(text);
        return out;
    }
};

TEST_F(StoreTrackTextTest, GameEventsReachTheHostAsExactText) {
    // An empty scenario scripts no answers; the host just logs the calls.
    Start("");
    // The two functions supply level_id 7 and level_star 3 in the level event.
    LevelEvent::SetMissionSource({[] { return 7; }, [] { return 3; }});
    // The level starts now and no frame runs before the event is sent, so level_time comes out as
    // 0.
    LevelEvent::instance.level_time = engine::Time::time();

    UIEvent main;
    main.scene = "panel_main";
    main.ue_action = "show";
    UIEvent::Send(main);
    UIEvent role;
    role.scene = "panel_Role";
    // An empty text and a zero index are set values and must appear in the JSON, while fields left
    // unset, as in the first event, are omitted.
    role.ue_click = "";
    role.reward_index = 0;
    role.is_max = 1;
    UIEvent::Send(role);
    UIEvent::PurchasesAction("click_free");
    // The flag goes out as the text "False" or "True", not as a JSON boolean, while the frame
    // stays a number.
    FirstFrameEvent::Send({1, false});
    FirstFrameEvent::Send({1, true});
    EndFrameEvent::Send({1});
    LevelEvent::Send(LevelEvent::ConditionType::start);
    GooglepadEvent pad;
    pad.pad_name = "pack_a";
    pad.pad_retry_times = 2;
    GooglepadEvent::Send(pad);

    // Comparing the whole list also fixes the order of the events and shows that no extra one of
    // level 0 was sent.
    EXPECT_EQ(GameTracks(), (std::vector<std::string>{
                                R"({"eventName":"ue","data":{"scene":"panel_main","ue_action":"show"},"level":0})",
                                R"({"eventName":"ue","data":{"scene":"panel_Role","ue_click":"","reward_index":0,"is_max":1},"level":0})",
                                R"({"eventName":"purchases","data":{"purchases_click":"click_free"},"level":0})",
                                R"({"eventName":"first_frame","data":{"frame":1,"has_network":"False"},"level":0})",
                                R"({"eventName":"first_frame","data":{"frame":1,"has_network":"True"},"level":0})",
                                R"({"eventName":"end_frame","data":{"frame":1},"level":0})",
                                R"({"eventName":"level","data":{"level_time":0,"level_status":"start","level_id":7,"level_star":3},"level":0})",
                                R"({"eventName":"pad","data":{"pad_name":"pack_a","pad_retry_times":2},"level":0})",
                            }));
    // The mission source is static state, so it is put back to empty for later tests.
    LevelEvent::SetMissionSource({});
}

}  // namespace
