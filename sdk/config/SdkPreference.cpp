/*
 * Supplies simulated SDK results and test user names for runs without a real channel behind them.
 * The constructor fills each result with sample values, the area data can be put back to its
 * default, and the user name is made on first use and then kept.
 */
#include "sdk/config/SdkPreference.h"

#include <ctime>

#include "engine/platform/AppInfo.h"
#include "engine/time/Time.h"

namespace Pellon {

// Returns the slot itself by reference, so callers can assign it. It starts null and nothing here
// fills it.
std::shared_ptr<SdkPreference>& SdkPreference::Global() {
    static std::shared_ptr<SdkPreference> global;
    return global;
}

SdkPreference::SdkPreference() {
    ProductInfo product;
    product.id = "google_test_product_1";
    product.name = "google测试商品1";
    product.desc = "google测试商品1...描述";
    product.price = "$1";
    product.priceCurrencyCode = "USD";
    product.type = 1;
    ProductInfos.push_back(product);
    SubscribeStates.push_back({"testSubscribe", 2539998634000, true});
    RestoreCompletePayInfoDataResult = {"模拟商品1(请改为正式商品ID)", "模拟商品2(请改为正式商品ID)"};
    GameJson = R"({"matchVersion":"1.0.0.0","gameChannelCodeNo":"12345","debugFlag":true})";
    AreaData = DefaultAreaData();
    GetShareTaskDetailReturnData = {{"测试uid01", "拓展参数..."}, {"测试uid02", "拓展参数..."}};
    GetWeChatGameClubDataReturnData = {{1, 1711595137}, {3, 0}, {4, 100}, {5, 30}, {6, 10},
                                       {7, 5},          {8, 20}, {9, 6},  {10, 600}};
    RankResponseInfo first;
    first.rankId = "1";
    first.userId = "1";
    first.score = "1000";
    first.extra = "other";
    // Copied from the first entry, so only the fields set below differ and extra stays "other".
    RankResponseInfo second = first;
    second.rankId = "2";
    second.userId = "2";
    second.score = "1001";
    GetRankDataReturnData = {first, second};
    UpScore up;
    up.rankId = "1";
    up.rankCategory = "Level";
    up.score = 1000;
    up.extra = "other";
    up.groupId = "1";
    GetUpLoadRankDataReturnData = {up};
    MPushContents = {{"互推广告-测试1", "icon_1", 1001}, {"互推广告-测试2", "icon_2", 1002}, {"互推广告-测试3", "icon_3", 1003}};
}

// The type is written with its namespace because the class has a member called AreaData that hides
// it.
Pellon::AreaData SdkPreference::DefaultAreaData() {
    Pellon::AreaData area;
    area.country = "海外";
    area.code = 200;
    area.desc = "success";
    area.ip = "127.0.0.1";
    return area;
}

void SdkPreference::ResetAreaData() { AreaData = DefaultAreaData(); }

std::string SdkPreference::GetDorvApiUserName() {
    // An empty name means none has been made yet; a name already set is returned unchanged.
    if (DorvApi_UserName.empty()) DorvApiNewTestUser();
    return DorvApi_UserName;
}

// Replaces the current name even when there is one, using the device id and the present UTC
// second.
void SdkPreference::DorvApiNewTestUser() {
    DorvApi_UserName = TestUserName(engine::AppInfo::deviceUniqueIdentifier(),
                                    static_cast<std::int64_t>(engine::Time::UtcNowSeconds()));
}

// Depends on its arguments alone. Device "d" at 86399 seconds is 23:59:59 on 1 January 1970, which
// gives "test_dev_d_1970010123595959".
std::string SdkPreference::TestUserName(const std::string& deviceId, std::int64_t utcSeconds) {
    const std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm utc{};
    // Breaks the time down in UTC, so the name does not vary with the device's time zone, and
    // writes to the local struct instead of a shared buffer.
    gmtime_r(&t, &utc);
    // Seven ints of at most 11 characters each need 77 and a terminator, so 96 holds any values.
    char stamp[96];
    // The seconds are written twice: the name format the platform's test users have always had.
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                  utc.tm_hour, utc.tm_min, utc.tm_sec, utc.tm_sec);
    return "test_dev_" + deviceId + "_" + stamp;
}

}  // namespace Pellon
