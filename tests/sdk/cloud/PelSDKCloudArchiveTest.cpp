// The mini-game cloud save against a mini-game SDK server of the test's own on 127.0.0.1, the
// channel's GET and POST going through the SDK's HTTP client.
#include <gtest/gtest.h>

#include "sdk/cloud/PelSDKCloudArchive.h"
#include "sdk/net/PelHttpClient.h"
#include "tests/sdk/SdkTestSupport.h"
#include "tests/sdk/cloud/ScriptedServer.h"

namespace {

using namespace Pellon;
using sdktest::ScriptedServer;
using Reply = ScriptedServer::Reply;

const std::string kGetPath = "/api/game_user/get_game_archive";
const std::string kSyncPath = "/api/game_user/sync_game_archive";
// The name ends in the user id, so it has to match the "u1" that Start passes; otherwise a copy
// seeded by a test would not be found.
const std::string kPrefKey = "PELSDK_PLAYER_PREF_CLOUD_ARCHIVE_KEY_CACHE_u1";
constexpr std::int64_t kNowMillis = 1798461296123;

// Builds the text that is both stored locally and served by the server. Items keep the order
// given, which the key list tests rely on.
std::string Document(std::int64_t writeTime, const std::vector<std::tuple<std::string, std::int64_t, std::string>>& items) {
    Json doc = {{"WriteTime", writeTime}, {"Items", Json::array()}};
    for (const auto& [key, version, content] : items) doc["Items"].push_back({{"key", key}, {"version", version}, {"content", content}});
    return PelJson::Dump(doc);
}

// The archive goes in as a string, not as a nested object, so a reader parses twice: first the
// answer, then the document inside it. Either step can fail on its own.
std::string ServerAnswer(const std::string& archive) {
    return PelJson::Dump(Json{{"succeed", true}, {"code", 0}, {"codeMsg", ""}, {"data", {{"archive", archive}, {"hasArchive", true}}}});
}

// The archive does no HTTP itself: Start hands it GET and POST delegates that go through the
// client to the scripted server. The version given to Start is weighed against WriteTime in the
// stored document, which decides between a fetch and the local copy; reads and writes then follow
// that outcome.
class PelSDKCloudArchiveTest : public sdktest::SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        SetChannel(AppChannel::Test);
        PellonSdk::LOG_MODE = true;
        SdkSettings::Set(SdkSettings::kMiniGameServer, server.Base());
        client = PelHttpClient::CreateInstance();
        archive = PelSDKCloudArchive::CreateInstance(true);
        server.SetScript([](const ScriptedServer::Seen& s, int) {
            // Uploads succeed by default but a fetch gets a 404, so a test that expects one has to
            // call AnswerFetch first.
            return s.path == kSyncPath ? Reply{200, R"({"succeed":true})"} : Reply{404, "?"};
        });
    }
    void Start(std::int64_t serviceVersion, PelSDKCloudArchive::ApiGetDelegate get = {}) {
        // A test may pass its own GET. The default one reads getTimeOut when the fetch is made,
        // not when Start is called.
        if (!get) {
            get = [this](const std::string& url, auto ok, auto no) { client->Get(url, ok, no, {}, getTimeOut); };
        }
        archive->Initialize(
            "u1", kNowMillis, serviceVersion, std::move(get),
            [this](const std::string& url, const std::string& body, auto ok, auto no) { client->Post(url, body, ok, no, {}, 5); },
            [this] { ++begins; }, [this] { ++ends; });
    }
    void AnswerFetch(Reply reply) {
        // The reply is captured by value because the script runs long after this call has
        // returned. Uploads keep succeeding, so only the fetch differs.
        server.SetScript([reply](const ScriptedServer::Seen& s, int) {
            return s.path == kSyncPath ? Reply{200, R"({"succeed":true})"} : reply;
        });
    }

    // The callbacks refer to this object, so it must stay alive until all three answers are in.
    struct Ops {
        std::vector<std::string> answers;
    };
    // Keys, one present and one missing key, recorded in the order they are answered.
    void AskAll(Ops& ops) {
        archive->GetKeys(
            [&ops](const CloudArchiveGetKeysResult& r) {
                std::string s = "keys";
                for (const auto& k : r.KeyVersion) s += " " + k.key + "@" + std::to_string(k.version);
                ops.answers.push_back(s);
            },
            [&ops](const std::string& e) { ops.answers.push_back("keys failed: " + e); });
        for (const char* key : {"a", "missing"}) {
            archive->GetData(
                key,
                [&ops](const CloudArchiveGetDateResult& r) {
                    ops.answers.push_back("data " + r.Key + "@" + std::to_string(r.Version) + "=" + r.Content);
                },
                [&ops, key](const std::string& e) { ops.answers.push_back(std::string("data ") + key + " failed: " + e); });
        }
    }

    ScriptedServer server;
    sdktest::LogRecorder log;
    PelHttpClient* client = nullptr;
    PelSDKCloudArchive* archive = nullptr;
    int begins = 0, ends = 0;
    int getTimeOut = 5;
};

TEST_F(PelSDKCloudArchiveTest, AFreshInstallWaitsForTheServerCopyAndAdoptsIt) {
    AnswerFetch({200, ServerAnswer(Document(5000, {{"a", 3, "server a"}, {"b", 1, "server b"}}))});
    // Nothing is stored locally, so any server version is newer and the fetch is due.
    Start(5000);
    Ops ops;
    AskAll(ops);
    EXPECT_TRUE(ops.answers.empty());  // every operation waits for the fetch
    ASSERT_TRUE(sdktest::RunFramesUntil([&] { return ops.answers.size() == 3; }));
    // Answered in the order they were asked.
    EXPECT_EQ(ops.answers, (std::vector<std::string>{"keys a@3 b@1", "data a@3=server a", "data missing@-1="}));
    // Three operations waited, but they share one fetch.
    EXPECT_EQ(server.RequestsOn(kGetPath).size(), 1u);
    EXPECT_EQ(archive->comparisonStatus(), ComparisonStatus::Success);

    // The adopted copy is stored with the current time, so the next upload is newer than the server's.
    const auto stored = PelJson::FromJson<PelSDKCloudArchive::CloudArchiveData>(engine::Prefs::Shared().GetString(kPrefKey));
    EXPECT_GT(stored.WriteTime, 5000);
    // The margin of 60000 ms leaves room for the time the test takes; what counts is that the
    // stamp comes from the current time and not from the server's 5000.
    EXPECT_NEAR(static_cast<double>(stored.WriteTime), static_cast<double>(kNowMillis), 60000.0);
    archive->SetData("a", 4, "mine");
    archive->UploadSync();
    ASSERT_TRUE(sdktest::RunFramesUntil([&] { return ends == 1; }));
    const auto posts = server.RequestsOn(kSyncPath);
    ASSERT_EQ(posts.size(), 1u);
    const Json body = Json::parse(posts[0].body);
    // The upload wraps the document as a string too. Its version beside it must equal the
    // WriteTime inside, since that is what a later start compares.
    const auto sent = PelJson::FromJson<PelSDKCloudArchive::CloudArchiveData>(body.at("archive").get<std::string>());
    EXPECT_EQ(body.at("version"), sent.WriteTime);
    EXPECT_GT(sent.WriteTime, 5000);
    EXPECT_EQ(sent.Items.at(0).content, "mine");
    EXPECT_EQ(begins, 1);
}

TEST_F(PelSDKCloudArchiveTest, ALocalCopyAtLeastAsNewAsTheServersSkipsTheFetch) {
    engine::Prefs::Shared().SetString(kPrefKey, Document(9000, {{"a", 2, "local"}}));
    // 9000 against 8000: the local copy wins, so the answers are there as soon as AskAll returns,
    // with no frame run.
    Start(8000);
    Ops ops;
    AskAll(ops);
    EXPECT_EQ(ops.answers, (std::vector<std::string>{"keys a@2", "data a@2=local", "data missing@-1="}));
    // A few frames give a stray request time to reach the server before the check.
    sdktest::RunFrames(5);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(log.Contains("[PelSDKCloudArchive] 跳过存档比对 本地版本：9000 > 服务器版本:8000..."));
}

// While the server's copy is unknown reads fail and nothing local replaces it; a write made then is
// held, asked again at each auto-upload tick, and lands on the server's copy once a fetch succeeds.
TEST_F(PelSDKCloudArchiveTest, AFailedFetchFailsTheReadsAndHoldsTheWritesTillAFetchSucceeds) {
    struct Case {
        const char* name;
        Reply reply;
    };
    // The cases fail at different depths: the status, an empty success, the outer JSON, the
    // succeed flag, the document inside a good answer, and the time limit.
    const Case cases[] = {
        {"status 500", {500, "down"}},
        {"status 204", {204, ""}},
        {"garbage body", {200, "<html>"}},
        {"succeed false", {200, R"({"succeed":false,"code":7,"codeMsg":"busy"})"}},
        {"unreadable archive", {200, ServerAnswer("{not a document")}},
        {"no answer in time", {200, ServerAnswer(Document(1, {})), 3000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Prefs::Shared().SetString(kPrefKey, Document(100, {{"a", 1, "stale"}}));
        // Each case gets an archive of its own, because the loop destroys it at the end and a
        // fetch state carried over would blur the next case.
        archive = PelSDKCloudArchive::CreateInstance(false);
        getTimeOut = 1;
        AnswerFetch(c.reply);
        Start(200);  // the server's copy is newer than ours
        // Requests add up over the cases, so the fetches of this one are counted from here.
        const std::size_t fetchesBefore = server.RequestsOn(kGetPath).size();
        Ops ops;
        AskAll(ops);
        archive->SetData("a", 2, "mine");
        archive->UploadSync();
        ASSERT_TRUE(sdktest::RunFramesUntil([&] { return ops.answers.size() == 3; }, 6000));
        for (const std::string& answer : ops.answers) EXPECT_NE(answer.find("failed"), std::string::npos) << answer;
        // A failed fetch goes back to None and not to a final state, which is what lets a later
        // operation ask again.
        EXPECT_EQ(archive->comparisonStatus(), ComparisonStatus::None);
        // The held write has not touched the document yet, so there is no change to upload.
        EXPECT_FALSE(archive->modifyFlag());
        // The stale copy stays as it was, nothing was sent, and the held write asked the server again.
        ASSERT_TRUE(sdktest::RunFramesUntil([&] {
            // The two fetches are the first one and the one made for the held write. Waiting for
            // None as well makes sure the second has failed before the script changes.
            return server.RequestsOn(kGetPath).size() == fetchesBefore + 2 && archive->comparisonStatus() == ComparisonStatus::None;
        }, 6000));
        EXPECT_TRUE(server.RequestsOn(kSyncPath).empty());
        EXPECT_EQ(PelJson::FromJson<PelSDKCloudArchive::CloudArchiveData>(engine::Prefs::Shared().GetString(kPrefKey)).WriteTime, 100);

        // The server answers: its copy is adopted and the held write lands on it before a later read.
        AnswerFetch({200, ServerAnswer(Document(300, {{"a", 1, "server a"}, {"b", 1, "server b"}}))});
        std::vector<std::string> read;
        archive->GetKeys(
            [&read](const CloudArchiveGetKeysResult& r) {
                for (const auto& k : r.KeyVersion) read.push_back(k.key + "@" + std::to_string(k.version));
            },
            [&read](const std::string& e) { read.push_back("failed: " + e); });
        ASSERT_TRUE(sdktest::RunFramesUntil([&] { return !read.empty(); }, 6000));
        // Key a shows the held write's version 2 over the server's 1, and b comes from the server.
        // The stale local copy had no b, so this also proves the adoption.
        EXPECT_EQ(read, (std::vector<std::string>{"a@2", "b@1"}));
        const auto stored = PelJson::FromJson<PelSDKCloudArchive::CloudArchiveData>(engine::Prefs::Shared().GetString(kPrefKey));
        ASSERT_EQ(stored.Items.size(), 2u);
        EXPECT_EQ(stored.Items[0].content, "mine");
        EXPECT_TRUE(archive->modifyFlag()) << "the write goes up with the next upload";
        engine::SceneObject::DestroyImmediate(archive->gameObject());
        // Callbacks refer to locals of this round, and a late reply could run into the next case,
        // so the client must be idle before the round ends.
        sdktest::RunFramesUntil([&] { return client->inFlightCount() == 0; }, 6000);
    }
}

TEST_F(PelSDKCloudArchiveTest, AFetchThatNeverAnswersEndsAtTheComparisonTimeOut) {
    int gets = 0;
    archive->ComparisonTimeOutSeconds = 2.0f;
    // This GET calls neither callback, so nothing but the archive's own 2 s limit can end the
    // wait.
    Start(200, [&gets](const std::string&, auto, auto) { ++gets; });
    Ops ops;
    AskAll(ops);
    sdktest::RunFrames(15);
    EXPECT_TRUE(ops.answers.empty());
    // 15 frames are 1.5 s, still inside the limit; ten more make 2.5 s and pass it.
    sdktest::RunFrames(10);
    ASSERT_EQ(ops.answers.size(), 3u);
    EXPECT_EQ(ops.answers[0], "keys failed: 拉取云存档 超时");
    EXPECT_EQ(gets, 1);
}

TEST_F(PelSDKCloudArchiveTest, TheDocumentIsUploadedEveryThirtySecondsOnlyWhenSomethingChanged) {
    // A stored time of 9000 against server version 0 skips the fetch, so the write below takes
    // effect at once.
    engine::Prefs::Shared().SetString(kPrefKey, Document(9000, {}));
    Start(0);
    archive->SetData("a", 1, "first");
    // 290 frames are 29 s, just short of the 30 s period.
    sdktest::RunFrames(290);
    EXPECT_TRUE(server.RequestsOn(kSyncPath).empty());
    ASSERT_TRUE(sdktest::RunFramesUntil([&] { return ends == 1; }, 400));
    EXPECT_EQ(server.RequestsOn(kSyncPath).size(), 1u);
    // A whole period without a write: no upload.
    sdktest::RunFrames(320);
    EXPECT_EQ(server.RequestsOn(kSyncPath).size(), 1u);
    EXPECT_EQ(begins, 1);
}

// A float has 24 significant bits. Near 1.8e12 its neighbouring values lie 2^17 = 131072 ms apart,
// so rounding alone could shift the clock by up to 65536 ms, far outside the 1000 ms allowed here.
TEST_F(PelSDKCloudArchiveTest, TheServerCorrectedClockKeepsTheMilliseconds) {
    engine::Prefs::Shared().SetString(kPrefKey, Document(9000, {}));
    Start(0);
    // A single-precision offset would be off by up to a minute at this size.
    EXPECT_NEAR(static_cast<double>(archive->DateNowTimeStampMillisecond()), static_cast<double>(kNowMillis), 1000.0);
}

}  // namespace
