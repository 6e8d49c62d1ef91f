#pragma once
// The shipped track in the site rig: the tuning, the five site templates, the theme table and the
// lane-object table (the keys of the blocks' templates) of the content folder, a new player's save (the sites it has unlocked are the ones the level may change
// to, read by the level's own start-up), and a drive that turns into a side route at every junction
// it meets, as the runner's junction trigger would. Shared by the streaming test and the streaming
// benchmark.
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/resources/ResLoad.h"
#include "engine/assets/AssetStore.h"
#include "engine/scene/SceneObject.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "level/data/LaneObjectInfoAsset.h"
#include "playerdata/tables/ThemeInfoAsset.h"
#include "playerdata/data/DataHandler.h"
#include "tests/level/streaming/SiteRig.h"

namespace leveltest {

// The player data of a save made on a first start.
class NewPlayer : public Brivo::DataHandler {
public:
    void MakeNewSave() {
        CreateUserData();
        userDataBase = userData;
        UpdateUserDataToVersion1();
    }
};

struct ShippedContent {
    std::shared_ptr<Brivo::GeneralConfigsAsset> tuning;
    std::vector<std::shared_ptr<Brivo::SiteTemplate>> sites;  // MiniTown first: the rig starts there
    std::shared_ptr<Brivo::ThemeInfoAsset> themes;
    std::shared_ptr<Brivo::LaneObjectInfoAsset> laneObjects;
    std::string error;

    // Reads the content below the asset store's root; false with `error` set when a file does not load.
    bool Load() {
        tuning = engine::AssetStore::Load<Brivo::GeneralConfigsAsset>("ScriptObjectAssets/GeneralConfigs.asset", &error);
        themes = engine::AssetStore::Load<Brivo::ThemeInfoAsset>("ScriptObjectAssets/ThemeInfoAsset.asset", &error);
        laneObjects = engine::AssetStore::Load<Brivo::LaneObjectInfoAsset>("ScriptObjectAssets/LaneObjectInfoAsset.asset", &error);
        if (!tuning || !themes || !laneObjects) return false;
        for (int s = 1; s < static_cast<int>(Site::COUNT); ++s) {
            auto t = engine::AssetStore::Load<Brivo::SiteTemplate>(
                Brivo::ResLoad::GetSiteTemplatePath(static_cast<Site>(s)) + ".asset", &error);
            if (!t) return false;
            t->CategorizeBlocks();
            sites.push_back(std::move(t));
        }
        return true;
    }

    // The registry links each site's weights to the tuning and holds the tables as the asset load
    // does; a new player's save stands beside it.
    void Install(SiteRig& rig) const {
        for (const auto& t : sites) {
            rig.registry->LinkSiteValuesFromGeneralConfigs(static_cast<int>(t->site), *t);
            t->ResetRunValues();
        }
        rig.registry->themeInfoAsset = themes;
        rig.registry->laneObjectInfoAsset = laneObjects;
        rig.registry->InitCollectableTemplateArrays();
        engine::SceneObject::Create("Data")->AddComponent<NewPlayer>()->MakeNewSave();
    }
};

struct Drive {
    std::set<Site> visited;
    int turns = 0;
    int laneEntrances = 0;
    int frames = 0;
    float shortestAhead = 1e9f;
    bool turnStuck = false;
};

// The route a junction's trigger would send the player into, and the site it leads to; the first
// route for an even count of junctions taken, the last for an odd one.
inline std::pair<Brivo::Enums::GLOBALTYPE, Site> JunctionRoute(const Brivo::BlockPromise& j, int taken) {
    const auto& routes = j.MyJunction->AlternativeRoutes;
    const std::size_t k = taken % 2 == 0 ? 0 : routes.size() - 1;
    const bool right = routes[k].Direction == Brivo::MovementDirection::Right;
    const Site target = k == 0 ? j.Template->TargetSite : j.Template->TargetSite2;
    return {right ? Brivo::Enums::GLOBALTYPE::Junction_Right : Brivo::Enums::GLOBALTYPE::Junction_Left,
            target == Site::None ? j.Template->Site : target};
}

inline bool IsLaneEntrance(const Brivo::BlockPromise& p) {
    const auto type = p.Template->BlockType;
    return type == Brivo::Enums::BlockType::HighLaneEntrance || type == Brivo::Enums::BlockType::LowLaneEntrance;
}

// Runs the player to `distance` metres, at most `maxFrames` frames, turning at every junction and
// taking every lane entrance: at the ramp's foot the ground moves by the ramp's height and the site
// changes, as the runner's ramp ride asks of the level.
inline Drive DriveTurningAtJunctions(SiteRig& rig, float distance, int maxFrames) {
    Brivo::LevelManager& level = rig.level();
    Drive d;
    d.visited.insert(level.CurrentSite());
    std::set<const Brivo::BlockPromise*> met;
    while (rig.playerZ() < distance && d.frames < maxFrames) {
        rig.Frame();
        ++d.frames;
        d.visited.insert(level.CurrentSite());
        if (level.RotatingWithJunction) continue;
        d.shortestAhead = std::min(d.shortestAhead, level.LastActiveBlockPosZ() - rig.playerZ());
        for (const auto& p : level.ActiveBlocks) {
            // A side route's block counts once the turn has made it the straight track.
            const Brivo::RoadBlock* b = p->roadBlock.Get();
            if (!IsLaneEntrance(*p) || met.count(p.get()) || !p->Activated() || !b || b->AlternativeRoute) continue;
            // The ramp's foot is reached once the level has made its block the current one.
            if (b != level.currentRoadBlock.Get()) continue;
            met.insert(p.get());
            const float h = p->Template->GetHeightChange();
            level.ChangeGroundYPos(h);
            level.ChangeSite(p->Template->TargetSite, true, p->Template->EndOfRoad, h, p->roadBlock.Get(), false);
            ++d.laneEntrances;
            break;
        }
        // The junction trigger: one piece into a junction block with its routes open.
        for (const auto& p : level.ActiveBlocks) {
            if (!p->MyJunction || met.count(p.get()) || !p->Activated() || p->MyJunction->AlternativeRoutes.empty()) continue;
            if (rig.playerZ() < p->Position.z + 6 || rig.playerZ() > p->Position.z + p->Template->Length()) continue;
            met.insert(p.get());
            const auto [direction, target] = JunctionRoute(*p, d.turns);
            level.JunctionEntered(direction, p, target);
            if (!rig.FinishTurn()) {
                d.turnStuck = true;
                return d;
            }
            d.visited.insert(level.CurrentSite());
            ++d.turns;
            break;
        }
    }
    return d;
}

}  // namespace leveltest
