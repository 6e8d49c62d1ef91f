// The per-site template caches of a run and their packed lane-object key.
#include <gtest/gtest.h>

#include "engine/assets/TemplateAsset.h"
#include "tests/app/resources/registry/RegistryTestSupport.h"

namespace {

using Brivo::ResLoad;
using namespace Brivo::Enums;

// The registry is a live ResLoad component, and the tests mix static calls with calls through the
// pointer. Both reach the same store: ClearLaneObjectCache on the pointer drops what the static
// AddLaneObjectCached put in.
class Caches : public apptest::AssetTest {
protected:
    void SetUp() override {
        // The base step resets all scenes, so the registry object has to be created after it.
        AssetTest::SetUp();
        registry = engine::SceneObject::Create("Registry")->AddComponent<ResLoad>();
    }
    // Each template carries nothing but a name, which the tests read back through node() to tell
    // which of several stored templates a lookup returned.
    static ResLoad::Template Template(const char* name) {
        return std::make_shared<engine::TemplateAsset>(nlohmann::json{{"name", name}});
    }
    ResLoad* registry = nullptr;
};

TEST_F(Caches, TheLaneObjectKeyPacksSharedTypeAndIndex) {
    // The index sits in the top byte, the type in the two middle bytes and the shared flag in the
    // lowest. Here index 2, type 272 (0x0110) and shared 1 give 02 0110 01.
    EXPECT_EQ(ResLoad::LaneObjectCacheKey(LaneObjectType::S01_MT_Prop_01, true, 2), 0x02011001);
    EXPECT_EQ(ResLoad::LaneObjectCacheKey(LaneObjectType::Obstacle_H1, false, 0), 12 << 8);
    // Index 255 fills the top byte and sets the sign bit, so the key is a negative 32-bit number.
    // The cast gives the expected literal the same signed type.
    EXPECT_EQ(ResLoad::LaneObjectCacheKey(LaneObjectType::Collectable_Coin, false, 255), static_cast<std::int32_t>(0xFF000100));

    struct Pair {
        LaneObjectType a;
        bool sharedA;
        LaneObjectType b;
        bool sharedB;
    };
    // 16 and 272 share their low byte; only the high byte tells them apart.
    for (const Pair& p : {Pair{LaneObjectType::Obstacle_H1W3, false, LaneObjectType::Obstacle_H1W3, true},
                          Pair{LaneObjectType::Obstacle_H1W3, false, LaneObjectType::S01_MT_Prop_01, false}}) {
        // Both templates are stored before either is read, so two equal keys would make the first
        // lookup return "B". The keys are 0x00001000 against 0x00001001 in the first pass, and
        // against 0x00011000 in the second.
        registry->AddLaneObjectCached(Site::MiniScene_MiniTown, p.a, p.sharedA, 0, Template("A"));
        registry->AddLaneObjectCached(Site::MiniScene_MiniTown, p.b, p.sharedB, 0, Template("B"));
        EXPECT_EQ(ResLoad::GetLaneObjectCached(Site::MiniScene_MiniTown, p.a, p.sharedA, 0)->node()["name"], "A");
        EXPECT_EQ(ResLoad::GetLaneObjectCached(Site::MiniScene_MiniTown, p.b, p.sharedB, 0)->node()["name"], "B");
    }
}

TEST_F(Caches, StoresOverwriteAndAbsentSitesOrKeysReadAsNothing) {
    const auto site = Site::MiniScene_SweetTown;
    EXPECT_FALSE(ResLoad::GetLaneObjectCached(site, LaneObjectType::Obstacle_H2, false, 0));
    ResLoad::AddLaneObjectCached(site, LaneObjectType::Obstacle_H2, false, 0, Template("first"));
    ResLoad::AddLaneObjectCached(site, LaneObjectType::Obstacle_H2, false, 0, Template("second"));
    EXPECT_EQ(ResLoad::GetLaneObjectCached(site, LaneObjectType::Obstacle_H2, false, 0)->node()["name"], "second");
    EXPECT_FALSE(ResLoad::GetLaneObjectCached(site, LaneObjectType::Obstacle_H2, false, 1));
    // The key is the one stored above, but for another site: sites do not share entries.
    EXPECT_FALSE(ResLoad::GetLaneObjectCached(Site::MiniScene_Plante, LaneObjectType::Obstacle_H2, false, 0));

    registry->AddPropCached(site, LaneObjectType::Shared_Props_07, Template("old"));
    registry->AddPropCached(site, LaneObjectType::Shared_Props_07, Template("new"));
    EXPECT_EQ(registry->GetPropCached(site, LaneObjectType::Shared_Props_07)->node()["name"], "new");
    EXPECT_FALSE(registry->GetPropCached(Site::MiniScene_MiniTown, LaneObjectType::Shared_Props_07));
    // Two stores for one site went into one table, and the failed lookup for MiniTown just before
    // did not add a second.
    EXPECT_EQ(registry->DictToDictPropTemplate.Count(), 1) << "one table per site";
}

TEST_F(Caches, TerrainAndLanePartsGrowByIndex) {
    const auto site = Site::MiniScene_FossilMuseum;
    registry->AddSiteTerrainCached(site, 25, Template("terrain"));
    registry->AddLanePartCached(site, 3, Template("part"));
    EXPECT_EQ(registry->GetSiteTerrainCached(site, 25)->node()["name"], "terrain");
    // Storing at index 25 leaves an array of 40 slots, so the array is longer than the highest
    // index in use.
    EXPECT_EQ(registry->DictToTerrainPieceTemplate.Get(static_cast<std::int16_t>(site))->Length(), 40);
    // Index 24 lies next to the stored one but is unset, 39 is the last slot, 40 is just past the
    // end and -1 is negative. All four read as nothing.
    for (int index : {24, 39, 40, -1}) EXPECT_FALSE(registry->GetSiteTerrainCached(site, index)) << index;
    EXPECT_EQ(registry->GetLanePartCached(site, 3)->node()["name"], "part");
    EXPECT_FALSE(registry->GetLanePartCached(Site::MiniScene_MiniTown, 3));
    // A store at a negative index is logged once and dropped.
    registry->AddLanePartCached(site, -2, Template("nowhere"));
    EXPECT_EQ(log.Count("Negative index used in Array -2"), 1);
}

TEST_F(Caches, ClearingEmptiesEveryCacheAndMakesFreshCollectableArrays) {
    const auto site = Site::MiniScene_MiniTown;
    ResLoad::AddLaneObjectCached(site, LaneObjectType::Obstacle_H1, false, 0, Template("o"));
    registry->AddSiteTerrainCached(site, 0, Template("t"));
    registry->AddLanePartCached(site, 0, Template("l"));
    registry->AddPropCached(site, LaneObjectType::S01_MT_Prop_01, Template("p"));
    // This entry goes into the array by hand, so that the check on slot 3 after the clear has
    // something to lose.
    registry->DictToCollectableTemplateArray.Get(static_cast<std::int16_t>(LaneObjectType::Collectable_Coin))->Set(3, Template("c"));
    registry->DictEffectTemplates.Add(1, Template("e"));

    registry->ClearLaneObjectCache();
    EXPECT_FALSE(ResLoad::GetLaneObjectCached(site, LaneObjectType::Obstacle_H1, false, 0));
    EXPECT_FALSE(registry->GetSiteTerrainCached(site, 0));
    EXPECT_FALSE(registry->GetLanePartCached(site, 0));
    EXPECT_FALSE(registry->GetPropCached(site, LaneObjectType::S01_MT_Prop_01));
    EXPECT_EQ(registry->DictEffectTemplates.Count(), 0);
    // Unlike the other caches, this dictionary is not left empty: clearing fills it with 12 new
    // arrays whose length depends on the type, such as 10 for power-ups and 1 for coins.
    EXPECT_EQ(registry->DictToCollectableTemplateArray.Count(), 12);
    EXPECT_EQ(registry->DictToCollectableTemplateArray.Get(static_cast<std::int16_t>(LaneObjectType::Collectable_PowerUp))->Length(), 10);
    // The array is fetched again after the clear, because the dictionary now holds fresh ones.
    auto coins = registry->DictToCollectableTemplateArray.Get(static_cast<std::int16_t>(LaneObjectType::Collectable_Coin));
    ASSERT_TRUE(coins);
    EXPECT_EQ(coins->Length(), 1);
    // Slot 3 is now past the end of the one-slot array, and reading it gives nothing.
    EXPECT_FALSE(coins->Get(3));
    // A type without an array of its own gives null here, so callers have to check before using
    // the result.
    EXPECT_FALSE(registry->DictToCollectableTemplateArray.Get(static_cast<std::int16_t>(LaneObjectType::Collectable_Coin10x)));
}

}  // namespace
