// The registry's start: effect sounds, item assets and site templates of the game's content, the
// tuning linked into sites and characters, and what look-ups answer before and after.
#include <gtest/gtest.h>

#include "app/root/Main.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "level/data/AudioDetailsSO.h"
#include "playerdata/tables/CharacterInfoAsset.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "level/data/GlobalTypeInfoAsset.h"
#include "playerdata/tables/MissionsAsset.h"
#include "level/site/SiteTemplate.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "runmodes/ItemAsset.h"
#include "tests/app/resources/registry/RegistryTestSupport.h"

namespace {

using Brivo::ResLoad;
using namespace Brivo::Enums;

using FirstLoad = apptest::GameRegistryTest;

// With each load set to three frames, the first-load flag and the arrival of the assets can be
// told apart: after two frames FirstLoadDone is already true while ItemAssetsDict is still empty.
// Code that waits on the flag therefore can't take a given asset for granted. The three further
// frames let the loads finish, and the same look-up that missed before then succeeds.
TEST_F(FirstLoad, IsDoneOnTheSecondFrameAndEachAssetArrivesWithItsOwnLoad) {
    engine::AssetStore::SetDeterministicFrames(3);
    ResLoad* registry = Instantiate();
    ASSERT_TRUE(registry);
    Frames(1);  // first frame: the loads start
    EXPECT_FALSE(registry->FirstLoadDone);
    Frames(1);
    EXPECT_TRUE(registry->FirstLoadDone) << "one frame after the start, loaded or not";
    EXPECT_TRUE(registry->ItemAssetsDict.empty());
    EXPECT_FALSE(registry->FindItemAsset(GLOBALTYPE::Skill_Magnet));
    // The early look-up returns an empty result and logs the number and name of the type. This
    // deliberate miss accounts for the single error the test allows at its end, so a further
    // failing look-up here would break that count.
    EXPECT_EQ(log.Count("FindItemAsset item not found 101 Skill_Magnet"), 1);

    Frames(3);
    EXPECT_EQ(registry->ItemAssetsList.size(), 6u) << "the five power-ups with a global type and the first-person view";
    // Six keys match the six list entries: the first-person view is stored under GLOBALTYPE::None,
    // so None is a valid key of the item look-up and not a miss.
    for (GLOBALTYPE t : {GLOBALTYPE::Skill_Brooster, GLOBALTYPE::Skill_SuperPowers, GLOBALTYPE::Skill_DoubleCoins,
                         GLOBALTYPE::Skill_Magnet, GLOBALTYPE::Skill_Pogostick, GLOBALTYPE::None}) {
        auto item = registry->FindItemAsset(t);
        ASSERT_TRUE(item) << ToString(t);
        EXPECT_EQ(item->globalType, t);
    }
    // The slot number is the numeric value of Site, so sites fill 1 to 5 and slot 0 stays empty.
    // Code that walks the array has to expect that gap.
    for (int s = 1; s <= 5; ++s) {
        ASSERT_TRUE(registry->SiteTemplates[static_cast<std::size_t>(s)]) << s;
        EXPECT_EQ(registry->SiteTemplates[static_cast<std::size_t>(s)]->site, static_cast<Site>(s));
    }
    EXPECT_FALSE(registry->SiteTemplates[0]);
    ASSERT_TRUE(registry->soundEffectClips);
    EXPECT_EQ(registry->soundEffectClips->size(), 61u);
    auto jump = registry->getAudioEffectClip(Brivo::AudioEffectClips::Jump);
    ASSERT_TRUE(jump);
    EXPECT_GT(jump->length(), 0.0f);
    EXPECT_EQ(log.Errors(), 1) << log.All();
}

// The pointers are compared, not the numbers behind them: a site template and a stunt must refer
// to the objects held in GeneralConfigs. If linking made copies with equal values, the test would
// fail, and a change to the tuning would no longer reach the sites and characters.
TEST_F(FirstLoad, SitesShareTheTuningsWeightsAndEveryCharacterStuntItsPriceList) {
    engine::AssetStore::SetDeterministicFrames(1);
    ResLoad* registry = Instantiate();
    ASSERT_TRUE(registry);
    Frames(4);
    ASSERT_TRUE(registry->FirstLoadDone);
    const auto& sites = registry->GeneralConfigs->siteValues.sites;
    ASSERT_EQ(sites.size(), 5u);
    for (int s = 1; s <= 5; ++s) {
        SCOPED_TRACE(s);
        ASSERT_TRUE(registry->SiteTemplates[static_cast<std::size_t>(s)]);
        const auto& site = *registry->SiteTemplates[static_cast<std::size_t>(s)];
        // The tuning list starts at 0 while sites start at 1, so site 5 takes entry 4. An
        // off-by-one in the linking shows up first at that last site.
        const auto& entry = sites[static_cast<std::size_t>(s - 1)];
        EXPECT_EQ(site.WeightPickByRandom, entry.WeightPickByRandom) << "the very tuning objects, also for the last site";
        EXPECT_EQ(site.WeightOptionalTransition, entry.WeightOptionalTransition);
        EXPECT_EQ(site.WeightForcedTransition, entry.WeightForcedTransition);
        // After loading, the accumulated weight stands at three times the step: a WeightAdd of 2
        // would give 6.
        EXPECT_FLOAT_EQ(site.WeightPickByRandom->WeightAccumulated, 3 * site.WeightPickByRandom->WeightAdd);
    }
    for (const auto& character : registry->characterInfoAsset->Characters)
        for (const auto& stunt : character.Stunts) {
            ASSERT_TRUE(stunt.StuntLevels) << static_cast<int>(stunt.StuntType);
            EXPECT_EQ(stunt.StuntLevels->StuntType, stunt.StuntType);
            EXPECT_EQ(stunt.StuntLevels, registry->GeneralConfigs->FindStuntPrices(stunt.StuntType));
        }
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

// The registry is built by hand over a small content folder, so each kind of failure occurs on
// purpose: a file that is absent, a file holding the wrong asset type, and a sound that has no
// file. The load must still complete, keep what did arrive, and log the path of what did not.
TEST_F(FirstLoad, MissingItemsAndSitesAreReportedAndLeaveTheirSlotsEmpty) {
    engine::AssetStore::SetDeterministicFrames(1);
    apptest::TempContent content{
        {"ScriptObjectAssets/Items/Skill_Magnet.asset", R"({"$type": "ItemAsset", "globalType": 101})"},
        {"ScriptObjectAssets/Items/Skill_DoubleCoins.asset", R"({"$type": "SiteTemplate", "site": 1})"},
        {"ScriptObjectAssets/Sites/MiniScene_SweetTown.asset", R"({"$type": "SiteTemplate", "site": 2})"}};
    engine::AssetStore::SetContentRoot(content.root());
    auto* registry = engine::SceneObject::Create("Registry")->AddComponent<ResLoad>();
    // The fields are filled before the first frame runs, because that frame starts the loads and
    // reads them.
    registry->globalTypeInfoAsset = std::make_shared<Brivo::GlobalTypeInfoAsset>();
    registry->globalTypeInfoAsset->infos.resize(175);
    // The index into infos is the global type's number, 101 being Skill_Magnet. The flag value 2
    // on these three entries makes the registry try to load their item files; of the three, just
    // Skill_Magnet yields an item.
    for (int t : {100, 101, 104}) registry->globalTypeInfoAsset->infos[static_cast<std::size_t>(t)].flags = 2;
    registry->audioBase = std::make_shared<Brivo::AudioDetailsSO>();
    registry->audioBase->effectClips = {Brivo::AudioEffectClips::None, Brivo::AudioEffectClips::Click};
    Frames(5);

    EXPECT_TRUE(registry->FirstLoadDone);
    EXPECT_EQ(registry->ItemAssetsList.size(), 1u);
    EXPECT_TRUE(log.Has("下载失败----ScriptObjectAssets/Items/Skill_Pogostick.asset")) << log.All();
    EXPECT_TRUE(log.Has("ItemAsset not found ScriptObjectAssets/Items/Skill_DoubleCoins.asset"));
    EXPECT_TRUE(registry->SiteTemplates[2]);
    EXPECT_FALSE(registry->SiteTemplates[1]);
    // Five sites are tried and one has a file, which leaves four reports. The Chinese prefix says
    // that loading the resource failed; it is matched literally, so rewording it in the registry
    // breaks this count.
    EXPECT_EQ(log.Count("资源加载失败:----ScriptObjectAssets/Sites/"), 4);
    EXPECT_TRUE(log.Has("Audio clip not found Audio/Effect/Click.wav"));
    // A clip that failed to load gives an empty result on look-up, and the look-up logs its own
    // message, separate from the one written during loading.
    EXPECT_FALSE(registry->getAudioEffectClip(Brivo::AudioEffectClips::Click));
    EXPECT_TRUE(log.Has("Audio clip was null: Click"));
}

// Site s takes entry s - 1 if the list reaches that far. With 3 entries, sites 1 to 3 are linked,
// while sites 4 and 5 would need entries 3 and 4 and keep their empty weights. A short or empty
// list is not an error, as the zero error count after the loop shows.
TEST_F(FirstLoad, SiteValuesLinkEachSiteToTheEntryBeforeIt) {
    struct Case {
        std::size_t entries;
        std::vector<int> linkedSites;
    };
    // A list of 6 links sites 1..5 to entries 0..4; a list of 5 (one entry per site) links all five too.
    for (const Case& c : {Case{6, {1, 2, 3, 4, 5}}, Case{5, {1, 2, 3, 4, 5}}, Case{3, {1, 2, 3}}, Case{0, {}}}) {
        SCOPED_TRACE(c.entries);
        auto* registry = engine::SceneObject::Create("Registry")->AddComponent<ResLoad>();
        registry->GeneralConfigs = std::make_shared<Brivo::GeneralConfigsAsset>();
        for (std::size_t i = 0; i < c.entries; ++i) {
            Brivo::GeneralConfigsAsset::SiteValue value;
            value.site = static_cast<Site>(i + 1);
            // Each entry gets its own weight object, so the pointer comparison further down
            // reveals exactly which entry a site was linked to.
            value.WeightPickByRandom = std::make_shared<Brivo::SiteTemplate::RandomWeight>(static_cast<float>(i), 0.0f);
            registry->GeneralConfigs->siteValues.sites.push_back(value);
        }
        std::vector<int> linked;
        for (int s = 1; s <= 5; ++s) {
            Brivo::SiteTemplate site;
            site.site = static_cast<Site>(s);
            registry->LinkSiteValuesFromGeneralConfigs(s, site);
            if (site.WeightPickByRandom) {
                EXPECT_EQ(site.WeightPickByRandom, registry->GeneralConfigs->siteValues.sites[static_cast<std::size_t>(s - 1)].WeightPickByRandom);
                linked.push_back(s);
            }
        }
        EXPECT_EQ(linked, c.linkedSites);
        // The registry has to go before the next round creates another, since a second live
        // instance logs an error and would spoil the zero count below.
        engine::SceneObject::DestroyImmediate(registry->gameObject());
    }
    EXPECT_EQ(log.Errors(), 0);

    auto* registry = engine::SceneObject::Create("Registry")->AddComponent<ResLoad>();
    registry->GeneralConfigs = std::make_shared<Brivo::GeneralConfigsAsset>();
    registry->GeneralConfigs->siteValues.sites.resize(3);
    // Entry 1 belongs to site 2 by position but names another site. The message gives the site
    // number 2, not the list index 1, then the template's site and the entry's site.
    registry->GeneralConfigs->siteValues.sites[1].site = Site::MiniScene_FossilMuseum;
    Brivo::SiteTemplate sweetTown;
    sweetTown.site = Site::MiniScene_SweetTown;
    registry->LinkSiteValuesFromGeneralConfigs(2, sweetTown);
    EXPECT_EQ(log.Count("site arrays mismatch at index 2 MiniScene_SweetTown MiniScene_FossilMuseum"), 1);
}

TEST_F(FirstLoad, ImagesAreSpritesOfTheirPngsAndNoneIsReported) {
    engine::AssetStore::SetDeterministicFrames(1);
    ResLoad* registry = Instantiate();
    ASSERT_TRUE(registry);
    auto coin = ResLoad::GetImage(ResLoad::Images::Icon_Coin);
    ASSERT_TRUE(coin) << log.All();
    EXPECT_EQ(coin->name(), "Icon_Coin");
    EXPECT_EQ(coin->texture()->width(), 128);
    EXPECT_EQ(ResLoad::GetImage(ResLoad::Images::Icon_Coin), coin) << "one sprite per texture";

    EXPECT_FALSE(ResLoad::GetImage(ResLoad::Images::None));
    EXPECT_EQ(log.Count("Sprite not found. ImageName: None"), 1);
    // The asynchronous call still returns a request for None, with a path built from the
    // enumerator's name like that of a real image.
    auto none = ResLoad::GetImageAsync(ResLoad::Images::None);
    EXPECT_EQ(none->path, "Sprites/None.png");

    auto async = ResLoad::GetImageAsync(ResLoad::Images::Emoji_07);
    registry->LastLateUpdate();
    // The registry's update steps are called by hand around the engine frames. The limit of three
    // rounds turns a request that never completes into a failed assertion instead of an endless
    // loop.
    for (int i = 0; i < 3 && !async->isDone(); ++i) {
        engine::Loop::RunFrame();
        registry->FirstUpdate();
    }
    ASSERT_TRUE(async->isDone());
    ASSERT_TRUE(async->sprite());
    EXPECT_EQ(async->sprite()->name(), "Emoji_07");

    auto green = ResLoad::GetLoadedImage(ResLoad::LoadedImages::GreenIndicator);
    ASSERT_TRUE(green);
    EXPECT_EQ(green->name(), "GreenIndicator");
    EXPECT_FALSE(ResLoad::GetLoadedImage(ResLoad::LoadedImages::None));
}

TEST_F(FirstLoad, LookUpsFollowTheAuthoredTables) {
    ResLoad* registry = Instantiate();
    ASSERT_TRUE(registry);
    EXPECT_EQ(ResLoad::GetThemeFromSite(Site::MiniScene_Plante), Theme::MiniScene);
    EXPECT_EQ(ResLoad::GetLaneObjectAssetType(LaneObjectType::Obstacle_RA), Brivo::LaneObjectAssetType::Obstacle);
    EXPECT_TRUE(ResLoad::IsLaneObjectPowerUp(LaneObjectType::Collectable_Magnet));
    EXPECT_FALSE(ResLoad::IsLaneObjectPowerUp(LaneObjectType::Collectable_Coin));
    // A value outside the table yields None plus one log line. The number appears twice there
    // because 500 has no name to print.
    EXPECT_EQ(ResLoad::GetLaneObjectAssetType(static_cast<LaneObjectType>(500)), Brivo::LaneObjectAssetType::None);
    EXPECT_EQ(log.Count("LaneObjectType oob 500 500"), 1);

    EXPECT_EQ(registry->GetCurrentMissionTargetType(), LaneObjectType::None) << "no run";
    auto* root = engine::SceneObject::Create("Main")->AddComponent<Brivo::Main>();
    ASSERT_TRUE(root->runtimeStatisticsDataValues);
    root->runtimeStatisticsDataValues->CurrentMissionIndex = 1;
    EXPECT_EQ(registry->GetCurrentMissionTargetType(), LaneObjectType::None) << "the second level is a run";
    // A level whose goal is a pick-up names the pick-up's lane object.
    ASSERT_TRUE(registry->missionsAsset);
    // The same mission index now gives a different answer, so the target is worked out from the
    // mission's goal on each call and not remembered from the call before.
    registry->missionsAsset->Missions.at(1).MissionGoal = static_cast<Brivo::Enums::MissionGoal>(2);
    EXPECT_EQ(registry->GetCurrentMissionTargetType(), LaneObjectType::Collectable_VillainToken);
    // A negative index means None as well; it must be caught before it is used to reach into
    // Missions.
    root->runtimeStatisticsDataValues->CurrentMissionIndex = -1;
    EXPECT_EQ(registry->GetCurrentMissionTargetType(), LaneObjectType::None);

    EXPECT_EQ(registry->GetCharacterOriginalType(Character::DiroVude), Character::DiroVude);
    // Characters[2] is DiroVude's record. Once it copies from Roduredo, the original type follows
    // that field, whereas before it was the character itself.
    registry->characterInfoAsset->Characters[2].CopyValuesFrom = Character::Roduredo;
    EXPECT_EQ(registry->GetCharacterOriginalType(Character::DiroVude), Character::Roduredo);
    EXPECT_EQ(registry->GetCharacterInfo(Character::Yolvar).Stunts.size(), 3u);
}

// Block 7 sits in the transition group of site 3 and in the level group of site 5. Finding site
// 3's shows that the search finishes both groups of one site before moving to the next;
// level-before-transition order applies within a site. Slots 1, 2 and 4 are unset and plante has
// no transition group, so the search must also step over empty pointers.
TEST_F(FirstLoad, BlockTemplatesAreFoundInSiteOrderLevelGroupFirst) {
    auto* registry = engine::SceneObject::Create("Registry")->AddComponent<ResLoad>();
    const auto id = static_cast<Brivo::BlockIdentifier>(7);
    auto group = [](Site site, std::vector<int> ids) {
        auto g = std::make_shared<Brivo::BlockGroupSO>();
        for (int i : ids) {
            Brivo::BlockGroupSO::BlockTemplate block;
            block.BlockIdentifier = static_cast<Brivo::BlockIdentifier>(i);
            block.Site = site;
            g->Blocks.push_back(block);
        }
        return g;
    };
    auto fossil = std::make_shared<Brivo::SiteTemplate>();
    fossil->levelBlockGroupSo = group(Site::MiniScene_FossilMuseum, {1, 2});
    fossil->TransitionBlocks = group(Site::MiniScene_FossilMuseum, {7});
    auto plante = std::make_shared<Brivo::SiteTemplate>();
    plante->levelBlockGroupSo = group(Site::MiniScene_Plante, {7});
    registry->SiteTemplates[3] = fossil;
    registry->SiteTemplates[5] = plante;
    const Brivo::BlockGroupSO::BlockTemplate* found = registry->FindBlockTemplate(id);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Site, Site::MiniScene_FossilMuseum) << "site 3's transition group before site 5";
    // A number without an authored name prints as the number.
    EXPECT_EQ(registry->FindBlockTemplate(static_cast<Brivo::BlockIdentifier>(9999)), nullptr);
    EXPECT_EQ(log.Count("Block not found 9999 9999"), 1);
}

// The static instance is set as soon as the component is added, with no frame run. The newest
// registry wins, and the clash is logged once.
TEST_F(FirstLoad, ALaterRegistryReplacesTheFirstWithAnError) {
    auto* first = engine::SceneObject::Create("A")->AddComponent<ResLoad>();
    EXPECT_EQ(ResLoad::instance.Get(), first);
    auto* second = engine::SceneObject::Create("B")->AddComponent<ResLoad>();
    EXPECT_EQ(ResLoad::instance.Get(), second);
    EXPECT_EQ(log.Count("multiple instances of ResLoad"), 1);
}

}  // namespace
