// Asset packs through the host: a completed pack is copied under the pack root before the game's
// receiver hears of it, files already equal are left alone, and names from the host that point
// elsewhere are refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/Files.h"
#include "sdk/pad/PlayAssetDeliveryPaths.h"
#include "tests/sdk/channels/StoreHostFixture.h"

namespace {

namespace fs = std::filesystem;
using namespace Pellon;

// Creates the parent folders first, because a file stream does not make missing folders. Opening
// truncates, so a second call on the same path replaces the text. The stream is a temporary that
// closes at the end of its statement, so the bytes are on disk on return.
void Write(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The answers are recorded in two lists filled by the same callback, so entry i of heard and entry
// i of copiedWhenHeard describe the same answer.
class StorePacksTest : public sdktest::StoreHostTest {
protected:
    // The pack is laid out before any scenario starts, since the scenarios name its folder as the
    // answer of getAssetPath.
    void SetUp() override {
        StoreHostTest::SetUp();
        pack = device.path() + "/pack_a";
        Write(pack + "/assets/aa/Android/catalog.json", "catalog");
        Write(pack + "/assets/aa/Android/ui.bundle", "ui");
    }
    std::string Root() const { return PlayAssetDeliveryPaths::RuntimePathRoot(); }
    // One request can be answered more than once, as with status 2 and then status 4, which is why
    // the receiver appends instead of assigning.
    void Request(const std::string& name) {
        Sdk()->RequestAssetDelivery(name, [this](const std::string& code, const std::string& data) {
            heard.push_back(code + " " + data);
            // The copy is done before the receiver runs.
            copiedWhenHeard.push_back(fs::exists(Root() + "/aa/Android/ui.bundle"));
        });
    }
    testing_support::TempFolder device;
    std::string pack;
    std::vector<std::string> heard;
    std::vector<bool> copiedWhenHeard;
};

TEST_F(StorePacksTest, ACompletedPackIsCopiedBeforeTheReceiverAndEqualFilesAreSkippedLater) {
    // The marks #1 and #2 tie an answer to the first or second request, and +2 holds the completed
    // answer back behind the status 2 one. The last answer lists status before packName, so the
    // fields must be found in either order.
    Start("return getAssetPath " + pack + "\n" +
          R"(on requestAssetDelivery#1 OnPadResult {"code":"2","data":"{packName=pack_a, status=2}"})" + "\n" +
          R"(on requestAssetDelivery#1 +2 OnPadResult {"code":"4","data":"{packName=pack_a, status=4}"})" + "\n" +
          R"(on requestAssetDelivery#2 OnPadResult {"code":"4","data":"{status=4, packName=pack_a}"})" + "\n");
    PellonSdk::LOG_MODE = true;
    sdktest::LogRecorder log;
    Request("pack_a");
    // One frame brings the status 2 answer while the delayed one is still outstanding.
    sdktest::RunFrames(1);
    EXPECT_EQ(heard, std::vector<std::string>{"2 {packName=pack_a, status=2}"}) << "other codes copy nothing";
    EXPECT_EQ(copiedWhenHeard, std::vector<bool>{false});
    sdktest::RunFrames(3);
    EXPECT_EQ(heard.size(), 2u);
    // The flag was taken inside the second callback, so true proves the copy came first, not just
    // that it happened by now.
    EXPECT_EQ(copiedWhenHeard.back(), true);
    EXPECT_EQ(engine::Files::ReadAllText(Root() + "/aa/Android/catalog.json").value_or(""), "catalog");
    // The pack's assets folder is dropped in the copy: pack_a/assets/aa/... lands under the root
    // as aa/...
    EXPECT_EQ(PlayAssetDeliveryPaths::RuntimePath(), Root() + "/aa");

    // The catalog changes while ui.bundle stays equal, so the second delivery has one file to copy
    // and one to skip.
    Write(pack + "/assets/aa/Android/catalog.json", "catalog 2");
    Request("pack_a");
    sdktest::RunFrames(3);
    EXPECT_EQ(engine::Files::ReadAllText(Root() + "/aa/Android/catalog.json").value_or(""), "catalog 2");
    EXPECT_TRUE(log.Contains("[PAD][文件一致，跳过复制]from：" + pack + "/assets/aa/Android/ui.bundle"));
    EXPECT_TRUE(log.Contains("[PAD][复制文件]从 " + pack + "/assets/aa/Android/catalog.json"));
    EXPECT_EQ(ArgsOf("requestAssetDelivery"), (std::vector<std::string>{"pack_a", "pack_a"}));
    // Three answers arrived but the path was asked for twice: status 2 asks for none.
    EXPECT_EQ(ArgsOf("getAssetPath"), (std::vector<std::string>{"pack_a", "pack_a"}));
}

TEST_F(StorePacksTest, NamesAndFoldersThatPointElsewhereAreRefusedAndTheReceiverStillHears) {
    // The link leads out of the pack to the folder above the device folder, and it lies beside the
    // regular files.
    fs::create_symlink(device.path() + "/../", pack + "/assets/up");
    struct Case {
        const char* name;
        std::string scenario;
        bool askedForPath;
    };
    // The first two cases fail on the name, before getAssetPath is called. The others have a
    // usable name, so the path is asked for. The folder with .. resolves to the real pack, so it
    // tests the form of the path and not where it ends.
    const Case cases[] = {
        {"no pack name", R"(on requestAssetDelivery OnPadResult {"code":"4","data":"{status=4}"})", false},
        {"a pack name with a path", R"(on requestAssetDelivery OnPadResult {"code":"4","data":"{packName=../../etc, status=4}"})",
         false},
        {"a relative folder", "return getAssetPath pack_a\n" + std::string(R"(on requestAssetDelivery OnPadResult {"code":"4","data":"{packName=pack_a}"})"),
         true},
        {"a folder with ..", "return getAssetPath " + pack + "/../pack_a\n" +
                                 R"(on requestAssetDelivery OnPadResult {"code":"4","data":"{packName=pack_a}"})",
         true},
        {"the pack is not there", "return getAssetPath null\n" + std::string(R"(on requestAssetDelivery OnPadResult {"code":"4","data":"{packName=pack_a}"})"),
         true},
        {"a link inside the pack", "return getAssetPath " + pack + "\n" +
                                       R"(on requestAssetDelivery OnPadResult {"code":"4","data":"{packName=pack_a}"})",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        // Emptying the root each round means the files found after the loop can only come from the
        // last case.
        fs::remove_all(Root());
        Start(c.scenario + "\n");
        Request("pack_a");
        sdktest::RunFrames(2);
        EXPECT_EQ(heard.size(), 1u);
        // Start installs a new host each round, so its call log holds this case's calls alone.
        EXPECT_EQ(host->CallsOf("getAssetPath").empty(), !c.askedForPath);
        EXPECT_FALSE(fs::exists(Root() + "/up"));
    }
    EXPECT_TRUE(fs::exists(Root() + "/aa/Android/ui.bundle")) << "the last case copies the pack's own files";
}

TEST_F(StorePacksTest, MalformedPackAnswersAreDropped) {
    Start(R"(at 1 OnPadResult not json)" "\n" R"(at 2 OnPadResult {"code":{"c":4},"data":"x"})" "\n"
          R"(at 3 OnPadResult {"code":"4","data":null})" "\n");
    // The request comes before the first frame so that a receiver is there when the three timed
    // answers arrive. The third gives code 4 and empty data, recorded as "4 ".
    Request("pack_a");
    sdktest::RunFrames(5);
    EXPECT_EQ(heard, std::vector<std::string>{"4 "}) << "only the readable one, its null data read as absent";
}

}  // namespace
