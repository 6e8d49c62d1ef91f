// How the run reaches the asset registry: the stand-in of a process without one, the game's
// registry as its library gives it (read in place, so a registry made or dropped later is the one
// reached), and a context that names its own.
#include <gtest/gtest.h>

#include <typeindex>

#include "app/resources/ResLoad.h"
#include "app/resources/ResLoadRunResources.h"
#include "core/jobs/JobQueue.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/scene/SceneObject.h"
#include "level/context/RunContext.h"
#include "level/context/RunResources.h"
#include "level/data/LaneObjectInfoAsset.h"
#include "level/site/SiteTemplate.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "playerdata/tables/MissionFixesAsset.h"
#include "tests/app/resources/support/AssetTestSupport.h"

namespace {

using Brivo::ResLoad;
using Brivo::RunContext;
using Brivo::RunResources;
using namespace Brivo::Enums;

TEST(RunResourcesStandIn, LoadsNothingYetHandsOutFinishedLoadersAndJobs) {
    RunResources& none = RunResources::None();
    const auto loader = none.LoadBundleAssetAsync<engine::TemplateAsset>("Prefabs/Block", ".prefab", 0, 1, false);
    ASSERT_TRUE(loader);
    EXPECT_TRUE(loader->isDone()) << "nobody waits for a load that never starts";
    EXPECT_FALSE(loader->asset);
    // The path is the key and the extension joined, filled in even though nothing is loaded.
    EXPECT_EQ(loader->path, "Prefabs/Block.prefab");
    // The loader also keeps the type asked for, taken from the template argument.
    EXPECT_EQ(loader->typeOverride, std::type_index(typeid(engine::TemplateAsset)));
    const auto image = none.GetImageAsync(Brivo::ResLoadImages::Icon_Coin);
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->isDone());
    // The image path is built from the enumerator's name: Icon_Coin becomes Sprites/Icon_Coin.png.
    EXPECT_EQ(image->path, "Sprites/Icon_Coin.png");
    // The direct calls have no loader to return, so their answer is a plain null.
    EXPECT_FALSE(none.LoadBundleAsset<engine::TemplateAsset>("Prefabs/Block", ".prefab"));
    EXPECT_FALSE(none.GetImage(Brivo::ResLoadImages::Icon_Coin));

    // Its jobs are queued like the registry's and finish without touching their arguments.
    Varnel::JobQueue queue;
    // The null arguments are deliberate: a job that used its pool, parent or target would fail
    // here.
    queue.AddToQueue(none.PopulateObjectPool(loader, nullptr, nullptr, 3, 0), false);
    queue.AddToQueue(none.LoadAndSetTexture(image, nullptr, 0), false);
    queue.AddToQueue(none.LoadAndInstantiate(loader, nullptr, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), glm::vec3(1.0f),
                                             false, false),
                     false);
    // The loop is capped at three updates, so a job that never finishes fails the check below
    // instead of hanging the test.
    for (int frame = 0; frame < 3 && !queue.AllDone(); ++frame) queue.Update(1.0f);
    EXPECT_TRUE(queue.AllDone());

    EXPECT_TRUE(none.SiteTemplates().empty());
    EXPECT_FALSE(none.SiteTemplateOf(Site::MiniScene_MiniTown));
    // Without character data a character counts as its own original type.
    EXPECT_EQ(none.GetCharacterOriginalType(Character::Yolvar), Character::Yolvar);
}

// Runs each test with a live registry in place. The object is left active, so adding the component
// wakes it and makes it ResLoad::instance, which the run's adapter looks up.
class RunReachesTheRegistry : public apptest::AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        registry = engine::SceneObject::Create("Registry")->AddComponent<ResLoad>();
    }
    void TearDown() override {
        // Both the installed context and the static registry pointer outlive a test, so they are
        // cleared here before the base fixture cleans up.
        RunContext::Clear();
        ResLoad::instance = nullptr;
        AssetTest::TearDown();
    }
    // The name in the node is the mark by which a test recognises the template it gets back from a
    // cache.
    static ResLoad::Template Template(const char* name) {
        return std::make_shared<engine::TemplateAsset>(nlohmann::json{{"name", name}});
    }
    ResLoad* registry = nullptr;
};

TEST_F(RunReachesTheRegistry, TheGameLibraryGivesItsRegistry) {
    // This one reference is used for the whole test, also after the registry is dropped, so it
    // shows that the adapter looks the registry up at each call.
    RunResources& run = RunContext::Current().Resources();
    ASSERT_NE(&run, &RunResources::None()) << "the registry's library gives the run its registry as it loads";

    const auto town = std::make_shared<Brivo::SiteTemplate>();
    // The templates sit in an array indexed by the site's numeric value, hence the cast.
    registry->SiteTemplates[static_cast<std::size_t>(Site::MiniScene_MiniTown)] = town;
    struct Case {
        Site site;
        bool found;
    };
    // Only the town has a template. None, a site left empty and the raw values 6 and -1 must all
    // give null; -1 cast to an unsigned index would land far outside the array.
    for (const Case c : {Case{Site::MiniScene_MiniTown, true}, Case{Site::None, false}, Case{Site::MiniScene_Plante, false},
                         Case{static_cast<Site>(6), false}, Case{static_cast<Site>(-1), false}}) {
        SCOPED_TRACE(static_cast<int>(c.site));
        EXPECT_EQ(run.SiteTemplateOf(c.site), c.found ? town : nullptr);
    }

    // The caches the run fills are the registry's, both ways.
    const auto site = Site::MiniScene_SweetTown;
    // Three entries go in through the run and one through the registry, and each is read back from
    // the other side. A cache kept in the adapter would fail one of the two directions.
    run.AddSiteTerrainCached(site, 4, Template("terrain"));
    run.AddPropCached(site, LaneObjectType::Shared_Props_07, Template("prop"));
    run.AddLaneObjectCached(site, LaneObjectType::Obstacle_H2, true, 1, Template("obstacle"));
    registry->AddLanePartCached(site, 2, Template("part"));
    EXPECT_EQ(registry->GetSiteTerrainCached(site, 4)->node()["name"], "terrain");
    EXPECT_EQ(registry->GetPropCached(site, LaneObjectType::Shared_Props_07)->node()["name"], "prop");
    // This getter is static and answers from the registry in place, unlike CachedLaneObject, which
    // asks one given registry.
    EXPECT_EQ(ResLoad::GetLaneObjectCached(site, LaneObjectType::Obstacle_H2, true, 1)->node()["name"], "obstacle");
    EXPECT_EQ(run.GetLanePartCached(site, 2)->node()["name"], "part");
    registry->ClearLaneObjectCache();
    // The registry keys these arrays by the type narrowed to 16 bits, so the lookup needs the same
    // cast.
    EXPECT_EQ(run.CollectableTemplates(LaneObjectType::Collectable_PowerUp),
              registry->DictToCollectableTemplateArray.Get(static_cast<std::int16_t>(LaneObjectType::Collectable_PowerUp)));
    // The comparison above would also hold for two nulls; this makes sure there is an array.
    EXPECT_TRUE(run.CollectableTemplates(LaneObjectType::Collectable_PowerUp));

    // With the registry gone the run finds nothing and keeps nothing.
    ResLoad::instance = nullptr;
    // Only the static pointer was cleared. The registry object still lives, so it can be asked
    // below whether anything reached it.
    EXPECT_TRUE(run.SiteTemplates().empty());
    EXPECT_FALSE(run.GetPropCached(site, LaneObjectType::Shared_Props_07));
    // Index 5 has not been used before (the terrain above went in at 4), so finding nothing there
    // proves that the add was dropped.
    run.AddSiteTerrainCached(site, 5, Template("lost"));
    EXPECT_FALSE(registry->GetSiteTerrainCached(site, 5));
    EXPECT_FALSE(run.CollectableTemplates(LaneObjectType::Collectable_PowerUp));
}

TEST_F(RunReachesTheRegistry, LoadsByKeyNameTheKeyThatFailed) {
    // Needed first: the loads below go to the game's own content, where one key exists and the
    // other does not.
    UseGameContent();
    RunResources& run = RunContext::Current().Resources();
    EXPECT_TRUE(run.LoadBundleAsset<engine::TemplateAsset>("Prefabs/MainCharacterShadow", ".prefab"));
    EXPECT_FALSE(run.LoadBundleAsset<engine::TemplateAsset>("Prefabs/NoSuchBlock", ".prefab"));
    // The log names the full key with its extension, so a failed load can be traced to its asset.
    EXPECT_TRUE(log.Has("Prefabs/NoSuchBlock.prefab")) << log.All();
}

// The scenes above the run reach the registry's object, its job queue and the town's data in place.
TEST_F(RunReachesTheRegistry, TheScenesFindTheRegistrysObjectQueueAndTownDataInPlace) {
    RunResources& given = RunResources::Given();
    // Checked first because the queue comparison below would also pass with null on both sides.
    ASSERT_TRUE(registry->myJobQueue);
    EXPECT_EQ(given.RegistryObject(), registry->gameObject());
    EXPECT_EQ(given.JobQueue(), registry->myJobQueue.get());
    // Null until the registry gets the table, and the same adapter returns it right after, with
    // nothing to refresh.
    EXPECT_FALSE(given.MissionFixes());
    registry->MissionFixesAsset = std::make_shared<Brivo::MissionFixesAsset>();
    EXPECT_EQ(given.MissionFixes(), registry->MissionFixesAsset);
    const auto repairable = Brivo::RepairableType::Stage_2_House_Base;
    // The path is a fixed folder followed by the enumerator's name.
    EXPECT_EQ(given.GetRepairablePath(repairable), "Prefabs/Repairables/Stage_2_House_Base");

    // The stand-in, and the registry once gone, have none of them.
    RunResources& none = RunResources::None();
    EXPECT_FALSE(none.RegistryObject());
    EXPECT_FALSE(none.JobQueue());
    EXPECT_FALSE(none.MissionFixes());
    EXPECT_FALSE(none.GetRepairableObject(repairable));
    ResLoad::instance = nullptr;
    // The derived and the base class each keep a static pointer to the registry, so both are
    // cleared to make it unreachable.
    Varnel::ResLoadBase::_instance = nullptr;
    EXPECT_FALSE(given.RegistryObject());
    EXPECT_FALSE(given.JobQueue());
    EXPECT_FALSE(given.MissionFixes());
    // Clips and tables come back null too; callers get no substitute object.
    EXPECT_FALSE(given.AudioEffectClip(Brivo::AudioEffectClips::Click));
    EXPECT_FALSE(given.GeneralConfigs());
}

// A registry object bound to its own adapter serves the run whatever registry is in place, and
// leaves the one in place untouched.
TEST_F(RunReachesTheRegistry, ABoundRegistryIsTheOneReachedAndNothingOnceGone) {
    engine::SceneObject* boundObject = engine::SceneObject::Create("Bound");
    // Switched off before the component is added, so the new registry does not wake and take the
    // place of the first. The assertion below confirms it.
    boundObject->SetActive(false);
    auto* bound = boundObject->AddComponent<ResLoad>();
    ASSERT_EQ(ResLoad::instance.Get(), registry);
    const auto elsewhere = std::make_shared<Brivo::SiteTemplate>();
    registry->SiteTemplates[static_cast<std::size_t>(Site::MiniScene_MiniTown)] = elsewhere;
    // Both registries get their own tuning and their own town, so an answer from the wrong one
    // shows as a different address.
    registry->GeneralConfigs = std::make_shared<Brivo::GeneralConfigsAsset>();
    bound->GeneralConfigs = std::make_shared<Brivo::GeneralConfigsAsset>();
    auto info = std::make_shared<Brivo::LaneObjectInfoAsset>();
    // The table is sized to end at the magnet's entry, and entry t carries type t, so position and
    // stored type agree for every row.
    info->infos.resize(static_cast<std::size_t>(LaneObjectType::Collectable_Magnet) + 1);
    for (std::size_t t = 0; t < info->infos.size(); ++t) info->infos[t].LaneObjectType = static_cast<LaneObjectType>(t);
    // Only the magnet is marked as collectable; the path expected below depends on this mark.
    info->infos[static_cast<std::size_t>(LaneObjectType::Collectable_Magnet)].LaneObjectAssetType =
        Brivo::LaneObjectAssetType::Collectable;
    bound->laneObjectInfoAsset = info;
    const auto town = std::make_shared<Brivo::SiteTemplate>();
    bound->SiteTemplates[static_cast<std::size_t>(Site::MiniScene_MiniTown)] = town;

    // The adapter is owned here but does not own the registry: the registry is destroyed further
    // down while the adapter stays in use.
    const std::unique_ptr<RunResources> run = Brivo::ResLoadRunResources(*bound);
    EXPECT_EQ(run->GeneralConfigs(), bound->GeneralConfigs.get());
    EXPECT_EQ(run->SiteTemplateOf(Site::MiniScene_MiniTown), town);
    EXPECT_EQ(RunResources::Given().SiteTemplateOf(Site::MiniScene_MiniTown), elsewhere);
    EXPECT_EQ(run->GetLaneObjectAssetType(LaneObjectType::Collectable_Magnet), Brivo::LaneObjectAssetType::Collectable);
    // The folder follows from the asset type (Collectables), then come the type's name and the
    // index as the registry writes it, here for 3.
    EXPECT_EQ(run->GetLaneObjectPath(Site::MiniScene_MiniTown, LaneObjectType::Collectable_Magnet, false, 3),
              "Prefabs/LaneObjects/Collectables/Collectable_Magnet/" + ResLoad::AssetIndexText(3));

    // The lane-object cache the run fills is the bound registry's, both ways.
    const auto site = Site::MiniScene_SweetTown;
    run->AddLaneObjectCached(site, LaneObjectType::Obstacle_H2, true, 1, Template("obstacle"));
    EXPECT_EQ(bound->CachedLaneObject(site, LaneObjectType::Obstacle_H2, true, 1)->node()["name"], "obstacle");
    // The static getter asks the registry in place, which must not have received the entry.
    EXPECT_FALSE(ResLoad::GetLaneObjectCached(site, LaneObjectType::Obstacle_H2, true, 1));
    bound->CacheLaneObject(site, LaneObjectType::Obstacle_H1, false, 0, Template("barrier"));
    EXPECT_EQ(run->GetLaneObjectCached(site, LaneObjectType::Obstacle_H1, false, 0)->node()["name"], "barrier");

    // Once the bound registry is gone the run finds nothing, not the registry in place.
    engine::SceneObject::DestroyImmediate(boundObject);
    // The registry in place still holds a town and a tuning table, so empty answers here rule out
    // a silent switch to it.
    EXPECT_TRUE(run->SiteTemplates().empty());
    EXPECT_FALSE(run->GeneralConfigs());
    EXPECT_FALSE(run->GetLaneObjectCached(site, LaneObjectType::Obstacle_H1, false, 0));
    // With no table left to read, the type falls back to None, although it was Collectable a
    // moment ago.
    EXPECT_EQ(run->GetLaneObjectAssetType(LaneObjectType::Collectable_Magnet), Brivo::LaneObjectAssetType::None);
}

TEST_F(RunReachesTheRegistry, AContextNamingItsOwnResourcesWinsUntilCleared) {
    // Declared before the context that points at it, and it stays alive until Clear has removed
    // that context.
    RunResources own;
    RunContext context;
    context.resources = &own;
    RunContext::Install(context);
    EXPECT_EQ(&RunContext::Current().Resources(), &own);
    RunContext::Clear();
    EXPECT_EQ(&RunContext::Current().Resources(), &RunResources::Given());
}

}  // namespace
