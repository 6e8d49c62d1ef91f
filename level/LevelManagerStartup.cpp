// The level's start-up routine: one step per frame from taking over the menu's character to
// handing the run to the player, with the loads spread over the level queue.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "level/context/RunContext.h"
#include "level/context/RunResources.h"
#include "core/resources/MaterialCopy.h"
#include "playerdata/host/PlayerDataHost.h"
#include "core/config/GameConstant.h"
#include "core/jobs/JobQueue.h"
#include "core/logging/Log.h"
#include "core/logging/RenderTimeCollector.h"
#include "core/pool/ObjectPool.h"
#include "core/tools/Tools.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetKey.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/routines/ComponentRoutines.h"
#include "engine/routines/Waits.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "framework/event/EventKit.h"
#include "level/LevelManager.h"
#include "level/combine/MeshCombinerBriv.h"
#include "playerdata/tables/BOOLEANFLAGS.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "playerdata/tables/MissionsAsset.h"
#include "level/loading/CreateCollectablePool.h"
#include "level/loading/LoadIndexedTemplates.h"
#include "level/road/BlockPromise.h"
#include "level/site/SiteTemplate.h"
#include "level/startup/StartupCharacter.h"
#include "level/streaming/LevelController_ActivateNextBlock.h"
#include "level/streaming/LoadAndActivateStartingBlock.h"
#include "level/streaming/MethodCall.h"
#include "core/messages/StandAloneMessages.h"
#include "core/messages/UIMessage.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/Mission.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "runmodes/MissionObject.h"
#include "runmodes/PathSliceBuilder.h"
#include "core/animation/AnimatorExtensions.h"
#include "level/tools/GameUtil.h"
#include "core/cameras/TargetFollower.h"
#include "level/context/RunCameras.h"
#include "level/world/CurveController.h"
#include "level/context/RunHost.h"
#include "sdk/analytics/LevelEvent.h"
#include "playerdata/data/RuntimeStatisticsBase.h"

namespace Brivo {

namespace {

using Varnel::Log;
using Enums::LaneObjectType;
using JobStatus = Varnel::JobQueue::UPDATE_STATUS;

// The start-up fill stops here whatever the distance, so a site of zero-length blocks cannot hang it.
constexpr int kMaxFillBlocks = 22;

RuntimeStatisticsData* RunStats() { return RuntimeStatisticsData::ThisRun(); }

void PublishProgress(float targetProcess, float duration) {
    MorvaneEvent::EventKit::Publish(LevelLoadingProcess{targetProcess, duration});
}

void SetBrainIgnoresTimeScale(bool ignore) { RunContext::Current().Cameras().BlendsIgnoreTimeScale(ignore); }

// Needs MyJobQueue, which step 4 of Initialize creates. The job's counter starts at madeBefore, so
// an order of 200 with 100 begins at 100 instead of 0.
std::shared_ptr<Varnel::JobQueue::JobBase> CollectablePool(LevelManager& level, LaneObjectType type, std::int32_t capacity,
                                                           std::int32_t madeBefore) {
    auto job = std::make_shared<CreateCollectablePool>(type, capacity, level.transform(), 0, 0);
    job->i = madeBefore;
    level.MyJobQueue->AddToQueue(job, false);
    return job;
}

// The enum's text is also the folder name, so renaming a LaneObjectType entry changes where its
// templates are looked for. A type without a template array is logged and skipped, and the start
// goes on. Like CollectablePool, this needs the queue to exist.
void LoadCollectableSeries(LevelManager& level, LaneObjectType type, std::int32_t loadsInFlight) {
    auto target = RunContext::Current().Resources().CollectableTemplates(type);
    if (!target) {
        Log::WriteError("Level start-up: no template array for " + Enums::ToString(type));
        return;
    }
    level.MyJobQueue->AddToQueue(
        std::make_shared<LoadIndexedTemplates>(loadsInFlight, "Prefabs/LaneObjects/Collectables/" + Enums::ToString(type) + "/", target),
        false);
}

// Start-up waits on content would wait for ever on a load that never ends; they give up after
// the level's frame limit with an error naming what they waited for. (The waits are written out
// in the routine: a temporary in a co_await expression is destroyed twice by the compiler in use.)
bool WaitExpired(const LevelManager& level, std::int32_t frames, const char* what) {
    // Frames count from 0, so a limit of 600 allows 600 waited frames. The loops test their own
    // condition first and call this second, so a wait that ends in time logs nothing, and one that
    // expires logs once.
    if (frames < level.StartupLoadFrameLimit) return false;
    Log::WriteError(std::string("Level start-up: gave up waiting for ") + what + " after " + std::to_string(frames) + " frames");
    return true;
}

// A null load counts as finished, so the wait ends at once and the code after it deals with the
// absent asset.
bool LoadPending(const std::shared_ptr<Varnel::AsyncABLoader>& load) { return load && !load->isDone(); }

// Power-ups keep their spacing from the start: every group's first limit is its spacing ahead of
// the character with its variance drawn now, in group order.
void InitPowerupSpawnLimits(LevelManager& level, RuntimeStatisticsData* stats) {
    const float z = level.PlayerZ();
    const GeneralConfigsAsset* configs = DataHandler::Configs();
    level.InitializeState = 600;
    // Index 0 is not a group that MovePowerupSpawnLimit accepts; plus infinity keeps its limit
    // ahead of every position.
    level.PowerupSpawnLimits[0] = {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    for (std::size_t g = 1; g < level.PowerupSpawnLimits.size(); ++g) {
        auto& limit = level.PowerupSpawnLimits[g];
        // Minus infinity means that the group has not spawned yet; MovePowerupSpawnLimit then
        // skips its gap fraction and uses the plain spacing.
        limit.LastSpawnWorldPosZ = -std::numeric_limits<float>::infinity();
        // Drawn before the settings are checked, so a group without settings still uses up its
        // draw and the groups after it keep theirs.
        const float r = LevelManager::RandomFloat(0);
        // The settings table has no entry for index 0, so group g is found at g - 1.
        if (!configs || g - 1 >= configs->DefaultSpawnGroupSettings.size()) {
            Log::WriteError("Level start-up: no spawn settings for power-up group " + std::to_string(g));
            continue;
        }
        const auto& s = configs->DefaultSpawnGroupSettings[g - 1];
        // With the character at 0, spacing 100, variance 20 and a draw of 0.25, the first limit is
        // 100 - 10 = 90.
        limit.LimitWorldPosZ = z + s.PowerupSpawnDistance + (2 * r - 1) * s.PowerupSpawnDistanceVariance;
    }
    level.InitializeState = 700;
    Mission* mission = GameUtil::GetCurrentMission();
    if (!stats || stats->MissionType == Enums::MissionType::None || !mission) return;
    const float r = LevelManager::RandomFloat(0);
    // In a mission this replaces the limit the loop has just given the mission collectable, so it
    // has to come after the loop. The last spawn stays at minus infinity.
    level.PowerupSpawnLimits[static_cast<std::size_t>(POWERUPSPAWNGROUP::MissionCollectable)].LimitWorldPosZ =
        z + static_cast<float>(mission->GetTargetSpacing(mission->completion)) +
        (2 * r - 1) * static_cast<float>(mission->TargetSpacingVariance);
    if (configs && configs->CheckFlag(BOOLEANFLAGS::PerMissionMinMaxSpeed)) {
        std::int32_t speed = mission->GetMinSpeed(mission->completion);
        // A minimum speed of 0 means that the mission sets none, and the general mission settings
        // decide.
        if (speed == 0) speed = configs->missionSettings.GetMinSpeed(mission->completion);
        // The field is one byte, so the speed is clamped before the cast: 300 becomes 255, where a
        // bare cast would give 44.
        level.BlockGenSpeedIncrease = static_cast<std::uint8_t>(std::clamp(speed, 0, 255));
        if (Varnel::RuntimeStatisticsBase* counters = Varnel::PlayerDataHost::Get().RunStatistics())
            counters->SetValue(Enums::RUNTIMESTAT::SpeedIncreaseCount, speed - 1);
    }
}

// Every site template starts the run with its full block list, unless the tuning keeps the lists
// between runs; a mission with its own blocks uses those while they last.
void PrepareBlockLists(RuntimeStatisticsData* stats) {
    const auto sites = RunContext::Current().Resources().SiteTemplates();
    if (sites.empty()) return;
    // Marks left from an earlier run are cleared first on every site, because the early return
    // below may keep the block lists as they are.
    for (const auto& site : sites)
        if (site) site->predefinedBlocksUsed = UsingPredefinedBlocks::No;
    bool predefined = false;
    const MissionsAsset* missionTable = Varnel::PlayerDataHost::Get().Missions();
    if (stats && stats->PlayMode == PLAYMODE::mission && missionTable) {
        const auto& missions = missionTable->Missions;
        const auto index = stats->CurrentMissionIndex;
        // The index comes from the run statistics, so a negative one or one past the table simply
        // means no predefined blocks.
        if (index >= 0 && static_cast<std::size_t>(index) < missions.size()) {
            const Mission& m = missions[static_cast<std::size_t>(index)];
            // The mission's own block list counts only while its completion is 0; after that the
            // sites use their normal lists.
            predefined = !m.PredefinedBlocks.empty() && m.completion == 0;
        }
    }
    const GeneralConfigsAsset* configs = DataHandler::Configs();
    const bool keep = configs && configs->CheckFlag(BOOLEANFLAGS::KeepBlockRandomizationListBetweenRuns);
    // Predefined blocks win over the keep flag, since they need the lists rebuilt.
    if (keep && !predefined) return;
    for (const auto& site : sites) {
        if (!site) continue;
        site->ResetBlocksAvailable();
        if (!predefined) continue;
        // The mark is set before the list is loaded. A site that ends up with no blocks is then
        // switched to StoppedUsing, so it does not stay marked as using a list that holds nothing.
        site->predefinedBlocksUsed = UsingPredefinedBlocks::Yes;
        site->LoadBlocksToBeUsed(0, true, true);
        if (site->BlocksAvailableCount() == 0) site->predefinedBlocksUsed = UsingPredefinedBlocks::StoppedUsing;
    }
}

// One call of CreateEffectPool. The ensured count may be lower than the capacity, as for the
// shockwave with 1 and 3.
struct EffectPoolOrder {
    EffectTemplates effect;
    int capacity;
    std::int16_t ensured;
};

// Step 13 of Initialize goes through these rows in order; an effect without a row gets no pool
// from the start-up.
constexpr EffectPoolOrder kEffectPools[] = {
    {EffectTemplates::Collect_Coin, 10, 10},
    {EffectTemplates::Effect_Collect_Powerup, 3, 3},
    // A side hit's flash lasts 0.8 s and a character can be hit from the side once a frame (a wall
    // runner bouncing between walls is): 48 at 60 frames a second. Beyond the pool, its overflow
    // keeps what it made.
    {EffectTemplates::Character_Hit, 48, 48},
    {EffectTemplates::Effect_Character_Obstacle_Collision_01, 3, 3},
    {EffectTemplates::Effect_Lawnmower_GrassTrail, 3, 3},
    {EffectTemplates::Effect_Trick_Get_Vehicle, 1, 1},
    {EffectTemplates::Effect_Trick_Performed_BASIC, 1, 1},
    {EffectTemplates::Effect_Trick_Performed_GREAT, 1, 1},
    {EffectTemplates::Effect_Trick_Performed_PERFECT, 1, 1},
    {EffectTemplates::Effect_Trick_Trail_BASIC, 1, 1},
    {EffectTemplates::Effect_Trick_Trail_GREAT, 1, 1},
    {EffectTemplates::Effect_Trick_Trail_PERFECT, 1, 1},
    {EffectTemplates::Effect_ObstacleDestroy_Shockwave, 3, 1},
    {EffectTemplates::Effect_Rocket_Fire, 1, 1},
    {EffectTemplates::Effect_SpeedLines_in_Space, 1, 1},
    {EffectTemplates::Effect_Scooter_Fire, 1, 1},
    {EffectTemplates::Effect_Character_Power_Boom, 3, 3},
    {EffectTemplates::Obstacle_Geysir, 3, 3},
};

}  // namespace

// Lays the starting block, then further blocks until the look-ahead distance is covered, and
// returns the length laid. With a look-ahead of 100 and blocks of 30 that is the starting block
// and three more, so 120. Without a queue or a current site template it lays nothing and returns
// 0.
float LevelManager::FillFirstTrack() {
    if (!MyJobQueue || !CurrentSiteTemplate) return 0.0f;
    const auto stream = static_cast<std::uint8_t>(RANDOMGENS::Default);
    float distance = 0;
    // If no starting block comes back, the distance stays 0 and the loop below starts from there.
    if (auto first = JobQueueJobs::LoadAndActivateStartingBlock::Update(*MyJobQueue, stream, false, CurrentSiteTemplate.get(), 0,
                                                                        MovementDirection::Forward, nullptr, 0))
        distance = first->Distance();
    int calls = 0;
    while (distance < LookAheadDistance) {
        // The starting block is not counted, so at most 22 calls follow it. A call that yields no
        // block counts too, which ends the loop when nothing can be laid.
        if (++calls > kMaxFillBlocks) {
            Log::WriteError("activating too many blocks");
            break;
        }
        if (auto p = JobQueueJobs::LevelController_ActivateNextBlock::Update(*MyJobQueue, stream, true, CurrentSiteTemplate.get(),
                                                                             MovementDirection::Forward, nullptr, true))
            distance += p->Distance();
    }
    // The position check and the site timer both start from the length really laid, which may fall
    // short of the look-ahead when the loop was cut off.
    ResetCheckPosDistanceCounter(distance);
    SetSiteDistanceTimer(CurrentSite(), distance);
    return distance;
}

// Waits in real time, so the time scale does not shift the switch. The run context is fetched
// after the wait, not held across it.
engine::Routine LevelManager::ActivateMiddleCameraDelayed(float delay) {
    co_await engine::WaitForSecondsRealtime(delay);
    RunContext::Current().Cameras().Activate(RunCameras::View::Middle);
}

// A coroutine that gives up the frame at each co_await; InitializeState tells how far it has come.
// The template is taken by value so that it lives in the coroutine's frame across the waits. The
// host reference and the statistics pointer are held across them as well, so both objects have to
// outlive the routine.
engine::Routine LevelManager::Initialize(std::shared_ptr<Brivo::SiteTemplate> siteTemplate) {
    RunHost& host = RunContext::Current().Host();
    RuntimeStatisticsData* stats = RunStats();
    // Without run statistics the level starts with the walk-in.
    const LevelStartType startType = stats ? stats->levelStartType : LevelStartType::RotateCameraAndRunToTargetSite;

    // 1
    InitializeState = 1;
    co_await nullptr;

    // 2: the character
    InitializeState = 20;
    InitPlayerInstance();
    InitializeState = 30;
    currentLevelGetCoinNum = 0;
    currentLevelGetSkinFragmentNum = 0;
    MorvaneEvent::EventKit::Publish(UIMessage::GameCoinChange(0));
    MorvaneEvent::EventKit::Publish(CurrentGameCharSkinFragment{0});
    if (engine::Transform* player = GameConstant::PlayerTransform.Get()) {
        InitializeState = 40;
        // A controller that is already set is kept; only an empty one is looked up on the player's
        // object.
        if (!MainCharacterController) MainCharacterController = player->gameObject()->GetComponent<Brivo::MainCharacterController>();
        if (engine::Transform* background = Effects.siteBackground.Get()) background->gameObject()->SetActive(true);
        BackgroundFollow();
        StartupCharacter::ResetTriggers(MainCharacterController.Get());
        InitializeState = 50;
        switch (startType) {
            case LevelStartType::RotateCameraAndRunToTargetSite: {
                const float t = StartupCharacter::PlayWalkIn(MainCharacterController.Get());
                // The camera switches at 70 percent of the walk-in: 1.4 s into one of 2 s. It runs
                // as a routine of its own, so the start-up does not wait for it here.
                engine::Routine camera = ActivateMiddleCameraDelayed(t * 0.7f);
                engine::StartRoutine(this, std::move(camera));
                break;
            }
            case LevelStartType::TeleportToTargetSite:
                break;
            default:
                // An unknown start type is only logged: step 14 then plays no intro, and the run
                // still starts.
                Log::WriteError("Unhandled levelStartType " + std::to_string(static_cast<int>(startType)));
                break;
        }
        InitializeState = 80;
        // This has to happen before step 3, which reads the curve settings from the active
        // controller.
        if (Brivo::MainCharacterController* character = MainCharacterController.Get())
            if (character->generalRunner) character->ActiveController = character->generalRunner;
    }
    InitializeState = 100;
    // Camera blends run on unscaled time from here until step 16 turns this off again.
    SetBrainIgnoresTimeScale(true);
    InitializeState = 200;
    co_await nullptr;

    // 3: curves and containers
    if (CurveController* curves = CurveController::Instance())
        if (Brivo::MainCharacterController* character = MainCharacterController.Get())
            if (Brivo::BaseMovementController* mode = character->ActiveController.Get()) {
                curves->ChangeCurveSettings(mode->GetCurveSettings());
                curves->CurveStrength = 1.0f;
            }
    AwakeDelayed();
    co_await nullptr;

    // 4: the queue and the site
    InitializeState = 300;
    if (Varnel::RenderTimeCollector* collector = Varnel::RenderTimeCollector::instance.Get()) {
        // With an infinite start delay the collector does not get to measure the loading frames;
        // step 18 sets the delay to 1 once the start-up is over.
        collector->startDelay = std::numeric_limits<float>::infinity();
        collector->reset(true, true);
    }
    averageFpsString.clear();
    // Text added later does not reallocate the string until it grows past 1000 characters.
    averageFpsString.reserve(1000);
    // Everything that queues a job must come after this line: CollectablePool and
    // LoadCollectableSeries use the queue without a check. A queue from before is let go here.
    MyJobQueue = std::make_shared<Varnel::JobQueue>();
    if (DataHandler* data = DataHandler::instance.Get()) {
        std::int32_t flags = static_cast<std::int32_t>(unlockedSitesFlag);
        // Bits are only added, so flags already set stay. The bit is the site's number: site 3
        // sets 1 << 3, which is 8.
        for (int site = 1; site <= 5; ++site)
            if (data->IsSiteUnlocked(static_cast<Enums::Site>(site))) flags = Varnel::Tools::flagSet(flags, 1 << site);
        unlockedSitesFlag = static_cast<Enums::SiteFlags>(flags);
    }
    if (!siteTemplate) siteTemplate = CurrentSiteTemplate;  // a level made in place may carry its own
    // The argument comes first, then the level's own template, then the table entry for the
    // starting site, or MiniTown without statistics. An index past the table leaves the template
    // null; step 5 logs that and no track is laid.
    if (!siteTemplate) {
        const auto sites = RunContext::Current().Resources().SiteTemplates();
        const auto index = static_cast<std::size_t>(stats ? stats->levelStartingSite : Enums::Site::MiniScene_MiniTown);
        if (index < sites.size()) siteTemplate = sites[index];
    }
    ChangeFogSiteTemplate(siteTemplate, Enums::Site::None);
    // The level scene brings its empty block; only a level without one loads it.
    if (!BlockObjectTemplate) {
        auto blockLoad = RunContext::Current().Resources().LoadBundleAssetAsync<engine::TemplateAsset>("Prefabs/Block", ".prefab", 0, 1, false);
        // Each frame of the wait also steps the level queue, so jobs already in it keep moving
        // while the load is pending.
        for (std::int32_t frames = 0; LoadPending(blockLoad) && !WaitExpired(*this, frames, "the block template"); ++frames) {
            UpdateMyJobQueue(0);
            co_await nullptr;
        }
        if (const auto block = blockLoad ? blockLoad->AssetAs<engine::TemplateAsset>() : nullptr; block && block->root()) {
            // The asset is kept in a member because BlockObjectTemplate points at the transform of
            // its root.
            blockTemplateAsset_ = block;
            BlockObjectTemplate = block->root()->transform();
        } else {
            Log::WriteError("Level start-up: the block template did not load; no track can be built");
        }
    }

    // 5: heights and block lists
    InitializeState = 400;
    // Added, not assigned, so an offset already in zPosForNextBlock is kept.
    zPosForNextBlock += host.StartingLevelGenZPos();
    // One height serves both the block generation and the ground: a starting height of 2 with
    // layers of 3 gives 6.
    if (siteTemplate) SetGroundYPos(BlockGenYPosition = siteTemplate->startingHeight * LayerHeight());
    // Both fog templates are the same one, so there is no second site for the fog to fade towards
    // when the run begins.
    Effects.SiteTemplateForFog = Effects.NextSiteTemplateForFog = siteTemplate;
    if (siteTemplate) siteTemplate->predefinedBlocksUsed = UsingPredefinedBlocks::No;
    PrepareBlockLists(stats);
    InitializeState = 500;
    if (siteTemplate) {
        // FillFirstTrack in step 11 returns without laying anything unless a current site template
        // has been set here. The block lists are prepared before this.
        ChangeCurrentSiteTemplate(siteTemplate);
        ChangeFogSiteTemplate(siteTemplate, siteTemplate->site);
    } else {
        Log::WriteError("Level start-up without a site template: no track is laid");
    }
    Effects.EndFogFade();
    co_await nullptr;

    // 6: power-up limits and mission speed
    InitPowerupSpawnLimits(*this, stats);
    co_await nullptr;

    // 7
    host.SetGameState(Enums::GAMESTATE::Game);
    // A combiner that is already there is reused, so a second one is not added.
    if (!MyMeshCombiner) MyMeshCombiner = gameObject()->AddComponent<MeshCombinerBriv>();
    co_await nullptr;

    // 8: collectables
    InitializeState = 800;
    PublishProgress(0.4f, 0.2f);
    LoadCollectableSeries(*this, LaneObjectType::Collectable_PowerUp, 5);
    // Every kind a power-up slot may become has its templates and a pool: a slot that draws a kind
    // without a pool places nothing.
    for (LaneObjectType type : {LaneObjectType::Collectable_Magnet, LaneObjectType::Collectable_DoubleCoins, LaneObjectType::Collectable_Coin,
                                LaneObjectType::Collectable_EnergyBattery, LaneObjectType::Collectable_CharSkinFragment,
                                LaneObjectType::Collectable_Pogostick, LaneObjectType::Collectable_FirstPerson,
                                LaneObjectType::Collectable_PowerIcon, LaneObjectType::Collectable_SuperHero})
        LoadCollectableSeries(*this, type, 1);
    // These pools start their counter at 100 of 200. For coins, step 13 queues a second order that
    // starts at 0.
    for (LaneObjectType type : {LaneObjectType::Collectable_Coin, LaneObjectType::Collectable_EnergyBattery, LaneObjectType::Collectable_CharSkinFragment})
        CollectablePool(*this, type, 200, 100);
    for (LaneObjectType type : {LaneObjectType::Collectable_Magnet, LaneObjectType::Collectable_DoubleCoins, LaneObjectType::Collectable_Pogostick,
                                LaneObjectType::Collectable_FirstPerson, LaneObjectType::Collectable_PowerIcon,
                                LaneObjectType::Collectable_SuperHero})
        CollectablePool(*this, type, 2, 0);
    InitializeState = 900;
    PublishProgress(0.6f, 0.2f);

    // 9: mission assets
    if (stats && stats->MissionType != Enums::MissionType::None) {
        InitializeState = 901;
        const LaneObjectType target = RunContext::Current().Resources().GetCurrentMissionTargetType();
        // Missions without a target object need neither templates nor a pool for one.
        if (target != LaneObjectType::None) {
            LoadCollectableSeries(*this, target, 1);
            CollectablePool(*this, target, 5, 0);
        }
        InitializeState = 910;
        // Cleared before the mission event is raised, so paths from an earlier mission cannot be
        // loaded below.
        MissionTemplatePaths.clear();
        Mission* mission = GameUtil::GetCurrentMission();
        // Mission data reaches only the commands a mission may raise.
        if (mission && mission->MissionEvent != 0) RunContext::Current().Host().RunMissionEvent(mission->MissionEvent, transform());
        if (!MissionTemplatePaths.empty()) {
            InitializeState = 920;
            const MissionsAsset* missionTable = Varnel::PlayerDataHost::Get().Missions();
            const std::string folder = missionTable ? missionTable->missionAssetsPath : "";
            // The loop gives up the frame while it loads, and a change to MissionTemplatePaths in
            // between would invalidate its iterators, so it walks a copy.
            const std::vector<std::string> paths = MissionTemplatePaths;
            for (const std::string& path : paths) {
                // The path comes from mission data: refuse one that could leave the mission folder.
                std::string refused;
                if (!engine::AssetKey::Check(folder + path + ".prefab", &refused)) {
                    Log::WriteError("Mission object template failed to load: " + path + " (" + refused + ")");
                    continue;
                }
                auto load = RunContext::Current().Resources().LoadBundleAssetAsync<engine::TemplateAsset>(folder + path, ".prefab", 0, 1, false);
                for (std::int32_t frames = 0; LoadPending(load) && !WaitExpired(*this, frames, "a mission object"); ++frames) {
                    UpdateMyJobQueue(0);
                    co_await nullptr;
                }
                const auto asset = load ? load->AssetAs<engine::TemplateAsset>() : nullptr;
                engine::SceneObject* made = asset ? asset->Instantiate() : nullptr;
                if (!made) {
                    Log::WriteError("Mission object template failed to load: " + path);
                    continue;
                }
                // Each object made replaces the one before, so with several paths the last one
                // made is what steps 15 and after use. It is null if that object carries no
                // MissionObject component.
                missionObject = made->GetComponent<MissionObject>();
            }
            MissionTemplatePaths.clear();
        }
    }

    // 10: coin materials, made once the coin pool has its template
    InitializeState = 1000;
    PublishProgress(0.8f, 1.0f);
    // The materials are made once the coin pool before them has its template; without a coin
    // template they are not made and the start goes on.
    auto coinMaterialsMade = std::make_shared<bool>(false);
    // The flag is shared, not a local captured by reference: the wait below may give up first, and
    // the job can then still run and write to it after this routine has moved on or ended.
    MyJobQueue->AddToQueue(std::make_shared<JobQueueJobs::MethodCall>([this, coinMaterialsMade](Varnel::JobQueue&) {
                               MakeCoinMaterials();
                               *coinMaterialsMade = true;
                               return JobStatus::Done;
                           }),
                           false);
    for (std::int32_t frames = 0; !*coinMaterialsMade && !WaitExpired(*this, frames, "the coin materials"); ++frames) {
        UpdateMyJobQueue(0);
        co_await nullptr;
    }

    // 11: the first track, and the look-ahead grid on its ground
    FillFirstTrack();
    if (PathSliceBuilder* builder = PathSliceBuilder::Instance.Get()) builder->ResetToNewYHeight(CurrentGroundY());
    CheckEnablePathSliceBuilder();
    std::shared_ptr<Varnel::AsyncABLoader> landingEffectLoad;
    // Only the teleport start needs this effect, so for the others the handle stays null. Loading
    // begins here so that it can go on while step 12 waits for the queue.
    if (startType == LevelStartType::TeleportToTargetSite)
        landingEffectLoad = RunContext::Current().Resources().LoadBundleAssetAsync<engine::TemplateAsset>("Prefabs/Effects/Effect_SuperHero_Landing_Land",
                                                                                            ".prefab", 0, 1, false);

    // 12: wait for the queue
    for (std::int32_t frames = 0; !MyJobQueue->AllDone() && !WaitExpired(*this, frames, "the level queue"); ++frames) {
        UpdateMyJobQueue(0);
        co_await nullptr;
    }

    // 13: effects
    Effects.BillboardFlipbook_AnimationElapsedId = engine::Shader::PropertyToID("_AnimationElapsed");
    // Without an effects object the pools hang under the level itself.
    engine::Transform* effectsParent = Effects.goEffects ? Effects.goEffects->transform() : transform();
    for (const EffectPoolOrder& e : kEffectPools) CreateEffectPool(e.effect, e.capacity, effectsParent, e.ensured);
    // Queued after step 12, so these 100 coins do not hold up the intro. The job is kept in a
    // member because step 17 waits for it, and that wait leaves stepping the queue to other code.
    secondCoinPoolJob_ = CollectablePool(*this, LaneObjectType::Collectable_Coin, 100, 0);

    // 14: the intro
    switch (startType) {
        case LevelStartType::RotateCameraAndRunToTargetSite:
            // The routine goes on only when the intro has finished, so the hand-over below cannot
            // overlap it.
            co_await IntroWalkIn();
            break;
        case LevelStartType::TeleportToTargetSite:
            co_await IntroLanding(landingEffectLoad);
            break;
        default:
            break;
    }

    // 15: hand-over
    StartupCharacter::EnableViewPoint(MainCharacterController.Get());
    InitializeState = 9000;
    if (MissionObject* mission = missionObject.Get(); mission && mission->startAnimDuration > 0) {
        // This wait runs on game time, so it stretches or shrinks with the time scale. A mission
        // object with no start animation skips the whole block, and its start props and autopilot
        // are left as they are.
        co_await engine::WaitForSeconds(mission->startAnimDuration);
        // The object is fetched again because it may have been destroyed during the wait, which
        // would leave the earlier pointer dangling.
        if ((mission = missionObject.Get())) {
            for (const auto& prop : mission->startProps)
                if (engine::Transform* t = prop.Get()) engine::SceneObject::Destroy(t->gameObject());
            if (engine::Transform* prop = mission->prop.Get()) prop->setLocalPosition({-2.36f, 0.046f, -0.175f});
            if (engine::Component* autopilot = mission->autopilot.Get()) autopilot->setEnabled(true);
        }
    }

    // 16: the run starts
    StartupCharacter::StartRun(MainCharacterController.Get(), energyController.Get());
    InitializeState = 10000;
    // The loading screen closes here at the latest: not every start reports a full bar.
    MorvaneEvent::EventKit::Publish(GameStartMessage{});
    // Ends the unscaled camera blends that step 2 switched on, now that the run goes by game time.
    SetBrainIgnoresTimeScale(false);
    StartupCharacter::RunOnGameTime(MainCharacterController.Get());
    // The start time is stored before the event goes out, so it is already in place when Send
    // runs.
    Harlo::LevelEvent::instance.level_time = static_cast<float>(engine::Time::time());
    // An exception leaving the coroutine here would end the start-up early, with the loading
    // screen's objects still alive and InitializeState short of its end. A failed send is
    // therefore only logged.
    try {
        Harlo::LevelEvent::Send(Harlo::LevelEvent::ConditionType::start);
    } catch (const std::exception& e) {
        Log::WriteError(std::string("level start not sent: ") + e.what());
    }
    // Ten frames pass between the start of the run and the loading of the shake signals, so that
    // work does not fall on the run's first frame.
    for (int i = 0; i < 10; ++i) co_await nullptr;
    RunContext::Current().Cameras().LoadShakeSignals();

    // 17: settle while the character runs off the menu base
    while (const Brivo::MainCharacterController* player = MainCharacterController.Get()) {
        // The margin is 10 units: with the base ending at 30, the clean-up starts once the
        // character reaches 40.
        if (player->transform()->position().z >= RunContext::Current().Cameras().MenuBaseFarZ() + 10) break;
        co_await nullptr;
    }
    // The first site check comes with the site changes.
    for (std::int32_t frames = 0; secondCoinPoolJob_ && secondCoinPoolJob_->State != CreateCollectablePool::kStateFinished &&
                                  !secondCoinPoolJob_->IsDone() && !WaitExpired(*this, frames, "the second coin pool");
         ++frames)
        co_await nullptr;

    // 18: clean-up, one loading-screen object per frame
    InitializeState = 10010;
    while (host.DestroyLastLoadingScreenObject()) co_await nullptr;
    if (Varnel::RenderTimeCollector* collector = Varnel::RenderTimeCollector::instance.Get()) collector->startDelay = 1;
    StartupCharacter::ShowShadow(MainCharacterController.Get());
    // The menu cameras go only now, when the character has passed the far end of the menu base.
    RunContext::Current().Cameras().DisableMenuCameras();
    // The level's handle to this routine is cleared before the final state is set, so code that
    // sees 10020 also finds no start-up running.
    InitializeRoutine.Reset();
    InitializeState = 10020;
}

// Follows the coin pool's template to its first child's renderer, checking each link, and copies
// that material twice. Step 10 queues it behind the coin pool, because before that there is no
// template to copy from.
void LevelManager::MakeCoinMaterials() {
    const auto pool = DictObjectPools.Get(static_cast<std::int16_t>(LaneObjectType::Collectable_Coin));
    engine::Transform* coin = pool ? pool->Template.Get() : nullptr;
    engine::Transform* first = coin && coin->childCount() > 0 ? coin->GetChild(0) : nullptr;
    engine::Renderer* renderer = first ? first->gameObject()->GetComponent<engine::Renderer>() : nullptr;
    const auto shared = renderer ? renderer->sharedMaterial() : nullptr;
    if (!shared) {
        Log::WriteError("Level start-up: the coin template has no material to copy; coins keep the shared one");
        return;
    }
    // A copy is made so that later changes to coin materials do not reach the shared material,
    // which other renderers may use.
    Effects.CoinMaterial = Varnel::InstantiateMaterial(shared);
    DefaultCoinTex = Effects.CoinMaterial->mainTexture();
    // Copied from the first copy, so it starts out with the same look. It keeps that look when
    // there is no first-person texture; otherwise only its main texture differs.
    Effects.CoinMaterial10x = Varnel::InstantiateMaterial(Effects.CoinMaterial);
    if (FirstPersonCoinTexture) Effects.CoinMaterial10x->SetTexture("_MainTex", FirstPersonCoinTexture);
}

}  // namespace Brivo
