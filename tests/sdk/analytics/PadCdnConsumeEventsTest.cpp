// The events no screen sends yet (packs, CDN, consumption): item names, order and types.
#include <gtest/gtest.h>

#include "sdk/analytics/CdnEvent.h"
#include "sdk/analytics/ConsumeEvent.h"
#include "sdk/analytics/GooglepadEvent.h"
#include "tests/sdk/SdkTestSupport.h"

namespace {

using namespace Pellon;
using namespace Harlo;
using sdktest::RecordingSdk;

// Sends pack, CDN and consumption events through their static senders and checks what the
// recording SDK received. SetUp registers the recording channel, selects it and only then asks for
// the SDK, and it stops the test if no recorder came up. Last rebuilds the newest tracked event as
// JSON text, so item names, order and value types are compared in one string.
class PadCdnConsumeEventsTest : public sdktest::SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        sdktest::RegisterRecordingChannel();
        SetChannel(sdktest::kRecordingChannel);
        Sdk();
        ASSERT_NE(RecordingSdk::last, nullptr);
    }
    static std::string Last(const char* eventName) {
        // back() needs at least one tracked event, so a send has to come before Last is called.
        const RecordingSdk::Tracked& t = RecordingSdk::last->tracked.back();
        EXPECT_EQ(t.eventName, eventName);
        EXPECT_EQ(t.level, EventLevel::Level_0);
        Json out = Json::object();
        for (const auto& [k, v] : t.items) out[ToText(k)] = ToJsonValue(v);
        return PelJson::Dump(out);
    }
};

TEST_F(PadCdnConsumeEventsTest, EachEventSendsItsSetFieldsInOrder) {
    GooglepadEvent pad;
    pad.pad_name = "pack_a";
    // Empty text still counts as set and is sent as "", while a field that was never assigned is
    // left out, as the default-made events below show.
    pad.pad_code = "";
    pad.pad_retry_times = 2;
    pad.has_network = "1";
    GooglepadEvent::Send(pad);
    EXPECT_EQ(Last("pad"), R"({"pad_name":"pack_a","pad_code":"","pad_retry_times":2,"has_network":"1"})");
    GooglepadEvent::Send(GooglepadEvent{});
    EXPECT_EQ(Last("pad"), R"({"pad_retry_times":0})") << "the shared set is cleared; the retry count always goes";

    CdnEvent cdn;
    cdn.cdn_name = "main";
    cdn.cdn_time = "1.5";
    CdnEvent::Send(cdn);
    EXPECT_EQ(Last("cdn"), R"({"cdn_name":"main","cdn_time":"1.5"})");
    CdnEvent::Send(CdnEvent{});
    EXPECT_EQ(Last("cdn"), "{}");

    ConsumeEvent consume;
    consume.name = "diamond";
    consume.num = "5";
    consume.typename_ = "currency";
    consume.up_lv = "";
    ConsumeEvent::Report(consume);
    EXPECT_EQ(Last("consume"), R"({"name":"diamond","num":"5","typename":"currency","up_lv":""})");
}

}  // namespace
