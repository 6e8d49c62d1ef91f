// The platform cloud save against an archive service of the test's own on 127.0.0.1.
#include <gtest/gtest.h>

#include "sdk/cloud/DorvCloudArchive.h"
#include "tests/sdk/SdkTestSupport.h"
#include "tests/sdk/cloud/ScriptedServer.h"

namespace {

using namespace Pellon;
using sdktest::ScriptedServer;

// The archive base ends in "/" and every path begins with one.
const std::string kKeys = "/dorv_archive//user/archive/req_allkey";
const std::string kRead = "/dorv_archive//user/archive/req_64k";
const std::string kSave = "/dorv_archive//user/archive/save_64k_work";

// The fixture points the platform API setting at its own scripted server, so each sync, key list
// and read becomes a real HTTP exchange. Tests move the archive's clock by running frames, then
// judge it by the requests the server recorded, the keys still in Modifies and the two callback
// counters.
class DorvCloudArchiveTest : public sdktest::SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        SetChannel(AppChannel::Test);
        SdkSettings::Set(SdkSettings::kPlatformApiServer, server.Base());
        // AUTO_SYNC_TIME is static and changes during a run: one test below sees it at 20 after
        // the first automatic sync. It has to be set for every test, or the result would depend on
        // which test ran before.
        DorvCloudArchive::AUTO_SYNC_TIME = 5.0f;
        archive = DorvCloudArchive::CreateInstance();
        // The default script accepts every request. A test about failures or data replaces it
        // before it sends anything.
        server.SetScript([](const ScriptedServer::Seen&, int) { return ScriptedServer::Reply{200, R"({"ret":"ok"})"}; });
    }
    void TearDown() override {
        // The static is put back here too, so that code running after this fixture does not
        // inherit a period left by a test.
        DorvCloudArchive::AUTO_SYNC_TIME = 5.0f;
        SdkTest::TearDown();
    }
    // Until this call the archive has no user id and token. The counters belong to the fixture,
    // and ends rises only for a work whose records were all accepted, so it also tells success
    // from failure.
    void Login() {
        archive->Initialize(
            31337, "tok-abc", [this] { ++begins; }, [this] { ++ends; });
    }
    static Json Data(const ScriptedServer::Seen& s) { return Json::parse(s.body).at("data"); }
    // True when there is no work or the work is disposed, whether it succeeded or not. Tests of a
    // work that does not complete need this, because ends never moves for them. It is also true at
    // once if no upload has begun.
    bool WaitIdle() {
        return sdktest::RunFramesUntil([&] { return !archive->syncWork() || archive->syncWork()->IsDisposed(); });
    }

    // One answer to a key list request. Both callbacks set done, so a wait ends on failure too;
    // got stays empty unless the success callback ran.
    struct Keys {
        bool done = false;
        std::optional<CloudArchiveGetKeysResult> got;
        std::string error;
    };
    std::shared_ptr<Keys> GetKeys() {
        // The callbacks hold the shared pointer by value, so an answer that arrives after a test
        // has given up still writes to live memory.
        auto k = std::make_shared<Keys>();
        archive->GetArchiveKeys(
            [k](const CloudArchiveGetKeysResult& r) {
                k->got = r;
                k->done = true;
            },
            [k](const std::string& e) {
                k->error = e;
                k->done = true;
            });
        return k;
    }

    ScriptedServer server;
    DorvCloudArchive* archive = nullptr;
    int begins = 0, ends = 0;
};

TEST_F(DorvCloudArchiveTest, AnUploadSendsEveryChangedKeyInOrderUnderOneWorkId) {
    Login();
    struct Case {
        std::vector<std::string> keys;
        std::vector<std::string> work;
    };
    // Only the last record of a work is marked "end" and those before it "do", so a single key
    // goes out as "end" alone.
    for (const Case& c : {Case{{"a"}, {"end"}}, Case{{"a", "b", "c"}, {"do", "do", "end"}}}) {
        SCOPED_TRACE(c.keys.size());
        // The server's record grows over both cases. The first case sends one request, so the
        // second starts with before = 1 and finds its three records at indexes 1 to 3.
        const std::size_t before = server.RequestsOn(kSave).size();
        const int endsBefore = ends;
        // Versions count up from 10, so a, b and c carry 10, 11 and 12. Key a is written again in
        // the second case with the version already uploaded, and is still sent.
        for (std::size_t i = 0; i < c.keys.size(); ++i) archive->SetArchiveData(c.keys[i], 10 + i, "content-" + c.keys[i]);
        archive->UploadSyncArchive();
        ASSERT_TRUE(sdktest::RunFramesUntil([&] { return ends > endsBefore; }));
        const auto sent = server.RequestsOn(kSave);
        ASSERT_EQ(sent.size() - before, c.keys.size());
        const std::string workId = Data(sent[before]).at("work_id");
        for (std::size_t i = 0; i < c.keys.size(); ++i) {
            const Json body = Json::parse(sent[before + i].body);
            EXPECT_EQ(body.at("user_id"), 31337);
            EXPECT_EQ(body.at("user_token"), "tok-abc");
            const Json data = body.at("data");
            EXPECT_EQ(data.at("key"), c.keys[i]);
            EXPECT_EQ(data.at("version"), 10 + i);
            EXPECT_EQ(data.at("content"), "content-" + c.keys[i]);
            EXPECT_EQ(data.at("work"), c.work[i]);
            EXPECT_EQ(data.at("work_id"), workId);
        }
        EXPECT_TRUE(archive->Modifies.empty());
    }
    // The callbacks run once for each work, not for each record: four requests went out in two
    // works.
    EXPECT_EQ(begins, 2);
    EXPECT_EQ(ends, 2);
    // Members in wire order.
    EXPECT_EQ(server.RequestsOn(kSave)[0].body.rfind(R"({"user_id":31337,"user_token":"tok-abc","data":{"key":"a","version":10,)", 0), 0u);
}

TEST_F(DorvCloudArchiveTest, AWriteBeforeTheLoginIsKeptAndGoesWithTheFirstSync) {
    archive->SetArchiveData("early", 3, "kept");
    // The refusal comes inside the call. No frame runs between asking and the check that done is
    // set.
    auto k = GetKeys();
    EXPECT_TRUE(k->done);
    EXPECT_EQ(k->error, "userUnLogin");
    archive->UploadSyncArchive();  // not logged in: nothing to send yet
    // 80 frames of 0.1 s are 8 s, well past the 5 s period, so an automatic sync that ignored the
    // missing login would show up here.
    sdktest::RunFrames(80);        // no automatic sync before the login either
    EXPECT_TRUE(server.Requests().empty());

    Login();
    // The first automatic sync comes about 5 s after the login (0.1 s frames).
    sdktest::RunFrames(45);
    // 45 frames make 4.5 s since the login. The 8 s spent before it must not count towards the
    // period, or the request would already be there.
    EXPECT_TRUE(server.Requests().empty());
    ASSERT_TRUE(sdktest::RunFramesUntil([&] { return ends == 1; }, 200));
    const auto sent = server.RequestsOn(kSave);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Data(sent[0]).at("key"), "early");
    EXPECT_EQ(Data(sent[0]).at("content"), "kept");
    // The short period holds for the first automatic sync only; after it the archive itself raises
    // the static to 20 s.
    EXPECT_EQ(DorvCloudArchive::AUTO_SYNC_TIME, 20.0f);
}

TEST_F(DorvCloudArchiveTest, KeyListAnswersAndFailures) {
    Login();
    struct Case {
        const char* name;
        ScriptedServer::Reply reply;
        bool ok;
        std::vector<ArchiveKeyInfo> keys;
        std::string errorStart;
    };
    const std::string garbage = "<html>busy</html>";
    // A 200 answer that can't be used fails with its own body as the error text, while a bad
    // status gives a text built by the client side. An empty object in place of the key array is a
    // valid answer meaning no keys.
    const Case cases[] = {
        {"two keys", {200, R"({"ret":"ok","data":{"keys":[{"key":"a","version":2},{"key":"b","version":7}],"count":2}})"},
         true, {{"a", 2}, {"b", 7}}, ""},
        {"empty object for no keys", {200, R"({"ret":"ok","data":{"keys":{},"count":0}})"}, true, {}, ""},
        {"ret not ok", {200, R"({"ret":"fail","data":{}})"}, false, {}, R"({"ret":"fail")"},
        {"garbage body", {200, garbage}, false, {}, garbage},
        {"no ret", {200, R"({"data":{"keys":[]}})"}, false, {}, R"({"data")"},
        {"keys of the wrong kind", {200, R"({"ret":"ok","data":{"keys":"a,b"}})"}, false, {}, R"({"ret":"ok")"},
        {"status 500", {500, "down"}, false, {}, "ajaxError "},
        {"status 202", {202, "{}"}, false, {}, "httpStatusError:202"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.SetScript([&](const ScriptedServer::Seen&, int) { return c.reply; });
        auto k = GetKeys();
        ASSERT_TRUE(sdktest::RunFramesUntil([&] { return k->done; }));
        EXPECT_EQ(k->got.has_value(), c.ok);
        // Error texts are compared by their start: rfind(x, 0) can match at position 0 only, so
        // whatever follows "ajaxError " is left open.
        if (c.ok) EXPECT_EQ(k->got->KeyVersion, c.keys);
        else EXPECT_EQ(k->error.rfind(c.errorStart, 0), 0u) << k->error;
    }
    // With nothing to ask for, data is still sent as an empty object and not left out.
    EXPECT_EQ(server.RequestsOn(kKeys).back().body, R"({"user_id":31337,"user_token":"tok-abc","data":{}})");
}

TEST_F(DorvCloudArchiveTest, ARequestWithoutAnswerEndsAtItsTimeOut) {
    Login();
    archive->TimeOutSeconds = 1;
    // The third value holds the answer back far beyond the one-second limit set above, so the
    // time-out has to end the request.
    server.SetScript([](const ScriptedServer::Seen&, int) { return ScriptedServer::Reply{200, R"({"ret":"ok"})", 3000}; });
    auto k = GetKeys();
    ASSERT_TRUE(sdktest::RunFramesUntil([&] { return k->done; }, 6000));
    EXPECT_FALSE(k->got);
    EXPECT_EQ(k->error.rfind("ajaxError ", 0), 0u) << k->error;
}

TEST_F(DorvCloudArchiveTest, AReadOfAKeyNeverSavedAnswersTheKeyWithVersionZero) {
    Login();
    struct Case {
        const char* answer;
        CloudArchiveGetDateResult want;
    };
    // For a key it does not have, the server answers with an empty key. The result must still name
    // slot1, the key that was asked for, so a caller can match the answer to its question.
    for (const Case& c : {Case{R"({"ret":"ok","data":{"version":0,"key":"","content":""}})", {"slot1", 0, ""}},
                          Case{R"({"ret":"ok","data":{"version":9,"key":"slot1","content":"{\"coins\":5}"}})",
                               {"slot1", 9, R"({"coins":5})"}}}) {
        SCOPED_TRACE(c.answer);
        server.SetScript([&](const ScriptedServer::Seen&, int) { return ScriptedServer::Reply{200, c.answer}; });
        // The optional tells "not answered yet" from an answer with version 0 and empty content,
        // which would look like a default result.
        std::optional<CloudArchiveGetDateResult> got;
        archive->GetArchiveData("slot1", [&](const CloudArchiveGetDateResult& r) { got = r; }, [](const std::string&) {});
        ASSERT_TRUE(sdktest::RunFramesUntil([&] { return got.has_value(); }));
        EXPECT_EQ(got->Key, c.want.Key);
        EXPECT_EQ(got->Version, c.want.Version);
        EXPECT_EQ(got->Content, c.want.Content);
    }
    EXPECT_EQ(Data(server.RequestsOn(kRead).back()), Json::parse(R"({"key":"slot1"})"));
}

TEST_F(DorvCloudArchiveTest, AWriteDuringAnUploadKeepsEveryKeyForTheNextSync) {
    Login();
    archive->SetArchiveData("a", 1, "one");
    archive->SetArchiveData("b", 1, "two");
    archive->UploadSyncArchive();
    archive->SetArchiveData("b", 2, "two again");  // no answer comes inside a call: the work is still sending
    ASSERT_TRUE(WaitIdle());
    // The work under way is not cut short by the new write: both of its records still go out.
    EXPECT_EQ(server.RequestsOn(kSave).size(), 2u);
    EXPECT_EQ(ends, 0);
    // Key a was not written again, yet it stays as well. A write during a work keeps the whole
    // set, and the work's end is not reported.
    ASSERT_EQ(archive->Modifies.size(), 2u);

    archive->UploadSyncArchive();
    ASSERT_TRUE(sdktest::RunFramesUntil([&] { return ends == 1; }));
    const auto sent = server.RequestsOn(kSave);
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(Data(sent[2]).at("key"), "a");
    EXPECT_EQ(Data(sent[3]).at("content"), "two again");
    // The repeat is a work of its own. Requests 0 and 1 belong to the first work, 2 and 3 to the
    // second.
    EXPECT_NE(Data(sent[2]).at("work_id"), Data(sent[0]).at("work_id"));
    EXPECT_TRUE(archive->Modifies.empty());
}

TEST_F(DorvCloudArchiveTest, AFailedRecordStopsTheWorkAndTheWholeSetGoesAgainAboutThreeSecondsLater) {
    Login();
    // With a 20 s period the early repeat can only come from the failure handling, not from the
    // ordinary sync, which at 5 s would be hard to tell apart.
    DorvCloudArchive::AUTO_SYNC_TIME = 20.0f;
    // The second record of the first work fails; everything after answers ok.
    server.SetScript([](const ScriptedServer::Seen&, int earlier) {
        // The script's number is the count of earlier requests, so 1 picks out the second request.
        return earlier == 1 ? ScriptedServer::Reply{200, R"({"ret":"busy"})"} : ScriptedServer::Reply{200, R"({"ret":"ok"})"};
    });
    for (const char* key : {"a", "b", "c"}) archive->SetArchiveData(key, 1, key);
    archive->UploadSyncArchive();
    ASSERT_TRUE(WaitIdle());
    sdktest::RunFrames(2);
    EXPECT_EQ(server.RequestsOn(kSave).size(), 2u);  // the third record was never sent
    // Key a had been accepted before the failure but is kept with the others, since a set counts
    // as uploaded only when its whole work succeeds.
    EXPECT_EQ(archive->Modifies.size(), 3u);
    EXPECT_EQ(ends, 0);
    // CurrentSyncTime counts up to AUTO_SYNC_TIME. Moved to 17 of 20 after the failure, it leaves
    // about 3 s.
    EXPECT_GE(archive->CurrentSyncTime, 17.0f);

    // Next attempt within about 3 s, with all three keys under a new work id.
    sdktest::RunFrames(25);
    // 2 and 25 frames make 2.7 s since the failure was seen, still short of the 3 s.
    EXPECT_EQ(server.RequestsOn(kSave).size(), 2u);
    ASSERT_TRUE(sdktest::RunFramesUntil([&] { return ends == 1; }, 200));
    const auto sent = server.RequestsOn(kSave);
    // Two requests from the failed work and three from the repeat, which therefore holds indexes 2
    // to 4.
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(Data(sent[4]).at("work"), "end");
    EXPECT_EQ(Data(sent[2]).at("work_id"), Data(sent[4]).at("work_id"));
    EXPECT_NE(Data(sent[2]).at("work_id"), Data(sent[0]).at("work_id"));
    EXPECT_TRUE(archive->Modifies.empty());
}

TEST(DorvArchiveSyncWorkTest, AWorkIdIsMillisecondsAndANumberBelowFiftyThousand) {
    // Twenty ids are checked because a single one could fall inside the range by luck.
    for (int i = 0; i < 20; ++i) {
        const std::string id = DorvArchiveSyncWork::NewWorkId();
        const std::size_t underscore = id.find('_');
        ASSERT_NE(underscore, std::string::npos) << id;
        // A time in seconds has ten digits and would fail this bound, so it pins the unit to
        // milliseconds.
        EXPECT_GT(std::stoll(id.substr(0, underscore)), 1600000000000LL) << id;
        const int n = std::stoi(id.substr(underscore + 1));
        EXPECT_GE(n, 1);
        EXPECT_LT(n, 50000);
    }
}

}  // namespace
