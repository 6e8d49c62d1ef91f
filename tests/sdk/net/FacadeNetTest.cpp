// The facade's own network operations: the configuration document and the area lookup.
#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "tests/sdk/SdkTestSupport.h"
#include "tests/sdk/net/SdkTestServer.h"

namespace {

using namespace Pellon;
using sdktest::SdkTestServer;

class FacadeNetTest : public sdktest::SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        SetChannel(AppChannel::Test);
        // The fraction is there on purpose: the query checked below carries 1700000000, so only
        // whole seconds may reach it.
        engine::Time::SetWallClock([] { return 1700000000.25; });
    }
    void TearDown() override {
        // The clock is static, so an override left in place would carry over into later tests.
        engine::Time::SetWallClock({});
        SdkTest::TearDown();
    }
    SdkTestServer server;
};

TEST_F(FacadeNetTest, TheConfigurationDocumentEndsInCompleteWhateverTheAnswer) {
    server.Answer("/good.json", {200, R"({"rc_showbanner":"1","level":{"max":3}})"});
    server.Answer("/bad.json", {200, R"({"rc_showbanner":)"});
    server.Answer("/list.json", {200, "[1,2]"});
    server.Answer("/gone.json", {404, "no"});
    struct Case {
        const char* path;
        std::size_t members;
    };
    // Only top-level members count, so the good document has 2 and the nested "max" adds nothing.
    // Cut-off JSON, an array at the top level and a 404 each end in the same callback with an
    // empty object.
    for (const Case c : {Case{"/good.json", 2}, Case{"/bad.json", 0}, Case{"/list.json", 0}, Case{"/gone.json", 0}}) {
        SCOPED_TRACE(c.path);
        int completes = 0;
        PelJsonObject got;
        PellonSdk::Instance()->LoadCdnConfig(
            server.Url(c.path),
            [&](const PelJsonObject& doc) {
                ++completes;
                got = doc;
            },
            5);
        ASSERT_TRUE(sdktest::RunFramesUntil([&] { return completes > 0; }));
        // The wait above stops at the first completion, so a few more frames give a second one the
        // chance to show up in the count.
        sdktest::RunFrames(3);
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(got.Count(), c.members);
    }
    // The current Unix time rides along so no cache answers an old document.
    EXPECT_EQ(server.Requests().front().query, "=1700000000");
}

TEST_F(FacadeNetTest, TheAreaComesFromTheGeolocationServiceForTheClientsAddress) {
    SdkSettings::Set(SdkSettings::kMiniGameServer, server.Base());
    SdkSettings::Set(SdkSettings::kAreaService, server.Base());
    server.Answer("/api/game_content/server_info", {200, R"({"data":{"clientIp":"5.6.7.8","serverTimeSeconds":1}})"});
    server.Answer("/json", {200, R"({"country":"中国","city":"深圳","ip":"5.6.7.8","code":200,"desc":"ok"})"});
    std::optional<AreaData> area;
    PellonSdk::Instance()->GetArea([&](const AreaData& a) { area = a; }, nullptr);
    ASSERT_TRUE(sdktest::RunFramesUntil([&] { return area.has_value(); }));
    EXPECT_EQ(area->country, "中国");
    EXPECT_EQ(area->city, "深圳");
    EXPECT_EQ(area->code, 200);
    EXPECT_EQ(server.Requests().back().query, "ip=5.6.7.8");

    // Replaces the earlier answer for the path. The status is still 200, so it is the unreadable
    // body that has to lead to the error callback.
    server.Answer("/json", {200, "<html>"});
    std::optional<std::string> error;
    PellonSdk::Instance()->GetArea([](const AreaData&) {}, [&](const std::string& e) { error = e; });
    ASSERT_TRUE(sdktest::RunFramesUntil([&] { return error.has_value(); }));
    EXPECT_NE(error->find("area answer unreadable"), std::string::npos);
}

TEST_F(FacadeNetTest, AnOverseasBuildWithoutAChannelAnswersAFixedAreaWithoutAsking) {
    SetChannel(AppChannel::IOS_Velkor_Sea);
    std::optional<AreaData> area;
    Sdk()->GetArea([&](const AreaData& a) { area = a; }, nullptr);
    // Checked without running a frame: the fixed area has to arrive inside the GetArea call.
    ASSERT_TRUE(area);
    EXPECT_EQ(area->country, "海外");
    EXPECT_EQ(area->ip, "127.0.0.1");
    EXPECT_EQ(area->code, 200);
    EXPECT_EQ(area->desc, "success");
    EXPECT_TRUE(server.Requests().empty());
}

}  // namespace
