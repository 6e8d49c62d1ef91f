// The store's snapshot cloud save through the host: the load answer, the whole document going up
// after every applied write, versions, the save answer, and requests the host leaves unanswered.
#include <gtest/gtest.h>

#include "sdk/cloud/SarvoCloudArchiveManager.h"
#include "tests/sdk/channels/StoreHostFixture.h"

namespace {

using namespace Pellon;

// Successes and failures go into one list of texts, so a single comparison checks order, count and
// content. A success reads key@version=content and a failure reads "fail " and its message.
class StoreSnapshotTest : public sdktest::StoreHostTest {
protected:
    void AskData(const std::string& key) {
        Sdk()->CloudArchive_GetData(
            key, [this](const CloudArchiveGetDateResult& r) { answers.push_back(r.Key + "@" + std::to_string(r.Version) + "=" + r.Content); },
            [this](const std::string& e) { answers.push_back("fail " + e); });
    }
    std::vector<std::string> answers;
};

TEST_F(StoreSnapshotTest, LoadedDocumentAnswersReadsAndGoesUpWholeAfterEveryWrite) {
    // The save document is JSON text inside the answer's JSON, and the stored value is JSON text
    // again, hence the doubled escapes. The load's state is a boolean and the save's is the text
    // "True"; both have to count as success.
    Start(R"(on loadSnapshot OnGameResult {"type":2,"state":true,"data":"[{\"key\":\"user_data\",\"version\":1700000000123,\"data\":\"{\\\"coin\\\":5}\"}]"})"
          "\n"
          R"(on saveSnapshot OnGameResult {"type":1,"state":"True","data":"saved"})"
          "\n");
    int synced = 0;
    // The event is static and the handler refers to a local counter, so it has to be cleared
    // before the test returns.
    PellonSdk::OnCloudArchiveSyncEndEvent.Add([&synced] { ++synced; });

    std::vector<std::string> keys;
    Sdk()->CloudArchive_GetKeys(
        [&keys](const CloudArchiveGetKeysResult& r) {
            for (const auto& k : r.KeyVersion) keys.push_back(k.key + "@" + std::to_string(k.version));
        },
        {});
    AskData("user_data");
    AskData("missing");
    // Three reads made before an answer send three loads: one for the keys and two for the data.
    EXPECT_EQ(ArgsOf("loadSnapshot").size(), 3u);
    EXPECT_TRUE(answers.empty()) << "nothing is answered before the host's load";
    sdktest::RunFrames(3);
    EXPECT_EQ(keys, std::vector<std::string>{"user_data@1700000000123"});
    // A missing key is a successful answer with version -1 and empty content, not a failure.
    EXPECT_EQ(answers, (std::vector<std::string>{"user_data@1700000000123={\"coin\":5}", "missing@-1="}));

    const std::string loaded = R"([{"key":"user_data","version":1700000000123,"data":"{\"coin\":5}"}])";
    ASSERT_FALSE(ArgsOf("saveSnapshot").empty());
    // No write has been made yet, so this first upload comes from the load itself.
    EXPECT_EQ(ArgsOf("saveSnapshot").front(), loaded) << "the loaded document goes back up";

    // The first write replaces an existing key in its place and the second appends a new one. The
    // last upload must therefore hold both, with user_data still first.
    Sdk()->CloudArchive_SetData("user_data", 1700000000999, "{\"coin\":7}");
    Sdk()->CloudArchive_SetData("settings", 2, "on");
    sdktest::RunFrames(3);
    EXPECT_EQ(ArgsOf("saveSnapshot").back(),
              R"([{"key":"user_data","version":1700000000999,"data":"{\"coin\":7}"},{"key":"settings","version":2,"data":"on"}])");
    // A lower bound: the loaded document and the two writes make three, and the count of uploads
    // after the three load answers is left open.
    EXPECT_GE(synced, 3) << "each saved answer ends a sync";

    answers.clear();
    // No frame runs between the question and the check, so the answer has to come inside the call.
    AskData("user_data");
    EXPECT_EQ(answers, std::vector<std::string>{"user_data@1700000000999={\"coin\":7}"}) << "answered from memory";
    PellonSdk::OnCloudArchiveSyncEndEvent.ClearForTests();
}

TEST_F(StoreSnapshotTest, AWriteBeforeAnyLoadWaitsForTheLoadAnswer) {
    // An empty data text with state true stands for an empty save, unlike unreadable text, which
    // fails.
    Start(R"(on loadSnapshot +5 OnGameResult {"type":2,"state":true,"data":""})"
          "\n");
    Sdk()->CloudArchive_SetData("user_data", 3, "early");
    sdktest::RunFrames(3);
    EXPECT_TRUE(ArgsOf("saveSnapshot").empty());
    EXPECT_TRUE(ArgsOf("loadSnapshot").empty()) << "a write asks for no load";
    // This read triggers the load that the earlier write has been waiting for. Seven frames
    // outlast the +5 delay.
    AskData("user_data");
    sdktest::RunFrames(7);
    // The held write is applied before the upload and before the read is answered, so both show
    // version 3.
    EXPECT_EQ(ArgsOf("saveSnapshot"), std::vector<std::string>{R"([{"key":"user_data","version":3,"data":"early"}])"});
    EXPECT_EQ(answers, std::vector<std::string>{"user_data@3=early"});
}

TEST_F(StoreSnapshotTest, FailedUnreadableAndUnansweredLoadsEndInAFailure) {
    struct Case {
        const char* name;
        std::string scenario;
        int frames;
        std::string answer;
    };
    // The two timeout cases divide the limit by the 0.1 s frame that Start sets and add five
    // frames of slack. An answer without a type matches no request, so that load ends in the
    // timeout as well.
    const Case cases[] = {
        {"refused", R"(on loadSnapshot OnGameResult {"type":2,"state":false,"data":"not signed in"})", 3,
         "fail 读取云存档失败, not signed in"},
        {"unreadable", R"(on loadSnapshot OnGameResult {"type":2,"state":true,"data":"{broken"})", 3, "fail 解析云存档失败，"},
        {"the call fails", "fail loadSnapshot", 1, "fail 读取云存档失败, loadSnapshot failed"},
        {"never answered", "", static_cast<int>(SarvoCloudArchiveManager::kRequestTimeOut / 0.1) + 5,
         std::string("fail ") + SarvoCloudArchiveManager::kTimeOutError},
        {"an unknown type", R"(on loadSnapshot OnGameResult {"state":true,"data":"[]"})",
         static_cast<int>(SarvoCloudArchiveManager::kRequestTimeOut / 0.1) + 5,
         std::string("fail ") + SarvoCloudArchiveManager::kTimeOutError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        Start(c.scenario + "\n");
        AskData("user_data");
        sdktest::RunFrames(c.frames);
        ASSERT_EQ(answers.size(), 1u);
        // Only the start is compared because the unreadable case may carry the parser's own words
        // after the prefix.
        EXPECT_TRUE(answers[0].starts_with(c.answer)) << answers[0];
        // After a failed load nothing may go up, or a save that could not be read would be
        // replaced by an empty one.
        EXPECT_TRUE(ArgsOf("saveSnapshot").empty());
    }
}

TEST_F(StoreSnapshotTest, AFailedSaveEndsNoSync) {
    Start(R"(on loadSnapshot OnGameResult {"type":2,"state":true,"data":"[]"})"
          "\n"
          R"(on saveSnapshot OnGameResult {"type":1,"state":false,"data":"quota"})"
          "\n");
    int synced = 0;
    PellonSdk::OnCloudArchiveSyncEndEvent.Add([&synced] { ++synced; });
    AskData("k");
    sdktest::RunFrames(4);
    Sdk()->CloudArchive_SetData("k", 1, "v");
    sdktest::RunFrames(4);
    // One upload follows the load and one follows the write: a refused save does not stop the
    // next.
    EXPECT_EQ(ArgsOf("saveSnapshot").size(), 2u);
    EXPECT_EQ(synced, 0);
    PellonSdk::OnCloudArchiveSyncEndEvent.ClearForTests();
}

}  // namespace
