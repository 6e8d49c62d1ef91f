/*
 * Sends requests from the HTTP client to servers living in the test's own process, and checks what
 * reaches the server, what comes back and when callbacks run. Send only starts a request; its
 * completion is delivered while the loop runs frames, so the tests issue requests and then run
 * frames until a condition holds. The fixture supplies a server and a client, and Fetch joins
 * sending and waiting. The last two tests build their own client, because they are about its
 * lifetime and its thread.
 */
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/loop/Loop.h"
#include "engine/platform/HttpClient.h"
#include "tests/engine/http/HttpTestSupport.h"
#include "tests/engine/http/LocalServer.h"
#include "tests/engine/http/RawCaptureServer.h"

namespace {

using engine::HttpClient;
using engine::HttpHeader;
using engine::HttpMethod;
using engine::HttpRequest;
using engine::HttpRequestOptions;
using engine::Loop;
using httptest::LocalServer;
using httptest::RunFramesUntil;

// A port on 127.0.0.1 that nothing listens on: bound once to learn a free number, then closed.
int ClosedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port, which getsockname then reports.
    addr.sin_port = 0;
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    // Closed before the number is handed out, so that a connection to it is refused.
    close(fd);
    return ntohs(addr.sin_port);
}

class HttpClientTest : public ::testing::Test {
protected:
    // Runs once the server and client members are constructed, and before the test body sends
    // anything.
    void SetUp() override { Loop::ResetForTests(); }

    // Sends and waits for the answer.
    std::shared_ptr<HttpRequest> Fetch(HttpRequestOptions options) {
        // The wait below uses EXPECT because ASSERT returns without a value and cannot be used in
        // a function that returns one. The caller gets the request even if the wait failed.
        auto request = client.Send(std::move(options));
        EXPECT_TRUE(RunFramesUntil([&] { return request->isDone(); })) << request->url();
        return request;
    }
    std::shared_ptr<HttpRequest> Fetch(const std::string& path, int timeoutSeconds = 0) {
        HttpRequestOptions o;
        o.url = server.Url(path);
        o.timeoutSeconds = timeoutSeconds;
        return Fetch(std::move(o));
    }

    LocalServer server;  // declared first: the client hangs up before the server stops
    HttpClient client;
};

TEST_F(HttpClientTest, GetAndPostSendHeadersInOrderAndTheBodyAsRawBytes) {
    struct Case {
        const char* name;
        HttpMethod method;
        std::vector<HttpHeader> headers;
        std::string body;
        const char* seenContentType;
    };
    const std::string bigBody(300 * 1024, 'z');  // large enough for curl to ask "100 Continue" by default
    const std::vector<Case> cases = {
        {"get", HttpMethod::Get, {{"X-Token", "abc"}, {"X-Order", "first"}, {"X-Order", "second"}}, "", "<none>"},
        {"post utf-8 without a content type", HttpMethod::Post, {{"X-Order", "1"}, {"X-Order", "2"}},
         "{\"name\":\"小明\",\"a\":1}", "<none>"},
        {"post with its own content type", HttpMethod::Post, {{"Content-Type", "application/json"}}, "{}",
         "application/json"},
        {"post of a large body", HttpMethod::Post, {}, bigBody, "<none>"},
        {"post of an empty body", HttpMethod::Post, {{"X-Token", "t"}}, "", "<none>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequestOptions o;
        o.method = c.method;
        o.url = server.Url("/echo");
        o.headers = c.headers;
        o.body = c.body;
        auto r = Fetch(std::move(o));
        ASSERT_TRUE(r->succeeded()) << r->error();
        EXPECT_EQ(r->status(), 200);
        EXPECT_EQ(r->error(), "");
        EXPECT_EQ(r->headers().Get("Echo-Method"), c.method == HttpMethod::Get ? "GET" : "POST");
        // A GET must come back with an empty echo; a POST must return its bytes unchanged,
        // including the 300 KiB body.
        EXPECT_EQ(r->body(), c.method == HttpMethod::Post ? c.body : "");
        EXPECT_EQ(r->headers().Get("Echo-Content-Type"), c.seenContentType);
        EXPECT_EQ(r->headers().Get("Echo-Expect"), "<none>");
        for (const auto& h : c.headers) {
            // Already compared through seenContentType above.
            if (h.name == "Content-Type") continue;
            std::string joined;
            // Repeated names are expected joined by commas in the order given: X-Order with first
            // and second gives "first,second".
            for (const auto& g : c.headers)
                if (g.name == h.name) joined += (joined.empty() ? "" : ",") + g.value;
            // The fallback differs from every expected value, so a header that was not echoed
            // cannot pass as one with a matching value.
            EXPECT_EQ(r->headers().Get("Echo-" + h.name, "<missing>"), joined) << h.name;
        }
    }
}

// The request as it goes on the wire: header order and empty values kept, nothing added to the body.
TEST_F(HttpClientTest, RequestGoesOutWithHeadersInTheGivenOrder) {
    // Captures the bytes as sent, since the echoed headers cannot show the order between different
    // names.
    httptest::RawCaptureServer raw;
    auto r = client.Post(raw.Url("/submit"), "{\"k\":\"值\"}",
                         {{"X-Zeta", "1"}, {"X-Alpha", "2"}, {"X-Empty", ""}, {"X-Zeta", "3"}});
    ASSERT_TRUE(RunFramesUntil([&] { return r->isDone(); }));
    ASSERT_TRUE(r->succeeded()) << r->error();
    EXPECT_EQ(r->body(), "ok");
    const std::string wire = raw.captured();
    EXPECT_TRUE(wire.starts_with("POST /submit HTTP/1.1\r\n")) << wire;
    const std::size_t zeta1 = wire.find("\r\nX-Zeta: 1\r\n");
    const std::size_t alpha = wire.find("\r\nX-Alpha: 2\r\n");
    // libcurl reads "X-Empty:" in its header list as a request to leave the header out, so an
    // empty value needs special treatment by the client to get onto the wire.
    const std::size_t empty = wire.find("\r\nX-Empty:\r\n");
    const std::size_t zeta3 = wire.find("\r\nX-Zeta: 3\r\n");
    // These come before the order checks because npos is the largest size_t: a missing header on
    // the right of a less-than would otherwise pass.
    ASSERT_NE(zeta1, std::string::npos) << wire;
    ASSERT_NE(alpha, std::string::npos) << wire;
    ASSERT_NE(empty, std::string::npos) << wire;
    ASSERT_NE(zeta3, std::string::npos) << wire;
    EXPECT_LT(zeta1, alpha);
    EXPECT_LT(alpha, empty);
    EXPECT_LT(empty, zeta3);
    EXPECT_EQ(wire.find("Content-Type"), std::string::npos) << wire;
    EXPECT_EQ(wire.find("Expect"), std::string::npos) << wire;
    // The body must directly follow the blank line that ends the headers and be the last thing
    // sent.
    EXPECT_TRUE(wire.ends_with("\r\n\r\n{\"k\":\"值\"}")) << wire;
}

TEST_F(HttpClientTest, AnswerHeadersAreFoundWhateverTheCase) {
    auto r = Fetch("/echo");
    ASSERT_TRUE(r->succeeded()) << r->error();
    for (const char* name : {"Date", "date", "DATE", "dAtE"}) EXPECT_EQ(r->headers().Get(name), LocalServer::kDate) << name;
    // Has to stop the test on null, as the next line dereferences the result.
    ASSERT_NE(r->headers().Find("x-custom-thing"), nullptr);
    EXPECT_EQ(*r->headers().Find("x-custom-thing"), "yes");
    // For an absent header Find gives null, while Get gives the caller's fallback.
    EXPECT_EQ(r->headers().Find("X-Not-Sent"), nullptr);
    EXPECT_EQ(r->headers().Get("X-Not-Sent", "fallback"), "fallback");
}

TEST_F(HttpClientTest, ErrorStatusesFailWithTheStatusLineAndKeepTheBody) {
    struct Case {
        int status;
        const char* error;
    };
    for (const Case& c : {Case{404, "HTTP/1.1 404 Not Found"}, Case{500, "HTTP/1.1 500 Internal Server Error"},
                          Case{403, "HTTP/1.1 403 Forbidden"}}) {
        SCOPED_TRACE(c.status);
        // The transfer itself works here; the status alone makes the request fail, and the
        // server's explanation stays readable in the body.
        auto r = Fetch("/status/" + std::to_string(c.status));
        EXPECT_TRUE(r->isDone());
        EXPECT_FALSE(r->succeeded());
        EXPECT_EQ(r->status(), c.status);
        EXPECT_EQ(r->error(), c.error);
        EXPECT_EQ(r->body(), "status body " + std::to_string(c.status));
    }
    // Success is not tied to 200: a 204 passes too.
    auto ok = Fetch("/status/204");
    EXPECT_TRUE(ok->succeeded()) << ok->error();
    EXPECT_EQ(ok->status(), 204);
}

TEST_F(HttpClientTest, TimeOutFailsASlowAnswerThatWouldCompleteLater) {
    // The server would answer after 5 seconds, but the request's limit is 1 second. No status line
    // has arrived by then, so the status stays 0.
    auto r = Fetch("/sleep?ms=5000", 1);
    EXPECT_FALSE(r->succeeded());
    EXPECT_EQ(r->status(), 0);
    EXPECT_NE(r->error().find("timed out"), std::string::npos) << r->error();
    EXPECT_EQ(r->body(), "");
}

TEST_F(HttpClientTest, SlowAnswersWithinTheTimeOutArrive) {
    struct Case {
        int sleepMs;
        int timeoutSeconds;
    };
    // 0 and below mean no time-out of the request's own.
    for (const Case& c : {Case{600, 3}, Case{1200, 0}, Case{300, -1}}) {
        SCOPED_TRACE(c.timeoutSeconds);
        // 600 ms fits well within 3 seconds. The other two would fail if 0 or -1 were taken as a
        // real limit that has already run out.
        auto r = Fetch("/sleep?ms=" + std::to_string(c.sleepMs), c.timeoutSeconds);
        ASSERT_TRUE(r->succeeded()) << r->error();
        EXPECT_EQ(r->body(), "slept " + std::to_string(c.sleepMs));
    }
}

TEST_F(HttpClientTest, BodiesPassThroughUntouched) {
    // The client does not parse the body, so broken JSON still counts as a success.
    auto bad = Fetch("/badjson");
    ASSERT_TRUE(bad->succeeded()) << bad->error();
    EXPECT_EQ(bad->body(), LocalServer::kBadJson);
    EXPECT_EQ(bad->headers().Get("content-type"), "application/json");

    auto bin = Fetch("/binary");
    ASSERT_TRUE(bin->succeeded()) << bin->error();
    // The size leaves out the literal's closing null, and passing it explicitly keeps any zero
    // byte inside from cutting the string short.
    EXPECT_EQ(bin->body(), std::string(LocalServer::kBinary, sizeof LocalServer::kBinary - 1));
}

TEST_F(HttpClientTest, OversizedAnswerFailsInsteadOfGrowingWithoutBound) {
    HttpRequestOptions o;
    o.url = server.Url("/binary");
    // Set below the size of the body at this address, so the limit is crossed while the answer
    // comes in.
    o.maxBodyBytes = 4;
    auto r = Fetch(std::move(o));
    EXPECT_FALSE(r->succeeded());
    EXPECT_EQ(r->error(), "Answer body is larger than 4 bytes");
}

TEST_F(HttpClientTest, RedirectsAreFollowedAFewTimesOnly) {
    // Needs kMaxRedirects to be at least 3; a lower limit would make this half fail.
    auto near = Fetch("/redirect?n=3");
    ASSERT_TRUE(near->succeeded()) << near->error();
    EXPECT_EQ(near->status(), 200);
    EXPECT_EQ(near->body(), "arrived");
    // Only the final answer's headers remain.
    EXPECT_EQ(near->headers().Find("Location"), nullptr);

    // One redirect past the limit, taken from the constant so that it moves along when the limit
    // changes.
    auto far = Fetch("/redirect?n=" + std::to_string(HttpClient::kMaxRedirects + 1));
    EXPECT_FALSE(far->succeeded());
    EXPECT_NE(far->error().find("redirect"), std::string::npos) << far->error();
}

TEST_F(HttpClientTest, TransportFailuresFailWithText) {
    struct Case {
        const char* name;
        std::string url;
    };
    // The ftp address uses the port of the running server, so a missing listener cannot be the
    // cause of that failure. The malformed one has a port far above 65535, the highest there is.
    const std::vector<Case> cases = {
        {"refused connection", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/echo"},
        {"protocol other than http", "ftp://127.0.0.1:" + std::to_string(server.port()) + "/x"},
        {"malformed address", "http://127.0.0.1:99999999/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequestOptions o;
        o.url = c.url;
        auto r = Fetch(std::move(o));
        EXPECT_FALSE(r->succeeded());
        EXPECT_EQ(r->status(), 0);
        // The wording depends on the cause, so only the presence of a text is checked.
        EXPECT_FALSE(r->error().empty());
    }
}

TEST_F(HttpClientTest, HeaderWithALineBreakIsRefusedBeforeAnythingIsSent) {
    // The four are a value that would start a second header line, a name containing a colon, an
    // empty name, and a value with a null byte. The last needs its length of 3 spelled out, or the
    // string would end after the a.
    for (const HttpHeader& h : {HttpHeader{"X-Token", "a\r\nX-Evil: 1"}, HttpHeader{"X-Evil:", "1"},
                                HttpHeader{"", "1"}, HttpHeader{"X-Token", std::string("a\0b", 3)}}) {
        SCOPED_TRACE(h.name);
        HttpRequestOptions o;
        o.url = server.Url("/echo");
        o.headers = {h};
        auto r = Fetch(std::move(o));
        EXPECT_FALSE(r->succeeded());
        EXPECT_NE(r->error().find("Invalid request header"), std::string::npos) << r->error();
    }
    // The error alone would not show when the refusal happened; the untouched counter shows that
    // no request got through.
    EXPECT_EQ(server.echoHits, 0);
}

TEST_F(HttpClientTest, NoAnswerComesInsideTheCallAndCallbacksRunInTheFramePoll) {
    // An answer, a refused connection and a missing local file. The last could be known to fail at
    // once, yet it too must wait for the poll.
    const std::vector<std::string> urls = {
        server.Url("/echo"),
        "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/",
        "/no/such/file/anywhere",
    };
    for (const auto& url : urls) {
        SCOPED_TRACE(url);
        auto r = client.Get(url);
        int calls = 0;
        bool onMainThreadInCompletions = false;
        // Setting the callback after Get has returned loses nothing, because no request finishes
        // inside the call.
        r->SetOnComplete([&](HttpRequest& done) {
            ++calls;
            onMainThreadInCompletions =
                Loop::IsMainThread() && Loop::currentPhase() == engine::FramePhase::Completions && done.isDone();
        });
        EXPECT_FALSE(r->isDone());
        EXPECT_EQ(calls, 0);
        ASSERT_TRUE(RunFramesUntil([&] { return calls > 0; }));
        EXPECT_TRUE(onMainThreadInCompletions);
        // Further frames would reveal a callback that runs more than once.
        httptest::RunFrames(3);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(HttpClientTest, SeveralRequestsInFlightCompleteIndependently) {
    std::vector<int> order;
    std::vector<std::shared_ptr<HttpRequest>> requests;
    for (int ms : {900, 30, 400}) {
        requests.push_back(client.Get(server.Url("/sleep?ms=" + std::to_string(ms))));
        // The delay is captured by value, since the loop variable is gone when the callback runs.
        requests.back()->SetOnComplete([&order, ms](HttpRequest&) { order.push_back(ms); });
    }
    auto failing = client.Get(server.Url("/status/500"));
    // Counts the three delayed requests and the failing one, before any frame has run.
    EXPECT_EQ(client.inFlightCount(), 4u);
    ASSERT_TRUE(RunFramesUntil([&] { return order.size() == 3; }));
    // Sequential transfers would finish in issue order.
    EXPECT_EQ(order, (std::vector<int>{30, 400, 900}));
    for (std::size_t i = 0; i < requests.size(); ++i) {
        EXPECT_TRUE(requests[i]->succeeded()) << requests[i]->error();
        EXPECT_EQ(requests[i]->body(), "slept " + std::to_string(std::vector<int>{900, 30, 400}[i]));
    }
    // This one has no callback and so is not in the order list; it must still have finished and
    // left the in-flight count.
    EXPECT_FALSE(failing->succeeded());
    EXPECT_EQ(client.inFlightCount(), 0u);
}

TEST_F(HttpClientTest, ProgressFollowsTheBodyAndReachesOneWhenDone) {
    auto r = client.Get(server.Url("/stream"));
    EXPECT_EQ(r->progress(), 0.0f);
    // The server holds the rest of the body until releaseStream is set, so progress rests at the
    // first part's share and can be compared exactly.
    ASSERT_TRUE(RunFramesUntil([&] { return r->progress() > 0.0f; }));
    EXPECT_FALSE(r->isDone());
    EXPECT_FLOAT_EQ(r->progress(), static_cast<float>(LocalServer::kStreamFirstPart) / LocalServer::kStreamLength);
    server.releaseStream = true;
    ASSERT_TRUE(RunFramesUntil([&] { return r->isDone(); }));
    EXPECT_TRUE(r->succeeded()) << r->error();
    EXPECT_EQ(r->progress(), 1.0f);
    EXPECT_EQ(r->body().size(), LocalServer::kStreamLength);
}

TEST_F(HttpClientTest, AbortEndsTheRequestAtOnceAndCallsBackOnceInTheNextPoll) {
    auto r = client.Get(server.Url("/sleep?ms=5000"));
    int calls = 0;
    r->SetOnComplete([&](HttpRequest&) { ++calls; });
    // Lets the transfer get under way, so that Abort has something to end.
    httptest::RunFrames(3);
    r->Abort();
    EXPECT_TRUE(r->isDone());
    EXPECT_FALSE(r->succeeded());
    EXPECT_EQ(r->error(), "Request aborted");
    // State and count change inside Abort, but the callback waits for the next frame.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(client.inFlightCount(), 0u);
    Loop::RunFrame();
    EXPECT_EQ(calls, 1);
    // A second Abort must neither change the error nor bring the callback back.
    r->Abort();
    httptest::RunFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(r->error(), "Request aborted");

    // A finished request is not turned into an aborted one.
    auto ok = Fetch("/echo");
    ok->Abort();
    EXPECT_TRUE(ok->succeeded());
}

TEST_F(HttpClientTest, DestroyingARequestHangsUpItsTransfer) {
    bool called = false;
    auto r = client.Get(server.Url("/drip"));
    r->SetOnComplete([&](HttpRequest&) { called = true; });
    // Waits for the first bytes, so the request is dropped in the middle of its body.
    ASSERT_TRUE(RunFramesUntil([&] { return !r->body().empty(); }));
    // This is the only owner. The transfer can end here only because the client does not keep the
    // request alive itself.
    r.reset();
    EXPECT_EQ(client.inFlightCount(), 0u);
    EXPECT_TRUE(RunFramesUntil([&] { return server.clientHungUp.load(); }));
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, CallbackMayReleaseItsRequestAndStartAnother) {
    std::string secondBody;
    bool secondDone = false;
    std::shared_ptr<HttpRequest> second;
    {
        auto first = client.Get(server.Url("/redirect?n=0"));
        // The callback holds the only owner: the request lives exactly until it is answered.
        first->SetOnComplete([&, first](HttpRequest& done) mutable {
            EXPECT_EQ(done.body(), "arrived");
            // Starting a request from inside a completion must work while the client is still
            // handing out completions.
            second = client.Get(server.Url("/echo"), {{"X-Token", "chained"}});
            second->SetOnComplete([&](HttpRequest& s) {
                secondBody = s.headers().Get("Echo-X-Token");
                secondDone = true;
            });
            // May release the last owner, so nothing after this line may use the finished request.
            // The lambda is mutable because this changes its captured copy.
            first.reset();
        });
    }
    // The local pointer is gone by now, and the copy in the callback alone keeps the request in
    // flight.
    EXPECT_EQ(client.inFlightCount(), 1u);
    ASSERT_TRUE(RunFramesUntil([&] { return secondDone; }));
    EXPECT_EQ(secondBody, "chained");
}

TEST_F(HttpClientTest, CallbackSetAfterCompletionRunsAtTheNextPoll) {
    auto r = Fetch("/echo");
    // Moves past the poll that delivered the completion, so the callback below really comes late.
    httptest::RunFrames(2);
    int calls = 0;
    r->SetOnComplete([&](HttpRequest&) { ++calls; });
    EXPECT_EQ(calls, 0);
    Loop::RunFrame();
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, ThrowingCallbackIsLoggedAndOthersStillRun) {
    auto a = client.Get(server.Url("/echo"));
    auto b = client.Get(server.Url("/echo"));
    bool bCalled = false;
    // The exception must not leave the frame, or it would end this test, nor keep the other
    // request's callback from running.
    a->SetOnComplete([](HttpRequest&) { throw std::runtime_error("callback broke"); });
    b->SetOnComplete([&](HttpRequest&) { bCalled = true; });
    ASSERT_TRUE(RunFramesUntil([&] { return a->isDone() && b->isDone(); }));
    httptest::RunFrames(2);
    EXPECT_TRUE(bCalled);
}

TEST(HttpClientLifetime, RequestOutlivingItsClientEndsAsFailedWithoutCallback) {
    Loop::ResetForTests();
    LocalServer server;
    std::shared_ptr<HttpRequest> r;
    bool called = false;
    {
        // The inner scope destroys the client while the server and the request live on.
        HttpClient client;
        r = client.Get(server.Url("/sleep?ms=3000"));
        r->SetOnComplete([&](HttpRequest&) { called = true; });
        httptest::RunFrames(2);
    }
    EXPECT_TRUE(r->isDone());
    EXPECT_FALSE(r->succeeded());
    EXPECT_EQ(r->error(), "HTTP client closed");
    // The client is gone, so Abort on the finished request must not reach for it.
    r->Abort();
    httptest::RunFrames(2);
    EXPECT_FALSE(called);
}

TEST(HttpClientThreads, SendOffTheMainThreadIsRefused) {
    Loop::ResetForTests();
    HttpClient client;
    bool threw = false;
    // Joined at once, so the flag is read only after the thread has written it. The exception is
    // caught inside the thread, because one that escapes would terminate the program.
    std::thread([&] {
        try {
            client.Get("http://127.0.0.1:1/");
        } catch (const std::logic_error&) {
            threw = true;
        }
    }).join();
    EXPECT_TRUE(threw);
    // The refused call must leave no half-registered request behind.
    EXPECT_EQ(client.inFlightCount(), 0u);
}

}  // namespace
