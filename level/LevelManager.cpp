// The level manager's life cycle: creation, the start-up that lays the first track, the per-frame
// step with the level queue's budget, and the seeded streams.
#include "level/LevelManager.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include "core/config/GameConstant.h"
#include "core/jobs/JobQueue.h"
#include "core/logging/Log.h"
#include "core/pool/ObjectPool.h"
#include "core/tools/Tools.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/routines/ComponentRoutines.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "level/combine/MeshCombinerBriv.h"
#include "level/data/FeatureOnOff.h"
#include "level/road/BlockPromise.h"
#include "level/site/SiteTemplate.h"
#include "level/streaming/LevelController_ActivateNextBlock.h"
#include "level/streaming/LevelController_CheckActivesForPooling.h"
#include "level/streaming/LoadAndActivateStartingBlock.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "runmodes/PathSliceBuilder.h"
#include "level/effects/BackgroundHander.h"
#include "level/context/RunContext.h"
#include "level/context/RunHost.h"
#include "core/tools/ClockSeed.h"
#include "level/context/RunCameras.h"

namespace Brivo {

namespace {

// The queue's part of a frame and its two lower bounds in seconds; JobQueueBudget combines them.
constexpr float kBudgetShare = 0.2f;
constexpr float kMinBudget = 0.003f;
constexpr float kFloorBudget = 0.001f;

}  // namespace

LevelManager::LevelManager() { ParkedBlocks.TearDownWith(&Teardown); }
LevelManager::~LevelManager() = default;

void LevelManager::Awake() {
    Varnel::ComponentSingletonEx<LevelManager>::Awake();
    // Only the instance the singleton settled on goes on; another one must not choose a game mode
    // or start a second initialization.
    if (Instance() != this) return;
    currentGroundY_ = 0;
    CurrentGameMode = RunContext::Current().Host().StartingGameMode();
    engine::Routine initialize = Initialize(nullptr);
    // Start-up runs as a routine. Until InitializeDone, Update does little more than teardown,
    // coin materials and the path-slice check, and the job queue is not stepped from there.
    InitializeRoutine = engine::StartRoutine(this, std::move(initialize));
}

void LevelManager::Start() {
    if (!energyController) energyController = gameObject()->GetComponent<EnergyController>();
    if (!energyController) Varnel::Log::WriteError("Energy component wasn't found!");
}

void LevelManager::OnDestroy() {
    // The constructor gave the parked blocks a pointer to Teardown, so they are cleared while it
    // still exists and before it is emptied itself.
    ParkedBlocks.Clear();
    Teardown.Clear();
    for (std::int32_t i = 0; i < DictObjectPools.Count(); ++i)
        if (const auto& pool = DictObjectPools.Values[static_cast<std::size_t>(i)]) pool->Clear();
}

void LevelManager::InitRandomGenerators() {
    RunHost& host = RunContext::Current().Host();
    std::uint32_t seed = host.LevelGenerationSeed();
    // Seed 0 means that none was given. The clock's seed is then cut to the configured range
    // (1234567 with a maximum of 1000 gives 567) and stored in the host, where the seed in use can
    // be read back.
    if (seed == 0) {
        seed = ClockSeed();
        const FeatureOnOff* features = FeatureOnOff::Current();
        if (features && features->LevelGenerationSeedMax != 0) seed %= features->LevelGenerationSeedMax;
        host.SetLevelGenerationSeed(seed);
    }
    // Each stream has its own generator, so extra draws from one do not shift the others. With
    // seed 567, stream i starts from 567 + i.
    for (std::size_t i = 0; i < randGens.size(); ++i)
        randGens[i] = std::make_unique<engine::MT19937>(seed + static_cast<std::uint32_t>(i));
}

void LevelManager::AwakeDelayed() {
    // A second pass would reseed the streams in the middle of a level.
    if (awakeDelayedDone_) return;
    awakeDelayedDone_ = true;
    ActiveBlocks.reserve(10);
    InitRandomGenerators();
    MyJobCheckActivesForPooling = std::make_shared<JobQueueJobs::LevelController_CheckActivesForPooling>(false, false);
    // The backdrops as the scenes author them: the site holder here, the run and space ones on the camera rig.
    if (const BackgroundHander* backdrop = backgroundHander.Get()) {
        Effects.siteBackground = backdrop->transform();
        Effects.backgroundYPos = backdrop->backgroundYPos;
        Effects.backgroundZPos = backdrop->backgroundZPos;
    }
    const RunCameras& cameras = RunContext::Current().Cameras();
    if (!Effects.runBackground) Effects.runBackground = cameras.RunBackground();
    if (!Effects.spaceBackground) Effects.spaceBackground = cameras.SpaceBackground();
    Effects.AwakeDelayed(transform());
    // The level gets a copy of its own, so changes to it do not reach the material it was made
    // from.
    if (FlashMaterial) FlashMaterial = std::make_shared<engine::Material>(*FlashMaterial);
}

// A frame of 0.02 s has a share of 0.004 s, and 0.001 s already used leaves 0.003 s. A frame of
// 0.01 s is raised from 0.002 s to the minimum of 0.003 s. When the time is used up the queue
// still gets 0.001 s, so jobs keep moving; only a frame time of about zero gives nothing.
float LevelManager::JobQueueBudget(float unscaledDeltaTime, float secondsUsed) {
    const float share = kBudgetShare * unscaledDeltaTime;
    if (share <= FLT_EPSILON) return 0.0f;
    const float left = std::max(share, kMinBudget) - secondsUsed;
    return left > 0.0f ? left : kFloorBudget;
}

void LevelManager::UpdateMyJobQueue(float secondsUsed) {
    if (!MyJobQueue) return;
    const float budget = JobQueueBudget(engine::Time::unscaledDeltaTime(), secondsUsed);
    if (budget <= 0.0f) return;
    MyJobQueue->Update(budget);
}

void LevelManager::CheckEnablePathSliceBuilder() {
    PathSliceBuilder* builder = PathSliceBuilder::Instance.Get();
    // Infinity marks a builder still waiting. Setting 0 ends the wait and also keeps this branch
    // from running again.
    if (builder && builder->DelaySeconds == std::numeric_limits<float>::infinity() && zPosForNextBlock > builder->MaxDistanceAfterTarget)
        builder->DelaySeconds = 0;
}

// Sets the flag that stops Update and holds the two world nodes, skipping a null one. Repeated
// calls do nothing.
void LevelManager::HoldRunWorld() {
    if (runWorldHeld_) return;
    runWorldHeld_ = true;
    for (engine::Transform* world : {Level.Get(), BonusLevel.Get()})
        if (world) engine::Frame::HoldUpdates(*world->gameObject(), true);
}

void LevelManager::Update() {
    if (runWorldHeld_) return;
    // Taken before any work, so that the time this step uses is charged against the queue's budget
    // at the end.
    const double stepStart = Varnel::JobQueue::RealtimeNow();
    Teardown.Step();
    UpdateCoinMaterials();
    CheckEnablePathSliceBuilder();
    if (!InitializeDone()) return;

    checkCurrentBlockDelay -= engine::Time::deltaTime();
    if (checkCurrentBlockDelay < 0) {
        // Adding the period instead of restarting it keeps the overshoot, so the checks do not
        // drift later with each frame.
        checkCurrentBlockDelay += CurrentBlockCheckPeriod;
        CheckCurrentBlockChanged();
    }

    const float z = PlayerZ();
    // Minus infinity means that no hold is set. The hold is compared again after
    // GenerationHoldPassed, so the tests below use whatever value that call leaves.
    if (blockGenerationOnHoldUntil != -std::numeric_limits<float>::infinity() && z > blockGenerationOnHoldUntil &&
        CurrentGameMode != Enums::GameMode::SuperHero)
        GenerationHoldPassed();
    const bool pastHold = z > blockGenerationOnHoldUntil;
    if (checkSiteChangeDistanceCounter >= PlayerCheckDistanceInterval && pastHold) {
        // Only one interval is taken off, so surplus metres carry over to the next frame.
        checkSiteChangeDistanceCounter -= PlayerCheckDistanceInterval;
        const FeatureOnOff* features = FeatureOnOff::Current();
        if (!features || !features->NoTransitionBlocks) CheckChangeSiteTimer();
    }
    // At most one forward block per frame; a larger deficit is worked off frame by frame.
    if (checkPlayerPosDistanceCounter >= PlayerCheckDistanceInterval && pastHold) {
        // The deficit counts the metres the character meant to run; where it really stands bounds
        // the road laid ahead, so one held in place (a jump caught on something) lays no more.
        const float laidAhead = zPosForNextBlock - z;
        if (laidAhead < LookAheadDistance) {
            CheckPlayerPosition();
            roadAheadFull_ = false;
        } else {
            // With enough road laid the counter becomes zero or negative, which puts the next look
            // off by that distance. A look-ahead of 100 m with 130.4 m laid gives -31, so the
            // counter must climb 31 m and then a full interval.
            checkPlayerPosDistanceCounter = static_cast<std::int32_t>(std::floor(LookAheadDistance - laidAhead));
            if (!roadAheadFull_)
                engine::Log::Info("the road reaches " + std::to_string(static_cast<int>(laidAhead)) +
                                  " m ahead of the character: no block laid until it runs on");
            // Keeps the message above to one per stretch; laying a block clears it.
            roadAheadFull_ = true;
        }
    }
    UpdateFogFade();

    UpdateMyJobQueue(static_cast<float>(Varnel::JobQueue::RealtimeNow() - stepStart));
}

}  // namespace Brivo
