// Event texts built for a text-taking analytics host, and the dot-event forwarder.
#include <gtest/gtest.h>

#include <stdexcept>

#include "sdk/analytics/ReportDataCreator.h"
#include "sdk/analytics/ShuShu.h"

namespace {

using namespace Pellon;
using namespace Harlo;

// Checks two things: the exact JSON text that a ReportDataCreator builds for events, and the way
// ShuShu hands events to the caller it has been given. The creator tests compare whole strings, so
// member order, number formatting and the level as a plain integer all count, and they reuse one
// creator so that anything left from the previous call would show. The ShuShu test sets a caller
// that flattens each overload into one line of text, so the recorded list tells which overload
// ran, with what values and in what order.
TEST(ReportDataCreatorTest, SingleFieldEventsKeepMemberOrderAndDropABlankFieldName) {
    ReportDataCreator c;
    EXPECT_EQ(c.CreateReportJson("ue", "scene", std::string("panel_main"), EventLevel::Level_0),
              R"({"eventName":"ue","data":{"scene":"panel_main"},"level":0})");
    EXPECT_EQ(c.CreateReportJson("level", "level_time", 62, EventLevel::Level_3),
              R"({"eventName":"level","data":{"level_time":62},"level":3})");
    EXPECT_EQ(c.CreateReportJson("cdn", "cdn_time", 1.5f, EventLevel::Level_10),
              R"({"eventName":"cdn","data":{"cdn_time":1.5},"level":10})");
    // A blank name writes no data; the previous call's field does not linger.
    EXPECT_EQ(c.CreateReportJson("ue", "  ", 7, EventLevel::Level_0), R"({"eventName":"ue","data":{},"level":0})");
    EXPECT_EQ(c.CreateReportJson("ue", "", std::string("x"), EventLevel::Level_0),
              R"({"eventName":"ue","data":{},"level":0})");
}

TEST(ReportDataCreatorTest, PairsKeepTheirKindsAndATrailingNameIsLeftOut) {
    ReportDataCreator c;
    // Read as name, value, name, value: eleven entries make five pairs and one last name without a
    // value. The shifted number is 1099511627776, too big for 32 bits, so narrowing it to an int
    // would show; the monostate comes out as an empty text.
    const std::vector<PelValue> values{std::string("frame"), std::int32_t{1}, std::string("big"), std::int64_t{1} << 40,
                                       std::string("t"), 0.25, std::string("net"), true,
                                       std::string("none"), std::monostate{}, std::string("dangling")};
    EXPECT_EQ(c.CreateReportJson("first_frame", values, EventLevel::Level_0),
              R"({"eventName":"first_frame","data":{"frame":1,"big":1099511627776,"t":0.25,"net":true,"none":""},"level":0})");
    // A name need not be text: the integer 2 becomes the key "2".
    EXPECT_EQ(c.CreateDataReportJson({std::string("a"), std::string("b"), std::int32_t{2}, 0.5f}),
              R"({"a":"b","2":0.5})");
    // An odd count throws in the data-only form, while the event form above just drops the
    // trailing name.
    EXPECT_THROW(c.CreateDataReportJson({std::string("a")}), std::invalid_argument);
}

TEST(ReportDataCreatorTest, DataAloneForSingleFields) {
    ReportDataCreator c;
    EXPECT_EQ(c.CreateDataReportJson("scene", std::string("Map")), R"({"scene":"Map"})");
    EXPECT_EQ(c.CreateDataReportJson("n", 3), R"({"n":3})");
    EXPECT_EQ(c.CreateDataReportJson(" ", 2.5f), "{}");
}

struct RecordingCaller : IShuShuDotEventCaller {
    std::vector<std::string> calls;
    void ShuShuDotEvent(const std::string& e, const std::string& f, const std::string& v, EventLevel l) override {
        calls.push_back(e + " " + f + " text:" + v + " @" + std::to_string(static_cast<int>(l)));
    }
    void ShuShuDotEvent(const std::string& e, const std::string& f, int v, EventLevel l) override {
        calls.push_back(e + " " + f + " int:" + std::to_string(v) + " @" + std::to_string(static_cast<int>(l)));
    }
    void ShuShuDotEvent(const std::string& e, const std::string& f, float v, EventLevel l) override {
        calls.push_back(e + " " + f + " float:" + ToText(v) + " @" + std::to_string(static_cast<int>(l)));
    }
    void ShuShuDotEvent(const std::string& e, const std::vector<PelValue>& v, EventLevel l) override {
        // Names and values are counted separately, so one pair is recorded as 2.
        calls.push_back(e + " pairs:" + std::to_string(v.size()) + " @" + std::to_string(static_cast<int>(l)));
    }
};

TEST(ShuShuTest, ForwardsUnchangedExceptAnEmptyTextWhichCountsOnceAtLevelZero) {
    ShuShu shu;
    shu.DotEvent("ue", "scene", std::string("x"), EventLevel::Level_2);  // no caller yet: dropped
    RecordingCaller caller;
    shu.SetCaller(&caller);
    shu.DotEvent("ue", "scene", std::string("panel_main"), EventLevel::Level_2);
    // Empty text changes overload: it reaches the caller as the int 1, and the level 5 given here
    // is replaced by 0.
    shu.DotEvent("ue", "click", std::string(), EventLevel::Level_5);
    shu.DotEvent("level", "star", 3, EventLevel::Level_4);
    shu.DotEvent("cdn", "time", 0.5f, EventLevel::Level_1);
    shu.DotEvent("pad", {std::string("a"), std::int32_t{1}}, EventLevel::Level_6);
    // Five entries for six calls, because the one made before SetCaller is not kept and sent
    // later.
    EXPECT_EQ(caller.calls, (std::vector<std::string>{"ue scene text:panel_main @2", "ue click int:1 @0",
                                                      "level star int:3 @4", "cdn time float:0.5 @1",
                                                      "pad pairs:2 @6"}));
}

}  // namespace
