// The local cloud store: its document in the preferences, across restarts, and broken documents.
#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "sdk/cloud/GetCloudArchiveDataHandler.h"
#include "sdk/cloud/GetCloudArchiveKeysHandler.h"
#include "sdk/cloud/LocalHostCloudArchiveServer.h"
#include "tests/sdk/SdkTestSupport.h"

namespace {

using namespace Pellon;
using Server = LocalHostCloudArchiveServer;

// The fixture works on the preferences file in the test's data directory. A store is started,
// written through its callbacks and read back either at once or after Restart, which leaves the
// file as the only link between the two runs.
class LocalCloudStoreTest : public sdktest::SdkTest {
protected:
    std::string PrefsFile() const { return data_ / "prefs.json"; }

    // A new process: the objects are gone and the preferences are read again from disk.
    void Restart() {
        // Both steps are needed. A store object left alive could answer from memory, and
        // preferences that were not read again would hide a write that never reached the file.
        engine::SceneManager::ResetAll();
        engine::Prefs::OpenShared(PrefsFile());
    }
    static Server* Started() {
        Server* server = Server::Instance();
        server->StartServer(30);
        return server;
    }
    // The callback writes to locals of this function, which works only because the store answers
    // before GetKeys returns; the check on answered guards that rule.
    static std::vector<ArchiveKeyInfo> Keys(Server* server) {
        std::vector<ArchiveKeyInfo> keys;
        bool answered = false;
        server->GetKeys(
            [&](const CloudArchiveGetKeysResult& r) {
                keys = r.KeyVersion;
                answered = true;
            },
            nullptr);
        EXPECT_TRUE(answered) << "answers come inside the call";
        return keys;
    }
    // If no answer came inside the call, the caller would get a default result, so tests compare
    // the key as well.
    static CloudArchiveGetDateResult Data(Server* server, const std::string& key) {
        CloudArchiveGetDateResult result;
        server->GetData(key, [&](const CloudArchiveGetDateResult& r) { result = r; }, nullptr);
        return result;
    }
    static const std::string Key() { return Server::KEY_LOCAL_HOST_CLOUD_ARCHIVE_SERVER_PLAYER_PREFS_KEY; }
};

TEST_F(LocalCloudStoreTest, KeyVersionAndContentRecordsSurviveARestart) {
    Server* server = Started();
    server->SetData("user_data", 3, R"({"coins":10})");
    server->SetData("settings", 1, "音乐=开");
    // Writing a key again replaces its record in place: user_data goes from version 3 to 4 and
    // stays ahead of settings.
    server->SetData("user_data", 4, R"({"coins":25})");
    EXPECT_EQ(Keys(server), (std::vector<ArchiveKeyInfo>{{"user_data", 4}, {"settings", 1}}));

    Restart();
    server = Started();
    EXPECT_EQ(Keys(server), (std::vector<ArchiveKeyInfo>{{"user_data", 4}, {"settings", 1}}));
    const auto data = Data(server, "user_data");
    EXPECT_EQ(data.Key, "user_data");
    EXPECT_EQ(data.Version, 4);
    EXPECT_EQ(data.Content, R"({"coins":25})");
    EXPECT_EQ(Data(server, "settings").Content, "音乐=开");

    // A missing key is a successful answer, not a failure: the key asked for, version 0 and empty
    // content.
    const auto none = Data(server, "never_written");
    EXPECT_EQ(none.Key, "never_written");
    EXPECT_EQ(none.Version, 0);
    EXPECT_EQ(none.Content, "");
    // The exact text is the stored format that later runs must read: one member per key, which
    // repeats the key inside, with content as an escaped string and Chinese text written as it is.
    EXPECT_EQ(engine::Prefs::Shared().GetString(Key()),
              R"({"user_data":{"Key":"user_data","Version":4,"Content":"{\"coins\":25}"},"settings":{"Key":"settings","Version":1,"Content":"音乐=开"}})");
}

TEST_F(LocalCloudStoreTest, ThroughTheFacadeOfAChannelWithoutCloudSaveAcrossARestart) {
    SetChannel(AppChannel::Test);
    PellonSdk::Instance()->CloudArchive_SetData("user_data", 7, "v7");
    // Nothing saves explicitly between the write and the restart, so the write itself has to reach
    // the file.
    Restart();
    SetChannel(AppChannel::Test);
    std::vector<ArchiveKeyInfo> keys;
    PellonSdk::Instance()->CloudArchive_GetKeys([&](const CloudArchiveGetKeysResult& r) { keys = r.KeyVersion; }, nullptr);
    EXPECT_EQ(keys, (std::vector<ArchiveKeyInfo>{{"user_data", 7}}));
    EXPECT_EQ(engine::SceneObject::Find(Server::kObjectName)->scene(), engine::SceneManager::SurvivorScene());
}

TEST_F(LocalCloudStoreTest, KeysComeInTheOrderTheStoredDocumentListsThem) {
    engine::Prefs::Shared().SetString(
        Key(), R"({"zeta":{"Key":"zeta","Version":2,"Content":"z"},"alpha":{"Key":"alpha","Version":9,"Content":"a"}})");
    // Zeta comes before alpha in the document; a store that sorted its keys would turn the two
    // around.
    EXPECT_EQ(Keys(Started()), (std::vector<ArchiveKeyInfo>{{"zeta", 2}, {"alpha", 9}}));
}

TEST_F(LocalCloudStoreTest, ABrokenDocumentStartsWithWhatReadsAndItsTextIsKept) {
    struct Case {
        const char* name;
        const char* stored;
        std::vector<ArchiveKeyInfo> keys;
        bool keptAside;
    };
    // White space counts as an empty store, so there is nothing to keep. In the last case only
    // item a is dropped and b still loads, but the full text is kept aside because part of it was
    // lost.
    const Case cases[] = {
        {"white space", " \n\t ", {}, false},
        {"not JSON", R"({"user_data":{"Key":)", {}, true},
        {"not an object", "[1,2]", {}, true},
        {"one broken item", R"({"a":{"Key":"a","Version":"x"},"b":{"Key":"b","Version":2,"Content":"ok"}})", {{"b", 2}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // The file outlives the restart, so the text kept aside by the case before must be deleted
        // or it would be taken for this one's.
        engine::Prefs::Shared().DeleteAll();
        engine::Prefs::Shared().SetString(Key(), c.stored);
        // The recorder has to exist before the store starts, because the document is read, and the
        // message logged, during the start.
        sdktest::LogRecorder log;
        Server* server = Started();
        EXPECT_EQ(Keys(server), c.keys);
        // The default separates a missing entry from one that is present but empty.
        const std::string aside = engine::Prefs::Shared().GetString(Key() + Server::kUnreadableSuffix, "<none>");
        EXPECT_EQ(aside, c.keptAside ? c.stored : "<none>");
        EXPECT_EQ(log.Contains("does not read"), c.keptAside);
        // The next write replaces the broken document; its text stays aside.
        server->SetData("fresh", 1, "x");
        if (c.keptAside) {
            EXPECT_EQ(engine::Prefs::Shared().GetString(Key() + Server::kUnreadableSuffix), c.stored);
        }
    }
}

// Zero and negative periods give 5 s, while 30 is taken as it is. The same store is started three
// times, and each start applies its own value.
TEST_F(LocalCloudStoreTest, TheAutomaticSyncTimeFallsBackToFiveSeconds) {
    Server* server = Server::Instance();
    server->StartServer(0);
    EXPECT_EQ(server->AutoSyncTime, 5.0f);
    server->StartServer(-3);
    EXPECT_EQ(server->AutoSyncTime, 5.0f);
    server->StartServer(30);
    EXPECT_EQ(server->AutoSyncTime, 30.0f);
    EXPECT_TRUE(server->IsRunning);
}

TEST(CloudAnswerHolderTest, AHolderAskedTwiceByItsIdAnswersOnlyTheFirstTime) {
    std::vector<std::string> got;
    auto data = CallBackHandler::Make<GetCloudArchiveDataHandler>(
        [&](const CloudArchiveGetDateResult& r) { got.push_back(r.Key + "@" + std::to_string(r.Version) + "=" + r.Content); },
        [&](const std::string& e) { got.push_back("fail " + e); });
    CallBackHandler::Run(data->GetCallBackID(), GetCloudArchiveDataHandler::ResultData{true, "user_data", 3, "c", ""});
    // The handler object is still held here, so its id can be used again, but the first run has
    // used up the callbacks. Otherwise "user_data@4=d" would appear in the list.
    CallBackHandler::Run(data->GetCallBackID(), GetCloudArchiveDataHandler::ResultData{true, "user_data", 4, "d", ""});

    auto keys = CallBackHandler::Make<GetCloudArchiveKeysHandler>(
        [&](const CloudArchiveGetKeysResult& r) { got.push_back("keys " + std::to_string(r.KeyVersion.size())); },
        [&](const std::string& e) { got.push_back("fail " + e); });
    CallBackHandler::Run(keys->GetCallBackID(), GetCloudArchiveKeysHandler::ResultData{false, {}, "offline"});
    // A failure uses up the holder just as a success does, so the good answer after "offline" is
    // dropped.
    CallBackHandler::Run(keys->GetCallBackID(), GetCloudArchiveKeysHandler::ResultData{true, {{"a", 1}}, ""});
    EXPECT_EQ(got, (std::vector<std::string>{"user_data@3=c", "fail offline"}));
}

}  // namespace
