// Five kilometres of the shipped track with site changes on, driven as the streaming test drives it
// (the player's z on the fixed clock, no runner) and with the runner's part at junctions played by
// the test: at every junction it meets it turns into a side route, standing while the level turns.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/resources/ResLoad.h"
#include "engine/assets/AssetStore.h"
#include "game/RegisterGameTypes.h"
#include "tests/level/streaming/SiteRig.h"
#include "tests/playerdata/LogCapture.h"

namespace {

using Brivo::BlockPromise;
using Brivo::LevelManager;
using Brivo::MovementDirection;
using Brivo::Enums::GLOBALTYPE;
using leveltest::Site;
using leveltest::SiteRig;

constexpr float kSpeed = 30.0f;

// The route a junction's trigger would send the player into, and the site it leads to; the first
// route for an even count of junctions taken, the last for an odd one.
std::pair<GLOBALTYPE, Site> Route(const BlockPromise& j, int taken) {
    const auto& routes = j.MyJunction->AlternativeRoutes;
    const std::size_t k = taken % 2 == 0 ? 0 : routes.size() - 1;
    const bool right = routes[k].Direction == MovementDirection::Right;
    const Site target = k == 0 ? j.Template->TargetSite : j.Template->TargetSite2;
    return {right ? GLOBALTYPE::Junction_Right : GLOBALTYPE::Junction_Left, target == Site::None ? j.Template->Site : target};
}

TEST(SiteStreaming, FiveKilometresWithSiteChangesVisitSeveralSitesAndTurnAtEveryJunction) {
    testing_support::LogCapture log;
    Brivo::RegisterGameTypes();
    engine::AssetStore::SetContentRoot(BRIVO_SOURCE_DIR "/content");
    std::string error;
    auto tuning = engine::AssetStore::Load<Brivo::GeneralConfigsAsset>("ScriptObjectAssets/GeneralConfigs.asset", &error);
    ASSERT_TRUE(tuning) << error;
    std::vector<std::shared_ptr<Brivo::SiteTemplate>> sites;
    for (int s = 1; s < static_cast<int>(Site::COUNT); ++s) {
        auto t = engine::AssetStore::Load<Brivo::SiteTemplate>(Brivo::ResLoad::GetSiteTemplatePath(static_cast<Site>(s)) + ".asset", &error);
        ASSERT_TRUE(t) << error;
        t->CategorizeBlocks();
        sites.push_back(t);
    }
    SiteRig rig(2025, sites, kSpeed, tuning);
    for (int s = 1; s < static_cast<int>(Site::COUNT); ++s) {
        rig.registry->LinkSiteValuesFromGeneralConfigs(s, *sites[static_cast<std::size_t>(s - 1)]);
        sites[static_cast<std::size_t>(s - 1)]->ResetRunValues();
    }
    ASSERT_TRUE(rig.stream.Start()) << log.All();
    LevelManager& level = rig.level();

    std::set<Site> visited{level.CurrentSite()};
    std::set<const BlockPromise*> met;
    int turns = 0, frames = 0;
    float shortestAhead = 1e9f;
    while (rig.playerZ() < 5000 && frames < 5000 * 60 / static_cast<int>(kSpeed) * 2) {
        rig.Frame();
        ++frames;
        visited.insert(level.CurrentSite());
        if (level.RotatingWithJunction) continue;
        shortestAhead = std::min(shortestAhead, level.LastActiveBlockPosZ() - rig.playerZ());
        // The junction trigger: one piece into a junction block with its routes open.
        for (const auto& p : level.ActiveBlocks) {
            if (!p->MyJunction || met.count(p.get()) || !p->Activated() || p->MyJunction->AlternativeRoutes.empty()) continue;
            if (rig.playerZ() < p->Position.z + 6 || rig.playerZ() > p->Position.z + p->Template->Length()) continue;
            met.insert(p.get());
            const auto [direction, target] = Route(*p, turns);
            level.JunctionEntered(direction, p, target);
            ASSERT_TRUE(rig.FinishTurn()) << log.All();
            ++turns;
            break;
        }
    }
    ASSERT_GE(rig.playerZ(), 5000) << "the run stalled at frame " << frames << log.All();
    EXPECT_GE(visited.size(), 2u) << log.All();
    EXPECT_GT(turns, 0) << "no junction met in 5 km";
    EXPECT_GE(shortestAhead, 0) << "the track ran out";
    EXPECT_FALSE(log.Has("Junction turn waited")) << log.All();
    EXPECT_FALSE(log.Has("Pause, something went wrong")) << log.All();
    EXPECT_FALSE(log.Has("No target site set")) << log.All();
    engine::AssetStore::Reset();
}

}  // namespace
