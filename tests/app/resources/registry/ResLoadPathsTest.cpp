// The game's key conventions: every family of keys the registry builds, numbered variants, and the
// loads of templates by key.
#include <gtest/gtest.h>

#include "engine/assets/TemplateAsset.h"
#include "level/data/LaneObjectInfoAsset.h"
#include "tests/app/resources/registry/RegistryTestSupport.h"

namespace {

using Brivo::ResLoad;
using namespace Brivo::Enums;

using KeyPaths = apptest::GameRegistryTest;

// The text is the zero-based index plus one, padded to at least two digits: 8 gives "09" and 9
// gives "10". Longer numbers are not cut, so 99 gives "100".
TEST_F(KeyPaths, NumberedVariantsCountFromOneWithTwoDigitsBelowTen) {
    const std::vector<std::pair<int, std::string>> table = {{0, "01"}, {8, "09"}, {9, "10"}, {11, "12"}, {98, "99"}, {99, "100"}};
    for (const auto& [index, text] : table) EXPECT_EQ(ResLoad::AssetIndexText(index), text) << index;
}

TEST_F(KeyPaths, EveryFamilyOfKeysIsFolderPlusMemberName) {
    ResLoad* registry = Instantiate();
    ASSERT_TRUE(registry);
    // Keys take the enum member's spelling as it stands, Game_FossiMuseum included, so renaming a
    // member moves the asset it points to. GetTemplatePath picks the folder by type, Gadgets for a
    // skill and Menu for a currency. Obstacles go under Shared or under the site's name, depending
    // on the flag, while collectables leave the site out. The last index becomes the numbered
    // file, so 9 ends in "10".
    const std::vector<std::pair<std::string, std::string>> table = {
        {ResLoad::GetSpritePath(ResLoad::Images::Icon_Coin), "Sprites/Icon_Coin"},
        {ResLoad::GetAudioEffectPath(Brivo::AudioEffectClips::Jump_RoDurEdo), "Audio/Effect/Jump_RoDurEdo"},
        {ResLoad::GetAudioMusicPath(Brivo::BackgroundMusic::Game_FossiMuseum), "Audio/Music/Game_FossiMuseum"},
        {ResLoad::GetSiteTemplatePath(Site::MiniScene_YouLeYuan), "ScriptObjectAssets/Sites/MiniScene_YouLeYuan"},
        {ResLoad::GetItemAssetPath(GLOBALTYPE::Skill_Pogostick), "ScriptObjectAssets/Items/Skill_Pogostick"},
        {ResLoad::GetEffectTemplatePath(Brivo::EffectTemplates::Effect_Trick_Trail_PERFECT), "Prefabs/Effects/Effect_Trick_Trail_PERFECT"},
        {ResLoad::GetRepairablePath(Brivo::RepairableType::Stage_5_House_Roof_and_Windows),
         "Prefabs/Repairables/Stage_5_House_Roof_and_Windows"},
        {ResLoad::GetTemplatePath(GLOBALTYPE::Skill_Magnet, nullptr), "Prefabs/Gadgets/Skill_Magnet"},
        {ResLoad::GetTemplatePath(GLOBALTYPE::Currency_Coins, nullptr), "Prefabs/Menu/Currency_Coins"},
        {ResLoad::GetLaneObjectPath(Site::MiniScene_MiniTown, LaneObjectType::Obstacle_H1W2, true, 0),
         "Prefabs/LaneObjects/Obstacles/MiniScene/Shared/Obstacle_H1W2/01"},
        {ResLoad::GetLaneObjectPath(Site::MiniScene_MiniTown, LaneObjectType::Obstacle_H1W2, false, 0),
         "Prefabs/LaneObjects/Obstacles/MiniScene/MiniScene_MiniTown/Obstacle_H1W2/01"},
        {ResLoad::GetLaneObjectPath(Site::MiniScene_Plante, LaneObjectType::Collectable_Magnet, false, 9),
         "Prefabs/LaneObjects/Collectables/Collectable_Magnet/10"},
    };
    for (const auto& [key, expected] : table) EXPECT_EQ(key, expected);
    // The table calls every path function while it is being built, so this one check covers all of
    // them.
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

TEST_F(KeyPaths, APropHasNoLaneObjectKey) {
    ASSERT_TRUE(Instantiate());
    // A prop's asset type has no folder among the lane objects, so the path is empty and an error
    // names the type.
    EXPECT_EQ(ResLoad::GetLaneObjectPath(Site::MiniScene_MiniTown, LaneObjectType::S01_MT_Prop_03, false, 0), "");
    // Counted before GetLaneObject runs, so the figure belongs to the GetLaneObjectPath call
    // alone.
    EXPECT_EQ(log.Count("Unhandled LaneObjectAssetType 3 Prop"), 1);
    EXPECT_FALSE(ResLoad::GetLaneObject(Site::MiniScene_MiniTown, LaneObjectType::S01_MT_Prop_03, false, 0));
    // GetLaneObject has to stop at the empty key; going on to load it would add this second error.
    EXPECT_EQ(log.Count("Failed to load obj."), 0) << "no load without a key";
}

TEST_F(KeyPaths, TemplatesLoadByKeyAndAMissingOneIsReportedAsNotFound) {
    // The folder holds one repairable, the first coin variant and the info asset. The infos list
    // gives type 1, the coin, asset type 1, which leads to the Collectables folder.
    apptest::TempContent content{
        {"Prefabs/Repairables/Stage_1_House_Clean_Up.prefab", R"({"name": "CleanUp"})"},
        {"Prefabs/LaneObjects/Collectables/Collectable_Coin/01.prefab", R"({"name": "Coin"})"},
        {"ScriptObjectAssets/LaneObjectInfoAsset.asset",
         R"({"$type": "LaneObjectInfoAsset", "infos": [{"LaneObjectType": 0}, {"LaneObjectType": 1, "LaneObjectAssetType": 1}]})"}};
    // The content root must point at the folder before the info asset is loaded from it.
    engine::AssetStore::SetContentRoot(content.root());
    auto* registry = engine::SceneObject::Create("Registry")->AddComponent<ResLoad>();
    // This registry is a bare component, so the info asset that sorts lane objects by asset type
    // is assigned by hand.
    registry->laneObjectInfoAsset = engine::AssetStore::Load<Brivo::LaneObjectInfoAsset>("ScriptObjectAssets/LaneObjectInfoAsset.asset");
    ASSERT_TRUE(registry->laneObjectInfoAsset);

    auto repairable = ResLoad::GetRepairableObject(Brivo::RepairableType::Stage_1_House_Clean_Up);
    ASSERT_TRUE(repairable);
    // The name comes from the prefab's JSON, which shows that the file was read and built, not
    // just found.
    EXPECT_EQ(repairable->root()->gameObject()->name(), "CleanUp");
    auto coin = ResLoad::GetLaneObject(Site::MiniScene_MiniTown, LaneObjectType::Collectable_Coin, false, 0);
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->root()->gameObject()->name(), "Coin");

    EXPECT_FALSE(ResLoad::GetRepairableObject(Brivo::RepairableType::Stage_2_House_Base));
    // A missing file gives null and one log entry with the full key and its extension.
    EXPECT_EQ(log.Count("asset not found Prefabs/Repairables/Stage_2_House_Base.prefab"), 1);
    // Index 1 asks for 02.prefab, which the folder lacks.
    EXPECT_FALSE(ResLoad::GetLaneObject(Site::MiniScene_MiniTown, LaneObjectType::Collectable_Coin, false, 1));
    EXPECT_EQ(log.Count("asset not found Prefabs/LaneObjects/Collectables/Collectable_Coin/02.prefab"), 1)
        << "numbered templates load from 01 until one finds nothing";
}

TEST_F(KeyPaths, AFailedEffectIsLoadedAgainAndThenServedFromTheCache) {
    // An unrelated file gives the test a content folder in which no effect exists yet.
    apptest::TempContent content{{"Data/Keep.txt", "x"}};
    engine::AssetStore::SetContentRoot(content.root());
    auto* registry = engine::SceneObject::Create("Registry")->AddComponent<ResLoad>();
    using Brivo::EffectTemplates;
    EXPECT_FALSE(registry->LoadEffect(EffectTemplates::Collect_Coin));
    EXPECT_EQ(log.Count("asset not found Prefabs/Effects/Collect_Coin.prefab"), 1);
    // A second missing effect leaves two failures behind before the retry.
    EXPECT_TRUE(registry->LoadEffect(EffectTemplates::Character_Hit) == nullptr);

    // Writing the prefab after the failed load shows that the failure was not remembered as a
    // final answer.
    content.Write("Prefabs/Effects/Collect_Coin.prefab", R"({"name": "CoinBurst"})");
    auto loaded = registry->LoadEffect(EffectTemplates::Collect_Coin);
    ASSERT_TRUE(loaded) << "tried again after the failure";
    // Evicting the asset and deleting its file leaves the registry's own dictionary as the one
    // place the template can still come from.
    engine::AssetStore::Evict("Prefabs/Effects/Collect_Coin.prefab");
    std::filesystem::remove(std::filesystem::path(content.root()) / "Prefabs/Effects/Collect_Coin.prefab");
    // The same pointer comes back, not an equal copy.
    EXPECT_EQ(registry->LoadEffect(EffectTemplates::Collect_Coin), loaded) << "from the cache, not the disk";
    // Two different effects were asked for, one of them three times, so more than two entries
    // would mean that a retry took a new slot.
    EXPECT_LE(registry->DictEffectTemplates.Count(), 2) << "the failures' slots were reused";
}

}  // namespace
