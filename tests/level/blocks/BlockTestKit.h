#pragma once
// Shared fixture of the level block tests: the asset test's clean engine state, a registry with a
// tuning and a lane-object table, and a level manager (never woken) whose five streams are seeded,
// so block choice draws from the real level streams. Block groups are built in code.
#include <memory>
#include <optional>
#include <vector>

#include "app/resources/ResLoad.h"
#include "engine/platform/MT19937.h"
#include "engine/scene/SceneObject.h"
#include "level/LevelManager.h"
#include "level/blocks/BlockGroupSO.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "level/data/LaneObjectInfoAsset.h"
#include "level/site/SiteTemplate.h"
#include "tests/app/resources/support/AssetTestSupport.h"
#include "tests/support/RunResourcesScope.h"

namespace blocktest {

using Brivo::BlockGroupSO;
using Brivo::Enums::BlockDifficulty;
using Brivo::Enums::BlockType;
using Brivo::Enums::LaneObjectType;
using Brivo::Enums::Site;

struct BlockDef {
    BlockType type = BlockType::Default;
    BlockDifficulty difficulty = BlockDifficulty::Easy;
    std::uint8_t minSpeed = 0;
    std::uint8_t maxSpeed = 0;
    Site target = Site::None;
    bool endOfRoad = false;
    Brivo::BlockFlags flags = Brivo::BlockFlags::None;
    bool used = true;
    Site target2 = Site::None;
};

inline std::shared_ptr<BlockGroupSO> Group(Site site, const std::vector<BlockDef>& defs) {
    auto group = std::make_shared<BlockGroupSO>();
    int id = 1;
    for (const BlockDef& s : defs) {
        BlockGroupSO::BlockTemplate t(site, static_cast<Brivo::BlockIdentifier>(id++), s.type, s.target, s.target2, s.difficulty,
                                      s.minSpeed, s.maxSpeed, s.endOfRoad, s.flags, 2, {}, {}, {}, {}, {});
        t.UsedInGame = s.used;
        group->Blocks.push_back(t);
    }
    return group;
}

class LevelFixture : public apptest::AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        // The run reaches the registry through its context. Woken, it is also the registry in place
        // (until its object goes with the scene), for the tests that fill its caches through the
        // registry's own facade.
        registry = engine::SceneObject::Create("Registry")->AddComponent<Brivo::ResLoad>();
        resources_.emplace(*registry);
        registry->GeneralConfigs = std::make_shared<Brivo::GeneralConfigsAsset>();
        auto info = std::make_shared<Brivo::LaneObjectInfoAsset>();
        info->infos.resize(440);
        for (std::size_t t = 0; t < info->infos.size(); ++t) info->infos[t].LaneObjectType = static_cast<LaneObjectType>(t);
        for (LaneObjectType c : {LaneObjectType::Collectable_Coin, LaneObjectType::Collectable_Coin10x})
            info->infos[static_cast<std::size_t>(c)].LaneObjectAssetType = Brivo::LaneObjectAssetType::Collectable;
        registry->laneObjectInfoAsset = info;
        // Inactive, so the manager is not woken and starts no run; only its streams and counters serve.
        engine::SceneObject* holder = engine::SceneObject::Create("Level");
        holder->SetActive(false);
        level = holder->AddComponent<Brivo::LevelManager>();
        Brivo::LevelManager::SetInstance(level);
        Seed(1234);
    }
    void TearDown() override {
        Brivo::LevelManager::SetInstance(nullptr);
        resources_.reset();
        AssetTest::TearDown();
    }
    void Seed(std::uint32_t seed) {
        for (std::size_t i = 0; i < level->randGens.size(); ++i)
            level->randGens[i] = std::make_unique<engine::MT19937>(seed + static_cast<std::uint32_t>(i));
    }

    Brivo::ResLoad* registry = nullptr;
    std::optional<runtest::RunResourcesScope> resources_;
    Brivo::LevelManager* level = nullptr;
};

}  // namespace blocktest
