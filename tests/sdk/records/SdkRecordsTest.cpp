// The records that cross the channel interface, read from and written to JSON.
#include <gtest/gtest.h>

#include "sdk/records/DeviceRecords.h"
#include "sdk/records/DorvApiResponse.h"
#include "sdk/records/DorvModel.h"
#include "sdk/records/HttpResults.h"
#include "sdk/records/PelRsp.h"
#include "sdk/records/RankRecords.h"
#include "sdk/records/StoreRecords.h"
#include "sdk/records/VideoRankRecords.h"

namespace {

using namespace Pellon;
using Pellon::from_json;
using Pellon::to_json;

// Reads sample JSON into the channel's records and writes one back, checking what happens to
// missing, misspelt and wrongly typed values. Body is the smallest record the typed platform
// answer can be tried with: its single Fields function names the members for the JSON code.
struct Body {
    int n = 0;
    // Self is deduced, so one function can serve both a const record and one being filled.
    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("n", self.n);
    }
};

TEST(SdkRecordsTest, OnlyTheExactLowerCaseOkIsOk) {
    for (const char* ret : {"OK", "Ok", " ok", ""}) {
        SCOPED_TRACE(ret);
        EXPECT_FALSE(PelJson::FromJson<PelRsp>(std::string(R"({"ret":")") + ret + "\"}").IsOK());
    }
    const auto pay = PelJson::FromJson<PayRsp>(R"({"ret":"ok","result":{"success":true,"productId":"p","orderId":"o"}})");
    EXPECT_TRUE(pay.IsOK());
    ASSERT_NE(pay.result, nullptr);
    EXPECT_EQ(pay.result->orderId, "o");
}

TEST(SdkRecordsTest, AFailedPlatformAnswerKeepsItsRawBodyAndHasNoBody) {
    // The body is not JSON, yet building the answer must not throw: the typed Body stays empty and
    // the text stays readable for logging.
    DorvApiResponseOf<Body> failed(HttpPostSuccessResult{"<html>error</html>", {}, 500});
    EXPECT_FALSE(failed.Body);
    EXPECT_EQ(failed.BodyString(), "<html>error</html>");
    DorvApiResponseOf<Body> ok(HttpPostSuccessResult{R"({"n":3})", {}, 200});
    ASSERT_TRUE(ok.Body);
    EXPECT_EQ(ok.Body->n, 3);
    // The untyped answer can be turned into a typed one later, from the same stored HTTP result.
    EXPECT_EQ(DorvApiResponse(ok.HttpResponse).ToResponse<Body>().Body->n, 3);
}

TEST(SdkRecordsTest, DerivedReadersAnswerNeverAbsent) {
    EXPECT_EQ(ShareAppSuccessResult(Json::object()).GetVideoId(), "");
    // An id sent as a number is returned as text, and a missing one as an empty string, so callers
    // need no check.
    EXPECT_EQ(ShareAppSuccessResult(Json::parse(R"({"videoId":42})")).GetVideoId(), "42");
    EXPECT_EQ(ShareAppSuccessResult(Json::parse(R"({"videoId":"v-1"})")).GetVideoId(), "v-1");
    const auto rank = PelJson::FromJson<PellonHttpModel::VideoRankRsp>(R"({"code":0,"codeMsg":"ok"})");
    EXPECT_TRUE(rank.GetRankData().empty());
    EXPECT_EQ(PelJson::FromJson<ProductInfo>(R"({"id":"diamond_2","type":2})").GetProductInfoType(), ProductInfoType::Subscribe);
}

TEST(SdkRecordsTest, MembersKeepTheirDeclaredNamesAndOrderAndMissingOnesKeepDefaults) {
    AreaData area;
    area.country = "中国";
    area.code = 200;
    // Compared as a whole string, so renaming or reordering a member breaks it. Unset strings are
    // written as "" and not left out.
    EXPECT_EQ(PelJson::ToJson(area),
              R"({"country":"中国","short_name":"","province":"","city":"","area":"","isp":"","net":"","ip":"","code":200,"desc":""})");
    HttpPostRsp post = PelJson::FromJson<HttpPostRsp>(R"({"success":true,"succesResult":{"data":"d","statusCode":201,"header":{"A":"1"}}})");
    EXPECT_EQ(post.succesResult.statusCode, 201);
    // Header lookup ignores case: "A" is found as "a".
    EXPECT_EQ(post.succesResult.header.Get("a"), "1");
    const auto order = PelJson::FromJson<Dorv::Model::PayOrders>(R"({"orders_num":1,"orders":[{"order_id":5,"product":{"name":"钻石"}}]})");
    ASSERT_EQ(order.orders.size(), 1u);
    EXPECT_EQ(order.orders[0].product.name, "钻石");
    EXPECT_EQ(order.orders[0].product.price, 0);
    // A missing member is tolerated, but a present one of the wrong type throws, and so does an
    // array where an object is expected.
    EXPECT_THROW(PelJson::FromJson<AreaData>(R"({"code":"two hundred"})"), nlohmann::json::exception);
    EXPECT_THROW(PelJson::FromJson<AreaData>("[1]"), nlohmann::json::exception);
}

}  // namespace
