// Server time and the client address through the list of servers, against a local test server.
#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "sdk/net/HttpApi.h"
#include "sdk/net/HttpDate.h"
#include "tests/sdk/SdkTestSupport.h"
#include "tests/sdk/net/SdkTestServer.h"

namespace {

using namespace Pellon;
using sdktest::SdkTestServer;
using Reply = SdkTestServer::Reply;

// The three paths in the order the lookup tries them. The first two answer in JSON, the last in
// plain text of the form address|seconds.
constexpr const char* kMini = "/api/game_content/server_info";
constexpr const char* kApp = "/inner/user/server_info";
constexpr const char* kOld = "/info";

class HttpApiTest : public sdktest::SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        SdkSettings::Set(SdkSettings::kMiniGameServer, server.Base());
        // The trailing slash is deliberate. The test server matches paths exactly, so a doubled
        // slash would miss the answer set for kApp, and tests that rely on that answer would fail.
        SdkSettings::Set(SdkSettings::kAppServer, server.Base() + "/");
        SdkSettings::Set(SdkSettings::kPlatformApiServer, server.Base());
        SetChannel(AppChannel::Test);
    }

    struct Lookup {
        bool done = false;
        std::optional<HttpApi::ServerInfo> info;
        std::vector<std::string> errors;
    };
    // Starts a lookup and runs frames until either callback fires. Both callbacks share ownership
    // of the result, so it stays valid for them even after this function has returned.
    std::shared_ptr<Lookup> ServerInfo() {
        auto l = std::make_shared<Lookup>();
        HttpApi::GetServerInfo(
            [l](const HttpApi::ServerInfo& i) {
                l->info = i;
                l->done = true;
            },
            [l](const std::string& e) {
                l->errors.push_back(e);
                l->done = true;
            });
        EXPECT_TRUE(sdktest::RunFramesUntil([&] { return l->done; }));
        return l;
    }

    SdkTestServer server;
};

TEST_F(HttpApiTest, TheLookupMovesDownTheListUntilAServerAnswersWithTime) {
    struct Case {
        const char* name;
        // A server without a reply here still gets a route-less 404 from the test server, so a
        // lookup that goes further than expected shows up in the request count.
        std::optional<Reply> mini, app, old;
        std::int64_t seconds, millis;
        const char* clientIp;
        bool cached;
        std::size_t requests;
    };
    // The second case walks the whole list: null data and a 500 both move on, then 1700000000.75
    // is split into 1700000000 seconds and 1700000000750 milliseconds, after 3 requests. The last
    // case stops at the first server although it says succeeded false and code 7: a data object
    // with a time is enough, and the absent milliseconds stay 0.
    const Case cases[] = {
        {"a 404 moves on to the app server", Reply{404, "gone"},
         Reply{200, R"({"code":0,"msg":"ok","data":{"clientIp":"10.0.0.8","serverTimeMillis":1700000000123,"serverTimeSeconds":1700000000}})"},
         std::nullopt, 1700000000, 1700000000123, "10.0.0.8", true, 2},
        {"the platform server's text answer", Reply{200, R"({"succeed":true,"code":0,"data":null})"}, Reply{500, "down"},
         Reply{200, "1.2.3.4|1700000000.75"}, 1700000000, 1700000000750, "1.2.3.4", true, 3},
        {"bad JSON and an empty body move on; an empty address is not cached", Reply{200, R"({"data": [1, 2,, "x")"},
         Reply{200, ""}, Reply{200, "|1700000001"}, 1700000001, 1700000001000, "", false, 3},
        {"data without an address is still an answer", Reply{200, R"({"succeed":false,"code":7,"data":{"clientIp":"","serverTimeSeconds":5}})"},
         std::nullopt, std::nullopt, 5, 0, "", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sdktest::ResetSdkState();  // also hangs up the last case's connections, so its server stops at once
        SetChannel(AppChannel::Test);
        // A server per case starts with no answers and no recorded requests, so the count below
        // belongs to this case alone.
        SdkTestServer local;
        SdkSettings::Set(SdkSettings::kMiniGameServer, local.Base());
        SdkSettings::Set(SdkSettings::kAppServer, local.Base());
        SdkSettings::Set(SdkSettings::kPlatformApiServer, local.Base());
        if (c.mini) local.Answer(kMini, *c.mini);
        if (c.app) local.Answer(kApp, *c.app);
        if (c.old) local.Answer(kOld, *c.old);
        std::optional<HttpApi::ServerInfo> info;
        bool failed = false;
        HttpApi::GetServerInfo([&](const HttpApi::ServerInfo& i) { info = i; }, [&](const std::string&) { failed = true; });
        ASSERT_TRUE(sdktest::RunFramesUntil([&] { return info || failed; }));
        ASSERT_TRUE(info);
        EXPECT_EQ(info->serverTimeSeconds, c.seconds);
        EXPECT_EQ(info->serverTimeMillis, c.millis);
        EXPECT_EQ(info->clientIp, c.clientIp);
        // The flag is static. The third case expects false after the second left it true, so it
        // depends on the state reset between the cases.
        EXPECT_EQ(HttpApi::hasCacheIp, c.cached);
        EXPECT_EQ(local.Requests().size(), c.requests);
        // Runs while local still exists, so the connections are closed before its destructor stops
        // the server and joins the thread.
        sdktest::ResetSdkState();
    }
}

// Two 404s and then a 503: the single error must mention 503 and not 404, so the earlier failures
// are dropped and not joined into the message.
TEST_F(HttpApiTest, WhenEveryServerFailsOnlyTheLastErrorIsReportedOnce) {
    server.Answer(kMini, {404, "gone"});
    server.Answer(kApp, {404, "gone"});
    server.Answer(kOld, {503, "busy"});
    auto l = ServerInfo();
    EXPECT_FALSE(l->info);
    ASSERT_EQ(l->errors.size(), 1u);
    EXPECT_NE(l->errors[0].find("503"), std::string::npos) << l->errors[0];
    EXPECT_EQ(l->errors[0].find("404"), std::string::npos) << l->errors[0];
}

// An empty setting and a bare path are both passed over without a request, so the platform server
// gets the only one. Its text has no "|" to split at, and the error quotes that text.
TEST_F(HttpApiTest, AnAddressThatIsNotSetIsSkippedAndNeverReadAsALocalFile) {
    SdkSettings::Set(SdkSettings::kMiniGameServer, "");
    SdkSettings::Set(SdkSettings::kAppServer, "/etc");
    server.Answer(kOld, {200, "no bar in this answer"});
    auto l = ServerInfo();
    ASSERT_EQ(l->errors.size(), 1u);
    EXPECT_NE(l->errors[0].find("no bar in this answer"), std::string::npos) << l->errors[0];
    EXPECT_EQ(server.Requests().size(), 1u);

    l = std::make_shared<Lookup>();
    // Now none of the three settings is usable, and the error names the setting of the last server
    // in the list.
    SdkSettings::Set(SdkSettings::kPlatformApiServer, "");
    l = ServerInfo();
    ASSERT_EQ(l->errors.size(), 1u);
    EXPECT_EQ(l->errors[0], std::string(SdkSettings::kPlatformApiServer) + " is not set");
}

// The time lookup fills the address cache as a side effect, so the order matters: GetIp can answer
// inside its call only because GetNTP has already finished.
TEST_F(HttpApiTest, NetworkTimeAndTheClientAddressThroughTheFacadeThenFromTheCache) {
    server.Answer(kMini, {404, "gone"});
    server.Answer(kApp, {200, R"({"code":0,"data":{"clientIp":"10.0.0.8","serverTimeMillis":1700000000123,"serverTimeSeconds":1700000000}})"});
    PellonSdk* sdk = PellonSdk::Instance();
    std::optional<std::int64_t> ntp;
    sdk->GetNTP([&](std::int64_t s) { ntp = s; }, nullptr);
    ASSERT_TRUE(sdktest::RunFramesUntil([&] { return ntp.has_value(); }));
    EXPECT_EQ(*ntp, 1700000000);

    const std::size_t before = server.Requests().size();
    std::optional<std::string> ip;
    sdk->GetIp([&](const std::string& a) { ip = a; }, nullptr);
    EXPECT_EQ(ip, "10.0.0.8");  // from the cache, inside the call
    EXPECT_EQ(server.Requests().size(), before);
}

TEST_F(HttpApiTest, AnEmptyAddressReachesTheGameAsLoopback) {
    server.Answer(kMini, {200, R"({"data":{"clientIp":"","serverTimeSeconds":1}})"});
    std::optional<std::string> ip;
    PellonSdk::Instance()->GetIp([&](const std::string& a) { ip = a; }, nullptr);
    ASSERT_TRUE(sdktest::RunFramesUntil([&] { return ip.has_value(); }));
    EXPECT_EQ(*ip, "127.0.0.1");
}

TEST_F(HttpApiTest, OverseasBuildsReadTheDateHeaderOfPublicSitesAndAskNoServerForTheAddress) {
    SetChannel(AppChannel::IOS_Velkor_Sea);  // its channel class belongs to another build
    Sdk();
    server.Answer("/site-a", {200, "<html>"});
    server.Answer("/site-b", {200, "<html>", {{"Date", "Wed, 21 Oct 2015 07:28:00 GMT"}}});
    // Site A answers without a Date header, so the lookup must go on to site B. The space after
    // the comma must not become part of the second URL.
    SdkSettings::Set(SdkSettings::kSeaTimeSites, server.Url("/site-a") + ", " + server.Url("/site-b"));

    std::optional<std::string> ip;
    HttpApi::GetIp([&](const std::string& a) { ip = a; }, nullptr);
    // No frame has run, so the empty address has to arrive inside the call, and without a request.
    EXPECT_EQ(ip, "");
    EXPECT_TRUE(server.Requests().empty());

    auto l = ServerInfo();
    ASSERT_TRUE(l->info);
    // 07:28:00 GMT on 21 October 2015 is 1445412480 in Unix seconds. The header has no finer unit,
    // so the milliseconds are that number times 1000.
    EXPECT_EQ(l->info->serverTimeSeconds, 1445412480);
    EXPECT_EQ(l->info->serverTimeMillis, 1445412480000);
    EXPECT_EQ(l->info->clientIp, "");
    EXPECT_EQ(server.HitsOn("/site-a"), 1u);

    // With the header gone from site B too, the list runs out and the lookup ends in one error.
    server.Answer("/site-b", {200, "<html>"});
    l = ServerInfo();
    ASSERT_EQ(l->errors.size(), 1u);
    EXPECT_EQ(l->errors[0], "header no  key:Date");
}

TEST(HttpDateTest, TheThreeFormsOfAnHttpDate) {
    // The first three lines write the same moment in different ways: with a four-digit year, with
    // the two-digit year 94 read as 1994, and with a day padded by a space and the year at the
    // end.
    EXPECT_EQ(ParseHttpDate("Sun, 06 Nov 1994 08:49:37 GMT"), 784111777);
    EXPECT_EQ(ParseHttpDate("Sunday, 06-Nov-94 08:49:37 GMT"), 784111777);
    EXPECT_EQ(ParseHttpDate("Sun Nov  6 08:49:37 1994"), 784111777);
    EXPECT_EQ(ParseHttpDate("Thu, 01 Jan 1970 00:00:00 GMT"), 0);
    // The last second of a leap day, so the day count has to include 29 February.
    EXPECT_EQ(ParseHttpDate("Tue, 29 Feb 2028 23:59:59 GMT"), 1835481599);
    // Besides empty and free text, these lack the seconds, name an unknown month or give a day out
    // of range. Each must yield no value instead of a nearby date.
    for (const char* bad : {"", "yesterday", "Sun, 06 Nov 1994 08:49 GMT", "Sun, 06 Foo 1994 08:49:37 GMT",
                            "Sun, 36 Nov 1994 08:49:37 GMT"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ParseHttpDate(bad));
    }
}

}  // namespace
