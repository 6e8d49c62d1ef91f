#pragma once
// The shipped track in the site rig: the tuning, the five site templates, the theme table and the
// lane-object table (the keys of the blocks' templates) of the content folder, a new player's save (the sites it has unlocked are the ones the level may change
// to, read by the level's own start-up), and a drive that turns into a side route at every junction
// it meets, as the runner's junction trigger would; the game's load queue for the blocks' templates
// and the clocks of a seeded headless run. Shared by the streaming test and the streaming benchmark.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/resources/AsyncLoadQueue.h"
#include "app/resources/ResLoad.h"
#include "app/resources/ResLoadBase.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Stopwatch.h"
#include "engine/loop/Loop.h"
#include "level/combine/MeshCombiner.h"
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

// The clocks a seeded headless run pins, for a drive that is the same on every machine and every
// run: loads complete two frames after they are asked, the job queue's budget counts a fixed cost
// per look at the stopwatch (50 us, some sixty job steps in a level frame) instead of wall time,
// and a mesh combine's worker is handed back on its due frame, however long it takes. Restored on
// destruction.
class HeadlessTiming {
public:
    HeadlessTiming() {
        engine::AssetStore::SetDeterministicFrames(2);
        engine::Stopwatch::SetTimeSource([ticks = std::make_shared<std::atomic<std::int64_t>>(0)] {
            constexpr std::int64_t kPerRead = engine::Stopwatch::kTicksPerSecond / 20000;
            return ticks->fetch_add(kPerRead) + kPerRead;
        });
        Brivo::MeshCombiner::SetHandBackInFrame(true);
    }
    ~HeadlessTiming() {
        Brivo::MeshCombiner::SetHandBackInFrame(false);
        engine::Stopwatch::SetTimeSource(nullptr);
        engine::AssetStore::SetDeterministicFrames(0);
    }
    HeadlessTiming(const HeadlessTiming&) = delete;
    HeadlessTiming& operator=(const HeadlessTiming&) = delete;
};

// The load queue as the game runs it: finished loads are collected at the start of a frame (the
// registry's first step, which the application root takes on the registry in place) and queued ones
// started at its end. The rig's registry is not the one in place, so the rig takes both steps on it;
// the registry outlives the queue.
class LoadQueueRig {
public:
    explicit LoadQueueRig(Varnel::ResLoadBase& registry) {
        Varnel::ResLoadBase::CreateAsyncLoadQueues();
        first_ = engine::Loop::AddPhaseHandler(engine::FramePhase::Completions, [&registry] { registry.FirstUpdate(); });
        late_ = engine::Loop::AddPhaseHandler(engine::FramePhase::EndOfFrame, [&registry] { registry.LastLateUpdate(); });
    }
    ~LoadQueueRig() {
        engine::Loop::RemovePhaseHandler(first_);
        engine::Loop::RemovePhaseHandler(late_);
        Varnel::ResLoadBase::asyncLoadQueue.reset();
        Varnel::ResLoadBase::bundledScenes.reset();
    }
    LoadQueueRig(const LoadQueueRig&) = delete;
    LoadQueueRig& operator=(const LoadQueueRig&) = delete;

    // Finished loads with an asset, and finished ones without (a numbered series of templates is
    // read until the first number that has no file).
    static std::pair<std::size_t, std::size_t> Outcomes() {
        std::size_t loaded = 0, failed = 0;
        for (const auto& [key, loader] : Varnel::ResLoadBase::asyncLoadQueue->asyncLoadCache) {
            if (!loader->isDone()) continue;
            ++(loader->asset ? loaded : failed);
        }
        return {loaded, failed};
    }

private:
    engine::Loop::HandlerId first_ = 0;
    engine::Loop::HandlerId late_ = 0;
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
        d.shortestAhead = std::min(d.shortestAhead, RoadEndZ(level) - rig.playerZ());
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
