/*
 * Checks how message texts from the host become records and how those records reach the game. The
 * reader tests pass JSON text straight to the static functions of SarvoGoogleCallback, which
 * answer a record, or nothing and an error text. The message tests put the component on a named
 * scene object and deliver through HostBridge by object and method name, as the host does. Their
 * receivers append to one shared list, so content and order are compared together. Receivers must
 * be set with Initialize before a message is sent, and a later Initialize replaces them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/HostBridge.h"
#include "engine/scene/SceneObject.h"
#include "sdk/channels/SarvoGoogleCallback.h"
#include "tests/sdk/SdkTestSupport.h"

namespace {

using Pellon::SarvoGoogleCallback;
using Pellon::SarvoLoginResult;
using Pellon::SarvoPayResult;

// An object `depth` levels deep in all: the login members, and arrays nested in a member nobody reads.
std::string Nested(int depth) {
    // The outer object is one level, so the arrays take depth - 1: a depth of 3 gives
    // {"userId":"u","extra":[[]]}. The depth must be at least 1, since a negative count would
    // become a huge string length.
    return R"({"userId":"u","extra":)" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
}

// A login reads when the text is one complete JSON object and the wanted members are plain values.
// Numbers and booleans become text (12345 gives "12345", true gives "True"), and unknown members
// are skipped. An object or array as the user id, or a number too large such as 1e400, makes the
// whole text unreadable.
TEST(SarvoGoogleCallbackReading, LoginTextsReadAsRecordOrNone) {
    // The last rows stand at the limits. A nesting of kMaxDepth still reads and one level more
    // does not, even though the deep member is never used. The final text has kMaxTextBytes
    // letters plus 13 characters of JSON around them, so it is over the size limit.
    const struct {
        std::string text;
        // No value means the text could not be read. That differs from a record with empty fields,
        // which {} gives and which still counts as read.
        std::optional<SarvoLoginResult> expected;
    } cases[] = {
        {R"({"userId":"u-1","username":"Ann","token":"t-9"})", SarvoLoginResult{"u-1", "Ann", "t-9"}},
        // A null member reads as absent: still a login, not a failed one.
        {R"({"userId":"u-1","username":null,"token":null})", SarvoLoginResult{"u-1", "", ""}},
        {R"({"userId":12345,"username":true,"extra":[1,2]})", SarvoLoginResult{"12345", "True", ""}},
        {R"({})", SarvoLoginResult{}},
        {"", std::nullopt},
        {"not json", std::nullopt},
        {R"({"userId":"u-1")", std::nullopt},
        {R"(["u-1"])", std::nullopt},
        {R"("u-1")", std::nullopt},
        {R"({"userId":{"id":"u-1"}})", std::nullopt},
        {R"({"userId":["u-1"]})", std::nullopt},
        {R"({"userId":1e400})", std::nullopt},
        {Nested(SarvoGoogleCallback::kMaxDepth), SarvoLoginResult{"u", "", ""}},
        {Nested(SarvoGoogleCallback::kMaxDepth + 1), std::nullopt},
        {Nested(100000), std::nullopt},
        {"{\"userId\":\"" + std::string(SarvoGoogleCallback::kMaxTextBytes, 'x') + "\"}", std::nullopt},
    };
    for (const auto& c : cases) {
        // Cut to 80 characters, because some rows are very long; the deepest one has nearly 200000
        // brackets.
        SCOPED_TRACE(c.text.substr(0, 80));
        std::string error;
        const auto read = SarvoGoogleCallback::ReadLogin(c.text, true, error);
        EXPECT_EQ(read, c.expected);
        // The error text and the record exclude each other: a failed read must give a reason, and
        // a successful one must leave the error empty.
        EXPECT_EQ(error.empty(), read.has_value()) << error;
    }
    std::string error;
    EXPECT_EQ(SarvoGoogleCallback::ReadLogin(R"({"userId":"u","username":"n","token":"t"})", false, error),
              (SarvoLoginResult{"u", "n", ""}))
        << "the store login message carries no token";
}

// Only the boolean true or the word true, here also as "TRUE", means paid. The text "1", the
// number 1, null and a missing state all read as not paid, while an object as state makes the
// message unreadable. The order id 9007199254740993 is 2^53 + 1, which a double cannot hold, so
// its digits must not pass through one.
TEST(SarvoGoogleCallbackReading, PayStateAndMembers) {
    const struct {
        std::string text;
        std::optional<SarvoPayResult> expected;
    } cases[] = {
        {R"({"state":true,"productId":"p1","cpOrderId":"o1","code":"0","msg":"ok"})", SarvoPayResult{true, "p1", "o1", "0", "ok"}},
        {R"({"state":"TRUE","productId":"p1","cpOrderId":"o1"})", SarvoPayResult{true, "p1", "o1", "", ""}},
        {R"({"state":"1","productId":"p1"})", SarvoPayResult{false, "p1", "", "", ""}},
        {R"({"state":1,"productId":"p1"})", SarvoPayResult{false, "p1", "", "", ""}},
        {R"({"productId":"p1"})", SarvoPayResult{false, "p1", "", "", ""}},
        // Null members: a paid order with no code or message is still paid.
        {R"({"state":true,"productId":"p1","cpOrderId":"o1","code":null,"msg":null})", SarvoPayResult{true, "p1", "o1", "", ""}},
        {R"({"state":null,"productId":"p1","cpOrderId":9007199254740993})", SarvoPayResult{false, "p1", "9007199254740993", "", ""}},
        {R"({"state":{"ok":true},"productId":"p1"})", std::nullopt},
        {R"({"state":true,"productId":"p1",)", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_EQ(SarvoGoogleCallback::ReadPay(c.text, error), c.expected) << error;
    }
}

// A missing or null type reads as 0, and a whole number in quotes is accepted, but "2 " with its
// trailing space is not. 4294967297 is 2^32 + 1: cut to 32 bits it would turn into the valid type
// 1, so it has to be refused instead.
TEST(SarvoGoogleCallbackReading, GameResultTypeMustBeA32BitInteger) {
    const struct {
        const char* text;
        // The data member stays plain text; the JSON inside it is handed on unparsed.
        std::optional<Pellon::SarvoGameResult> expected;
    } cases[] = {
        {R"({"type":2,"state":"True","data":"{\"k\":1}"})", Pellon::SarvoGameResult{2, true, "{\"k\":1}"}},
        {R"({"type":"1","state":false})", Pellon::SarvoGameResult{1, false, ""}},
        {R"({"state":true})", Pellon::SarvoGameResult{0, true, ""}},
        {R"({"type":null,"state":true})", Pellon::SarvoGameResult{0, true, ""}},
        {R"({"type":"two"})", std::nullopt},
        {R"({"type":2.5})", std::nullopt},
        {R"({"type":4294967297})", std::nullopt},
        {R"({"type":"2 "})", std::nullopt},
        {R"({"type":123456789012345678901234567890})", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_EQ(SarvoGoogleCallback::ReadGame(c.text, error), c.expected) << error;
    }
    // The same rule applied to a bare text: three spellings of true count, and everything else
    // here is false, including "1", the empty text and a leading space, which is not trimmed.
    for (const auto& [text, flag] : std::vector<std::pair<std::string, bool>>{
             {"true", true}, {"True", true}, {"TRUE", true}, {"1", false}, {"", false}, {" true", false}}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(SarvoGoogleCallback::ReadFlag(text), flag);
    }
}

// The component on its scene object, reached by name as the host reaches it.
class SarvoGoogleCallbackMessages : public sdktest::SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        // The object must carry this exact name, since messages find the component through it.
        auto* object = engine::SceneObject::Create(SarvoGoogleCallback::kObjectName);
        callback = object->AddComponent<SarvoGoogleCallback>();
        // Receivers are passed by position, and neighbours share a type: two login receivers, then
        // the product and subscription ones. Swapping them would still compile, so each writes its
        // own word to `got`. The login receivers take an optional, so they also hear of unreadable
        // text; the pay, ad, game and pad receivers are not called for it.
        callback->Initialize(
            [this](const std::optional<SarvoLoginResult>& r) { got.push_back(r ? "login " + r->uid : "login none"); },
            [this](const std::optional<SarvoLoginResult>& r) { got.push_back(r ? "google " + r->uid : "google none"); },
            [this](const SarvoPayResult& r) { got.push_back("pay " + r.productId + (r.state ? " paid" : " not paid")); },
            [this](const Pellon::SarvoAdResult& r) { got.push_back("ad " + r.adType + " " + r.eventType + " " + r.adId); },
            [this](const Pellon::SarvoGameResult& r) { got.push_back("game " + std::to_string(r.type)); },
            [this](const std::string& text) { got.push_back("remote [" + text + "]"); },
            [this](bool ok) { got.push_back(std::string("product ") + (ok ? "yes" : "no")); },
            [this](bool ok) { got.push_back(std::string("sub ") + (ok ? "yes" : "no")); },
            [this](const std::string& code, const std::string& data) { got.push_back("pad " + code + " " + data); });
    }
    // Delivery must succeed even for broken text: dropping it is the component's decision, not a
    // failure to reach the method.
    void Send(const std::string& method, const std::string& text) {
        EXPECT_TRUE(engine::HostBridge::DeliverNow(SarvoGoogleCallback::kObjectName, method, text)) << method;
    }
    SarvoGoogleCallback* callback = nullptr;
    std::vector<std::string> got;
};

// Seventeen messages go in and twelve entries come out. The five missing ones are two payments and
// one ad, game and pad message each; unreadable logins are not missing, because they arrive as
// "none".
TEST_F(SarvoGoogleCallbackMessages, EachMessageReachesItsReceiverAndBadTextIsDroppedWithALogLine) {
    sdktest::LogRecorder log;
    Send("OnLoginSuc", "");
    // A null user id still makes a record, so the entry is "login " with an empty id and not
    // "login none".
    Send("OnLoginSuc", R"({"userId":null,"username":"A"})");
    Send("OnLoginGoogleSuc", "{broken");
    Send("OnLoginGoogleSuc", R"({"userId":"g-1","username":"A"})");
    Send("OnPaySuc", R"({"state":true,"productId":"p1","cpOrderId":"o1","code":null,"msg":null})");
    Send("OnPaySuc", R"({"state":[true],"productId":"p2"})");
    // This is valid JSON but not an object, so no payment is reported.
    Send("OnPaySuc", "null");
    Send("OnAdResult", R"({"eventType":"onAdReward","adType":"reward","adId":"RevivePanel"})");
    Send("OnAdResult", R"({"eventType":{}})");
    Send("OnGameResult", R"({"type":"x"})");
    Send("OnGameResult", R"({"type":1,"state":true})");
    // The remote configuration is passed on without being parsed, so neither an empty text nor one
    // that is not JSON can be dropped here.
    Send("OnRemoteResult", "");
    Send("OnRemoteResult", "not json at all");
    Send("OnSubResult", "True");
    Send("OnProductResult", "1");
    Send("OnPadResult", R"({"code":"0","data":null})");
    Send("OnPadResult", "[]");
    EXPECT_EQ(got, (std::vector<std::string>{"login none", "login ", "google none", "google g-1", "pay p1 paid",
                                             "ad reward onAdReward RevivePanel", "game 1", "remote []",
                                             "remote [not json at all]", "sub yes", "product no", "pad 0 "}));
    // The log texts are matched with their exact spacing. The broken store login is logged too,
    // although its receiver was also called.
    for (const char* line : {"OnPaySuc  error :", "OnAdResult  error :", "OnGameResult error: ", "OnPadResult error: ",
                             "OnLoginGoogleSuc error: "}) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(log.Contains(std::string("host message dropped: ") + line)) << log.All();
    }
}

TEST_F(SarvoGoogleCallbackMessages, ReceiverThatThrowsIsLoggedAndTheNextMessageStillArrives) {
    // Replaces all nine receivers of SetUp; just the third (pay) and the seventh (product) are
    // set. The exception must be caught on the way, or it would leave Send and end the test.
    callback->Initialize({}, {}, [](const SarvoPayResult&) { throw std::runtime_error("delivery broke"); }, {}, {}, {},
                         [this](bool ok) { got.push_back(ok ? "product yes" : "product no"); }, {}, {});
    sdktest::LogRecorder log;
    Send("OnPaySuc", R"({"state":true})");
    EXPECT_TRUE(log.Contains("delivery broke")) << log.All();
    Send("OnProductResult", "true");
    Send("OnLoginSuc", R"({"userId":"u"})");  // no receiver: read and ends
    // A single entry also shows that the login receiver from SetUp is gone and that an unset
    // receiver is skipped without harm.
    EXPECT_EQ(got, std::vector<std::string>{"product yes"});
}

}  // namespace
