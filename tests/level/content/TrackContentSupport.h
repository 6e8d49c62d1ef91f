#pragma once
// The shipped track content read the way the level reads it: site templates and their block groups
// through the data-asset readers, object templates by the keys the level builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/config/GameConstant.h"
#include "core/enums/Site.h"
#include "app/resources/ResLoad.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "game/RegisterGameTypes.h"
#include "level/blocks/BlockGroupSO.h"
#include "level/data/LaneObjectInfoAsset.h"
#include "playerdata/tables/ThemeInfoAsset.h"
#include "level/site/SiteTemplate.h"
#include "tests/app/resources/support/AssetTestSupport.h"

namespace trackcontent {

using Brivo::BlockGroupSO;
using Brivo::SiteTemplate;
using Brivo::Enums::BlockType;
using Brivo::Enums::Site;
using Block = BlockGroupSO::BlockTemplate;
using Brivo::Enums::ToString;

inline constexpr Site kAllSites[] = {Site::MiniScene_MiniTown, Site::MiniScene_SweetTown, Site::MiniScene_FossilMuseum,
                                     Site::MiniScene_YouLeYuan, Site::MiniScene_Plante};
// The sites with the whole block set; the others have a start, a few blocks and a way out.
inline constexpr Site kFullSites[] = {Site::MiniScene_MiniTown, Site::MiniScene_SweetTown};

inline bool IsLevelGroupType(BlockType t) {
    return t == BlockType::Default || t == BlockType::Corridor || t == BlockType::Plug || t == BlockType::StartingBlock ||
           t == BlockType::EndingBlock;
}
inline bool IsChooseable(BlockType t) { return t == BlockType::Default || t == BlockType::Corridor || t == BlockType::Plug; }

// What an obstacle template's colliders make of it for a runner: the height band it closes and
// how far it reaches along z from its origin.
struct ObstacleShape {
    bool found = false;
    float bottom = 0;
    float top = 0;
    float front = 0;
    float back = 0;
    float width = 0;
    bool ramp = false;
};

class TrackContent : public apptest::AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        Brivo::RegisterGameTypes();
        UseGameContent();
        // The lane-object keys depend on each type's asset kind and each site's theme.
        registry_ = engine::SceneObject::Create("Registry")->AddComponent<Brivo::ResLoad>();
        registry_->laneObjectInfoAsset =
            engine::AssetStore::Load<Brivo::LaneObjectInfoAsset>("ScriptObjectAssets/LaneObjectInfoAsset.asset");
        registry_->themeInfoAsset = engine::AssetStore::Load<Brivo::ThemeInfoAsset>("ScriptObjectAssets/ThemeInfoAsset.asset");
        ASSERT_TRUE(registry_->laneObjectInfoAsset && registry_->themeInfoAsset) << log.All();
    }

    std::shared_ptr<SiteTemplate> LoadSite(Site site) {
        std::string error;
        auto t = engine::AssetStore::Load<SiteTemplate>(Brivo::ResLoad::GetSiteTemplatePath(site) + ".asset", &error);
        EXPECT_TRUE(t) << error;
        return t;
    }

    static ObstacleShape Shape(const engine::TemplateAsset& templ) {
        ObstacleShape s;
        float rampFront = 0;
        for (auto* c : templ.root()->gameObject()->GetComponentsInChildren<engine::BoxCollider>(true)) {
            const engine::Bounds b = c->bounds();
            if (c->gameObject()->layer() == Brivo::GameConstant::layer_Ramp) {
                rampFront = s.ramp ? std::min(rampFront, b.min().z) : b.min().z;
                s.ramp = true;
            } else if (!s.found) {
                s.found = true;
                s.bottom = b.min().y;
                s.top = b.max().y;
                s.front = b.min().z;
                s.back = b.max().z;
                s.width = b.max().x - b.min().x;
            } else {
                s.bottom = std::min(s.bottom, b.min().y);
                s.top = std::max(s.top, b.max().y);
                s.front = std::min(s.front, b.min().z);
                s.back = std::max(s.back, b.max().z);
            }
        }
        if (s.ramp) s.front = std::min(s.front, rampFront);
        return s;
    }

    engine::Ref<Brivo::ResLoad> registry_;
};

}  // namespace trackcontent
