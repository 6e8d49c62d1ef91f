// Asset groups: the key map built from the two authored lists, typed access, and loading a group
// from content.
#include <gtest/gtest.h>

#include "engine/assets/AssetStore.h"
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
    EXPECT_EQ(group.GetOrDefault("Ruby"), nullptr);

    // The map is kept until cleared; the lists do not change at run time.
    group.m_Objects.push_back(d);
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

TEST(AssetsGroup, EntriesOfAnotherKindReadAsNone) {
    SceneObjectGrouping group;
    group.m_Paths = {"NotATemplate"};
    group.m_Objects = {Text("x")};
    EXPECT_TRUE(group.Has("NotATemplate"));
    EXPECT_EQ(group.GetOrDefault("NotATemplate"), nullptr);
    EXPECT_EQ(group.Get("NotATemplate"), nullptr);
    EXPECT_NE(group.GetObject("NotATemplate"), nullptr);
    EXPECT_EQ(group.GetAssetsObjectClassType(), std::type_index(typeid(engine::TemplateAsset)));
}

TEST(AssetsGroup, LoadsFromContentWithItsAssetsByKey) {
    frameworktest::TempFolder folder;
    folder.Write("content/Groups/Tips.asset",
                 R"({"$type": "TextAssetGrouping", "m_Folders": ["Texts/Tips"], "OnlyTopDirectory": false,
                     "m_Paths": ["first", "second"], "m_Objects": ["Texts/Tips/first.txt", null]})");
    folder.Write("content/Texts/Tips/first.txt", "Swipe up to jump.");
    engine::Loop::ResetForTests();
    engine::AssetStore::SetContentRoot(folder.File("content"));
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

    engine::AssetStore::Reset();
}

}  // namespace
