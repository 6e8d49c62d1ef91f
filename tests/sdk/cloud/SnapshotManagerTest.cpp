// The store snapshot kept in memory: requests wait for a load answer, writes wait for a document,
// every applied write uploads the whole document, and a request the host never answers fails at
// its deadline.
#include <gtest/gtest.h>

#include "sdk/cloud/SarvoCloudArchiveManager.h"
#include "tests/sdk/SdkTestSupport.h"

namespace {

using namespace Pellon;

// Replaces all three of the manager's outside dependencies with lambdas: the load request, the
// upload and the deadline timer. AskKeys and AskData send read requests and turn whichever
// callback arrives into a line of text in answers, so one vector shows both outcome and order.
// Tests then act as the host through LoadComplete and OnSaveResult, or as the clock by calling a
// stored deadline. Reads made before a document exists stay pending until one of those two
// happens.
class SnapshotManagerTest : public sdktest::SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        Fresh();
    }
    // Called by SetUp and again by table tests, so that each row starts with a new manager and
    // empty records.
    void Fresh() {
        loads = 0;
        uploads.clear();
        deadlines.clear();
        answers.clear();
        // The third function takes the place of the timer. It keeps the callback instead of
        // waiting, so a test decides when, and in which order, deadlines expire.
        manager = SarvoCloudArchiveManager::CreateInstance(
            [this] { ++loads; }, [this](const std::string& json) { uploads.push_back(json); },
            [this](float seconds, std::function<void()> callback) {
                EXPECT_EQ(seconds, SarvoCloudArchiveManager::kRequestTimeOut);
                deadlines.push_back(std::move(callback));
            });
    }

    // Each key is followed by a space, giving "keys user_data@3 user_data@9 " for two items and
    // just "keys " for an empty document.
    void AskKeys() {
        manager->GetKeys(SarvoCloudArchiveGetKeys{[this](const CloudArchiveGetKeysResult& r) {
                                                      std::string text;
                                                      for (const auto& k : r.KeyVersion) text += k.key + "@" + std::to_string(k.version) + " ";
                                                      answers.push_back("keys " + text);
                                                  },
                                                  [this](const std::string& e) { answers.push_back("keys fail " + e); }});
    }
    // A missing key also comes through the success callback, as version -1 with empty content; the
    // failure callback is for a failed load or a missed deadline.
    void AskData(const std::string& key) {
        manager->GetData(SarvoCloudArchiveGetData{
            key,
            [this](const CloudArchiveGetDateResult& r) {
                answers.push_back("data " + r.Key + "@" + std::to_string(r.Version) + "=" + r.Content);
            },
            [this](const std::string& e) { answers.push_back("data fail " + e); }});
    }

    std::shared_ptr<SarvoCloudArchiveManager> manager;
    int loads = 0;
    std::vector<std::string> uploads;
    // Filled in the order the requests were made, which is what the tests index by.
    std::vector<std::function<void()>> deadlines;
    std::vector<std::string> answers;
};

TEST_F(SnapshotManagerTest, TheDocumentReadsAndWritesAsAnOrderedArray) {
    // The data field is a string that happens to hold escaped JSON, and it must not be parsed
    // further. Comparing ToJson with this text also fixes the field order key, version, data and
    // the absence of spaces.
    const std::string text = R"([{"key":"user_data","version":3,"data":"{\"coin\":5}"},{"key":"b","version":-1,"data":""}])";
    const auto document = SarvoGoogleCloudArchiveData::FromJson(text);
    ASSERT_EQ(document.items.size(), 2u);
    EXPECT_EQ(document.items[0], (ArchiveDataItem{"user_data", 3, "{\"coin\":5}"}));
    EXPECT_EQ(document.ToJson(), text);
    // The number is 2^53 + 1, which a double cannot hold: read through one, it would come back as
    // 9007199254740992.
    EXPECT_EQ(SarvoGoogleCloudArchiveData::FromJson(R"([{"key":"big","version":9007199254740993,"data":"x"}])").items[0].version,
              9007199254740993LL)
        << "versions are 64-bit";
    // In turn: not an array, an element that is not an object, a numeric key, a version given as
    // text, a truncated text, and null. The type of exception is left open.
    for (const char* bad : {"{}", "[1]", R"([{"key":1}])", R"([{"key":"a","version":"3"}])", "[", "null"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(SarvoGoogleCloudArchiveData::FromJson(bad), std::exception);
    }
}

TEST_F(SnapshotManagerTest, RequestsBeforeTheFirstLoadEachAskAndAreAllAnsweredByTheFirstAnswer) {
    AskKeys();
    AskKeys();
    AskData("user_data");
    AskData("missing");
    EXPECT_EQ(loads, 4) << "no guard against a load under way";
    EXPECT_TRUE(answers.empty());

    // The key appears twice on purpose. A key request lists both items, while a data request takes
    // the first match, version 3, and not the higher version 9.
    manager->LoadComplete(true, R"([{"key":"user_data","version":3,"data":"abc"},{"key":"user_data","version":9,"data":"second"}])");
    // Waiting requests are answered in the order they were made, across both kinds.
    EXPECT_EQ(answers, (std::vector<std::string>{"keys user_data@3 user_data@9 ", "keys user_data@3 user_data@9 ",
                                                 "data user_data@3=abc", "data missing@-1="}));
    ASSERT_EQ(uploads.size(), 1u) << "a successful load is followed by an upload";
    EXPECT_EQ(uploads[0], R"([{"key":"user_data","version":3,"data":"abc"},{"key":"user_data","version":9,"data":"second"}])");

    answers.clear();
    AskKeys();
    EXPECT_EQ(loads, 4) << "with a document requests are answered at once";
    EXPECT_EQ(answers, std::vector<std::string>{"keys user_data@3 user_data@9 "});
}

TEST_F(SnapshotManagerTest, WritesWaitForADocumentAndTheLatestWriteOfAKeyDecides) {
    manager->SetData(SarvoCloudArchiveSetData{"user_data", 1, "first"});
    // Replaces the waiting write of the same key, so "first" never reaches an upload.
    manager->SetData(SarvoCloudArchiveSetData{"user_data", 2, "second"});
    manager->SetData(SarvoCloudArchiveSetData{"other", 5, "o"});
    EXPECT_EQ(loads, 0) << "a write asks for no load";
    EXPECT_TRUE(uploads.empty());

    manager->LoadComplete(true, R"([{"key":"other","version":1,"data":"old"}])");
    ASSERT_EQ(uploads.size(), 1u);
    // Both waiting writes go out in a single upload: "other" changes from version 1 to 5 in its
    // place, and "user_data" is appended.
    EXPECT_EQ(uploads[0], R"([{"key":"other","version":5,"data":"o"},{"key":"user_data","version":2,"data":"second"}])");

    // With a document present the write is applied within the call, and the upload again holds all
    // items, not just the changed one.
    manager->SetData(SarvoCloudArchiveSetData{"user_data", 3, "third"});
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[1], R"([{"key":"other","version":5,"data":"o"},{"key":"user_data","version":3,"data":"third"}])");
}

TEST_F(SnapshotManagerTest, LoadAnswersFailOrGiveAnEmptyDocument) {
    struct Case {
        bool state;
        const char* text;
        const char* answer;  // of a waiting key request
        bool uploaded;
    };
    // A refused load passes the host's text on, whereas unreadable text and JSON that is not an
    // array both give the parse error. An empty text counts as an empty document, just like "[]".
    const Case cases[] = {
        {false, "host said no", "keys fail 读取云存档失败, host said no", false},
        {true, "not json", "keys fail 解析云存档失败，", false},
        {true, "{\"key\":\"a\"}", "keys fail 解析云存档失败，", false},
        {true, "", "keys ", true},
        {true, "[]", "keys ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Fresh();
        // Queued before the load, so that each row also shows what becomes of a waiting write.
        manager->SetData(SarvoCloudArchiveSetData{"k", 1, "v"});
        AskKeys();
        manager->LoadComplete(c.state, c.text);
        ASSERT_EQ(answers.size(), 1u);
        // Only the beginning is compared, since more text may follow it. The upload count below
        // tells the successful rows from the failed ones.
        EXPECT_TRUE(answers[0].starts_with(c.answer)) << answers[0];
        EXPECT_EQ(uploads.size(), c.uploaded ? 1u : 0u);
        if (!c.uploaded) {
            // The write is kept for the next load.
            manager->LoadComplete(true, "");
            // The empty text gives an empty document, and the queued write becomes its only item.
            ASSERT_EQ(uploads.size(), 1u);
            EXPECT_EQ(uploads[0], R"([{"key":"k","version":1,"data":"v"}])");
        }
    }
}

TEST_F(SnapshotManagerTest, AnUnreadableLoadKeepsTheEarlierDocument) {
    manager->LoadComplete(true, R"([{"key":"a","version":1,"data":"x"}])");
    AskData("a");
    answers.clear();
    // Answered at once from the document, so no request is waiting when the unreadable text
    // arrives.
    AskKeys();
    manager->LoadComplete(true, "garbage");
    AskData("a");
    EXPECT_EQ(answers.back(), "data a@1=x");
}

TEST_F(SnapshotManagerTest, ARequestTheHostNeverAnswersFailsAtItsDeadlineOnce) {
    AskKeys();
    AskData("user_data");
    // One deadline for each read request: index 0 belongs to the keys, index 1 to the data.
    ASSERT_EQ(deadlines.size(), 2u);
    // Only the first request fails; the data request keeps waiting for its own deadline or an
    // answer.
    deadlines[0]();
    EXPECT_EQ(answers, std::vector<std::string>{std::string("keys fail ") + SarvoCloudArchiveManager::kTimeOutError});
    AskKeys();  // asked after the first deadline: waits for its own
    manager->LoadComplete(true, R"([{"key":"user_data","version":2,"data":"d"}])");
    EXPECT_EQ(answers, (std::vector<std::string>{std::string("keys fail ") + SarvoCloudArchiveManager::kTimeOutError,
                                                 "keys user_data@2 ", "data user_data@2=d"}))
        << "the timed-out request is not answered again";
    // These two belong to requests that LoadComplete has already answered.
    deadlines[1]();
    deadlines[2]();
    EXPECT_EQ(answers.size(), 3u) << "deadlines of answered requests do nothing";
}

TEST_F(SnapshotManagerTest, TheDefaultDeadlineRunsOnGameTime) {
    // Leaving out the third argument selects the manager's own timer, which advances with the
    // frames.
    auto facadeTimed = SarvoCloudArchiveManager::CreateInstance([] {}, [](const std::string&) {});
    std::string failed;
    facadeTimed->GetKeys(SarvoCloudArchiveGetKeys{{}, [&failed](const std::string& e) { failed = e; }});
    // Converts the time-out into 0.1 s frames and stops 5 short, about half a second early. The 10
    // frames that follow pass the deadline by the same amount, leaving room for rounding on both
    // sides.
    sdktest::RunFrames(static_cast<int>(SarvoCloudArchiveManager::kRequestTimeOut / 0.1) - 5);
    EXPECT_TRUE(failed.empty());
    sdktest::RunFrames(10);
    EXPECT_EQ(failed, SarvoCloudArchiveManager::kTimeOutError);
}

TEST_F(SnapshotManagerTest, OnlyASuccessfulSaveEndsTheSync) {
    int ended = 0;
    // The handler refers to a local counter and the event is static, so it is cleared before the
    // test returns.
    PellonSdk::OnCloudArchiveSyncEndEvent.Add([&ended] { ++ended; });
    manager->OnSaveResult(false, "quota");
    EXPECT_EQ(ended, 0);
    manager->OnSaveResult(true, "");
    EXPECT_EQ(ended, 1);
    PellonSdk::OnCloudArchiveSyncEndEvent.ClearForTests();
}

}  // namespace
