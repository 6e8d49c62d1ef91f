// The development answers record and the development login against a user API of the test's own.
#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "sdk/channels/DorvApiDevelopment.h"
#include "sdk/config/DorvSetting.h"
#include "sdk/config/SdkPreference.h"
#include "tests/sdk/SdkTestSupport.h"
#include "tests/sdk/net/SdkTestServer.h"

namespace {

using namespace Pellon;
using sdktest::SdkTestServer;

constexpr const char* kLoginPath = "/dorv/dorv_user/login/platform_login";
constexpr const char* kPassword = "qwzx";
constexpr const char* kToken = "tok-7f3a9c";
const std::string kLoginOk =
    R"({"ret":"ok","data":{"open_id":"o1","user":{"last_login_time":5,"user_id":4242,"name":"dev","token":"tok-7f3a9c"},"account_id":77,"account_info":{}}})";

TEST(SdkPreferenceTest, TheDevelopmentUserNameRepeatsTheSecondsAfterTheTime) {
    // 2026-12-28 12:34:56 UTC.
    EXPECT_EQ(SdkPreference::TestUserName("dev-9", 1798461296), "test_dev_dev-9_2026122812345656");
}

TEST(SdkPreferenceTest, TheUserNameIsMadeOnceAndANameSetByHandIsKept) {
    engine::AppInfo::SetDeviceUniqueIdentifier("phone-1");
    engine::Time::SetWallClock([] { return 1798461296.0; });
    SdkPreference made;
    const std::string first = made.GetDorvApiUserName();
    engine::Time::SetWallClock([] { return 1798461999.0; });
    EXPECT_EQ(first, "test_dev_phone-1_2026122812345656");
    EXPECT_EQ(made.GetDorvApiUserName(), first);

    SdkPreference byHand;
    byHand.DorvApi_UserName = "tester";
    EXPECT_EQ(byHand.GetDorvApiUserName(), "tester");
    engine::Time::SetWallClock({});
    engine::AppInfo::ResetForTests();
}

TEST(SdkPreferenceTest, TheSimulatedAnswersDefaultToSuccessWithTheirCannedLists) {
    SdkPreference p;
    // Ads, payments, social and store switches answer success by default; the delayed payment does not.
    for (const auto& [name, value] : std::vector<std::pair<const char*, bool>>{
             {"GetVideoFlag", p.GetVideoFlag}, {"VideoWatchSuccess", p.VideoWatchSuccess}, {"GetIntersFlag", p.GetIntersFlag},
             {"PaySuccess", p.PaySuccess}, {"RequestProductInfoSuccess", p.RequestProductInfoSuccess},
             {"RequestSubscribeStatesSuccess", p.RequestSubscribeStatesSuccess},
             {"RestoreCompletePayInfoCallResult", p.RestoreCompletePayInfoCallResult}, {"GiftSuccess", p.GiftSuccess},
             {"GetAreaReturn", p.GetAreaReturn}, {"ShareRecordResult", p.ShareRecordResult},
             {"GetShareTaskDetailResult", p.GetShareTaskDetailResult}, {"GetRankDataResult", p.GetRankDataResult},
             {"GetUpLoadRankDataResult", p.GetUpLoadRankDataResult}, {"MPushReqItemFlag", p.MPushReqItemFlag}}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(value);
    }
    EXPECT_FALSE(p.PayDelayReturn);
    EXPECT_FALSE(p.UseTestArea);

    ASSERT_EQ(p.ProductInfos.size(), 1u);
    EXPECT_EQ(p.ProductInfos[0].id, "google_test_product_1");
    EXPECT_EQ(p.ProductInfos[0].priceCurrencyCode, "USD");
    ASSERT_EQ(p.SubscribeStates.size(), 1u);
    EXPECT_EQ(p.SubscribeStates[0].expireTime, 2539998634000);
    EXPECT_TRUE(p.SubscribeStates[0].expireVaild);
    EXPECT_EQ(p.RestoreCompletePayInfoDataResult.size(), 2u);
    ASSERT_EQ(p.GetWeChatGameClubDataReturnData.size(), 9u);
    EXPECT_EQ(p.GetWeChatGameClubDataReturnData[0].value, 1711595137);
    EXPECT_EQ(p.GetWeChatGameClubDataReturnData[8].dataType, 10);
    ASSERT_EQ(p.GetRankDataReturnData.size(), 2u);
    EXPECT_EQ(p.GetRankDataReturnData[1].score, "1001");
    ASSERT_EQ(p.GetUpLoadRankDataReturnData.size(), 1u);
    EXPECT_EQ(p.GetUpLoadRankDataReturnData[0].rankCategory, "Level");
    ASSERT_EQ(p.MPushContents.size(), 3u);
    EXPECT_EQ(p.MPushContents[2].content_id, 1003);
    EXPECT_EQ(p.GetShareTaskDetailReturnData.at(1).uid, "测试uid02");
    EXPECT_EQ(Json::parse(p.GameJson)["gameChannelCodeNo"], "12345");
    EXPECT_EQ(p.ChannelName, ChannelName::Unknown);
    EXPECT_EQ(p.NetworkType, NetworkType::UnKnown);

    p.AreaData.country = "elsewhere";
    p.AreaData.city = "x";
    p.ResetAreaData();
    EXPECT_EQ(p.AreaData.country, "海外");
    EXPECT_EQ(p.AreaData.code, 200);
    EXPECT_EQ(p.AreaData.ip, "127.0.0.1");
    EXPECT_EQ(p.AreaData.city, "");
}

class DevelopmentLoginTest : public sdktest::SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        DorvApiDevelopment::ResetForTests();
        SdkSettings::Set(DorvSetting::kDevelopmentServer, server.Base());
        SdkSettings::Set(DorvSetting::kDevelopmentPassword, kPassword);
        api = DorvApiDevelopment::Instance();
        api->_sdkPreference = std::make_shared<SdkPreference>();
        api->_sdkPreference->DorvApi_UserName = "dev_user";
    }
    void TearDown() override {
        DorvApiDevelopment::ResetForTests();
        SdkTest::TearDown();
    }

    struct Outcome {
        int successes = 0;
        int fails = 0;
        std::string error;
        std::optional<DorvApiResponse> response;
    };
    std::shared_ptr<Outcome> User(const std::string& route, Json body = Json::object()) {
        auto o = std::make_shared<Outcome>();
        api->DorvApi_User(
            route, body,
            [o](const DorvApiResponse& r) {
                ++o->successes;
                o->response = r;
            },
            [o](const std::string& e) {
                ++o->fails;
                o->error = e;
            });
        return o;
    }
    static bool Done(const Outcome& o) { return o.successes + o.fails > 0; }

    SdkTestServer server;
    sdktest::LogRecorder log;
    DorvApiDevelopment* api = nullptr;
};

TEST_F(DevelopmentLoginTest, TheFirstRequestLogsInFirstAndCarriesTheLogin) {
    server.Answer(kLoginPath, {200, kLoginOk});
    server.Answer("/dorv/dorv_user/user/info", {200, R"({"ret":"ok"})"});
    auto o = User("user/info", Json{{"want", "coins"}});
    ASSERT_TRUE(sdktest::RunFramesUntil([&] { return Done(*o); }));
    ASSERT_EQ(o->successes, 1);
    EXPECT_TRUE(o->response->IsSuccess());
    EXPECT_EQ(o->response->BodyString(), R"({"ret":"ok"})");

    const auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].path, kLoginPath);
    EXPECT_EQ(seen[0].body, R"({"channel_id":20,"data":{"plug":1,"info":{"username":"dev_user","password":"qwzx"}}})");
    EXPECT_EQ(seen[1].path, "/dorv/dorv_user/user/info");
    EXPECT_EQ(seen[1].body,
              R"({"channel_id":20,"user_id":4242,"user_token":"tok-7f3a9c","account_id":77,"data":{"want":"coins"}})");
    EXPECT_EQ(api->user_id, 4242);
    EXPECT_EQ(api->account_id, 77);

    // The logged request/answer pair, in colour, under its member "requeset".
    EXPECT_TRUE(log.Contains("<color=#50d67c>[DORV API] 响应成功:{\"requeset\":{\"url\":\"" + server.Base() +
                             "/dorv/dorv_user/user/info\""));
    EXPECT_TRUE(log.Contains("<color=#26b2f3>[DORV API] 请求:"));
    EXPECT_TRUE(log.Contains("<color=#50d67c>[DORV API] 登录成功:"));
    // Neither the password nor the token reaches the log.
    EXPECT_EQ(log.All().find(kPassword), std::string::npos) << log.All();
    EXPECT_EQ(log.All().find(kToken), std::string::npos) << log.All();
}

TEST_F(DevelopmentLoginTest, ARouteWithOrWithoutItsLeadingSlashAddressesTheSameUrl) {
    server.Answer(kLoginPath, {200, kLoginOk});
    server.Answer("/dorv/dorv_user/rank/top", {200, "{}"});
    for (const char* route : {"rank/top", "/rank/top"}) {
        SCOPED_TRACE(route);
        auto o = User(route);
        ASSERT_TRUE(sdktest::RunFramesUntil([&] { return Done(*o); }));
        EXPECT_EQ(o->successes, 1);
    }
    EXPECT_EQ(server.HitsOn("/dorv/dorv_user/rank/top"), 2u);
    EXPECT_EQ(server.HitsOn(kLoginPath), 1u);  // the second request reuses the login
}

TEST_F(DevelopmentLoginTest, AFailedLoginAnswersTheRequestOnceAndIsNotTriedAgain) {
    struct Case {
        const char* name;
        SdkTestServer::Reply login;
        const char* logged;
    };
    const Case cases[] = {
        {"status 500", {500, "down"}, "<color=#e84033>[DORV API] 登录失败 state code:500</color>"},
        {"garbage body", {200, "<html>"}, "<color=#e84033>[DORV API] 登录失败 unreadable answer"},
        {"no token", {200, R"({"ret":"ok","data":{"user":{"user_id":1,"token":""}}})"}, "登录失败 answer without token"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Answer(kLoginPath, c.login);
        const std::size_t before = server.HitsOn(kLoginPath);
        auto o = User("user/info");
        ASSERT_TRUE(sdktest::RunFramesUntil([&] { return Done(*o); }));
        sdktest::RunFrames(30);  // room for a retry loop to show itself
        EXPECT_EQ(o->fails, 1);
        EXPECT_EQ(o->successes, 0);
        EXPECT_EQ(server.HitsOn(kLoginPath), before + 1);
        EXPECT_TRUE(log.Contains(c.logged)) << log.All();
        EXPECT_TRUE(api->user_token.empty());
    }
    EXPECT_EQ(server.HitsOn("/dorv/dorv_user/user/info"), 0u);
}

TEST_F(DevelopmentLoginTest, TheLoginCallsItsOwnFailOnAnErrorStatus) {
    server.Answer(kLoginPath, {500, "down"});
    int successes = 0, fails = 0;
    api->DorvLogin([&] { ++successes; }, [&] { ++fails; });
    ASSERT_TRUE(sdktest::RunFramesUntil([&] { return fails > 0; }));
    sdktest::RunFrames(10);
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(server.HitsOn(kLoginPath), 1u);
}

TEST_F(DevelopmentLoginTest, WithoutAPasswordSettingNothingIsSent) {
    SdkSettings::Unset(DorvSetting::kDevelopmentPassword);
    auto o = User("user/info");
    EXPECT_EQ(o->fails, 1);
    EXPECT_NE(o->error.find(DorvSetting::kDevelopmentPassword), std::string::npos);
    sdktest::RunFrames(5);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(DevelopmentLoginTest, UserApiFailuresReachFailWithTheClientsText) {
    server.Answer(kLoginPath, {200, kLoginOk});
    server.Answer("/dorv/dorv_user/slow", {200, "{}", {}, 3000});
    server.Answer("/dorv/dorv_user/broken", {500, "oops"});
    api->TimeOutSeconds = 1;
    for (const char* route : {"slow", "broken"}) {
        SCOPED_TRACE(route);
        auto o = User(route);
        ASSERT_TRUE(sdktest::RunFramesUntil([&] { return Done(*o); }, 6000));
        EXPECT_EQ(o->fails, 1);
        EXPECT_FALSE(o->error.empty());
        EXPECT_TRUE(log.Contains("<color=#e84033>[DORV API] 响应失败：" + o->error));
    }
}

}  // namespace
