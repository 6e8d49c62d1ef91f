// The facade's mission end: a reached goal completes a stage or the whole mission, the victory
// sequence brings the character to a clean spot and celebrates, the mission's minimum speed step,
// and the settlement panel every run end opens.
#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <string>

#include "level/context/RunContext.h"
#include "level/context/RunAudio.h"
#include "core/enums/EnumNames.h"
#include "core/enums/LaneObjectType.h"
#include "core/logging/Log.h"
#include "playerdata/data/RuntimeStatisticsBase.h"
#include "core/config/GameConstant.h"
#include "core/resources/AsyncABLoader.h"
#include "core/enums/EffectTemplates.h"
#include "core/tools/Tools.h"
#include "core/utils/LaneAsset.h"
#include "engine/animation/Animator.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/routines/ComponentRoutines.h"
#include "engine/routines/Waits.h"
#include "engine/scene/SceneObject.h"
#include "engine/timeline/PlayableDirector.h"
#include "level/EnergyController.h"
#include "level/LevelManager.h"
#include "level/context/RunScreens.h"
#include "level/results/RunResults.h"
#include "playerdata/tables/BOOLEANFLAGS.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "level/objects/LaneObject.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/Mission.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "runmodes/MissionObject.h"
#include "runmodes/skills/FirstPersonSkill.h"
#include "runmodes/skills/SkillExecuter.h"
#include "runner/GeneralRunner.h"
#include "runner/GeneralRunnerSupport.h"
#include "runner/MainCharacterController.h"
#include "core/animation/AnimatorExtensions.h"
#include "level/tools/GameUtil.h"
#include "core/cameras/TargetFollower.h"
#include "runmodes/timeline/TimelineController.h"
#include "level/context/RunCameras.h"
#include "ui/UIManger.h"
#include "level/context/RunHost.h"
#include "playerdata/host/PlayerDataHost.h"

namespace Brivo {

namespace {

using RUNTIMESTAT = Enums::RUNTIMESTAT;
using CS = BaseMovementObject::CONTROLSTATE;

// Turns a reached mission goal into either a further stage or the end of the run, then plays the
// ending. The goal checks book the reward first and start a victory routine that runs over many
// frames and finishes by opening the settlement panel. That routine reads the active movement mode
// anew after its waits, since the mode can change while it is suspended. The speed functions work
// on the run statistic SpeedIncreaseCount, which a completed stage can raise to the mission's
// minimum. The run statistics and the DataHandler are shared by all of these steps.
constexpr const char* kWinClip = "Super_Zib_Comp_Mission_General_Phase_1";
constexpr float kWinMusicFade = 0.1f;
// Seconds between the last ground check and the settlement panel.
constexpr float kFinalSafetyWait = 2;
// Size of the fixed hit buffer for the sweep over the stopping place, so one sweep has room for
// eight hits.
constexpr int kFinalSweepHits = 8;
// The confetti is not worth holding the run's end for longer than this.
constexpr int kConfettiWaitFrames = 600;

RuntimeStatisticsData* RunStats() { return RuntimeStatisticsData::ThisRun(); }

// Callers can use the result without a null check: until configs exist they read a default-built
// asset. The configs pointer is fetched on each call, so configs that arrive later are picked up.
const GeneralConfigsAsset& Tuning() {
    static const GeneralConfigsAsset kDefaults;
    const GeneralConfigsAsset* configs = DataHandler::Configs();
    return configs ? *configs : kDefaults;
}

// Asked before the SpeedIncreaseCount statistic is read or written.
bool RunStatsReady() { return Varnel::PlayerDataHost::Get().RunStatistics(); }

float DefaultBlendDuration() { return RunContext::Current().Cameras().DefaultBlendDuration(); }

void PlaySound(AudioEffectClips clip) {
    RunContext::Current().Audio().playEffectClip(clip, true);
}

// Without a DataHandler the music setting is unknown, and nothing is played.
void PlayWinMusic() {
    const DataHandler* data = DataHandler::instance.Get();
    if (data && data->isMusicEnabled()) RunContext::Current().Audio().playBackgroundMusic(BackgroundMusic::Win, kWinMusicFade, ".wav", false);
}

// A missing collider and one of another shape both fail the cast and give 0.5.
float CapsuleRadius(const BaseMovementController& mode) {
    const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(mode.ActiveCollider.Get());
    return capsule ? capsule->radius() : 0.5f;
}

// The cape has an animator state of its own to keep in step, so the ground flag goes to both. The
// run trigger goes to the cape alone.
void SetOnGround(MainCharacterController& player, const BaseMovementController& mode) {
    if (engine::Animator* animator = player.MyAnimator.Get()) animator->SetBool(mode.OnGroundId, true);
    player.SetCapeBool(mode.OnGroundId, true);
    player.SetCapeTrigger(mode.RunId);
}

}  // namespace

// --- goals ---

bool MainCharacterController::IsWinConditionReached(EndGameSituation situation) {
    // Returns true only when the whole mission is over. False covers other situations, missing run
    // statistics and a stage after which the run goes on.
    if (situation != EndGameSituation::MissionTargetReached) return false;
    RuntimeStatisticsData* stats = RunStats();
    DataHandler* data = DataHandler::instance.Get();
    if (!stats) return false;
    // Comes before the mission is read below, so the completion tested there is the one that holds
    // after this call.
    if (data) stats->MissionRewards = data->TryCompleteMission(stats->CurrentMissionIndex);
    const Mission* mission = GameUtil::GetCurrentMission();
    // No current mission counts as completion 0, which lets the run go on.
    const std::int32_t completion = mission ? mission->completion : 0;
    // Set for a finished stage too, not just for the last one.
    stats->StarsGained = true;
    if (Tuning().CheckFlag(BOOLEANFLAGS::ApplyMinSpeedImmediately)) CheckMinSpeedReached();
    // Completion 0 always goes on. Completion 1 or 2 goes on unless UseOneStarMissions is set, and
    // 3 ends the mission either way. With the flag set, 1 is already enough to end it.
    if (completion <= 2 && (completion <= 0 || !Tuning().CheckFlag(BOOLEANFLAGS::UseOneStarMissions))) {
        // The run continues with the same mission type, so the energy side is set up again for the
        // next stage.
        if (EnergyController* energy = Energy()) energy->InitMission(stats->MissionType);
        return false;
    }
    // From here on the mission is complete: the level is told first, then the victory starts and
    // the character is paused. The completed-mission count goes up here alone, not per stage.
    if (LevelManager* level = LevelManager::Instance()) level->RunEnded();
    PlayMissionVictorySequence();
    SetState(CharacterState::Paused);
    if (data) data->AddMissionCompleteCount(1);
    return true;
}

void MainCharacterController::WinConditionReached(EndGameSituation situation) {
    // Unlike IsWinConditionReached, this asks for no completion count: a reached target goes
    // straight to the victory. Any other situation only pauses the character.
    if (situation == EndGameSituation::MissionTargetReached) {
        RuntimeStatisticsData* stats = RunStats();
        DataHandler* data = DataHandler::instance.Get();
        if (stats && data) stats->MissionRewards = data->TryCompleteMission(stats->CurrentMissionIndex);
        PlayMissionVictorySequence();
    }
    SetState(CharacterState::Paused);
}

// --- speed steps ---

bool MainCharacterController::CheckMinSpeedReached() {
    // True means the speed step was left alone, because no minimum applies, the statistics are not
    // ready or the step is high enough. False means it was just raised.
    const Mission* mission = GameUtil::GetCurrentMission();
    if (!Tuning().CheckFlag(BOOLEANFLAGS::SpeedPerStar) || !mission) return true;
    // The minimum speed counts from one and the step from zero: a minimum of 4 asks for step 3, so
    // a run at step 1 jumps to 3. A mission value of 0 gives -1, which selects the general mission
    // settings below.
    std::int32_t minStep = mission->GetMinSpeed(mission->completion) - 1;
    if (minStep < 0) minStep = static_cast<std::int32_t>(static_cast<std::uint8_t>(Tuning().missionSettings.GetMinSpeed(mission->completion))) - 1;
    if (!RunStatsReady()) return true;
    if (Varnel::RuntimeStatisticsBase::Get(RUNTIMESTAT::SpeedIncreaseCount) >= minStep) return true;
    Varnel::RuntimeStatisticsBase::Set(RUNTIMESTAT::SpeedIncreaseCount, minStep);
    if (LevelManager* level = LevelManager::Instance()) {
        // Progress gathered before the jump is dropped, so it does not carry over into the new
        // step.
        level->speedUpDistanceCounter = 0;
        level->nextStartBlockIncreasesSpeedPlayer = 0;
    }
    return false;
}

void MainCharacterController::IncreaseSpeed(bool checkMinSpeed) {
    if (RunStatsReady()) {
        const std::int32_t step = Varnel::RuntimeStatisticsBase::Get(RUNTIMESTAT::SpeedIncreaseCount);
        // The last step is SpeedIncreaseSteps - 1. With 10 steps, 8 becomes 9 and 9 stays.
        if (step < Tuning().SpeedIncreaseSteps - 1) Varnel::RuntimeStatisticsBase::Set(RUNTIMESTAT::SpeedIncreaseCount, step + 1);
    }
    // Runs after the normal increase, so the minimum only fills what is still lacking: from step 1
    // with a minimum step of 3, the count goes to 2 and then to 3.
    if (checkMinSpeed) CheckMinSpeedReached();
}

// --- the victory ---

void MainCharacterController::PlayMissionVictorySequence() {
    // Set before the routine starts, so the character is covered from its first frame.
    // EnableCharacter clears it.
    isInvulnerable = true;
    MissionVictoryHandle = engine::StartRoutine(this, MissionVictorySequence());
}

// Runs as a routine because nearly every step waits for a blend, a load or an animation. If the
// level or the movement mode is missing at the start, there is nothing to play and the result
// opens at once.
engine::Routine MainCharacterController::MissionVictorySequence() {
    LevelManager* level = LevelManager::Instance();
    if (!level) {
        Varnel::Log::WriteError(this, "MissionVictorySequence: no level");
        OpenSettlementPanel();
        co_return;
    }
    // 1. Take control once the character runs straight on level ground.
    while (IsLaneHeightChangeOngoing() || level->RotatingWithJunction) co_await nullptr;
    // The ending is played in the default running mode, whichever mode reached the goal. A
    // character without that runner stays in its current mode.
    GeneralRunner* runner = generalRunner.Get();
    if (runner && ActiveController.Get() != runner) ChangeActiveController(runner, 0, true);
    BaseMovementController* mode = ActiveController.Get();
    if (!mode) {
        Varnel::Log::WriteError(this, "MissionVictorySequence: no movement mode");
        OpenSettlementPanel();
        co_return;
    }
    mode->ControlState = CS::InputControl;
    level->RunEnding = true;
    mode->TargetReached();
    // Remembered now because CurrentLane is overwritten before the final move, while step 5 may
    // still need the lane the character ran in.
    const ::Enums::LANE currentLane = mode->CurrentLane;
    co_await nullptr;

    // 2. Clear the road ahead and choose where to stop.
    auto jobCreateConfetti = level->CreateEffectPool(EffectTemplates::Effect_Win_Confetti_in_Game, 1, level->transform(), 1);
    if (runner && runner->StuntInProgress()) runner->EndStunt(false);
    // Clearing starts 4 units ahead of the character.
    level->DisableLaneObjectsInCurrentBlock(transform()->position().z + 4, false, true);
    ::Enums::LANE endLane = ::Enums::LANE::Middle;
    // Used later both as the length of the final move and as the wait for it. It stays at the
    // camera blend time unless a cut-scene replaces it.
    float delay = DefaultBlendDuration();
    MissionObject* missionObject = level->missionObject.Get();
    if (missionObject && missionObject->missionEndTimeline != TimelineType::None) {
        const TimelineType timelineType = missionObject->missionEndTimeline;
        // A cut-scene is played in the lane of its mission object, so the character has to stand
        // there first. If it already does, the move and the blend wait are skipped.
        endLane = missionObject->currentLane;
        if (endLane != currentLane) {
            glm::vec3 p = transform()->position();
            p.y = level->CurrentGroundY();
            p.x = LevelManager::GetLaneXPos(endLane, 1);
            mode->AdjustCameraToLane(endLane);
            transform()->setPosition(p);
            co_await engine::WaitForSeconds(delay);
        }
        // 3.-4. The mission's cut-scene, when its template loads.
        const std::string typeName = Enums::ToString(timelineType);
        // When no load is returned, the sequence goes on without a cut-scene and keeps the blend
        // time as its delay.
        if (auto load = TimelineController::LoadTimelineTemplate(typeName)) {
            while (!load->isDone()) co_await nullptr;
            const auto sequence = load->AssetAs<engine::TemplateAsset>();
            const engine::PlayableDirector* director = sequence ? TimelineController::PlayTimeline(timelineType, sequence) : nullptr;
            if (!director) {
                Varnel::Log::WriteError("No playable director found for " + typeName);
            } else {
                // The final move now lasts as long as the cut-scene: a timeline of 3 seconds gives
                // a move and a wait of 3 seconds.
                delay = director->duration();
            }
        }
    } else if (missionObject) {
        // Without an end timeline the object is only hidden, and the character ends on the middle
        // lane.
        missionObject->gameObject()->SetActive(false);
    }
    co_await nullptr;

    // 5. Nothing may stand where the character stops; a solid lane piece there sends it back to
    // the lane it ran in.
    mode = ActiveController.Get();
    if (!mode) co_return;
    const float laneWidth = LevelManager::LaneWidth();
    const float radius = CapsuleRadius(*mode);
    // Only the lane and the height change; the distance along the track is where the character is
    // now.
    glm::vec3 finalPos{LevelManager::GetLaneXPos(endLane, 1), level->CurrentGroundY(), transform()->position().z};
    std::array<engine::RaycastHit, kFinalSweepHits> hits{};
    // With a lane width of 2 and a radius of 0.5 the box values are 0.8, 12 and 1.5, swept 1.5
    // forward. Triggers must be included, since the objects looked for below are of a trigger
    // type.
    const int hitCount = engine::Physics::BoxCastAll(finalPos, {0.4f * laneWidth, 6 * laneWidth, 3 * radius}, {0, 0, 1}, hits,
                                                     glm::quat(1, 0, 0, 0), 3 * radius, engine::kAllLayers,
                                                     engine::QueryTriggers::Collide);
    for (int i = 0; i < hitCount; ++i) {
        engine::Transform* hitTransform = hits[static_cast<std::size_t>(i)].transform();
        // The collider may sit on a child, so the owner is searched upwards. Hits that belong to
        // no lane object are left as they are.
        LaneObject* lo = hitTransform ? hitTransform->gameObject()->GetComponentInParent<LaneObject>(true) : nullptr;
        if (!lo) continue;
        const LaneAsset* piece = hitTransform->gameObject()->GetComponentInParent<LaneAsset>(true);
        if (lo->ObjectType == Enums::LaneObjectType::Obstacle_Trigger && hitTransform->gameObject()->layer() == GameConstant::layer_Obstacle &&
            piece && piece->LaneType == ::Enums::LaneType::Solid) {
            // With the middle lane chosen and the character running on the left, the first solid
            // piece moves the end to the left lane. A further solid piece then finds both lanes
            // equal, and is only logged if it has graphics.
            if (endLane != currentLane) {
                endLane = currentLane;
                finalPos.x = LevelManager::GetLaneXPos(endLane, 1);
            } else if (lo->LaneObjectGraphics.Get()) {
                Varnel::Log::WriteError("Solid lane found on final position on same lane as current, not sure what to do " +
                                        Varnel::Tools::getFullPath(hitTransform));
            }
        }
        // Reached by each lane object hit, solid or not.
        lo->gameObject()->SetActive(false);
    }
    co_await nullptr;

    // 6. Move there.
    if (TargetFollower* dolly = GeneralRunnerSupport::RunningCameraDolly()) dolly->TriggerY(level->CurrentGroundY(), false);
    mode = ActiveController.Get();
    if (!mode) co_return;
    // The mode must agree with the target lane before the character is moved there.
    mode->CurrentLane = endLane;
    mode->AdjustCameraToLane(endLane);
    GameUtil::TransitionToPosition(transform(), finalPos, delay);
    // The transition runs on its own, so the routine waits out the same time before going on.
    co_await engine::WaitForSeconds(delay);

    // 7. The first-person view ends before the celebration.
    if (Varnel::Skills::FirstPersonSkill::FirstPersonActive) {
        // The blend wait follows even without a skill executer, but is skipped when the
        // first-person view is off.
        if (Varnel::Skills::SkillExecuter* skills = RunContext::Current().Host().SkillExecuter()) skills->KillAllSkills();
        co_await engine::WaitForSeconds(DefaultBlendDuration());
    }

    // 8. On the ground, cameras settled, confetti loaded.
    mode = ActiveController.Get();
    if (!mode) co_return;
    SetOnGround(*this, *mode);
    if (TargetFollower* dolly = GeneralRunnerSupport::RunningCameraDolly()) {
        dolly->TriggerAll(true);
        glm::vec3 p = dolly->transform()->position();
        p.y = level->CurrentGroundY();
        dolly->transform()->setPosition(p);
    }
    // The rendering camera is put directly at the active virtual camera's position rather than
    // left to travel there.
    if (const engine::VirtualCamera* active = RunContext::Current().Cameras().ActiveCamera())
        if (engine::Camera* camera = RunContext::Current().Host().ActiveCamera()) camera->transform()->setPosition(active->transform()->position());
    // The pool was requested in step 2 so that it loads during the steps between. At 60 frames per
    // second the limit of 600 is about ten seconds; without a job there is no wait.
    for (int frames = 0; jobCreateConfetti && !jobCreateConfetti->IsFinished(); ++frames) {
        if (frames >= kConfettiWaitFrames) {
            Varnel::Log::WriteError("MissionVictorySequence: the confetti did not load, the sequence goes on");
            break;
        }
        co_await nullptr;
    }

    // 9. Celebrate.
    level->PlayEffect(EffectTemplates::Effect_Win_Confetti_in_Game, transform()->position(), transform(), nullptr, 0, false);
    PlaySound(AudioEffectClips::Completed);
    PlayWinMusic();
    co_await nullptr;

    // 10. The mission-complete animation.
    if (const engine::Transform* visuals = Visuals.Get(); visuals && visuals->gameObject()->activeInHierarchy()) {
        transform()->setRotation(glm::quat(1, 0, 0, 0));
        engine::Animator* animator = MyAnimator.Get();
        // A trigger left over from running could otherwise fire after the celebration trigger and
        // break it off.
        AnimatorExtensions::ResetAllTriggers(animator);
        if (animator) {
            // Set before the trigger, so the transition already sees the goal type.
            animator->SetInteger(mode->GoalType, 0);
            animator->SetTrigger(mode->CompleteGoalID);
        }
        co_await engine::WaitForSeconds(AnimatorExtensions::GetAnimationClipLength(animator, kWinClip));
    }
    co_await nullptr;

    // 11. Whatever the animation did, the character ends standing on the ground.
    mode = ActiveController.Get();
    const engine::Animator* animator = MyAnimator.Get();
    // Either sign is enough: the ground flag is off or the character is above the final height. At
    // 0.3 above, it is put back down and the case is logged.
    if (mode && ((animator && !animator->GetBool(mode->OnGroundId)) || transform()->position().y > finalPos.y)) {
        SetOnGround(*this, *mode);
        glm::vec3 p = transform()->position();
        p.y = finalPos.y;
        transform()->setPosition(p);
        Varnel::Log::WriteError("Final safety check failed, animator was not on ground");
    }
    co_await engine::WaitForSeconds(kFinalSafetyWait);

    // 12.
    OpenSettlementPanel();
}

void MainCharacterController::LoadMissionCompletedMenu() {
    // Only the music is started here; the result itself is shown by OpenSettlementPanel.
    PlayWinMusic();
    // The legacy HUD's resource display goes with the legacy HUD.
}

// --- the end of the run ---

void MainCharacterController::OpenSettlementPanel() {
    // Nothing of the run moves on behind its result.
    if (LevelManager* level = LevelManager::Instance()) level->HoldRunWorld();
    // Collected once the world is held, and before the UI check because the message there reports
    // the win as well.
    const RunResults results = RunResults::Collect();
    // Without a UI nobody could read the result; the run has ended all the same.
    if (!MorvaneUI::UIManger::HasInstance()) {
        Varnel::Log::WriteError(std::string("OpenSettlementPanel: no UI to show the result, win ") + (results.starsGained ? "true" : "false"));
        return;
    }
    try {
        RunContext::Current().Screens().OpenSettlement(results);
    } catch (const std::exception& e) {
        // A failure while opening the screen is logged here, so it does not break into the victory
        // routine that called.
        Varnel::Log::WriteError(std::string("OpenSettlementPanel: ") + e.what());
    }
}

}  // namespace Brivo
