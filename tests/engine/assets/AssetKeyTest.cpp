// Keys that could leave the content folder, or name a file ambiguously, are refused before any disk
// access, in every load form.
#include "tests/engine/assets/AssetTestSupport.h"

#include "engine/assets/TextAsset.h"

namespace {

using assettest::AssetsTest;
using assettest::TempContent;
using engine::AssetKey;
using engine::AssetStore;

// The reason is matched as a part of the refusal message, so wording around it may change without
// touching this table.
struct BadKey {
    const char* key;
    const char* reason;
};

class AssetKeyTest : public AssetsTest {};

TEST_F(AssetKeyTest, KeysThatLeaveOrBlurTheFolderAreRefusedEverywhere) {
    // A real file beside the content folder, so a key that escaped would find something.
    TempContent content({{"Data/x.txt", "inside"}});
    // This file sits one level above the content root, exactly where "../secret.txt" points.
    // Without it, a key that escaped would still fail as not found, and the test could not tell
    // the two apart.
    std::ofstream(content.outside() / "secret.txt") << "outside";
    AssetStore::SetContentRoot(content.root());

    // Some of these resolve to a harmless place and are refused all the same: "Data/./x.txt" names
    // the real file Data/x.txt, but one file must not have two spellings. "Data/../../secret.txt"
    // climbs out in two steps, from Data to the root and on to its parent.
    const BadKey cases[] = {
        {"", "empty"},
        {"/etc/passwd", "absolute path"},
        {"../secret.txt", "\"..\" step"},
        {"Data/../../secret.txt", "\"..\" step"},
        {"Data/..", "\"..\" step"},
        {"./Data/x.txt", "\".\" step"},
        {"Data/./x.txt", "\".\" step"},
        {"Data\\x.txt", "backslash"},
        {"Data//x.txt", "empty folder or file name"},
        {"Data/", "empty folder or file name"},
        {"Data/x.txt\n", "control character"},
    };
    for (const BadKey& c : cases) {
        SCOPED_TRACE(c.key);
        std::string why;
        EXPECT_FALSE(AssetKey::Check(c.key, &why));
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        EXPECT_NE(why.find("refused asset key"), std::string::npos) << why;

        std::string error;
        EXPECT_EQ(AssetStore::Load(c.key, &error), nullptr);
        EXPECT_EQ(error, why);
        EXPECT_FALSE(AssetStore::Exists(c.key));

        // The refusal is known at once, yet the handle reports it only after a frame, so callers
        // see bad keys and good ones finish in the same way.
        engine::AssetHandle h = AssetStore::LoadAsync(c.key);
        EXPECT_FALSE(h.isDone()) << "completed inside the call";
        Frames(1);
        EXPECT_EQ(h.status(), engine::AsyncStatus::Failed);
        EXPECT_EQ(h.result(), nullptr);
        EXPECT_EQ(h.error(), why);
    }
    // Refusals are faults of the caller, so they are logged (one per load form).
    EXPECT_EQ(Errors().size(), 2 * std::size(cases));
}

TEST_F(AssetKeyTest, OrdinaryKeysPass) {
    // No content folder is set here, so the check judges the text alone. Two dots inside a longer
    // name ("a..b") are no ".." step, and spaces are allowed.
    for (const char* key : {"ScriptObjectAssets/Features.asset", "Audio/Effect/X.wav", "a..b/c.d.txt",
                            "textures/portal images/MiniScene.png", "Prefabs/LaneObjects/Collectables/Coin/01.prefab"}) {
        SCOPED_TRACE(key);
        std::string why;
        EXPECT_TRUE(AssetKey::Check(key, &why)) << why;
    }
}

TEST_F(AssetKeyTest, TemplateNamesGetTheFolderAndExtensionTheyLack) {
    // Folder and extension are added independently, each only if it is lacking, so a full key
    // comes back unchanged.
    EXPECT_EQ(AssetKey::Template("Effects/Collect_Coin"), "Prefabs/Effects/Collect_Coin.prefab");
    EXPECT_EQ(AssetKey::Template("Prefabs/MainCharacter"), "Prefabs/MainCharacter.prefab");
    EXPECT_EQ(AssetKey::Template("Prefabs/Block.prefab"), "Prefabs/Block.prefab");
    // The extension comes back in lower case, and a dot in a folder name does not count as one.
    EXPECT_EQ(AssetKey::Extension("Audio/Effect/X.WAV"), ".wav");
    EXPECT_EQ(AssetKey::Extension("Folder.d/README"), "");
    EXPECT_EQ(AssetKey::Stem("Scenes/Boot.scene"), "Boot");
}

}  // namespace
