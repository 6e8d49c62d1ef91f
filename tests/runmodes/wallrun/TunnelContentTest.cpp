// The shipped tunnels, read as the level reads them: every short site has a tunnel block the level
// can pick (the start sites keep their block sets, which seeded runs depend on), whose mouth switches a runner on the road to the wall run and whose far end is
// met by a runner on either wall and hands it back to a lane before the block ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "level/building/LevelTrigger.h"
#include "tests/level/content/TrackContentSupport.h"

namespace {

using Brivo::LevelTrigger;
using GT = Brivo::Enums::GLOBALTYPE;
using Mode = Brivo::Enums::GameMode;
using LaneObjectType = Brivo::Enums::LaneObjectType;

// The wall runner's running points with the default tunnel and tuning.
constexpr float kWallX = 5.2711f;
constexpr float kWallY = 2.7170f;
// Half the character's width; its sweep meets a box this far beside the running point.
constexpr float kCharacterHalfWidth = 0.3f;

struct TriggerBox {
    GT type = GT::None;
    Mode target = Mode::Default;
    engine::Bounds bounds;  // in the block: the lane object's z added
};

class TunnelContent : public trackcontent::TrackContent {
protected:
    // The level trigger of a trigger lane object of the block, with its box placed in the block.
    std::optional<TriggerBox> Trigger(Brivo::Enums::Site site, const Brivo::BlockGroupSO::LaneObject& o) {
        if (o.ObjectType != LaneObjectType::Obstacle_Trigger) return std::nullopt;
        const std::string key = Brivo::ResLoad::GetLaneObjectPath(site, o.ObjectType, o.UsesSharedAsset, o.ObjectAssetIndex);
        std::string error;
        auto templ = engine::AssetStore::Load<engine::TemplateAsset>(key + ".prefab", &error);
        EXPECT_TRUE(templ) << key << ": " << error;
        if (!templ) return std::nullopt;
        for (auto* trigger : templ->root()->gameObject()->GetComponentsInChildren<LevelTrigger>(true)) {
            auto* box = trigger->gameObject()->GetComponent<engine::BoxCollider>();
            EXPECT_TRUE(box) << key;
            if (!box) continue;
            engine::Bounds b = box->bounds();
            b.SetMinMax(b.min() + glm::vec3(0, 0, o.Position.z), b.max() + glm::vec3(0, 0, o.Position.z));
            return TriggerBox{trigger->GlobalType, trigger->TargetGameMode, b};
        }
        return std::nullopt;
    }
};

bool Reaches(const engine::Bounds& b, float x, float y) {
    return b.min().x <= x + kCharacterHalfWidth && b.max().x >= x - kCharacterHalfWidth && b.min().y <= y && b.max().y >= y;
}

TEST_F(TunnelContent, EveryShortSiteHasATunnelInAndOut) {
    for (auto site : trackcontent::kAllSites) {
        SCOPED_TRACE(trackcontent::ToString(site));
        auto siteTemplate = LoadSite(site);
        ASSERT_TRUE(siteTemplate && siteTemplate->levelBlockGroupSo);
        int tunnels = 0;
        for (const auto& block : siteTemplate->levelBlockGroupSo->Blocks) {
            std::optional<TriggerBox> mouth, end;
            for (const auto& o : block.LaneObjects) {
                auto t = Trigger(site, o);
                if (!t) continue;
                if (t->type == GT::GameModeChanger && t->target == Mode::WallRun) mouth = t;
                if (t->type == GT::GameModeEnd) end = t;
            }
            if (!mouth) continue;
            SCOPED_TRACE(trackcontent::ToString(block.BlockIdentifier));
            ++tunnels;
            EXPECT_TRUE(block.UsedInGame && trackcontent::IsChooseable(block.BlockType));
            for (float x : {-2.5f, 0.0f, 2.5f}) EXPECT_TRUE(Reaches(mouth->bounds, x, 0.5f)) << "lane at " << x;
            ASSERT_TRUE(end) << "a tunnel without a way out";
            EXPECT_TRUE(Reaches(end->bounds, -kWallX, kWallY)) << "left wall";
            EXPECT_TRUE(Reaches(end->bounds, kWallX, kWallY)) << "right wall";
            EXPECT_GT(end->bounds.min().z, mouth->bounds.max().z + 20) << "room for a jump across";
            EXPECT_LT(end->bounds.max().z, block.Length()) << "back in a lane on the tunnel's own road";
        }
        const bool full = std::find(std::begin(trackcontent::kFullSites), std::end(trackcontent::kFullSites), site) !=
                          std::end(trackcontent::kFullSites);
        if (!full) {
            EXPECT_GE(tunnels, 1);
        }
    }
}

}  // namespace
