// Collectables over a long streamed run: every activated block takes its coins, letters and
// power-ups from the level's pools and gives them back when it is removed, so the pools neither
// grow nor leak however far the player runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/collections/Array.h"
#include "core/pool/ObjectPool.h"
#include "app/resources/ResLoad.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "level/EnergyController.h"
#include "level/collectables/Collectable.h"
#include "level/collectables/CollectableCreator.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "level/data/LaneObjectInfoAsset.h"
#include "level/objects/LaneObject.h"
#include "tests/level/collectables/ShineChild.h"
#include "tests/level/streaming/StreamRig.h"
#include "tests/playerdata/LogCapture.h"
#include "tests/support/PlayerDataTablesScope.h"
#include "tests/support/RunResourcesScope.h"

namespace {

using Brivo::BlockGroupSO;
using Brivo::Collectable;
using Brivo::CollectableCreator;
using Brivo::LaneObject;
using Brivo::POWERUPSPAWNGROUP;
using Brivo::Enums::LaneObjectType;
using Pool = Varnel::Base::ObjectPool;

constexpr float kSpeed = 60.0f;  // a metre a frame
constexpr int kPoolSize = 64;
constexpr float kGroupSpacing = 120.0f;
constexpr float kGroupVariance = 40.0f;
const LaneObjectType kKinds[] = {LaneObjectType::Collectable_Coin, LaneObjectType::Collectable_Letter,
                                 LaneObjectType::Collectable_Magnet, LaneObjectType::Collectable_EnergyBattery};

BlockGroupSO::LaneObject Single(LaneObjectType type, float z, std::int8_t lane) {
    BlockGroupSO::LaneObject r;
    r.ObjectType = type;
    r.Position = {0, 0, z};
    r.Lane = lane;
    return r;
}

// Every level block carries a coin, a 10x coin, a letter, two power-up slots and a row of three 10x
// coins; the battery slot belongs to the health group, so its spawns are hidable too.
std::shared_ptr<Brivo::SiteTemplate> SiteWithCollectables() {
    auto site = leveltest::MakeFixtureSite();
    for (auto& t : site->levelBlockGroupSo->Blocks) {
        const float length = t.Length();
        t.LaneObjects = {Single(LaneObjectType::Collectable_Coin, 2, -1), Single(LaneObjectType::Collectable_Coin10x, 4, 1),
                         Single(LaneObjectType::Collectable_Letter, length / 2, 0), Single(LaneObjectType::Collectable_PowerUp, length - 3, 0),
                         Single(LaneObjectType::Collectable_PowerUp, length - 1, 1)};
        t.LaneObjects[4].ObjectAssetIndex = 1;
        BlockGroupSO::LaneObject row = Single(LaneObjectType::None, 6, 0);
        row.GroupType = Brivo::LaneObjectGroupType::Group;
        row.ChildObjectType = LaneObjectType::Collectable_Coin10x;
        row.ChildObjectCount = 3;
        row.ChildrenZBounds = 1.5f;
        t.LaneObjects.push_back(row);
    }
    site->CategorizeBlocks();
    site->ResetRunValues();
    return site;
}

class CollectableStreaming : public ::testing::Test {
protected:
    void SetUp() override {
        rig = std::make_unique<leveltest::StreamRig>(777, SiteWithCollectables(), kSpeed);
        engine::RenderModule::Install();
        rig->level().gameObject()->AddComponent<Brivo::EnergyController>();
        // The level scene's empty block names its holders; copies point at their own.
        engine::Transform* blockTemplate = rig->level().BlockObjectTemplate.Get();
        blockTemplate->gameObject()->GetComponent<Brivo::RoadBlock>()->LaneObjectsHolder = blockTemplate->Find("LaneObjectsHolder");
        LaneObject::RegisterComponentType();
        Collectable::RegisterComponentType();
        CollectableCreator::RegisterComponentType();

        // Inactive: it loads nothing and only answers with its tables.
        engine::SceneObject* registryObject = engine::SceneObject::Create("Registry");
        registryObject->SetActive(false);
        registry = registryObject->AddComponent<Brivo::ResLoad>();
        resources_.emplace(*registry);
        // The run reads its tuning through the player's data, which a host of the rig's own answers from this
        // registry: the registry's globals stay null.
        tables_.emplace(*registry);
        registry->GeneralConfigs = std::make_shared<Brivo::GeneralConfigsAsset>();
        auto info = std::make_shared<Brivo::LaneObjectInfoAsset>();
        info->infos.resize(440);
        for (std::size_t t = 0; t < info->infos.size(); ++t) info->infos[t].LaneObjectType = static_cast<LaneObjectType>(t);
        for (LaneObjectType c : {LaneObjectType::Collectable_Coin, LaneObjectType::Collectable_Coin10x, LaneObjectType::Collectable_Letter,
                                 LaneObjectType::Collectable_PowerUp, LaneObjectType::Collectable_Magnet,
                                 LaneObjectType::Collectable_EnergyBattery})
            info->infos[static_cast<std::size_t>(c)].LaneObjectAssetType = Brivo::LaneObjectAssetType::Collectable;
        info->infos[static_cast<std::size_t>(LaneObjectType::Collectable_Magnet)].PowerUp = true;
        registry->laneObjectInfoAsset = info;
        auto& groups = registry->GeneralConfigs->DefaultSpawnGroupSettings;
        groups.clear();
        // One long stretch of the fixture site: no site change comes due.
        registry->GeneralConfigs->siteValues.sites.resize(6);
        for (auto& site : registry->GeneralConfigs->siteValues.sites) site.distance = 1'000'000;
        for (int g = 1; g < static_cast<int>(POWERUPSPAWNGROUP::COUNT); ++g)
            groups.push_back({static_cast<POWERUPSPAWNGROUP>(g), kGroupSpacing, kGroupVariance});

        // The blocks are really built: their lane parts come from the run's cache.
        for (int i = 0; i < 3; ++i)
            registry->AddLanePartCached(Brivo::Enums::Site::MiniScene_MiniTown, i,
                                        std::make_shared<engine::TemplateAsset>(nlohmann::json{{"name", "Road"}}));
        Brivo::LevelManager& level = rig->level();
        level.Effects.CoinMaterial = std::make_shared<engine::Material>(nullptr);
        level.Effects.CoinMaterial10x = std::make_shared<engine::Material>(nullptr);
        for (LaneObjectType kind : kKinds) AddPool(kind);
        auto slots = std::make_shared<Varnel::Collections::Array<std::shared_ptr<engine::TemplateAsset>>>(2);
        slots->Set(0, SlotTemplate(POWERUPSPAWNGROUP::Default, LaneObjectType::Collectable_Magnet));
        slots->Set(1, SlotTemplate(POWERUPSPAWNGROUP::HealthCollectable, LaneObjectType::Collectable_EnergyBattery));
        registry->DictToCollectableTemplateArray.Add(static_cast<std::int16_t>(LaneObjectType::Collectable_PowerUp), slots);
    }
    void TearDown() override {
        tables_.reset();
        resources_.reset();
        rig.reset();
    }

    void AddPool(LaneObjectType kind) {
        engine::SceneObject* templ = engine::SceneObject::Create(Brivo::Enums::ToString(kind));
        templ->SetActive(false);
        auto* laneObject = templ->AddComponent<LaneObject>();
        laneObject->ObjectType = kind;
        laneObject->CustomShape = true;
        templ->AddComponent<Collectable>()->CollectableType = kind;
        engine::SceneObject* graphics = engine::SceneObject::Create("Graphics");
        graphics->AddComponent<engine::MeshRenderer>();
        graphics->transform()->SetParent(templ->transform(), false);
        collecttest::AddShineChild(templ, kind);
        auto pool = std::make_shared<Pool>(templ->transform(), Brivo::Enums::ToString(kind), kPoolSize);
        for (int i = 0; i < kPoolSize; ++i) pool->AddItemToPool(true);
        rig->level().DictObjectPools.Add(static_cast<std::int16_t>(kind), pool);
    }

    std::shared_ptr<engine::TemplateAsset> SlotTemplate(POWERUPSPAWNGROUP g, LaneObjectType gives) {
        nlohmann::json node = {{"name", "Collectable_PowerUp"},
                               {"components", {{{"type", "CollectableCreator"}, {"fields", {{"PowerupSpawnGroup", static_cast<int>(g)}}}}}}};
        auto asset = std::make_shared<engine::TemplateAsset>(node);
        asset->root()->gameObject()->GetComponent<CollectableCreator>()->Collectables.push_back(
            {Brivo::Enums::MissionType::None, {{gives, 1}}});
        return asset;
    }

    struct Counts {
        int live = 0;
        int pooled = 0;
        int instantiated = 0;
    };
    std::map<LaneObjectType, Counts> Snapshot(const char* label) {
        std::map<LaneObjectType, Counts> out;
        for (LaneObjectType kind : kKinds) {
            const Pool* pool = rig->level().DictObjectPools.Get(static_cast<std::int16_t>(kind)).get();
            Counts c{static_cast<int>(pool->AliveObjects.size()), pool->CountAvailable(), pool->CountInstantiated};
            std::printf("[ collectables ] %-6s %-32s live %3d pooled %3d made %3d\n", label, Brivo::Enums::ToString(kind).c_str(), c.live,
                        c.pooled, c.instantiated);
            out[kind] = c;
        }
        return out;
    }

    // Collectables the live blocks hold, by kind.
    std::map<LaneObjectType, int> HeldByBlocks() {
        std::map<LaneObjectType, int> out;
        for (const auto& p : rig->level().ActiveBlocks) {
            const Brivo::RoadBlock* b = p->roadBlock.Get();
            if (!b) continue;
            for (const auto& ref : b->MyLaneObjects) {
                const LaneObject* lo = ref.Get();
                if (!lo) continue;
                if (const auto* c = lo->gameObject()->GetComponent<Collectable>()) ++out[c->CollectableType];
                for (const auto& child : lo->MyChildObjects)
                    if (const LaneObject* k = child.Get()) ++out[k->gameObject()->GetComponent<Collectable>()->CollectableType];
            }
        }
        return out;
    }

    testing_support::LogCapture log;
    std::unique_ptr<leveltest::StreamRig> rig;
    Brivo::ResLoad* registry = nullptr;
    // The run reaches the test's registry through its context.
    std::optional<runtest::RunResourcesScope> resources_;
    // The player's data reaches its tables through a host of the rig's own.
    std::optional<runtest::PlayerDataTablesScope> tables_;
};

TEST_F(CollectableStreaming, PoolsStayFlatOverTenKilometres) {
    // The start-up's own loads fail or wait in a rig without the run's content; the streaming's
    // reports count from its clean-up on.
    rig->level().StartupLoadFrameLimit = 120;
    ASSERT_TRUE(rig->Start());
    while (rig->level().InitializeState < 10010 && rig->playerZ() < 900) rig->Frame(true);
    ASSERT_GE(rig->level().InitializeState, 10010);
    log.Clear();
    rig->DriveTo(1000);
    const auto atOne = Snapshot("1 km");
    const auto heldAtOne = HeldByBlocks();
    rig->DriveTo(10000);
    const auto atTen = Snapshot("10 km");
    const auto heldAtTen = HeldByBlocks();

    for (LaneObjectType kind : kKinds) {
        SCOPED_TRACE(Brivo::Enums::ToString(kind));
        const Counts& one = atOne.at(kind);
        const Counts& ten = atTen.at(kind);
        // Nothing was made beyond the pool's own items (the start-up tops some up), and every taken
        // item is held by a live block.
        EXPECT_EQ(ten.instantiated, one.instantiated);
        EXPECT_GE(one.live + one.pooled, kPoolSize);
        EXPECT_EQ(ten.live + ten.pooled, one.live + one.pooled);
        EXPECT_EQ(one.live, heldAtOne.count(kind) ? heldAtOne.at(kind) : 0);
        EXPECT_EQ(ten.live, heldAtTen.count(kind) ? heldAtTen.at(kind) : 0);
        // The few blocks around the player hold about the same at both points.
        EXPECT_GT(ten.live, 0);
        EXPECT_LE(ten.live, 2 * one.live + 4);
    }
    // Power-ups of one group keep their spacing: at least the distance over 1.5 less the variance.
    std::vector<float> magnets;
    for (const auto& item : rig->level().DictObjectPools.Get(static_cast<std::int16_t>(LaneObjectType::Collectable_Magnet))->AliveObjects)
        magnets.push_back(item->GetTransform()->position().z);
    std::sort(magnets.begin(), magnets.end());
    for (std::size_t i = 1; i < magnets.size(); ++i) EXPECT_GE(magnets[i] - magnets[i - 1], kGroupSpacing / 1.5f - kGroupVariance - 1e-3f);
    // The building's empty group objects have no collider to size; that report is theirs.
    EXPECT_EQ(log.Errors(), log.Count("LaneObject without MyCollider skips collider sizing")) << log.All().substr(0, 3000);
    EXPECT_EQ(log.Count("LaneObject without MyCollider skips collider sizing"), log.Count("/LaneObjectsHolder/Group_of_"));
}

}  // namespace
