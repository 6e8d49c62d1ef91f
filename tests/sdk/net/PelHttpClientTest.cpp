// The SDK's HTTP client against a server of the test's own on 127.0.0.1.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/scene/SceneObject.h"
#include "sdk/net/PelHttpClient.h"
#include "tests/sdk/SdkTestSupport.h"
#include "tests/sdk/net/SdkTestServer.h"

namespace {

using namespace Pellon;
using sdktest::SdkTestServer;

// Finds a port on which nothing listens: it binds to a port the system picks, reads the number and
// closes the socket without ever listening, so a connection to it is refused.
int ClosedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    // The port stays 0 from the initialisation, which asks bind for any free one.
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    // bind does not write the chosen port back into addr, so it has to be read from the socket, in
    // network byte order.
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

class PelHttpClientTest : public sdktest::SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        client = PelHttpClient::CreateInstance();
    }

    struct Outcome {
        bool done = false;
        std::optional<HttpGetSuccessResult> got;
        std::optional<HttpPostSuccessResult> posted;
        std::optional<std::string> error;
    };
    // Starts the request and returns at once. The callbacks share ownership of the outcome, so one
    // that fires late still writes to a live object, and a test can keep checking it after the
    // client is gone.
    std::shared_ptr<Outcome> Get(const std::string& url, HeaderMap header = {}, int timeOut = 0) {
        auto o = std::make_shared<Outcome>();
        client->Get(
            url,
            [o](const HttpGetSuccessResult& r) {
                o->got = r;
                o->done = true;
            },
            [o](const std::string& e) {
                o->error = e;
                o->done = true;
            },
            std::move(header), timeOut);
        return o;
    }

    SdkTestServer server;
    PelHttpClient* client = nullptr;
};

TEST_F(PelHttpClientTest, AGetAnswersLaterWithBodyHeadersAndStatus) {
    server.Answer("/ok", {200, "小明 body", {{"X-Reply", "yes"}, {"Date", "Wed, 21 Oct 2015 07:28:00 GMT"}}});
    HeaderMap header;
    header.Add("X-Token", "abc");
    auto o = Get(server.Url("/ok"), header, 5);
    EXPECT_FALSE(o->done);  // never inside the call
    ASSERT_TRUE(sdktest::RunFramesUntil([&] { return o->done; }));
    ASSERT_TRUE(o->got);
    EXPECT_EQ(o->got->Data, "小明 body");
    EXPECT_EQ(o->got->StatusCode, 200);
    // The server sent "X-Reply", so this lookup also shows that header names are found whatever
    // their case.
    EXPECT_EQ(o->got->Header.Get("x-reply"), "yes");
    EXPECT_EQ(o->got->Header.Get("date"), "Wed, 21 Oct 2015 07:28:00 GMT");
    // Requests returns a copy, so the iterators used below all belong to this one vector and stay
    // valid.
    const auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(std::find(seen[0].headers.begin(), seen[0].headers.end(), std::make_pair(std::string("X-Token"), std::string("abc"))) !=
                seen[0].headers.end());
}

TEST_F(PelHttpClientTest, APostSendsItsTextAsRawBytesAndAnswersWithStateCode) {
    server.Answer("/save", {201, "saved"});
    std::optional<HttpPostSuccessResult> posted;
    // The Chinese text makes the comparison further down a check on bytes: escaping or re-encoding
    // the body anywhere on the way would make it differ.
    const std::string body = R"({"key":"user_data","content":"中文"})";
    client->Post(server.Url("/save"), body, [&](const HttpPostSuccessResult& r) { posted = r; }, nullptr, {}, 0);
    ASSERT_TRUE(sdktest::RunFramesUntil([&] { return posted.has_value(); }));
    EXPECT_EQ(posted->StateCode, 201);
    EXPECT_EQ(posted->Data, "saved");
    const auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].body, body);
    for (const auto& [name, value] : seen[0].headers) EXPECT_NE(name, "Content-Type") << "a content type only when asked for";
}

TEST_F(PelHttpClientTest, ErrorStatusesTimeOutsAndRefusedConnectionsFailWithTheRequestsError) {
    server.Answer("/missing", {404, "nothing here"});
    server.Answer("/broken", {500, "oops"});
    // The answer is held back for 4000 ms, well past the time-out of 1 second used for it below.
    server.Answer("/slow", {200, "late", {}, 4000});
    struct Case {
        const char* name;
        std::string url;
        int timeOut;
        const char* errorPart;
    };
    // An empty errorPart is found in any string, so for the time-out and the refused connection
    // the test only asks for some message. The two status cases must name their code.
    const Case cases[] = {
        {"404", server.Url("/missing"), 0, "404"},
        {"500", server.Url("/broken"), 0, "500"},
        {"time-out", server.Url("/slow"), 1, ""},
        {"refused", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto o = Get(c.url, {}, c.timeOut);
        ASSERT_TRUE(sdktest::RunFramesUntil([&] { return o->done; }, 6000));
        // A status of 400 or above has a body too, yet it must not reach the success callback.
        EXPECT_FALSE(o->got);
        ASSERT_TRUE(o->error);
        EXPECT_FALSE(o->error->empty());
        EXPECT_NE(o->error->find(c.errorPart), std::string::npos) << *o->error;
    }
}

TEST_F(PelHttpClientTest, ASlowAnswerWithinItsTimeOutArrivesFramesLater) {
    server.Answer("/slow", {200, "worth the wait", {}, 400});
    auto o = Get(server.Url("/slow"), {}, 5);
    int frames = 0;
    ASSERT_TRUE(sdktest::RunFramesUntil([&] {
        // Counts how often the loop polled. With the answer held back for 400 ms, more than 10
        // polls show that frames kept running while the request was under way.
        ++frames;
        return o->done;
    }));
    ASSERT_TRUE(o->got);
    EXPECT_EQ(o->got->Data, "worth the wait");
    EXPECT_GT(frames, 10);
}

TEST_F(PelHttpClientTest, DestroyingTheClientEndsItsRequestsWithoutCallbacks) {
    server.Answer("/slow", {200, "late", {}, 300});
    auto o = Get(server.Url("/slow"));
    // The request is still waiting for its answer at this point. From here on the test no longer
    // touches client and looks only at the shared outcome.
    engine::SceneObject::Destroy(client->gameObject());
    sdktest::RunFrames(3);
    // Together with the frames before it, this outlasts the server's 300 ms delay. The frames
    // after it would deliver the answer if the request had survived.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    sdktest::RunFrames(3);
    EXPECT_FALSE(o->done);
}

TEST_F(PelHttpClientTest, TheChannelsOwnClientIsMadeOnceAndKeptAcrossSceneLoads) {
    SetChannel(AppChannel::Test);
    server.Answer("/a", {200, "a"});
    int answers = 0;
    // Both requests start before any frame runs, so a client made for each request would appear as
    // a third one in the search below.
    for (int i = 0; i < 2; ++i)
        PellonSdk::Instance()->HttpGet(server.Url("/a"), [&](const HttpGetSuccessResult&) { ++answers; }, nullptr, {}, 0);
    ASSERT_TRUE(sdktest::RunFramesUntil([&] { return answers == 2; }));
    // One made by the test's fixture, one by the channel, kept across scene loads.
    const auto clients = engine::SceneObject::FindObjectsOfType<PelHttpClient>(true);
    ASSERT_EQ(clients.size(), 2u);
    // Picks the one that is not the fixture's, without relying on the order in which the search
    // returns them.
    const PelHttpClient* channelClient = clients[0] == client ? clients[1] : clients[0];
    EXPECT_EQ(channelClient->gameObject()->name(), "PelHttpClient");
    EXPECT_EQ(channelClient->gameObject()->scene(), engine::SceneManager::SurvivorScene());
}

}  // namespace
