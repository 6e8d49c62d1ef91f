// The facade's end-block ending: the run ends by running the character into a given end block of
// the track, rebuilt around the origin under a white flash.
#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "core/enums/EnumNames.h"
#include "core/logging/Log.h"
#include "level/context/RunContext.h"
#include "level/context/RunResources.h"
#include "engine/animation/Animator.h"
#include "engine/render/Material.h"
#include "engine/time/Time.h"
#include "level/LevelManager.h"
#include "level/road/BlockPromise.h"
#include "level/road/MovementDirection.h"
#include "level/site/SiteTemplate.h"
#include "level/streaming/LevelController_ActivateBlock.h"
#include "level/streaming/LevelController_CheckActivesForPooling.h"
#include "level/streaming/LevelController_CheckChangeSite.h"
#include "level/streaming/LevelController_InstantiateBlock.h"
#include "level/streaming/LevelController_LoadAndActivateBlock.h"
#include "runner/GeneralRunner.h"
#include "runner/MainCharacterController.h"

namespace Brivo {

namespace {

using CS = BaseMovementObject::CONTROLSTATE;
using BlockTemplatePtr = std::shared_ptr<BlockGroupSO::BlockTemplate>;

// Where the rebuilt track starts, just behind the character put at the origin.
constexpr float kRebuildZ = -5;
// The entrance block must activate within this much real time, or the ending goes on without it.
constexpr float kActivationSafety = 6;
constexpr float kActivationFrameCap = 0.1f;
// Past this share of the end block without its end trigger the character stops.
constexpr float kSafetyEndShare = 0.8f;
constexpr float kEntranceDistanceWithHeightChange = 0;
constexpr float kEntranceDistanceLevel = 20;

// The block of the registry's groups with that identifier, sharing its group so the promise keeps
// it alive; none (logged by the registry) when no group has it.
BlockTemplatePtr SharedTemplate(const RunResources& res, BlockIdentifier identifier) {
    const BlockGroupSO::BlockTemplate* found = res.FindBlockTemplate(identifier);
    if (!found) return nullptr;
    for (const auto& site : res.SiteTemplates()) {
        if (!site) continue;
        for (const auto& group : {site->levelBlockGroupSo, site->TransitionBlocks}) {
            if (!group) continue;
            for (auto& block : group->Blocks)
                if (&block == found) return BlockTemplatePtr(group, &block);
        }
    }
    return nullptr;
}

// The first transition of `from` into `to` that is no junction; none when the site has none.
BlockTemplatePtr EntranceInto(const SiteTemplate& from, Enums::Site to) {
    if (!from.TransitionBlocks) return nullptr;
    for (auto& block : from.TransitionBlocks->Blocks)
        if (block.TargetSite == to && !block.IsJunction()) return BlockTemplatePtr(from.TransitionBlocks, &block);
    return nullptr;
}

// Positioned forward and queued to be built and activated, as the streaming lays its blocks.
std::shared_ptr<BlockPromise> QueueBlock(LevelManager& level, BlockTemplatePtr blockTemplate) {
    auto promise = std::make_shared<BlockPromise>(std::move(blockTemplate));
    JobQueueJobs::LevelController_ActivateBlock::PositionBlock(*promise, MovementDirection::Forward);
    if (level.MyJobQueue) {
        level.MyJobQueue->AddToQueue(std::make_shared<JobQueueJobs::LevelController_InstantiateBlock>(promise, false), false);
        JobQueueJobs::LevelController_LoadAndActivateBlock::Update(*level.MyJobQueue, 0, false, promise, false, Enums::Site::None,
                                                                   MovementDirection::Forward);
    }
    level.NewBlockQueued(promise, MovementDirection::Forward);
    return promise;
}

void SetFlash(const LevelManager& level, float alpha) {
    if (level.FlashMaterial) level.FlashMaterial->setColor(engine::Color(1, 1, 1, alpha));
}

}  // namespace

engine::Routine MainCharacterController::MoveToEndBlock(BlockIdentifier blockIdentifier) {
    LevelManager* level = LevelManager::Instance();
    const RunResources& res = RunContext::Current().Resources();
    if (!level || res.SiteTemplates().empty()) {
        Varnel::Log::WriteError(this, "MoveToEndBlock: no level");
        co_return;
    }
    // 1. Nothing more is laid; the rebuild waits for level ground.
    level->SetBlockGenerationOnHoldUntil(std::numeric_limits<float>::infinity());
    while (IsLaneHeightChangeOngoing() || level->RotatingWithJunction) co_await nullptr;

    // 2. The flash covers the rebuild.
    float flashAlpha = 0;
    SetFlash(*level, flashAlpha);
    const BlockTemplatePtr endTemplate = SharedTemplate(res, blockIdentifier);
    if (!endTemplate) co_return;
    while (flashAlpha < 1) {
        flashAlpha = std::min(1.0f, flashAlpha + engine::Time::deltaTime());
        SetFlash(*level, flashAlpha);
        co_await nullptr;
    }
    level->RunEndingFlashActive = true;

    // 3. The track again from the origin: the site entrance when the fog shows another site, then
    // the end block; the character on the middle lane at the start, standing still.
    while (IsLaneHeightChangeOngoing() || level->RotatingWithJunction) co_await nullptr;
    level->BlockGenYPosition = level->CurrentGroundY();
    level->zPosForNextBlock = kRebuildZ;
    level->zPosFarActivated = kRebuildZ;
    BaseMovementController* mode = ActiveController.Get();
    transform()->setPosition({0, level->CurrentGroundY(), 0});
    if (mode) {
        mode->WarpToLane(::Enums::LANE::Middle, 0);
        mode->AdjustCameraToCurrentLane();
    }
    if (level->MyJobQueue)
        level->MyJobQueue->AddToQueue(std::make_shared<JobQueueJobs::LevelController_CheckActivesForPooling>(true, true), false);
    if (mode) mode->ControlState = CS::NoControl;
    for (LevelManager::PowerupSpawnLimit& limit : level->PowerupSpawnLimits) limit.LimitWorldPosZ = std::numeric_limits<float>::infinity();
    std::shared_ptr<BlockPromise> entrance;
    const std::shared_ptr<SiteTemplate> fog = level->Effects.SiteTemplateForFog;
    const Enums::Site endSite = endTemplate->Site;
    if (fog && fog->site != endSite) {
        if (BlockTemplatePtr transition = EntranceInto(*fog, endSite)) {
            const float heightChange = transition->GetHeightChange();
            entrance = QueueBlock(*level, std::move(transition));
            level->BlockGenYPosition += heightChange;
            level->MinimumDistanceAvailable = heightChange != 0 ? kEntranceDistanceWithHeightChange : kEntranceDistanceLevel;
        } else {
            Varnel::Log::WriteError("No non junction forced transition found from " + Enums::ToString(fog->site) + " to " +
                                    Enums::ToString(endSite));
        }
    }
    const std::shared_ptr<BlockPromise> endBlock = QueueBlock(*level, endTemplate);
    co_await nullptr;

    // 4. The fog follows the end block's site; the first block laid must stand before the run goes on.
    level->ChangeFogSiteTemplate(JobQueueJobs::LevelController_CheckChangeSite::TemplateOf(endSite), endSite);
    const std::shared_ptr<BlockPromise> awaited = entrance ? entrance : endBlock;
    for (float safety = kActivationSafety; !awaited->Activated();) {
        if (safety <= 0) {
            Varnel::Log::WriteError("site entrance block did not activate?");
            break;
        }
        co_await nullptr;
        safety -= std::min(engine::Time::unscaledDeltaTime(), kActivationFrameCap);
    }

    // 5. The default runner runs on while the flash fades.
    GeneralRunner* runner = generalRunner.Get();
    if (runner && ActiveController.Get() != runner) ChangeActiveController(runner, 0, true);
    mode = ActiveController.Get();
    if (!mode) co_return;
    mode->ControlState = CS::MovementControl;
    level->RunEndingFlashActive = false;
    bool reached = false;
    while (flashAlpha > 0) {
        if (mode->EndTriggerHit) {
            reached = true;
            break;
        }
        flashAlpha = std::max(0.0f, flashAlpha - engine::Time::deltaTime() * (runner ? runner->SpeedModifiedMult() : 1.0f));
        SetFlash(*level, flashAlpha);
        co_await nullptr;
        mode = ActiveController.Get();
        if (!mode) co_return;
    }

    // 6. Into the block, until its end trigger; most of the way through without one, it stops.
    if (engine::Animator* animator = MyAnimator.Get()) animator->SetTrigger(mode->RunId);
    const float safetyEndZ = endBlock->Position.z + static_cast<float>(endTemplate->BlockLength) * BlockGroupSO::kPieceLength * kSafetyEndShare;
    if (reached) co_return;
    for (;;) {
        mode = ActiveController.Get();
        if (!mode || mode->EndTriggerHit) co_return;
        if (transform()->position().z > safetyEndZ) {
            Varnel::Log::WriteError("No end trigger found? blockIdentifier " + Enums::ToString(blockIdentifier));
            mode->ControlState = CS::NoControl;
            co_return;
        }
        co_await nullptr;
    }
}

}  // namespace Brivo
