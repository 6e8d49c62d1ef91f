// The real block picker over the shipped sites: at every speed step of a run, each site hands out
// a block fitting that step from its own list, and never has to fall back to one that does not fit.
#include "engine/platform/MT19937.h"
#include "level/LevelManager.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "tests/level/content/TrackContentSupport.h"

namespace trackcontent {
namespace {

class TrackPicker : public TrackContent {
protected:
    void SetUp() override {
        TrackContent::SetUp();
        registry_->GeneralConfigs = engine::AssetStore::Load<Brivo::GeneralConfigsAsset>("ScriptObjectAssets/GeneralConfigs.asset");
        ASSERT_TRUE(registry_->GeneralConfigs);
        // Inactive, so no run starts; only the manager's seeded streams serve the picker.
        engine::SceneObject* holder = engine::SceneObject::Create("Level");
        holder->SetActive(false);
        level_ = holder->AddComponent<Brivo::LevelManager>();
        Brivo::LevelManager::SetInstance(level_);
        for (std::size_t i = 0; i < level_->randGens.size(); ++i)
            level_->randGens[i] = std::make_unique<engine::MT19937>(77 + static_cast<std::uint32_t>(i));
    }
    void TearDown() override {
        Brivo::LevelManager::SetInstance(nullptr);
        TrackContent::TearDown();
    }
    Brivo::LevelManager* level_ = nullptr;
};

TEST_F(TrackPicker, EverySiteHandsOutFittingBlocksAtEverySpeedStep) {
    const int steps = registry_->GeneralConfigs->SpeedIncreaseSteps;
    for (Site s : kAllSites) {
        SCOPED_TRACE(ToString(s));
        auto site = LoadSite(s);
        ASSERT_TRUE(site);
        site->CategorizeBlocks();
        site->ResetBlocksAvailable();
        for (int speed = 0; speed <= steps + 2; ++speed) {
            SCOPED_TRACE("speed step " + std::to_string(speed));
            for (int n = 0; n < 40; ++n) {
                auto block = site->GetNextBlock(0, static_cast<std::uint8_t>(speed));
                ASSERT_TRUE(block);
                EXPECT_TRUE(IsChooseable(block->BlockType));
                EXPECT_LE(block->MinSpeed, speed);
                if (block->MaxSpeed != 0) {
                    EXPECT_GE(block->MaxSpeed, speed);
                }
            }
        }
        EXPECT_EQ(log.Errors(), 0) << log.All();
        auto start = site->GetSiteStartingBlock(0);
        ASSERT_TRUE(start);
        EXPECT_EQ(start->BlockType, BlockType::StartingBlock);
    }
}

}  // namespace
}  // namespace trackcontent
