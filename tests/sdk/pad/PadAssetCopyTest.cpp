// Copying a delivered pack into the pack root: the pack's assets folder maps onto the root, files
// already equal by MD5 are not written again, and names from the host cannot reach outside.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/Files.h"
#include "sdk/pad/PadAssetCopy.h"
#include "sdk/pad/PlayAssetDeliveryPaths.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/sdk/SdkTestSupport.h"

namespace {

namespace fs = std::filesystem;
using Pellon::PadAssetCopy;

// Creates the parent folders and replaces an existing file. The stream is a temporary, so the text
// is written and the file closed by the end of the statement.
void Write(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The marker keeps a file that is missing apart from one that is empty.
std::string Read(const std::string& path) { return engine::Files::ReadAllText(path).value_or("<missing>"); }

class PadAssetCopyTest : public ::testing::Test {
protected:
    // Three files in the pack are the baseline that the counts of 3 in the tests rely on. The root
    // is only named here and not created, so a test can tell whether the copy made it.
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        pack = folder / "device/pack_a";
        root = folder / "data/pad_assets";
        Write(pack + "/assets/aa/Android/catalog.json", "catalog v1");
        Write(pack + "/assets/aa/Android/ui.bundle", "ui v1");
        Write(pack + "/assets/readme.txt", "top");
    }
    testing_support::TempFolder folder;
    std::string pack, root;
};

TEST_F(PadAssetCopyTest, AssetsMapOntoTheRootAndEqualFilesAreSkippedNextTime) {
    const auto first = PadAssetCopy::CopyFolderIfNoExistsOrMD5NoMatch(pack, root);
    // The "assets" part drops out of the path: assets/aa/Android/ui.bundle in the pack becomes
    // aa/Android/ui.bundle under the root. The vectors are compared as a whole, so the order of
    // the entries is checked as well.
    EXPECT_EQ(first.copied, (std::vector<std::string>{root + "/aa/Android/catalog.json", root + "/aa/Android/ui.bundle",
                                                      root + "/readme.txt"}));
    EXPECT_TRUE(first.skipped.empty());
    EXPECT_EQ(Read(root + "/aa/Android/ui.bundle"), "ui v1");

    // A second completion: one file changed in the pack, one copy lost under the root.
    Write(pack + "/assets/aa/Android/catalog.json", "catalog v2");
    fs::remove(root + "/readme.txt");
    const auto second = PadAssetCopy::CopyFolderIfNoExistsOrMD5NoMatch(pack, root);
    // The catalog differs and the readme is gone, so both are written. Only the untouched bundle
    // is skipped.
    EXPECT_EQ(second.copied, (std::vector<std::string>{root + "/aa/Android/catalog.json", root + "/readme.txt"}));
    EXPECT_EQ(second.skipped, std::vector<std::string>{root + "/aa/Android/ui.bundle"});
    EXPECT_EQ(Read(root + "/aa/Android/catalog.json"), "catalog v2");

    // A copy changed under the root (same size, other content) is overwritten.
    Write(root + "/aa/Android/ui.bundle", "ui v9");
    // The trailing slash on the pack path must not change how the files map onto the root.
    const auto third = PadAssetCopy::CopyFolderIfNoExistsOrMD5NoMatch(pack + "/", root);
    EXPECT_EQ(third.copied, std::vector<std::string>{root + "/aa/Android/ui.bundle"});
    EXPECT_EQ(Read(root + "/aa/Android/ui.bundle"), "ui v1");
}

TEST_F(PadAssetCopyTest, FilesOutsideTheAssetsFolderStayWhereTheyAre) {
    Write(pack + "/manifest.bin", "m");
    // Shares its first letters with "assets". Matching by prefix without the separator would take
    // it in and write to the root's name plus "X/x.txt", or to x.txt in the root, which the checks
    // below rule out.
    Write(pack + "/assetsX/x.txt", "x");
    const auto outcome = PadAssetCopy::CopyFolderIfNoExistsOrMD5NoMatch(pack, root);
    EXPECT_EQ(outcome.copied.size(), 3u);
    EXPECT_FALSE(fs::exists(root + "/manifest.bin"));
    EXPECT_FALSE(fs::exists(root + "X/x.txt"));
    EXPECT_FALSE(fs::exists(root + "/x.txt"));
    // Files beside the assets folder are simply not part of the copy, so they are not reported as
    // refusals either.
    EXPECT_TRUE(outcome.refused.empty());
}

TEST_F(PadAssetCopyTest, MissingOrEmptyPackFoldersCopyNothing) {
    // No path at all, a folder that does not exist, and one that exists but holds nothing.
    for (const std::string& from : {std::string(), folder / "device/none", folder / "device/empty"}) {
        SCOPED_TRACE(from);
        fs::create_directories(folder / "device/empty");
        const auto outcome = PadAssetCopy::CopyFolderIfNoExistsOrMD5NoMatch(from, root);
        EXPECT_TRUE(outcome.copied.empty());
        EXPECT_TRUE(outcome.refused.empty());
    }
    // With nothing to copy, not even the root folder may be created.
    EXPECT_FALSE(fs::exists(root));
}

TEST_F(PadAssetCopyTest, HostPathsThatLeaveThePackOrFollowLinksAreRefused) {
    const std::string outside = folder / "secret.txt";
    Write(outside, "secret");
    fs::create_directories(folder / "elsewhere");
    Write(folder / "elsewhere/inner.txt", "inner");
    fs::create_symlink(outside, pack + "/assets/link.txt");
    fs::create_directory_symlink(folder / "elsewhere", pack + "/assets/linked_dir");

    sdktest::LogRecorder log;
    const auto outcome = PadAssetCopy::CopyFolderIfNoExistsOrMD5NoMatch(pack, root);
    EXPECT_EQ(outcome.copied.size(), 3u) << "the pack's own files still arrive";
    // The linked folder is listed once, under its own path, and inner.txt does not appear: the
    // walk stops at the link without going in.
    EXPECT_EQ(outcome.refused, (std::vector<std::string>{pack + "/assets/link.txt", pack + "/assets/linked_dir"}));
    EXPECT_FALSE(fs::exists(root + "/link.txt"));
    EXPECT_FALSE(fs::exists(root + "/linked_dir"));
    EXPECT_TRUE(log.Contains(pack + "/assets/link.txt")) << "each refusal names the file";

    struct Case {
        std::string from;
        const char* why;
    };
    fs::create_directory_symlink(pack, folder / "device/pack_link");
    // Here the starting folder itself is refused, so nothing in it is copied. The second path
    // leads back to the real pack and is turned down all the same, because it contains "..".
    const Case bad[] = {
        {"device/pack_a", "relative"},
        {pack + "/../pack_a", "dot-dot"},
        {folder / "device/pack_link", "the folder is a link"},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.why);
        // A root used nowhere else, so its absence afterwards shows that nothing was written. The
        // refusal lists the path exactly as it was passed in.
        const auto refused = PadAssetCopy::CopyFolderIfNoExistsOrMD5NoMatch(c.from, folder / "other_root");
        EXPECT_EQ(refused.refused, std::vector<std::string>{c.from});
        EXPECT_FALSE(fs::exists(folder / "other_root"));
    }
}

TEST_F(PadAssetCopyTest, ALinkPlantedBelowTheRootIsNotWrittenThrough) {
    fs::create_directories(root);
    fs::create_directories(folder / "victim");
    // The pack's aa folder would land on this link. Both files below aa are refused, the victim
    // folder stays empty, and readme.txt still arrives because its path does not cross the link.
    fs::create_directory_symlink(folder / "victim", root + "/aa");
    const auto outcome = PadAssetCopy::CopyFolderIfNoExistsOrMD5NoMatch(pack, root);
    EXPECT_EQ(outcome.copied, std::vector<std::string>{root + "/readme.txt"});
    EXPECT_EQ(outcome.refused.size(), 2u);
    EXPECT_TRUE(fs::is_empty(folder / "victim"));
}

TEST(PadFileIsMatchTest, ComparesWholeContentsAndNeedsTheTarget) {
    testing_support::TempFolder folder;
    Write(folder / "a", "same");
    Write(folder / "b", "same");
    // As long as "same" and different in one letter, so comparing sizes alone would call them
    // equal.
    Write(folder / "c", "sane");
    EXPECT_TRUE(PadAssetCopy::PadFileIsMatch(folder / "a", folder / "b"));
    EXPECT_FALSE(PadAssetCopy::PadFileIsMatch(folder / "a", folder / "c"));
    // A target that does not exist counts as no match and not as an error, which is what gets a
    // lost copy written again.
    EXPECT_FALSE(PadAssetCopy::PadFileIsMatch(folder / "a", folder / "none"));
}

TEST(PackNameTest, TheFirstPackNamePieceOfTheStateText) {
    struct Case {
        const char* data;
        std::optional<std::string> name;
    };
    // The text is cut into pieces at commas, and spaces and line breaks around key and value are
    // dropped. The first packName wins, so the second case gives pack_b and not pack_c. An empty
    // value gives an empty name, while a missing key gives no value. In the last case the piece's
    // key is "name", so the packName inside its value does not count.
    const Case cases[] = {
        {"{packName=pack_a, status=4}", "pack_a"},
        {"{status=4, packName = pack_b , packName=pack_c}", "pack_b"},
        {"{ packName=pad_UIShop,\n totalBytes=10 }", "pad_UIShop"},
        {"{packName=}", ""},
        {"{status=4}", std::nullopt},
        {"", std::nullopt},
        {"{name=packName=x}", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        EXPECT_EQ(PadAssetCopy::PackNameFromData(c.data), c.name);
    }
    for (const char* name : {"pack_a", "pad_UIShop"}) EXPECT_TRUE(PadAssetCopy::IsPlainPackName(name)) << name;
    // A plain name is a single folder name: not empty, not a dot entry, and without a slash or
    // backslash. The empty name that PackNameFromData can return is therefore turned down here.
    for (const char* name : {"", ".", "..", "../x", "/abs", "a\\b"}) EXPECT_FALSE(PadAssetCopy::IsPlainPackName(name)) << name;
}

}  // namespace

namespace {

// These tests switch channels and use the data folder, so they need the SDK fixture that the copy
// tests above do without.
class PackRootTest : public sdktest::SdkTest {};

TEST_F(PackRootTest, PacksLandInTheDataFolderAndOnlyTheStoreBuildLoadsFromThem) {
    EXPECT_EQ(Pellon::PlayAssetDeliveryPaths::RuntimePathRoot(), data_ / "pad_assets");
    SetChannel(Pellon::AppChannel::SarvoGoogle);
    // The root is the same on every channel checked here, but the load path is not. The store
    // build reads from aa below it, which is where the copy puts a pack's assets/aa, and the Test
    // channel stays with the content folder.
    EXPECT_EQ(Pellon::PlayAssetDeliveryPaths::RuntimePath(), data_ / "pad_assets/aa");
    SetChannel(Pellon::AppChannel::Test);
    EXPECT_EQ(Pellon::PlayAssetDeliveryPaths::RuntimePath(), engine::AssetStore::contentRoot());
}

TEST_F(PackRootTest, TheBuildPathIsTheContentFolderAsFirstRead) {
    const std::string content = engine::AssetStore::contentRoot();
    // This read has to come before the content root changes, because it makes sure the value is
    // already fixed by then.
    EXPECT_EQ(Pellon::PlayAssetDeliveryPaths::BuildPath(), content);
    engine::AssetStore::SetContentRoot(data_ / "elsewhere");
    EXPECT_EQ(Pellon::PlayAssetDeliveryPaths::BuildPath(), content) << "read once, kept";
    // The content root is static, so it is put back for the tests that follow.
    engine::AssetStore::SetContentRoot(content);
}

}  // namespace
