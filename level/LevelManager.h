#pragma once
// The run's level orchestrator, one per "Level" scene, so each run gets a fresh one. It owns the
// level job queue (stepped every frame within a time budget), the queued and active track blocks,
// the collectable pools, the five seeded random streams of level generation, the current site and
// the run's ground height and game mode. Everything runs on the main thread; faults are logged and
// answered with a neutral value, never thrown.
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/collections/SmallDictionary.h"
#include "core/enums/BlockDifficulty.h"
#include "core/enums/Character.h"
#include "core/enums/GLOBALTYPE.h"
#include "core/enums/GameMode.h"
#include "core/enums/SiteFlags.h"
#include "core/enums/Site.h"
#include "core/jobs/JobQueue.h"
#include "core/components/ComponentSingletonEx.h"
#include "engine/core/Ref.h"
#include "engine/platform/MT19937.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/scene/Transform.h"
#include "level/EnergyController.h"
#include "playerdata/tables/AccessoryType.h"
#include "playerdata/tables/POWERUPSPAWNGROUP.h"
#include "level/effects/LevelEffects.h"
#include "level/road/BlockPool.h"
#include "level/streaming/BlockTeardown.h"
#include "core/enums/LANE.h"
#include "runner/MainCharacterController.h"

namespace Varnel::Base {
class ObjectPool;
}

namespace engine {
class Material;
class TemplateAsset;
class Texture;
}

namespace Varnel {
class AsyncABLoader;
}

namespace MorvaneUI {
class UIPanel;
}

class LaneAsset;

namespace Brivo {

enum class MovementDirection : std::int32_t;
enum class LAYER : std::uint8_t;
class BackgroundHander;
class BlockPromise;
class LaneObject;
class RoadBlock;
class SiteTemplate;
class EffectPlayer;
class MeshCombinerBriv;
class MissionObject;
class MoveTowardsTarget;
enum class UsingPredefinedBlocks : std::uint8_t;
namespace JobQueueJobs {
class LevelController_CheckActivesForPooling;
class LevelController_ChangeSite;
class RestartLevelGeneration;
class SuperHeroLanding;
}

class LevelManager : public Varnel::ComponentSingletonEx<LevelManager> {
public:
    enum class RANDOMGENS : std::uint8_t {
        Default = 0,
        Update_CheckPlayerPosition = 1,
        Update_CheckChangeSite = 2,
        BasicRunnerController = 3,
        Generic = 4,
        COUNT = 5,
    };

    static constexpr float MinimumDistanceAvailableDefault = 50.0f;
    // Period in metres of the look-ahead and site checks.
    static constexpr std::int32_t PlayerCheckDistanceInterval = 20;
    // Track the start-up fill lays and the look-ahead keeps ahead of the player.
    static constexpr float LookAheadDistance = 180.0f;
    static constexpr float CurrentBlockCheckPeriod = 0.25f;
    static inline const std::string ReasonOfDeath_Hole = "Hole";

    LevelManager();
    ~LevelManager() override;

    // --- scene references ---
    engine::Ref<engine::Transform> Level;
    engine::Ref<engine::Transform> BonusLevel;
    engine::Ref<engine::Transform> JunctionRotator;
    // The player facade; filled at start-up when empty.
    engine::Ref<Brivo::MainCharacterController> MainCharacterController;
    engine::Ref<EnergyController> energyController;
    // The run-end flash; the level's own copy, so fading it never touches the shared material.
    std::shared_ptr<engine::Material> FlashMaterial;
    std::vector<std::string> MissionTemplatePaths;

    // --- run state ---
    std::shared_ptr<Brivo::SiteTemplate> CurrentSiteTemplate;
    std::uint8_t BlockGenSpeedIncrease = 1;
    bool RotatingWithJunction = false;
    Enums::GameMode CurrentGameMode = Enums::GameMode::Default;
    float timeLastInSuperHero = -std::numeric_limits<float>::infinity();
    float timeLastTeleport = -std::numeric_limits<float>::infinity();
    // Pick-ups of this run (not amounts), raised by the player data and shown by the HUD.
    std::int32_t currentLevelGetCoinNum = 0;
    std::int32_t currentLevelGetSkinFragmentNum = 0;
    // The HUD of this run, written by the HUD when it shows; the meta game's game panel.
    engine::Ref<MorvaneUI::UIPanel> gamePanelMediator;
    float BlockGenYPosition = 0;
    // Every queued block in queue order, until pooled.
    std::vector<std::shared_ptr<BlockPromise>> ActiveBlocks;
    // Blocks that left the road, kept to be used again.
    BlockPool ParkedBlocks;
    // Blocks taken off the road for good (the old site's at a site change, those the store drops or
    // cannot keep), destroyed a few a frame.
    BlockTeardown Teardown;
    std::int32_t ActivatedBlocksCounter = 0;
    // Collectable pools by lane object type.
    Varnel::Collections::Int16SmallDictionary<std::shared_ptr<Varnel::Base::ObjectPool>> DictObjectPools{10};
    // Progress marker of the start-up sequence; above 9999 means done.
    std::int32_t InitializeState = 0;
    // The running start-up routine; empty once it ended or a menu load stopped it.
    engine::RoutineHandle InitializeRoutine;
    // The empty block object every road block is instantiated from (template key "Block").
    engine::Ref<engine::Transform> BlockObjectTemplate;
    std::shared_ptr<Varnel::JobQueue> MyJobQueue;
    std::shared_ptr<JobQueueJobs::LevelController_CheckActivesForPooling> MyJobCheckActivesForPooling;
    Enums::Site nextOptionalSiteEntrance = Enums::Site::None;
    float MinimumDistanceAvailable = MinimumDistanceAvailableDefault;
    // Look-ahead deficit in metres: metres run minus track added beyond the fill.
    std::int32_t checkPlayerPosDistanceCounter = 0;
    std::int32_t checkSiteChangeDistanceCounter = 0;
    std::int32_t checkActivesForPoolingDistanceCounter = 0;
    // Metres of forward blocks queued; read and reset by the site changes and the player facade.
    std::int32_t speedUpDistanceCounter = 0;
    std::int32_t nextStartBlockIncreasesSpeedPlayer = 0;
    std::int32_t forceInstantiateLanePieces = 0;
    float zPosForNextBlock = 0;
    float zPosFarActivated = 0;
    float siteDistanceTimer = 0;
    float siteDistanceTimerOnHold = 0;
    float PlayerOutsideOfBoundsDistance = 0;
    std::shared_ptr<BlockPromise> lastBlockPromise;
    float checkCurrentBlockDelay = 0;
    engine::Ref<RoadBlock> currentRoadBlock;
    bool RunEnding = false;
    bool RunEndingFlashActive = false;
    Enums::SiteFlags unlockedSitesFlag = Enums::SiteFlags::None;
    std::string reasonOfDeath;
    glm::vec3 reasonOfDeathOffset{0.0f};
    std::int32_t checkpointSpawned = 0;
    float stuntBlockSpawnCounter = 200;
    std::array<std::unique_ptr<engine::MT19937>, static_cast<std::size_t>(RANDOMGENS::COUNT)> randGens;

    // --- queries ---
    static float LaneWidth();
    static float LayerHeight();
    static float GetGroundYPos();
    float CurrentGroundY() const { return currentGroundY_; }
    bool InitializeDone() const { return InitializeState > 9999; }
    // Whatever the value given, start-up counts as done.
    void SetInitializeDone(bool) { InitializeState = 10000; }
    float BlockGenerationOnHoldUntil() const { return blockGenerationOnHoldUntil; }
    void SetBlockGenerationOnHoldUntil(float z) { blockGenerationOnHoldUntil = z; }
    Enums::Site CurrentSite() const;

    static float GetLaneXPos(::Enums::LANE lane, std::uint8_t objectWidth);
    static ::Enums::LANE GetClosestLane(float x);
    static LAYER GetLayer(float y);
    static float GetLayerYPos(LAYER layer);
    static float GetLayerYPos(float y);
    static float GetObjectYPos(LAYER layer);
    static glm::vec3 GetObjectRotation(::Enums::LANE lane);

    // Draws from level stream randomGenIndex; outside a run or with a bad index: a logged error and
    // the lower bound (0 for RandomFloat).
    static std::int32_t RandomInt(std::int32_t minInclusive, std::int32_t maxInclusive, std::uint8_t randomGenIndex);
    static float RandomFloat(std::uint8_t randomGenIndex);
    static std::int32_t GetRandomLane(std::uint8_t randomGenIndex);
    // From the engine's unseeded source, not a level stream.
    std::int32_t GetRandomLane() const;

    RoadBlock* GetBlockFromPositionZ(float posZ, bool alternativeRoute) const;
    float LastActiveBlockPosZ() const;
    float LastBlockPosZ() const;
    bool AllBlocksActivated() const;
    bool WaitingToEnterJunction() const;
    bool WaitingToEnterJunctionNoActiveCheck() const;
    // Site None means the current site.
    Brivo::UsingPredefinedBlocks UsingPredefinedBlocks(Enums::Site site) const;
    // The run's distance: the mission distance in mission play, else the free-run distance.
    std::int32_t CurrentRunScore() const;
    Enums::BlockDifficulty CurrentMaxBlockDifficulty() const;
    static bool AlwaysTryOptionalSiteChangeFirst(Enums::Site site);
    // The player's z; minus infinity without a player.
    float PlayerZ() const;
    // The block under the player and the next one ahead, for error reports; empty without a level,
    // a player or a block under it.
    static std::string GetCurrentBlockString();

    // --- commands ---
    void ChangeGroundYPos(float change) { currentGroundY_ += change; }
    void SetGroundYPos(float value) { currentGroundY_ = value; }
    void ChangeGameMode(Enums::GameMode newGameMode, float changeDistance);
    void EndGameMode(float changeDistance);
    void ChangeCurrentSiteTemplate(std::shared_ptr<Brivo::SiteTemplate> siteTemplate);
    void NewBlockQueued(const std::shared_ptr<BlockPromise>& blockPromise, MovementDirection direction);
    // A negative index draws one; none when the site has no stunt block or the index is out of range.
    std::shared_ptr<BlockPromise> SpawnStuntBlock(Brivo::SiteTemplate& siteTemplate, std::int32_t index, MovementDirection direction);
    void ResetCheckPosDistanceCounter(float distanceAdded);
    // Metres of track before the next site change is considered; distanceUsed is already laid.
    void SetSiteDistanceTimer(Enums::Site site, float distanceUsed);
    void PlayerMovedForward(std::int32_t distance);
    // Queues one forward block; returns the metres added (0 when none).
    std::int32_t CheckPlayerPosition();
    void CheckCurrentBlockChanged();
    // Leaving a block through a transition: it becomes current and its collectables go back.
    void ExitingBlockBecauseOfTransition(RoadBlock* roadBlock);
    std::shared_ptr<BlockPromise> SpawnEnergyCheckpoint(Brivo::SiteTemplate& siteTemplate);
    // Spawns a checkpoint of the current site again once one has been spawned in the run.
    void CheckEnergyCheckpointMissed();
    // After a junction turn: every active block not behind the player turns its collectables.
    void RotateAllCollectables();
    void TryIncreaseCurrentMaxBlockDifficultyByOneStep();
    // VeryEasy..VeryHard only; anything else is ignored.
    void SetCurrentMaxBlockDifficulty(Enums::BlockDifficulty difficulty);
    static void CheckAndClearObjectPool(Varnel::Base::ObjectPool& pool);
    // Clears the lane objects between the player and cutOffZ (a revive, the giant mode's smash).
    void DisableLaneObjectsInCurrentBlockAsync(float cutOffZ, bool flyOff, bool forceDestroy, bool allowMoveToSafeLane);
    void DisableSingleLaneObjectsInCurrentBlockAsync(LaneObject* targetLaneObject, float cutOffZ, bool flyOff, bool forceDestroy,
                                                     bool allowMoveToSafeLane);
    // Closes the run: best score, missed collectables back, stunt score paid as coins once per run.
    virtual void RunEnded();
    static std::int32_t ConvertStuntScoreToCoins(std::int32_t score) { return score / 100; }
    // True once this run's end has been reported and its stunt score paid.
    bool StuntCoinsPaid() const { return stuntCoinsPaid_; }
    // The run is over for good and its result up: the level stands still from now on. Nothing is
    // streamed or pooled, the level queue waits, and the track's objects (under Level and
    // BonusLevel) get no per-frame steps and no animation. The character and cameras go on.
    void HoldRunWorld();
    bool RunWorldHeld() const { return runWorldHeld_; }

    // Starts the paused look-ahead grid once the built track reaches beyond its start distance.
    void CheckEnablePathSliceBuilder();
    // Runs the level queue within this frame's budget, less what the caller already used.
    void UpdateMyJobQueue(float secondsUsed);
    // The budget the level queue gets for a frame of unscaledDeltaTime seconds; 0 means it does
    // not run this frame.
    static float JobQueueBudget(float unscaledDeltaTime, float secondsUsed);

    // Fixes the level seed (a given one unchanged) and seeds the five streams from it.
    void InitRandomGenerators();
    // Creates the collections and the pooling job, seeds the streams; once per run.
    void AwakeDelayed();

    // --- engine hooks ---
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The start-up sequence: takes over the character, loads the pools, lays the starting track,
    // plays the intro and hands over. No template means the run's starting site.
    engine::Routine Initialize(std::shared_ptr<Brivo::SiteTemplate> siteTemplate);

protected:
    void SetCurrentBlock(RoadBlock* block);
    // The starting block and blocks up to the look-ahead distance, on the Default stream; the metres laid.
    float FillFirstTrack();
    // Binds the persistent character (made when missing) to the level, its cameras and shadow.
    void InitPlayerInstance();
    // Waits delay seconds of real time, then the centre running camera.
    engine::Routine ActivateMiddleCameraDelayed(float delay);
    // The start-up's intros (LevelManagerIntro.cpp): the walk-in off the menu base, or the landing
    // of a teleport start once its effect has loaded.
    engine::Routine IntroWalkIn();
    engine::Routine IntroLanding(const std::shared_ptr<Varnel::AsyncABLoader>& landingEffectLoad);
    // The coins' own materials, copied from the coin template's.
    void MakeCoinMaterials();

private:
    float currentGroundY_ = 0;
    float blockGenerationOnHoldUntil = -std::numeric_limits<float>::infinity();
    // The stunt score is paid once however many callers report the run's end.
    bool stuntCoinsPaid_ = false;
    bool runWorldHeld_ = false;
    // The road ahead reached the look-ahead while the deficit asked for more (logged once a time).
    bool roadAheadFull_ = false;
    bool awakeDelayedDone_ = false;
    // Held while the block template loaded at start-up is in use.
    std::shared_ptr<engine::TemplateAsset> blockTemplateAsset_;
    // The coins made after the hand-over; clean-up waits for it.
    std::shared_ptr<Varnel::JobQueue::JobBase> secondCoinPoolJob_;

    // --- presentation and mesh combining (LevelManagerEffects.cpp) ---
public:
    LevelEffects Effects;
    // The site backdrop the scene authors; the run start hands it to Effects.
    engine::Ref<BackgroundHander> backgroundHander;
    engine::Ref<MeshCombinerBriv> MyMeshCombiner;
    EffectPlayer* PlayEffect(EffectTemplates effectType, glm::vec3 pos, engine::Transform* followTarget,
                             engine::Component* laneObject, float duration, bool fixedPos);
    EffectPlayer* PlayEffectUnpooled(EffectTemplates effectType, glm::vec3 pos, engine::Transform* followTarget,
                                     engine::Component* laneObject, float duration);
    std::shared_ptr<Varnel::JobQueue::JobBase> CreateEffectPool(EffectTemplates effectType, int capacity,
                                                                engine::Transform* parent, std::int16_t ensureCountAvailable);
    // A new template fades its fog in over one second and shows its background; siteEncountered is
    // not used.
    void ChangeFogSiteTemplate(const std::shared_ptr<Brivo::SiteTemplate>& siteTemplate, Enums::Site siteEncountered);
    void CheckBackground(const Brivo::SiteTemplate& siteTemplate);
    void BackgroundFollow();
    void ChangeToSpaceBackground();
    void ChangeToRunBackground();
    // Per frame: the coin flip-book before the level's steps, the fog fade after them.
    void UpdateCoinMaterials();
    void UpdateFogFade();
    // A tunnel block dips the world: the first vertical section spans the block.
    void SetTunnelCurve(const RoadBlock* roadBlock);

    // --- start-up (LevelManagerStartup*.cpp, LevelManagerPlayer.cpp) ---
public:
    // The persistent player (isSelected) or a separate preview copy with its controller disabled,
    // dressed as the character; None means the selected character. Returns its transform.
    static engine::Transform* InstantiatePlayer(Enums::Character character, AccessoryType accessoryOverride, bool isSelected);
    // The mission's chase object, made at start-up from the mission's template paths.
    engine::Ref<Brivo::MissionObject> missionObject;
    std::shared_ptr<engine::Texture> DefaultCoinTex;
    std::string averageFpsString;
    // The coin texture of the first-person view; none authored leaves the 10x coins as the others.
    std::shared_ptr<engine::Texture> FirstPersonCoinTexture;
    // Start-up waits on loads and the queue give up after this many frames with an error, so a load
    // that never finishes cannot hold a run (or a headless game) at the loading screen for ever.
    std::int32_t StartupLoadFrameLimit = 1800;

    // --- power-up spawn limits (LevelManagerSpawnLimits.cpp) ---
public:
    struct PowerupSpawnLimit {
        // A slot of the group spawns only at a world z at or beyond this.
        float LimitWorldPosZ = -std::numeric_limits<float>::infinity();
        // Minus infinity until the group's first spawn.
        float LastSpawnWorldPosZ = -std::numeric_limits<float>::infinity();
    };
    std::array<PowerupSpawnLimit, static_cast<std::size_t>(POWERUPSPAWNGROUP::COUNT)> PowerupSpawnLimits{};
    // Lifts every group's limit and counts the spacing from the player's z.
    void ResetPowerUpLimits();
    // After a spawn of group g at worldZ: the next limit, its variance drawn from stream randomIndex.
    void MovePowerupSpawnLimit(POWERUPSPAWNGROUP g, float worldZ, std::uint8_t randomIndex);

    // --- run services around the player (LevelManagerClearing.cpp, LevelManagerServices*.cpp) ---
public:
    // Objects flying off after destruction; the fly-off adds them and its end removes them.
    std::vector<engine::Ref<LaneObject>> laneObjectsFlyingOff;

    // Queued behind the site change of an out-of-bounds recovery: warps the player to a safe spot.
    class MovePlayerBackToBounds : public Varnel::JobQueue::JobBase {
    public:
        UPDATE_STATUS Update(Varnel::JobQueue& jobQueue) override;
        std::string ToString() const override { return "JobQueueJobs.MovePlayerBackToBounds"; }
    };

    // The block under the player's lane objects, then those of the activated blocks ahead on the
    // route being run, up to the first block starting at or beyond cutOffZ. Empty without a block
    // under the player.
    std::vector<engine::Ref<LaneObject>> GetLaneObjectsInRange(float cutOffZ) const;
    // Clears at once; true while every object in range could be cleared (Default or FlyOff).
    bool DisableLaneObjectsInCurrentBlock(float cutOffZ, bool flyOff, bool force);
    // The clearing spread over frames: colliders off first, a safe-lane move, then one object per
    // 0.02 s, so many fly-offs never start in one frame.
    engine::Routine DisableLaneObjectsAsync(std::vector<engine::Ref<LaneObject>> laneObjects, float cutOffZ, bool flyOff,
                                            bool forceDestroy, bool allowMoveToSafeLane);
    // Ends every running fly-off and empties the list (a lane-height change, a teleport).
    void ClearFlyingLaneObjects();
    void CheckHidableCollectablesVisibility(const engine::SceneObject* ignore);
    // Letters already collected are taken off the queued blocks, except ignoreLaneObject.
    void CheckLettersFromBlocks(const LaneObject* ignoreLaneObject);
    // Flies a coin along an arc; a movementSpeed of 0.01 or less follows the player's speed.
    std::shared_ptr<MoveTowardsTarget> FlyCoinToPosition(LaneObject* coinLaneObj, glm::vec3 targetPos, float movementSpeed, bool checkLandingPos);
    // A spot over a hole moves to another lane; a spot on a coin stacks or pairs with it.
    glm::vec3 CheckLandingPosition(LaneObject* landingObj, glm::vec3 targetPos);
    // The jump tip over the first of a block's stunt areas, shown once the character is near and
    // removed when passed or when a stunt starts (LevelManagerStuntTips.cpp).
    void ShowStuntJumpTip(RoadBlock* roadBlock);
    void AddArrowsToStuntLanes(RoadBlock* roadBlock);
    engine::Routine StuntJumpTipHandler(std::vector<engine::Ref<LaneAsset>> stuntAreas);
    engine::Routine AddArrowsToStuntLanesHandler(std::vector<engine::Ref<LaneAsset>> stuntAreas);
    void ClearBonusLevel();
    // First step of every forward move: a player below or far above the junction block under
    // them for more than 20 m is brought back once.
    void CheckPlayerOutOfBounds(std::int32_t moved);
    void PlayerOutsideOfBounds(Enums::Site site);

    // --- site changes and junctions (LevelManagerSite.cpp) ---
public:
    // Every 20 m of running: once the site's distance is used up and generation is not held, the
    // site-change decision (stream 2). A held quick-change rest is added first, and that try allows
    // no forced change.
    void CheckChangeSiteTimer();
    // A layer changer or site trigger was crossed: the fog fades to the new site, a site-change job
    // is queued (stream 3) and the block is left through its transition. Returns the job; none
    // without a queue.
    std::shared_ptr<JobQueueJobs::LevelController_ChangeSite> ChangeSite(Enums::Site newSite, bool resetBlockGenerationLimit,
                                                                          bool endOfRoad, float heightChange, RoadBlock* roadBlock,
                                                                          bool insertAfterCurrent);
    // The player turned into a junction's side route (Junction_Right or Junction_Left): the player
    // stops, generation is held and the turn is queued (stream 3). Anything else, or a turn while
    // one is under way, is logged and ignored.
    void JunctionEntered(Enums::GLOBALTYPE JunctionDirection, const std::shared_ptr<BlockPromise>& blockPromise, Enums::Site site);
    // Holds the rebuild until the flight reaches half way and queues the landing (stream 3).
    std::shared_ptr<JobQueueJobs::SuperHeroLanding> StartSuperHeroLanding();
    // Rebuilds the whole track at the current site (the site teleport, once it has switched the site
    // and the ground): queued on stream 1. NaN leaves the look-ahead grid's follow target alone.
    // Wait for RestartLevelGenerationDone::Done and AllBlocksActivated() before handing back control.
    std::shared_ptr<JobQueueJobs::RestartLevelGeneration> QueueRestartLevelGeneration(
        float followTargetZOverride = std::numeric_limits<float>::quiet_NaN());
    // The player passed a finite generation hold without turning: the hold ends and the side
    // routes and the blocks far behind are disabled.
    void GenerationHoldPassed();
    // The look-ahead grid started again at ground height y (after a turn or a site change).
    void ResetLookAheadGrid(float y);
    // After a rebuild: the grid starts again at height y and z 0, held until enough track lies
    // ahead; a NaN follow-target override leaves the grid's own.
    void RestartLookAheadGrid(float y, float followTargetZOverride);

    // --- coins thrown out of a destroyed obstacle (LevelManagerCoinThrow.cpp) ---
public:
    // Throws `amount` pooled coins from the player onto the track ahead of sourceTr, one every
    // 0.03 s, each landing on a block of the current ground.
    void SpawnCoinsFromObject(std::int32_t amount, engine::Transform* sourceTr);
};

}  // namespace Brivo
