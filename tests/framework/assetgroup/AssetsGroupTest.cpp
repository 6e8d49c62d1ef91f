// Asset groups: the key map built from the two authored lists, typed access, and loading a group
// from content.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/animation/AnimationModule.h"
#include "engine/assets/AssetStore.h"
#include "engine/render/RenderModule.h"
#include "engine/loop/Loop.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "framework/assetgroup/AssetsGroupings.h"
#include "framework/common/Errors.h"
#include "tests/framework/support/FrameworkTestSupport.h"

namespace {

using MorvaneAssetsGroup::SceneObjectGrouping;
using MorvaneAssetsGroup::TextAssetGrouping;

std::shared_ptr<engine::TextAsset> Text(const std::string& text) { return std::make_shared<engine::TextAsset>(text); }

// The lists are paired by index and a repeated key keeps its later entry. Index 0 gives Coin a,
// index 1 gives Gem b, index 2 replaces a with c, and index 3 has a key but no object, so four
// keys and three objects leave two map entries.
TEST(AssetsGroup, MapPairsTheListsLastKeyWinsAndExtraEntriesAreIgnored) {
    TextAssetGrouping group;
    auto a = Text("a"), b = Text("b"), c = Text("c"), d = Text("d");
    group.m_Paths = {"Coin", "Gem", "Coin", "Orphan key"};
    group.m_Objects = {a, b, c};
    EXPECT_EQ(group.AssetsMap().size(), 2u);
    EXPECT_EQ(group.Get("Coin"), c);
    EXPECT_EQ(group.Get("Gem"), b);
    EXPECT_FALSE(group.Has("Orphan key"));
    EXPECT_FALSE(group.Has("coin")) << "keys are case-sensitive";
    EXPECT_THROW(group.Get("Orphan key"), MorvaneUtils::KeyNotFoundError);
    EXPECT_THROW(group.GetObject("Ruby"), MorvaneUtils::KeyNotFoundError);
    // A missing key is an error for Get and GetObject, while GetOrDefault answers it with null.
    EXPECT_EQ(group.GetOrDefault("Ruby"), nullptr);

    // The map is kept until cleared; the lists do not change at run time.
    group.m_Objects.push_back(d);
    // Index 3 now has both a key and an object, but the map built by the earlier calls still
    // answers. Code that changes the lists has to call ClearAssetsMap before the change can be
    // seen.
    EXPECT_FALSE(group.Has("Orphan key"));
    group.ClearAssetsMap();
    EXPECT_EQ(group.Get("Orphan key"), d);
}

TEST(AssetsGroup, EmptyListsGiveAnEmptyMap) {
    TextAssetGrouping group;
    EXPECT_TRUE(group.AssetsMap().empty());
    EXPECT_FALSE(group.Has(""));
    EXPECT_EQ(group.GetOrDefault("Coin"), nullptr);
}

// Has looks at the key alone, the typed getters also look at the kind of the entry, and GetObject
// returns the entry whatever its kind.
TEST(AssetsGroup, EntriesOfAnotherKindReadAsNone) {
    SceneObjectGrouping group;
    group.m_Paths = {"NotATemplate"};
    group.m_Objects = {Text("x")};
    EXPECT_TRUE(group.Has("NotATemplate"));
    EXPECT_EQ(group.GetOrDefault("NotATemplate"), nullptr);
    // Get throws for a missing key, not for an entry of the wrong kind. A caller that gets past
    // Get without an exception can therefore still hold null.
    EXPECT_EQ(group.Get("NotATemplate"), nullptr);
    EXPECT_NE(group.GetObject("NotATemplate"), nullptr);
    EXPECT_EQ(group.GetAssetsObjectClassType(), std::type_index(typeid(engine::TemplateAsset)));
}

TEST(AssetsGroup, LoadsFromContentWithItsAssetsByKey) {
    frameworktest::TempFolder folder;
    // The $type name selects the class to build, and the m_Objects entries are paths below the
    // content root. The null holds its place in the list, so "second" stays a key of the map, with
    // no asset behind it.
    folder.Write("content/Groups/Tips.asset",
                 R"({"$type": "TextAssetGrouping", "m_Folders": ["Texts/Tips"], "OnlyTopDirectory": false,
                     "m_Paths": ["first", "second"], "m_Objects": ["Texts/Tips/first.txt", null]})");
    folder.Write("content/Texts/Tips/first.txt", "Swipe up to jump.");
    engine::Loop::ResetForTests();
    engine::AssetStore::SetContentRoot(folder.File("content"));
    // The group types are registered before Load, which has to turn the name in $type into a
    // class.
    MorvaneAssetsGroup::RegisterAssetsGroupTypes();

    std::string error;
    auto group = engine::AssetStore::Load<TextAssetGrouping>("Groups/Tips.asset", &error);
    ASSERT_NE(group, nullptr) << error;
    EXPECT_EQ(group->Folders(), std::vector<std::string>{"Texts/Tips"});
    EXPECT_FALSE(group->OnlyTopDirectory);
    ASSERT_NE(group->Get("first"), nullptr);
    EXPECT_EQ(group->Get("first")->text(), "Swipe up to jump.");
    EXPECT_TRUE(group->Has("second"));
    EXPECT_EQ(group->GetOrDefault("second"), nullptr) << "an entry without an asset";

    // The store is reached through static calls and outlives this test, so it is reset while the
    // temporary folder it points to is still in scope.
    engine::AssetStore::Reset();
}

// Every kind of group reads its own kind from content and none for an entry of another kind.
TEST(AssetsGroup, EachKindOfGroupReadsItsKindFromContent) {
    frameworktest::TempFolder folder;
    // getenv returns null for an unset variable, and a std::string must not be built from null,
    // hence the fallback. The path then lacks its directory and the assertion below stops the test
    // with a message.
    std::ifstream png(std::string(std::getenv("BRIVO_CONTENT_DIR") ? std::getenv("BRIVO_CONTENT_DIR") : "") +
                          "/Sprites/Icon_Coin.png",
                      std::ios::binary);
    ASSERT_TRUE(png) << "BRIVO_CONTENT_DIR lacks Sprites/Icon_Coin.png";
    std::stringstream image;
    image << png.rdbuf();
    folder.Write("content/Art/Coin.png", image.str());
    folder.Write("content/Art/Run.anim", R"({"length": 0.625, "loop": true})");
    folder.Write("content/Art/Glow.mat", R"({"shader": "Sprites/Default"})");
    folder.Write("content/Art/Tri.mesh", R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "submeshes": [[0, 1, 2]]})");
    folder.Write("content/Art/Note.txt", "not art");
    engine::Loop::ResetForTests();
    engine::AssetStore::Reset();
    engine::AssetStore::SetContentRoot(folder.File("content"));
    engine::RenderModule::Install();
    engine::AnimationModule::Install();
    MorvaneAssetsGroup::RegisterAssetsGroupTypes();

    struct Case {
        const char* type;
        const char* entry;  // of that group's kind
        std::function<bool(MorvaneAssetsGroup::AssetsGroupProto&, std::string_view)> typedGet;
    };
    using namespace MorvaneAssetsGroup;
    // The argument serves to carry a type, as each group class has its own return type for
    // GetOrDefault. The inner lambda captures nothing and reduces the result to a bool, which lets
    // all rows share one signature. The cast to a reference throws std::bad_cast if Load built a
    // class other than G, so each row also checks the $type name.
    auto getter = [](auto tag) {
        using G = decltype(tag);
        return [](AssetsGroupProto& g, std::string_view key) { return dynamic_cast<G&>(g).GetOrDefault(key) != nullptr; };
    };
    // Three rows name the same image: the kind of the group decides whether Art/Coin.png is read
    // as a Texture2D, a Texture or a Sprite.
    const Case cases[] = {
        {"AnimationClipGrouping", "Art/Run.anim", getter(AnimationClipGrouping{})},
        {"MaterialGrouping", "Art/Glow.mat", getter(MaterialGrouping{})},
        {"MeshGrouping", "Art/Tri.mesh", getter(MeshGrouping{})},
        {"Texture2DGrouping", "Art/Coin.png", getter(Texture2DGrouping{})},
        {"TextureGrouping", "Art/Coin.png", getter(TextureGrouping{})},
        {"SpriteGrouping", "Art/Coin.png", getter(SpriteGrouping{})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const std::string key = std::string("Groups/") + c.type + ".asset";
        // For the mesh row this gives "own" paired with Art/Tri.mesh and "other" with
        // Art/Note.txt. The note exists in the content folder, so null for "other" comes from its
        // kind and not from a missing file.
        folder.Write("content/" + key, std::string(R"({"$type": ")") + c.type + R"(", "m_Paths": ["own", "other"],
                     "m_Objects": [")" + c.entry + R"(", "Art/Note.txt"]})");
        std::string error;
        // Loading through the base class leaves the choice of the concrete class to the $type in
        // the file.
        auto group = engine::AssetStore::Load<AssetsGroupProto>(key, &error);
        ASSERT_NE(group, nullptr) << error;
        EXPECT_TRUE(c.typedGet(*group, "own"));
        EXPECT_FALSE(c.typedGet(*group, "other")) << "an entry of another kind";
    }

    // This file was written by the SpriteGrouping round of the loop above, so that row has to stay
    // in the table.
    auto sprites = engine::AssetStore::Load<SpriteGrouping>("Groups/SpriteGrouping.asset");
    ASSERT_NE(sprites, nullptr);
    auto coin = sprites->Get("own");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->name(), "Coin");
    EXPECT_EQ(coin->rect().width, static_cast<float>(coin->texture()->width())) << "the whole image";
    // Comparing the pointers shows that a second Get returns the same sprite object instead of
    // building another from the image.
    EXPECT_EQ(sprites->Get("own"), coin) << "made once";
    EXPECT_EQ(sprites->Get("other"), nullptr);
    EXPECT_THROW(sprites->Get("missing"), MorvaneUtils::KeyNotFoundError);
    engine::AssetStore::Reset();
}

}  // namespace
