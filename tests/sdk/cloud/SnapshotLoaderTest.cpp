// The snapshot holder with a local copy: it loads once, keeps the newer of the cloud's and the local
// copy, and uploads a changed document on its timer.
#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "sdk/cloud/SarvoCloudArchiveLoader.h"
#include "sdk/core/PellonSdk.h"
#include "tests/sdk/SdkTestSupport.h"

namespace {

using namespace Pellon;

// Stands in for the host with two lambdas, one counting load requests and one recording uploaded
// documents, and checks what the loader does with the answers. Tests play the host by calling
// LoadComplete and OnSaveResult themselves, and use RunFrames to let waiting tasks and the upload
// timer progress. The local copy is a real file in the fixture's data folder, so a test can seed
// it beforehand and compare it afterwards. The loader needs Initialize before LoadingAsync, and a
// loaded document before SetArchiveData.
class SnapshotLoaderTest : public sdktest::SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        // The switch is static, so TearDown has to turn it off again or it would carry over to
        // later tests in the same process.
        engine::Files::SetAsyncWritesInline(true);
        loader = SarvoCloudArchiveLoader::CreateInstance([this] { ++loads; },
                                                         [this](const std::string& json) { uploads.push_back(json); });
    }
    void TearDown() override {
        engine::Files::WaitForAsyncWrites();
        engine::Files::SetAsyncWritesInline(false);
        SdkTest::TearDown();
    }
    // The file name contains the user id, so this matches only a loader initialized with
    // "player-7".
    std::string LocalPath() const { return data_ / "_player-7_archive.bin"; }
    // "(none)" stands for a file that could not be read, which keeps it apart from an empty one.
    std::string Local() const {
        engine::Files::WaitForAsyncWrites();
        return engine::Files::ReadAllText(LocalPath()).value_or("(none)");
    }

    // Borrowed: the fixture never frees it.
    SarvoCloudArchiveLoader* loader = nullptr;
    int loads = 0;
    std::vector<std::string> uploads;
};

TEST_F(SnapshotLoaderTest, LoadingNeedsAUserAndAsksTheHostOnceUntilItAnswers) {
    engine::Task<> early = loader->LoadingAsync();
    ASSERT_TRUE(early.IsFaulted());
    EXPECT_THROW(early.result(), std::runtime_error);
    EXPECT_EQ(loads, 0);

    // From here on the same call that faulted above is allowed, because there is now a user to
    // load for.
    loader->Initialize("player-7");
    loader->Initialize("someone-else");
    EXPECT_EQ(loader->localArchivePath(), LocalPath()) << "only the first user counts";

    engine::Task<> first = loader->LoadingAsync();
    // Both waiters share one host request, and passing frames neither finish them nor trigger
    // another.
    engine::Task<> second = loader->LoadingAsync();
    sdktest::RunFrames(5);
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(first.isDone());

    const std::string cloud = R"([{"key":"save","version":3,"data":"abc"}])";
    loader->LoadComplete(true, cloud);
    sdktest::RunFrames(2);
    EXPECT_TRUE(first.isDone() && second.isDone());
    EXPECT_EQ(loader->GetArchiveData("save").Content, "abc");
    // Version -1 marks an absent key, so a caller can tell it from an item stored at version 0.
    EXPECT_EQ(loader->GetArchiveData("missing").Version, -1);
    EXPECT_EQ(Local(), cloud) << "the loaded document is kept locally";
    EXPECT_TRUE(loader->LoadingAsync().isDone());
    EXPECT_EQ(loads, 1) << "a loaded document is not asked for again";

    // If this empty array replaced the document, the key count below would be 0.
    loader->LoadComplete(true, "[]");
    EXPECT_EQ(loader->GetKeys().KeyVersion.size(), 1u) << "a later answer does not replace the document";
}

TEST_F(SnapshotLoaderTest, TheLocalCopyWinsOnlyWhenTheCloudIsOlder) {
    struct Case {
        const char* local;  // nullptr: no local file
        const char* cloud;
        const char* kept;
    };
    // A tie at version 5 goes to the cloud. An unreadable or empty cloud text loses even to a
    // local version 0, while an empty or broken local copy loses even to a cloud version of -5.
    // With neither side readable the document is empty, and so is the content of "a".
    const Case cases[] = {
        {R"([{"key":"a","version":5,"data":"local"}])", R"([{"key":"a","version":3,"data":"cloud"}])", "local"},
        {R"([{"key":"a","version":5,"data":"local"}])", R"([{"key":"a","version":5,"data":"cloud"}])", "cloud"},
        {R"([{"key":"a","version":5,"data":"local"}])", R"([{"key":"a","version":7,"data":"cloud"}])", "cloud"},
        {R"([{"key":"a","version":0,"data":"local"}])", "not json", "local"},
        {R"([{"key":"a","version":0,"data":"local"}])", "", "local"},
        {"[]", R"([{"key":"a","version":-5,"data":"cloud"}])", "cloud"},
        {"broken copy", R"([{"key":"a","version":1,"data":"cloud"}])", "cloud"},
        {nullptr, "not json", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.local ? c.local : "no local") + " / " + c.cloud);
        // Each round leaves a file behind through LoadComplete, so without this the nullptr row
        // would find the copy of the row before it.
        engine::Files::Delete(LocalPath());
        if (c.local) {
            ASSERT_TRUE(engine::Files::WriteAllText(LocalPath(), c.local));
        }
        // Empty callbacks are enough here: LoadingAsync is not called and no frames run.
        auto* fresh = SarvoCloudArchiveLoader::CreateInstance({}, {});
        fresh->Initialize("player-7");
        fresh->LoadComplete(true, c.cloud);
        ASSERT_TRUE(fresh->IsSuccess());
        EXPECT_EQ(fresh->GetArchiveData("a").Content, c.kept);
        // Whichever side wins is written back, so file and memory agree after the load.
        EXPECT_EQ(Local(), fresh->ArchiveData->ToJson());
    }
}

TEST_F(SnapshotLoaderTest, AFailedLoadEndsTheWaitWithoutADocument) {
    loader->Initialize("player-7");
    engine::Task<> wait = loader->LoadingAsync();
    loader->LoadComplete(false, "offline");
    sdktest::RunFrames(2);
    // The task ends on failure too, so a caller has to look at IsSuccess before using the
    // document.
    EXPECT_TRUE(wait.isDone());
    EXPECT_FALSE(loader->IsSuccess());
    EXPECT_EQ(loader->Error, "load error");
    EXPECT_FALSE(loader->SetArchiveData("a", 1, "x")) << "nothing to write into yet";
    EXPECT_EQ(Local(), "(none)");
}

TEST_F(SnapshotLoaderTest, AChangedDocumentGoesUpOnTheTimerOnce) {
    int begun = 0, ended = 0;
    // The events are static and these lambdas refer to local counters, hence the ClearForTests
    // calls at the end.
    PellonSdk::OnCloudArchiveSyncBeginEvent.Add([&begun] { ++begun; });
    PellonSdk::OnCloudArchiveSyncEndEvent.Add([&ended] { ++ended; });
    loader->Initialize("player-7");
    loader->LoadingAsync();
    loader->LoadComplete(true, R"([{"key":"a","version":1,"data":"old"}])");
    ASSERT_TRUE(loader->SetArchiveData("a", 2, "new"));
    ASSERT_TRUE(loader->SetArchiveData("b", 1, "more"));
    // An existing key is changed in its place and a new one is appended, so the order of the array
    // is predictable.
    const std::string expected = R"([{"key":"a","version":2,"data":"new"},{"key":"b","version":1,"data":"more"}])";
    EXPECT_EQ(Local(), expected) << "every write is kept locally at once";

    sdktest::RunFrames(250);  // 25 s of 0.1 s frames
    EXPECT_TRUE(uploads.empty());
    // Now at 35 s in total, so the upload falls between 25 s and 35 s and carries both writes in
    // one document.
    sdktest::RunFrames(100);
    EXPECT_EQ(uploads, std::vector<std::string>{expected});
    EXPECT_EQ(begun, 1);
    // Another 40 s is longer than that whole span, so a repeated upload would have shown up.
    sdktest::RunFrames(400);
    EXPECT_EQ(uploads.size(), 1u) << "an unchanged document is not sent again";

    loader->OnSaveResult(false);
    EXPECT_EQ(ended, 0);
    loader->OnSaveResult(true);
    EXPECT_EQ(ended, 1);
    PellonSdk::OnCloudArchiveSyncBeginEvent.ClearForTests();
    PellonSdk::OnCloudArchiveSyncEndEvent.ClearForTests();
}

}  // namespace
