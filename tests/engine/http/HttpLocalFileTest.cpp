/*
 * Checks that the HTTP client also serves local files, given as plain paths or file URLs, through
 * the same request objects. Each test writes files into its own folder and runs frames until the
 * request is done; a file is read chunk by chunk, one chunk a frame. Success is reported as status
 * 200 and failure as status 0 with a text, while size limit and Abort work as for a network
 * answer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/loop/Loop.h"
#include "engine/platform/HttpClient.h"
#include "tests/engine/http/HttpTestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::HttpClient;
using engine::HttpMethod;
using engine::HttpRequest;
using engine::HttpRequestOptions;
using engine::Loop;
using httptest::RunFramesUntil;

// A fresh folder per test, removed afterwards.
class HttpLocalFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        Loop::ResetForTests();
        std::random_device rd;
        // The random number keeps runs at the same time from sharing a folder.
        dir = fs::temp_directory_path() / ("brivo_http_" + std::to_string(rd()));
        fs::create_directories(dir / "with space");
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path Write(const std::string& relative, const std::string& bytes) {
        const fs::path p = dir / relative;
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }

    // Sends and waits, and checks on the way that even a local file is never finished inside Send.
    std::shared_ptr<HttpRequest> Load(const std::string& url, HttpMethod method = HttpMethod::Get) {
        HttpRequestOptions o;
        o.method = method;
        o.url = url;
        auto r = client.Send(std::move(o));
        EXPECT_FALSE(r->isDone());
        EXPECT_TRUE(RunFramesUntil([&] { return r->isDone(); })) << url;
        return r;
    }

    fs::path dir;
    HttpClient client;
};

TEST_F(HttpLocalFileTest, PathsAndFileUrlsReadTheBytes) {
    const std::string bytes("\x00\xffmp3 \xe5\xa3\xb0\xe9\x9f\xb3\x00", 12);
    const std::string plain = Write("clip", bytes).string();
    const std::string spaced = Write("with space/a%b.wav", bytes).string();
    // Percent escapes count only in URLs: the plain path with a%b is taken literally, while its
    // URL form writes the space as %20 and the percent sign as %25. The scheme matches in either
    // case, and localhost counts as this machine.
    const std::vector<std::string> urls = {
        plain,
        "file://" + plain,
        "file://localhost" + plain,
        "FILE://" + plain,
        spaced,
        "file://" + (dir / "with%20space/a%25b.wav").string(),
    };
    for (const auto& url : urls) {
        SCOPED_TRACE(url);
        auto r = Load(url);
        ASSERT_TRUE(r->succeeded()) << r->error();
        EXPECT_EQ(r->status(), 200);
        EXPECT_EQ(r->body(), bytes);
        EXPECT_EQ(r->progress(), 1.0f);
    }
}

TEST_F(HttpLocalFileTest, UnreadableTargetsFailWithText) {
    struct Case {
        std::string url;
        HttpMethod method;
        std::string error;
    };
    const std::string missing = (dir / "missing.mp3").string();
    const std::string present = Write("here", "x").string();
    // The last two cases name a file that exists, so only the host or the method can be the cause
    // of their failure.
    const std::vector<Case> cases = {
        {missing, HttpMethod::Get, "Cannot read file: " + missing},
        {"file://" + missing, HttpMethod::Get, "Cannot read file: " + missing},
        {dir.string(), HttpMethod::Get, "Cannot read file: " + dir.string()},
        {"file://otherhost" + present, HttpMethod::Get, "Only local file URLs are supported: file://otherhost" + present},
        {present, HttpMethod::Post, "Only GET reads a local file: " + present},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto r = Load(c.url, c.method);
        EXPECT_FALSE(r->succeeded());
        EXPECT_EQ(r->status(), 0);
        EXPECT_EQ(r->error(), c.error);
        EXPECT_EQ(r->body(), "");
    }
}

TEST_F(HttpLocalFileTest, LargeFileIsReadAcrossFramesWithProgress) {
    std::string bytes(HttpClient::kFileChunkBytes * 5 / 2, '\0');
    // A changing pattern, so that lost or shifted bytes show up in the comparison.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31 + 7);
    const std::string path = Write("big.bin", bytes).string();
    auto r = client.Get(path);
    std::vector<float> seen;
    int frames = 0;
    // The cap ends the loop if the request never finishes.
    while (!r->isDone() && frames < 100) {
        Loop::RunFrame();
        ++frames;
        if (!r->isDone()) seen.push_back(r->progress());
    }
    ASSERT_TRUE(r->succeeded()) << r->error();
    EXPECT_EQ(r->body(), bytes);
    // Two full chunks in two frames, the rest in the third: the frame is never held for the whole file.
    EXPECT_EQ(frames, 3);
    ASSERT_EQ(seen.size(), 2u);
    // After one of 2.5 chunks progress is 1 / 2.5 = 0.4, after two it is 0.8.
    EXPECT_FLOAT_EQ(seen[0], 0.4f);
    EXPECT_FLOAT_EQ(seen[1], 0.8f);
}

TEST_F(HttpLocalFileTest, OversizedFileFails) {
    HttpRequestOptions o;
    o.url = Write("big", std::string(100, 'x')).string();
    // One byte less than the file holds, the tightest limit that must fail.
    o.maxBodyBytes = 99;
    auto r = client.Send(std::move(o));
    ASSERT_TRUE(RunFramesUntil([&] { return r->isDone(); }));
    EXPECT_FALSE(r->succeeded());
    EXPECT_EQ(r->error(), "Answer body is larger than 99 bytes");
}

TEST_F(HttpLocalFileTest, AbortStopsAReadMidway) {
    const std::string path = Write("big.bin", std::string(HttpClient::kFileChunkBytes * 3, 'q')).string();
    auto r = client.Get(path);
    // One frame reads the first of the three chunks, which leaves the read unfinished when Abort
    // comes.
    Loop::RunFrame();
    r->Abort();
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(r->error(), "Request aborted");
    const std::size_t partial = r->body().size();
    // Any read still going on would make the body grow during these frames.
    httptest::RunFrames(5);
    EXPECT_EQ(r->body().size(), partial);
}

}  // namespace
